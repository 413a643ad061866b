/*
 * Covers the facts the desktop device reports and the ones a test can steer, such as reachability
 * and thermal status. The identifier is kept in a file, so separate device objects agree on it.
 * Thermal changes reach listeners on another thread, and WaitIdle is the point after which a test
 * may read what they recorded.
 */
#include "platform/services/device/DesktopDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/platform/services/ServiceTest.h"

using eng::DesktopDevice;
using eng::InternetReachability;
using eng::Services;
using DesktopDeviceTest = services_test::ServiceTest;

TEST_F(DesktopDeviceTest, UniqueIdIsMadeOnceAndKept) {
    std::string id = DesktopDevice().UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DesktopDevice().UniqueIdentifier(), id);
}

TEST_F(DesktopDeviceTest, UnusableKeptIdIsReplacedWithAWarning) {
    // The file exists but holds only white space. The new id must also be written back, which the
    // last check shows through another object.
    WriteFile(DesktopDevice::kIdFileName, "  \n");
    std::string id = DesktopDevice().UniqueIdentifier();
    EXPECT_FALSE(id.empty());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "no usable id"));
    EXPECT_EQ(DesktopDevice().UniqueIdentifier(), id);
}

TEST_F(DesktopDeviceTest, FactsOfTheDesktop) {
    DesktopDevice device;
    EXPECT_EQ(device.Model(), "Desktop");
    EXPECT_GT(device.TotalMemoryBytes(), 0);
    EXPECT_GT(device.UsedMemoryBytes(), 0);
    EXPECT_EQ(device.BuildSdkLevel(), 34);
    EXPECT_EQ(device.Reachability(), InternetReachability::ReachableViaLocalAreaNetwork);
    // The setting is read at each call, not at construction: the same device object gives the new
    // answer.
    Services::Settings().internetReachability = InternetReachability::NotReachable;
    EXPECT_EQ(device.Reachability(), InternetReachability::NotReachable);
    EXPECT_FALSE(device.IsPackageInstalled("com.quorvin.other"));
    device.SetClipboardText("abc123");
    EXPECT_EQ(device.ClipboardText(), "abc123");
}

TEST_F(DesktopDeviceTest, MemTotalIsReadFromMeminfo) {
    // A kB here is 1024 bytes: 4194304 * 1024 = 4294967296, one more than 32 unsigned bits can
    // hold. A missing or unreadable figure gives 0.
    EXPECT_EQ(DesktopDevice::ParseMemTotal("MemTotal:        4194304 kB\nMemFree: 1 kB\n"), 4294967296LL);
    EXPECT_EQ(DesktopDevice::ParseMemTotal("MemFree: 1 kB\n"), 0);
    EXPECT_EQ(DesktopDevice::ParseMemTotal("MemTotal: lots\n"), 0);
    EXPECT_EQ(DesktopDevice::ParseMemTotal(""), 0);
}

TEST_F(DesktopDeviceTest, ThermalStatusIsUnsupportedUntilATestSetsIt) {
    DesktopDevice device;
    auto none = device.AddThermalStatusListener([](int) {});
    EXPECT_FALSE(none.IsActive());

    device.SetThermalStatus(0);
    // Atomic because the listener writes these on its own thread while the test reads them.
    std::atomic<int> last{-1};
    std::atomic<bool> otherThread{false};
    auto caller = std::this_thread::get_id();
    auto sub = device.AddThermalStatusListener([&](int s) {
        last = s;
        otherThread = std::this_thread::get_id() != caller;
    });
    ASSERT_TRUE(sub.IsActive());
    device.SetThermalStatus(3);
    device.WaitIdle();
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(otherThread);

    sub.Reset();
    device.SetThermalStatus(1);
    // Without this wait the check could pass merely because a late call had not run yet.
    device.WaitIdle();
    EXPECT_EQ(last, 3) << "an ended subscription hears nothing";
}
