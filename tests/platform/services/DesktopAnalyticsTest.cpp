/*
 * Checks the desktop analytics log, in which each recorded call becomes one line of JSON in a
 * file. The tests make calls, read the file back through the fixture's Lines and parse each line
 * by itself. The dependency check writes no line that is looked at here; its test examines the
 * task's result and thread instead.
 */
#include "platform/services/analytics/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/services/ServiceTest.h"

using eng::AnalyticsParameter;
using eng::DependencyStatus;
using eng::DesktopAnalytics;
using DesktopAnalyticsTest = services_test::ServiceTest;

namespace {

// The default nlohmann::json sorts its keys, so it could not show the order in which they were
// written.
std::vector<std::string> KeysInOrder(const std::string& objectText) {
    // nlohmann's ordered_json keeps the order of the text it reads.
    std::vector<std::string> keys;
    auto doc = nlohmann::ordered_json::parse(objectText);
    for (auto& [key, value] : doc.items()) keys.push_back(key);
    return keys;
}

}  // namespace

TEST_F(DesktopAnalyticsTest, EventsAreJsonLinesWithParametersInOrder) {
    DesktopAnalytics analytics;
    // The names are not in alphabetical order, so output with sorted keys would fail the check
    // below.
    analytics.LogEvent("GatePanelApprove", {{"IsFirstRun", int64_t{1}},
                                            {"BirthYear", int64_t{-1}},
                                            {"mode", std::string("AgeYear")},
                                            {"IsSenior", int64_t{0}},
                                            {"SeniorAge", 999.5}});
    analytics.LogEvent(DesktopAnalytics::kEventLogin);

    auto lines = Lines(DesktopAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    nlohmann::json first = nlohmann::json::parse(lines[0]);
    // The stamp is UTC with milliseconds, and the test expects one fixed moment rather than the
    // real time.
    EXPECT_EQ(first["time"], "2024-01-01T00:00:00.000Z");
    EXPECT_EQ(first["name"], "GatePanelApprove");
    EXPECT_EQ(first["params"]["IsFirstRun"], 1);
    EXPECT_EQ(first["params"]["BirthYear"], -1);
    EXPECT_EQ(first["params"]["mode"], "AgeYear");
    EXPECT_EQ(first["params"]["SeniorAge"], 999.5);
    EXPECT_EQ(KeysInOrder(lines[0]), (std::vector<std::string>{"time", "name", "params"}));
    // Reading and dumping through ordered_json keeps the written order of the inner object as
    // well.
    EXPECT_EQ(KeysInOrder(nlohmann::ordered_json::parse(lines[0])["params"].dump()),
              (std::vector<std::string>{"IsFirstRun", "BirthYear", "mode", "IsSenior", "SeniorAge"}));

    nlohmann::json second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["name"], "login");
    // An event without parameters still carries an empty object, so a reader finds "params" on
    // every event line.
    EXPECT_TRUE(second["params"].is_object());
    EXPECT_TRUE(second["params"].empty());
}

TEST_F(DesktopAnalyticsTest, UserPropertiesAndCollectionSwitchAreRecorded) {
    DesktopAnalytics analytics;
    analytics.SetUserProperty(DesktopAnalytics::kUserPropertyAllowAdPersonalizationSignals, "false");
    // A property without a value is written as null and not left out, so clearing it shows in the
    // log.
    analytics.SetUserProperty("cleared", std::nullopt);
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("DroppedWhileOff");
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("Sent");

    auto lines = Lines(DesktopAnalytics::kFileName);
    // Six calls give five lines: the event logged while collection is off is dropped, but both
    // changes of the switch are recorded.
    ASSERT_EQ(lines.size(), 5u);
    auto p = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(p["user_property"], "allow_personalized_ads");
    EXPECT_EQ(p["value"], "false");
    EXPECT_TRUE(nlohmann::json::parse(lines[1])["value"].is_null());
    EXPECT_EQ(nlohmann::json::parse(lines[2])["collection_enabled"], false);
    EXPECT_EQ(nlohmann::json::parse(lines[3])["collection_enabled"], true);
    EXPECT_EQ(nlohmann::json::parse(lines[4])["name"], "Sent");
}

TEST_F(DesktopAnalyticsTest, TextThatIsNotUtf8StillGivesAValidLine) {
    DesktopAnalytics analytics;
    // The bytes ff and fe never occur in UTF-8, and c3 opens a two-byte character that is cut
    // short. They sit in the event name, a parameter name and a value, so all three must be
    // repaired. The newline has to be escaped, or the event would spread over two lines.
    analytics.LogEvent("Bad\xff", {{"p\xc3", std::string("v\xfe\n")}});
    auto lines = Lines(DesktopAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 1u);
    // The parser throws on invalid UTF-8, so passing shows that the bad bytes did not reach the
    // file as they were.
    EXPECT_NO_THROW(nlohmann::json::parse(lines[0]));
}

TEST_F(DesktopAnalyticsTest, DependencyCheckReportsAvailableFromAnotherThread) {
    DesktopAnalytics analytics;
    auto task = analytics.CheckAndFixDependenciesAsync();
    // The result and the finishing thread are read only after the wait has succeeded.
    ASSERT_TRUE(task.Wait());
    EXPECT_EQ(task.Result(), DependencyStatus::Available);
    EXPECT_NE(task.CompletedOn(), std::this_thread::get_id());
}
