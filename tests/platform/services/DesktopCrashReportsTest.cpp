/*
 * Checks that breadcrumbs and non-fatal errors go to the crash report file in call order, each on
 * one line that starts with the fixed test time and its kind.
 */
#include "platform/services/crash/DesktopCrashReports.h"

#include <gtest/gtest.h>

#include "tests/platform/services/ServiceTest.h"

using eng::DesktopCrashReports;
using DesktopCrashReportsTest = services_test::ServiceTest;

TEST_F(DesktopCrashReportsTest, BreadcrumbsAndNonFatalErrorsAreOneLineEach) {
    DesktopCrashReports crash;
    crash.Log("[VRN/AppManager]:  Start");
    crash.RecordException("Caught Exception in FirebaseHelper.Readkeys", "key read failed");
    // The line break is written as a backslash and an n, which keeps the count at three lines.
    crash.RecordException("two\nlines");

    auto lines = Lines(DesktopCrashReports::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "2024-01-01T00:00:00.000Z breadcrumb: [VRN/AppManager]:  Start");
    EXPECT_EQ(lines[1], "2024-01-01T00:00:00.000Z non-fatal: Caught Exception in FirebaseHelper.Readkeys"
                        " | caused by: key read failed");
    EXPECT_EQ(lines[2], "2024-01-01T00:00:00.000Z non-fatal: two\\nlines");
}
