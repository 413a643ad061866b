// The analytics funnel: validation, counters, derived events, the caller's dictionary, the SDK
// conversion, the A/B test groups and the screen name.
#include <gtest/gtest.h>

#include <limits>

#include <variant>

#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/utilities/data/GameUtilsHash.h"
#include "tests/shell/AppManagerFixture.h"

namespace shell_tests {
namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using AnalyticsParams = AppManager::AnalyticsParams;
using eng::AnalyticsValue;
using eng::LogLevel;
using eng::Preferences;

// Adds a started-up root to the shared fixture. Tests that skip ReadyRoot exercise the funnel
// before the SDK is initialised, when events are counted and logged but not passed on.
class AppManagerAnalyticsTest : public AppManagerFixture {
protected:
    /// A ready root whose first launch was daysAgo days before now (0: this launch is the first).
    void ReadyRoot(double daysAgo = 0, std::map<std::string, std::string> remote = {}) {
        // The date must be stored before the root loads, since start-up decides from it whether
        // this is the first launch. With 0 nothing is written.
        if (daysAgo > 0) GameUtils::SetPrefsDate(AppManager::kFirstRunTimeKey, Now().AddDays(-daysAgo));
        remoteConfig->SetActiveValues(std::move(remote));
        LoadRoot({});
        ASSERT_TRUE(StartUp());
        // Start-up sends events of its own. Dropping them lets a test compare whole event lists,
        // while the counters and the log keep them.
        analytics->ClearEvents();
    }
};

TEST_F(AppManagerAnalyticsTest, ANullValueIsAnErrorBeforeAnythingIsCountedOrSent) {
    ReadyRoot();
    AnalyticsParams params{{"ok", 1}, {"missing", std::monostate{}}};
    try {
        AppManager::AnalyticsEvent("AppInit", params, true);
        FAIL() << "expected a format error";
    } catch (const Quorvin::SDK::FormatException& e) {
        EXPECT_STREQ(e.what(), "null analytics value for key 'missing'");
    }
    // Start-up already counted one AppInit. A count of 2 would mean that the refused call had been
    // counted before its values were checked.
    EXPECT_EQ(AppManager::GetEventCount("AppInit"), 1) << "only the start-up's own AppInit";
    EXPECT_TRUE(SdkEvents().empty());
}

TEST_F(AppManagerAnalyticsTest, AnEmptyNameIsRefused) {
    EXPECT_FALSE(AppManager::AnalyticsEvent("", {{"a", 1}}));
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "No event name"));
    EXPECT_EQ(AppManager::GetEventCount(""), 0);
}

// One call to the funnel and the events it must send, in order. The call is number priorCount + 1,
// so a fifth event has priorCount 4. The flag turns on the plain milestones such as "Other5".
struct DerivedCase {
    const char* name;
    const char* event;
    int priorCount;
    double daysAgo;  // 0: first launch (day 0)
    bool countFlag;
    std::vector<std::string> expected;
};

class DerivedEventsTest : public AppManagerAnalyticsTest, public ::testing::WithParamInterface<DerivedCase> {};

// The derived events come before the event that caused them, and each is a full event with the
// caller's parameters, the day and a total of its own.
TEST_P(DerivedEventsTest, MilestonesAndSpecialEventsGoOutFirstEachWithItsOwnCounter) {
    const DerivedCase& c = GetParam();
    ReadyRoot(c.daysAgo);
    AppManager::SetEventCount(c.event, c.priorCount);
    ASSERT_TRUE(AppManager::AnalyticsEvent(c.event, {{"flow", std::string("X")}}, c.countFlag));
    EXPECT_EQ(SdkEvents(), c.expected);
    for (const auto& name : c.expected) {
        auto params = SdkParams(name);
        ASSERT_TRUE(params) << name;
        EXPECT_EQ((*params)["flow"], AnalyticsValue(std::string("X"))) << name << " carries the caller's parameters";
        EXPECT_EQ((*params)["EventTotal"], AnalyticsValue(int64_t{AppManager::GetEventCount(name)})) << name;
        // Days are whole days since the first launch: 1.2 is cut to 1 and 2.2 to 2.
        EXPECT_EQ((*params)["Days"], AnalyticsValue(int64_t{static_cast<int>(c.daysAgo)})) << name;
    }
    // The counter goes up whatever the flag says; the flag only decides on the numbered milestone.
    EXPECT_EQ(AppManager::GetEventCount(c.event), c.priorCount + 1);
}

// The fifth interstitial on day 0 shows the rules together: "5" comes from the flag, "5d0" from
// the day, "5d1" covers days 0 and 1, and "Xd0" goes out on day 0 for the first and fifth alike.
// On day 1 only "5d1" is left, and on day 2 none.
INSTANTIATE_TEST_SUITE_P(
    Table, DerivedEventsTest,
    ::testing::Values(
        DerivedCase{"SecondAppInit", "Other", 1, 0, true, {"Other2", "Other"}},
        DerivedCase{"FifthAppInit", "Other", 4, 0, true, {"Other5", "Other"}},
        DerivedCase{"NoCountFlagNoMilestone", "Other", 1, 0, false, {"Other"}},
        DerivedCase{"FirstInterstitialDayZero", "AdShowInterstitial", 0, 0, false,
                    {"AdShowInterstitial01d0", "AdShowInterstitialXd0", "AdShowInterstitial"}},
        DerivedCase{"FifthInterstitialDayZero", "AdShowInterstitial", 4, 0, true,
                    {"AdShowInterstitial5", "AdShowInterstitial5d0", "AdShowInterstitial5d1", "AdShowInterstitialXd0",
                     "AdShowInterstitial"}},
        DerivedCase{"FifthInterstitialDayOne", "AdShowInterstitial", 4, 1.2, false,
                    {"AdShowInterstitial5d1", "AdShowInterstitial"}},
        DerivedCase{"FifthInterstitialDayTwo", "AdShowInterstitial", 4, 2.2, false, {"AdShowInterstitial"}},
        DerivedCase{"TenthRewardedDayZero", "AdShowRewarded", 9, 0, true,
                    {"AdShowRewarded10", "AdShowRewarded10d0", "AdShowRewarded"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No root is loaded here. The call is still counted and logged, but without a day the day-based
// events can't be chosen.
TEST_F(AppManagerAnalyticsTest, BeforeReadyThereIsNoDayAndNoSpecialEvent) {
    ASSERT_TRUE(AppManager::AnalyticsEvent("AdShowInterstitial", {}, true));
    EXPECT_TRUE(eng::Log::Contains("Sent an Analytics Event: AdShowInterstitial - EventTotal: 1"));
    EXPECT_FALSE(eng::Log::Contains("Days"));
    EXPECT_FALSE(eng::Log::Contains("AdShowInterstitial01d0"));
    EXPECT_EQ(AppManager::GetEventCount("AdShowInterstitial"), 1);
    EXPECT_TRUE(SdkEvents().empty()) << "the SDK gets nothing before it is initialised";
}

TEST_F(AppManagerAnalyticsTest, TheCallersDictionaryComesBackUnchanged) {
    Preferences::SetString("TEST_1_GROUP", "A");
    const AnalyticsParams original{{"a", 1}, {"b", std::string("x")}, {"c", true}};
    // Uses two names that the funnel fills in itself, to show which value wins and that the
    // caller's copy stays as it was.
    const AnalyticsParams clash{{"a", 1}, {"EventTotal", 77}, {"Days", 5}};
    // The order matters: the pass without a root comes first and its counts carry over into the
    // ready pass.
    for (bool ready : {false, true}) {
        if (ready) ReadyRoot(3.5);
        AnalyticsParams params = original;
        AppManager::AnalyticsEvent("Pause", params, true);
        EXPECT_EQ(params, original) << (ready ? "ready" : "not ready");

        AnalyticsParams reserved = clash;
        EXPECT_NO_THROW(AppManager::AnalyticsEvent("Clash", reserved, false));
        EXPECT_EQ(reserved, clash) << "a reserved key name leaves the caller's dictionary whole";
    }
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "reserved parameter EventTotal"));
    auto sent = SdkParams("Clash");
    ASSERT_TRUE(sent);
    // The value is 2 because "Clash" was also counted in the pass before the root was ready. The
    // caller's 77 is replaced, and the 3.5 days are sent as 3.
    EXPECT_EQ((*sent)["EventTotal"], AnalyticsValue(int64_t{2})) << "the funnel's value is sent";
    EXPECT_EQ((*sent)["Days"], AnalyticsValue(int64_t{3}));
    auto pause = SdkParams("Pause");
    ASSERT_TRUE(pause);
    EXPECT_EQ((*pause)["TEST_GROUP_1"], AnalyticsValue(std::string("A")));
}

// Integers and booleans arrive as 64-bit integers, both floating types as double, and text as
// text. The caller's order is kept, with the funnel's own parameters at the end.
TEST_F(AppManagerAnalyticsTest, ValuesReachTheSdkInItsThreeTypesInOrder) {
    ReadyRoot();
    AppManager::AnalyticsEvent("Types", {{"i", 7}, {"f", 1.5f}, {"d", 2.25}, {"t", true}, {"n", false}, {"s", std::string("x")}});
    auto events = analytics->Events();
    ASSERT_EQ(events.size(), 1u);
    const std::vector<eng::AnalyticsParameter> expected = {
        {"i", int64_t{7}}, {"f", 1.5},          {"d", 2.25},          {"t", int64_t{1}},
        {"n", int64_t{0}}, {"s", std::string("x")}, {"EventTotal", int64_t{1}}, {"Days", int64_t{0}}};
    ASSERT_EQ(events[0].parameters.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[0].parameters[i].name, expected[i].name);
        EXPECT_EQ(events[0].parameters[i].value, expected[i].value) << expected[i].name;
    }
    // The log writes booleans as True and False, while the SDK gets 1 and 0.
    EXPECT_TRUE(eng::Log::Contains("Sent an Analytics Event: Types - i: 7, f: 1.5, d: 2.25, t: True, n: False, s: x, "
                                   "EventTotal: 1, Days: 0"));
}

// An event counter stored at the int bound (or below 0) reads within range: the next event
// counts on without overflow, at every launch.
TEST_F(AppManagerAnalyticsTest, AStoredCounterAtTheIntBoundCountsOnWithoutOverflow) {
    // Adding one to the largest int would overflow, and adding one to the smallest would leave the
    // count negative. Both must end up between 1 and kMaxCount.
    for (const int stored : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        AppManager::SetEventCount("Tall", stored);
        EXPECT_TRUE(AppManager::AnalyticsEvent("Tall", {}));
        const int now = AppManager::GetEventCount("Tall");
        EXPECT_GT(now, 0);
        EXPECT_LE(now, eng::Preferences::kMaxCount);
    }
}

TEST_F(AppManagerAnalyticsTest, ManyParametersOnlyWarn) {
    AnalyticsParams params;
    for (int i = 0; i < 10; ++i) params.Add("p" + std::to_string(i), i);
    EXPECT_TRUE(AppManager::AnalyticsEvent("Wide", params));
    // The 11 are the ten parameters above plus EventTotal; no day is added before the root is
    // ready. The event is still accepted.
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "Event with too many parameters: Wide (11)"));
    // In a running game it is said once per event: a flight sends its wide events every time.
    ASSERT_NE(LoadRoot(), nullptr);
    // The warning from before the root was loaded would otherwise be counted below.
    eng::Log::ClearCapture();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AppManager::AnalyticsEvent("Wide", params));
    int warnings = 0;
    for (const auto& line : eng::Log::Captured())
        warnings += line.message.find("too many parameters: Wide") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    // Formatting a null is allowed, unlike sending one, which raises an error.
    EXPECT_EQ(AppManager::AnalyticsDictToStr({{"a", 1}, {"b", std::monostate{}}}), "a: 1, b: null");
}

// An event name and the group text it must carry for slot 2; no value means that the parameter
// must be absent.
struct GroupCase {
    const char* name;
    const char* event;
    std::optional<std::string> expected;  // TEST_GROUP_2
};

class TestGroupParamsTest : public AppManagerAnalyticsTest, public ::testing::WithParamInterface<GroupCase> {};

// Slot 2 holds group B with the custom events "Merge" and "Buy". An event that matches a custom
// name carries the group with "_c1" or "_c2", "Pause" carries plain "B", and an unrelated event
// carries nothing.
TEST_P(TestGroupParamsTest, EventsCarryTheGroupOfEachSlot) {
    const GroupCase& c = GetParam();
    Preferences::SetString("TEST_2_GROUP", "B");
    Preferences::SetString("TEST_2_CUSTOM_1", "Merge");
    Preferences::SetString("TEST_2_CUSTOM_2", "Buy");
    ReadyRoot();
    AppManager::AnalyticsEvent(c.event);
    auto params = SdkParams(c.event);
    ASSERT_TRUE(params);
    if (c.expected)
        EXPECT_EQ((*params)["TEST_GROUP_2"], AnalyticsValue(*c.expected));
    else
        EXPECT_FALSE(params->contains("TEST_GROUP_2"));
    EXPECT_FALSE(params->contains("TEST_GROUP_1")) << "a slot without a group adds nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, TestGroupParamsTest,
                         ::testing::Values(GroupCase{"CustomOne", "Merge", "B_c1"}, GroupCase{"CustomTwo", "Buy", "B_c2"},
                                           GroupCase{"TestEvent", "Pause", "B"}, GroupCase{"Neither", "Other", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppManagerAnalyticsTest, ABTestStartListsTheCustomEventsAndAPresentKeyIsKept) {
    Preferences::SetString("TEST_1_GROUP", "G1");
    Preferences::SetString("TEST_1_CUSTOM_1", "X");
    ReadyRoot();
    AppManager::AnalyticsEvent("ABTestStart");
    auto params = SdkParams("ABTestStart");
    ASSERT_TRUE(params);
    // The start event names the slot's custom events in a parameter of its own, next to the plain
    // group without a suffix.
    EXPECT_EQ((*params)["CUSTOM_EVENTS_TEST_GROUP_1"], AnalyticsValue(std::string("X")));
    EXPECT_EQ((*params)["TEST_GROUP_1"], AnalyticsValue(std::string("G1")));

    // For a group key the caller's value wins and the clash is logged, whereas for EventTotal and
    // Days the funnel's value replaces the caller's.
    AppManager::AnalyticsEvent("Pause", {{"TEST_GROUP_1", std::string("mine")}});
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Test key already exists: TEST_GROUP_1"));
    EXPECT_EQ((*SdkParams("Pause"))["TEST_GROUP_1"], AnalyticsValue(std::string("mine")));
}

// The name is split at its first underscore, and characters other than letters, digits and
// underscores are dropped. The tail loses its underscores and is cut to 8 characters:
// "variant_long_name" becomes "variantl". A head over 16 characters keeps 14 and gets two digits
// of its hash.
TEST(NormalizeTestGroupNameTest, StripsCutsAndHashesAndIsIdempotent) {
    const std::string longHead = "abcdefghijklmnopqrst";  // 20 characters
    const std::string hashed = "abcdefghijklmn" + std::to_string(GameUtils::KnuthHash(longHead)).substr(0, 2);
    const std::vector<std::pair<std::string, std::string>> table = {
        {"new-shop_variant_long_name", "newshop_variantl"},
        {"abc", "abc"},
        {"", ""},
        {"a b!c", "abc"},
        {"abc_", "abc_"},
        {"_tail", "_tail"},
        {longHead, hashed},
        {longHead + "_x_y", hashed + "_xy"},
        {"sixteen_chars_ok", "sixteen_charsok"},
        {"exactlysixteen16_t", "exactlysixteen16_t"},
    };
    for (const auto& [input, expected] : table) {
        const std::string once = AppManager::NormalizeTestGroupName(input);
        EXPECT_EQ(once, expected) << input;
        // A name that is already normalised must not change again. A shortened head has exactly 16
        // characters, so it is not hashed a second time.
        EXPECT_EQ(AppManager::NormalizeTestGroupName(once), once) << input;
        // The longest result is 16 for the head, 1 for the underscore and 8 for the tail.
        EXPECT_LE(once.size(), 25u) << input;
    }
}

TEST_F(AppManagerAnalyticsTest, FirstConfigurationOfTheFirstLaunchAssignsGroupsThenStartsTheTest) {
    // Each slot can be offered under two keys. Slot 1 is normalised before it is stored, slot 2
    // falls through from "nothing" to the B under its second key, and slot 3 has nothing usable.
    ReadyRoot(0, {{"TestGroup1", "new-shop_variant_long_name"},
                  {"TestGroup2", "nothing"},
                  {"TEST_2_GROUP", "B"},
                  {"TEST_2_CUSTOM_1", "Merge"},
                  {"TestGroup3", "Nothing"}});
    EXPECT_EQ(Preferences::GetString("TEST_1_GROUP"), "newshop_variantl");
    EXPECT_EQ(Preferences::GetString("TEST_2_GROUP"), "B");
    EXPECT_EQ(Preferences::GetString("TEST_2_CUSTOM_1"), "Merge");
    EXPECT_FALSE(Preferences::HasKey("TEST_3_GROUP")) << "\"nothing\" in any case is no group";
    EXPECT_EQ(Preferences::GetInt(AppManager::kFirebaseFirstConfigKey), 1);
    EXPECT_TRUE(AppManager::IsRemotedConfigLoadedOnceOrMore());

    // The start-up's events, in order, were cleared by ReadyRoot; the log keeps them.
    std::vector<std::string> order;
    // Keeps the trace lines that begin with "event " and cuts off those six characters to leave
    // the name.
    for (const auto& line : Trace())
        if (line.rfind("event ", 0) == 0) order.push_back(line.substr(6));
    // Groups are assigned before FirstInit and AppInit go out, so the events of the very first
    // launch can already carry them.
    EXPECT_EQ(order, (std::vector<std::string>{"FirebaseTestGroups", "FirebaseFirstConfig", "ABTestStart", "FirstInit", "AppInit"}));
    EXPECT_TRUE(eng::Log::Contains("Sent an Analytics Event: FirebaseFirstConfig - secondsFromInit: 0, IsFirstRun: 1, IsLate: 0"));
    // Slot 1 has no custom events, so only slot 2 lists them.
    EXPECT_TRUE(eng::Log::Contains("Sent an Analytics Event: ABTestStart - secondsFromInit: 0, EventTotal: 1, "
                                   "TEST_GROUP_1: newshop_variantl, CUSTOM_EVENTS_TEST_GROUP_2: Merge, TEST_GROUP_2: B"));
    // This report shows the values as the remote sent them: slot 1 is not normalised, slot 3 still
    // says "Nothing", and slots without a value are empty.
    EXPECT_TRUE(eng::Log::Contains("Sent an Analytics Event: FirebaseTestGroups - TEST_1_GROUP: new-shop_variant_long_name, "
                                   "TEST_2_GROUP: B, TEST_3_GROUP: Nothing, TEST_4_GROUP: , TEST_5_GROUP: , TEST_6_GROUP: , "
                                   "EventTotal: 1"));

    // Later configurations report the groups again but never hand out new ones.
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    Step(5);
    // The resume leads to another configuration, but FirebaseFirstConfig and ABTestStart do not
    // come again.
    EXPECT_EQ(SdkEvents(), (std::vector<std::string>{"Pause", "Resume", "FirebaseTestGroups"}));
}

// Groups are handed out on the first launch only. Here it was two days ago, 2 * 86400 = 172800 s,
// so the offered "A" is not stored and no test starts.
TEST_F(AppManagerAnalyticsTest, FirstConfigurationOfALaterLaunchAssignsNoGroup) {
    ReadyRoot(2, {{"TestGroup1", "A"}});
    EXPECT_FALSE(Preferences::HasKey("TEST_1_GROUP"));
    EXPECT_TRUE(eng::Log::Contains("Sent an Analytics Event: FirebaseFirstConfig - secondsFromInit: 172800, IsFirstRun: 0, IsLate: 0"));
    EXPECT_FALSE(eng::Log::Contains("ABTestStart"));
}

// What the remote offers for slot 1, and whether the stored group A must end because of it.
struct StopCase {
    const char* name;
    std::map<std::string, std::string> remote;
    bool stopped;
};

class TestGroupStopTest : public AppManagerAnalyticsTest, public ::testing::WithParamInterface<StopCase> {};

// A group that ends loses its custom event as well, so both keys must be there or both be gone.
TEST_P(TestGroupStopTest, AGroupTheRemoteChangedIsStopped) {
    const StopCase& c = GetParam();
    Preferences::SetString("TEST_1_GROUP", "A");
    Preferences::SetString("TEST_1_CUSTOM_1", "Merge");
    ReadyRoot(2, c.remote);
    EXPECT_EQ(Preferences::HasKey("TEST_1_GROUP"), !c.stopped);
    EXPECT_EQ(Preferences::HasKey("TEST_1_CUSTOM_1"), !c.stopped);
    EXPECT_EQ(eng::Log::Contains("Test group changed. Stopping it: A"), c.stopped);
}

// A missing value keeps the group, so a remote that says nothing about the slot does not end a
// test. It takes another name or an explicit "nothing", and either of the slot's two keys can
// confirm the group.
INSTANTIATE_TEST_SUITE_P(
    Table, TestGroupStopTest,
    ::testing::Values(StopCase{"Same", {{"TestGroup1", "A"}}, false},
                      StopCase{"SameThroughSecondKey", {{"TEST_1_GROUP", "A"}}, false},
                      StopCase{"Absent", {}, false},
                      StopCase{"Other", {{"TestGroup1", "B"}}, true},
                      StopCase{"ExplicitNothing", {{"TestGroup1", "nothing"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppManagerAnalyticsTest, ScreenNameAndScreenView) {
    AppManager::SetAnalyticsScreen("Album", "");
    // The current screen is remembered even while analytics can't send a screen view.
    EXPECT_EQ(AppManager::CurrentScreen(), "Album");
    EXPECT_TRUE(eng::Log::Contains("SetAnalyticsScreen: Album / "));
    EXPECT_EQ(AppManager::GetEventCount(eng::AnalyticsService::kEventScreenView), 0) << "no screen view before analytics runs";

    ReadyRoot();
    AppManager::SetAnalyticsScreen("Merge", "");
    EXPECT_EQ(AppManager::CurrentScreen(), "Merge");
    auto view = SdkParams(eng::AnalyticsService::kEventScreenView);
    ASSERT_TRUE(view);
    EXPECT_EQ((*view)[eng::AnalyticsService::kParameterScreenName], AnalyticsValue(std::string("Merge")));
    // An empty class is replaced by the screen name, so the SDK gets "Merge" for both.
    EXPECT_EQ((*view)[eng::AnalyticsService::kParameterScreenClass], AnalyticsValue(std::string("Merge")));
    EXPECT_TRUE(eng::Log::Contains("SetAnalyticsScreen: Merge / Merge"));
}

TEST_F(AppManagerAnalyticsTest, EventsReachTheAttributionTracker) {
    ReadyRoot();
    AppManager::AnalyticsEvent("AdShowRewarded");
    EXPECT_TRUE(eng::Log::Contains("Sending tracking event: AdShowRewarded"));
    // FirstInit was sent during start-up. ReadyRoot cleared the SDK's events but not the log, so
    // the line is still there.
    EXPECT_TRUE(eng::Log::Contains("Sending tracking event: FirstInit"));
}

}  // namespace
}  // namespace shell_tests
