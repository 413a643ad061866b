// The application root: creation, start, the initialisation sequence, versions, first run,
// bootstrap and scene loading, pause/resume/quit, busy panel and the crash-report channels.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "shell/startup/AppVersion.h"
#include "progress/player/UserData.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "sdk/foundation/consent/AdmobUMP.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "tests/shell/AppManagerFixture.h"

namespace shell_tests {
namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using eng::DateTime;
using eng::DateTimeKind;
using eng::LogLevel;
using eng::Preferences;

// Adds helpers for launch history and trace comparison. A test that stores no first-run time is a
// first launch.
class AppManagerStartupTest : public AppManagerFixture {
protected:
    /// Makes this launch a later one: the first launch happened daysAgo days before now.
    static void StoreFirstRun(double daysAgo) { GameUtils::SetPrefsDate(AppManager::kFirstRunTimeKey, Now().AddDays(-daysAgo)); }

    /// Trace() without the events (remote configuration reports arrive on their own time).
    static std::vector<std::string> ProtocolTrace() {
        std::vector<std::string> out;
        for (auto& line : Trace())
            if (line.rfind("event ", 0) != 0) out.push_back(line);
        return out;
    }

    // Compares whole strings, so an item must be the complete trace line, event name or breadcrumb
    // and not a part of it.
    static int Count(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
};

// Covers the three kinds of manager in one run: Alpha has no late step and is ready at once, Beta
// is late and slow, Gamma is late and ready at once.
TEST_F(AppManagerStartupTest, StartUpRunsInTheOrderOfTheSequence) {
    LoadRoot({{"Alpha"}, {"Beta", true, 3}, {"Gamma", true}});
    ASSERT_TRUE(StartUp());
    // StartUp stops as soon as LateReady is true; the extra frame makes sure the callback has run
    // before the trace is compared.
    Step();

    // The "loaded" lines carry the type name and not the object name, so Beta and Gamma give the
    // same text. Alpha has no LateInit line because it is not a ManagerWithLateInit, which is also
    // why the summary counts 2. The vector is compared as a whole, so an extra or moved line fails
    // the test.
    const std::vector<std::string> expected = {
        "Initializing Manager: Alpha",
        "[trace] Init Alpha",
        "loaded TraceManager",
        "Initializing Manager: Beta",
        "[trace] Init Beta",
        // The first remote configuration arrives while Beta is still getting ready.
        "event FirebaseTestGroups",
        "event FirebaseFirstConfig",
        "event ABTestStart",
        "loaded TraceLateManager",
        "Initializing Manager: Gamma",
        "[trace] Init Gamma",
        "loaded TraceLateManager",
        "event FirstInit",
        "event AppInit",
        "[trace] LateInit Beta",
        "[trace] LateInit Gamma",
        "LateInit ran for 2 managers.",
        "[trace] callback",
    };
    EXPECT_EQ(Trace(), expected);

    auto* alpha = Manager<TraceManager>("Alpha");
    auto* beta = Manager<TraceLateManager>("Beta");
    auto* gamma = Manager<TraceLateManager>("Gamma");
    // Beta answers false three times. The first question falls in the frame of Init and the next
    // ones a frame apart, so the fourth, which is true, comes 3 frames later.
    EXPECT_EQ(beta->readyFrame - beta->initFrame, 3) << "IsReady is asked at once and then once a frame";
    EXPECT_EQ(gamma->initFrame, beta->readyFrame) << "the next manager starts in the frame the previous one is ready";
    EXPECT_FALSE(alpha->readyAtInit);
    EXPECT_FALSE(gamma->readyAtInit);
    EXPECT_TRUE(beta->readyAtLateInit) << "Ready turns true before the late initialisation";
    EXPECT_EQ(beta->lateInits, 1);
    EXPECT_EQ(gamma->lateInits, 1);
    EXPECT_TRUE(AppManager::LateReady());
    // Beta's 3 frames at the default step of 1/60 s make 0.05 s, printed as 0.0500.
    EXPECT_TRUE(eng::Log::Contains("Manager TraceLateManager loaded in 0.0500 secs."))
        << "elapsed real seconds with four decimals";
    auto breadcrumbs = crash->Breadcrumbs();
    // Alpha is ready in the frame of its Init, so its time is zero. The same message also reaches
    // the crash reporter as a breadcrumb with the class prefix.
    EXPECT_EQ(Count(breadcrumbs, "[VRN/AppManager]:  Manager TraceManager loaded in 0.0000 secs."), 1);

    Step(5);
    EXPECT_EQ(Count(Trace(), "[trace] callback"), 1) << "the callback runs once";
}

// The scene has no gate component here; the stored approval alone makes the adverts start, and
// they do so ahead of the first manager.
TEST_F(AppManagerStartupTest, GatePassedEarlierStartsAdvertsBeforeTheManagers) {
    Preferences::SetString(Quorvin::SDK::Components::Common::GateManager::kGateApprovedKey, "1");
    LoadRoot({{"Alpha"}});
    ASSERT_TRUE(StartUp());
    // The events are left out because remote configuration may report at any point and would shift
    // the indexes used below.
    auto trace = ProtocolTrace();
    // Stops the test before the two index accesses if the trace is too short.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], ">>>> InitAds");
    EXPECT_EQ(trace[1], "Initializing Manager: Alpha");
    EXPECT_TRUE(eng::Log::Contains("Initializing ads, is mature: True"));
}

TEST_F(AppManagerStartupTest, ConsentRecheckHoldsTheSequenceUntilItsAnswer) {
    Preferences::SetString(Quorvin::SDK::Components::Common::GateManager::kGateApprovedKey, "1");
    // The re-check depends on this remote value, so it must be active before the root is loaded.
    remoteConfig->SetActiveValues({{Quorvin::SDK::GDPR::AdmobUMP::kEnabledKey, "true"}});
    // Held keeps the consent answer back until ReleaseHeld, which lets the test look at the
    // sequence while it is waiting.
    consent->Callbacks().SetMode(eng::CallbackMode::Held);
    LoadRoot({{"Alpha"}}, /*withGate=*/true);
    // Twenty frames are ample for Alpha to start if nothing held the sequence, so the empty trace
    // below means it really waits.
    Step(20);
    EXPECT_TRUE(ProtocolTrace().empty()) << "neither adverts nor managers start while the re-check is open";
    // Shows that the wait comes from an open request and not from a sequence that has not got that
    // far.
    EXPECT_EQ(consent->Requests().size(), 1u);

    consent->Callbacks().ReleaseHeld();
    ASSERT_TRUE(StartUp());
    auto trace = ProtocolTrace();
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], ">>>> InitAds");
    EXPECT_EQ(trace[1], "Initializing Manager: Alpha");
}

// Has the gate component but no stored approval. The managers must still be initialised, which
// StartUp proves by reaching the late stage.
TEST_F(AppManagerStartupTest, GateNotPassedSkipsConsentAndAdverts) {
    LoadRoot({{"Alpha"}}, /*withGate=*/true);
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(Count(Trace(), ">>>> InitAds"), 0);
    EXPECT_EQ(consent->Requests().size(), 0u);
}

// The limit is in seconds of unscaled time, and a first run is given longer than a later one.
struct TimeoutCase {
    const char* name;
    bool firstRun;
    double limit;
};

class InitTimeoutTest : public AppManagerStartupTest, public ::testing::WithParamInterface<TimeoutCase> {};

// Brackets the moment the wait ends. With a limit of 10 s it steps to about 9.75 s and expects no
// Ready and no event, then allows up to 20 more frames of 0.1 s and expects Ready between 10 and
// 10.35 s.
TEST_P(InitTimeoutTest, WaitsAtMostTheLimitThenSendsInitTimeoutAndGoesOn) {
    const TimeoutCase& c = GetParam();
    // A stored first-run time makes this a later launch. Half a day is too short for a retention
    // event, so none mixes with the events checked here.
    if (!c.firstRun) StoreFirstRun(0.5);
    // The fetch never gets its answer, so only the time limit can end the wait.
    remoteConfig->Callbacks().SetMode(eng::CallbackMode::Held);
    const float dt = 0.1f;
    LoadRoot({{"Alpha"}}, false, dt);
    // 200 frames of 0.1 s cover 20 s, enough for the longest limit in the table.
    ASSERT_TRUE(StepUntil([&] { return eng::Time::UnscaledTime() >= c.limit - 0.25; }, 200, dt));
    EXPECT_FALSE(AppManager::Ready());
    EXPECT_EQ(Count(SdkEvents(), "InitTimeout"), 0);

    ASSERT_TRUE(StepUntil([] { return AppManager::Ready(); }, 20, dt));
    EXPECT_GT(eng::Time::UnscaledTime(), c.limit);
    // A check every second frame is 0.2 s apart at this step, so the limit may be noticed that
    // much late; the rest is slack for the frames around it.
    EXPECT_LE(eng::Time::UnscaledTime(), c.limit + 0.35) << "checked every second frame";
    auto params = SdkParams("InitTimeout");
    ASSERT_TRUE(params);
    // The event tells which service was late: the base service had started (1) while remote
    // configuration had not arrived (0).
    EXPECT_EQ((*params)["firebase"], eng::AnalyticsValue(int64_t{1}));
    EXPECT_EQ((*params)["firebaseremoteconfig"], eng::AnalyticsValue(int64_t{0}));
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "firebaseremoteconfig=False"));
    // AppInit after the timeout shows that the sequence carried on instead of stopping.
    EXPECT_EQ(SdkEvents().back(), "AppInit");
}

// The last argument turns each case's name into the test's suffix, so names must be unique and use
// only characters that are valid in a test name.
INSTANTIATE_TEST_SUITE_P(Limits, InitTimeoutTest,
                         ::testing::Values(TimeoutCase{"FirstRun", true, 10.0}, TimeoutCase{"LaterRun", false, 6.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The remote configuration arrives during Slow's 30 false answers. By the time Slow is ready there
// is nothing left to wait for, so the late stage follows in the next frame.
TEST_F(AppManagerStartupTest, RemoteReadyBeforeTheManagersFinishMeansNoFurtherWait) {
    LoadRoot({{"Slow", false, 30}});
    ASSERT_TRUE(StartUp());
    auto* slow = Manager<TraceManager>("Slow");
    EXPECT_EQ(eng::Time::FrameCount(), slow->readyFrame + 1) << "one frame after the last manager";
    EXPECT_EQ(Count(SdkEvents(), "InitTimeout"), 0);
}

// The stored and current versions are what the launch compares; update says whether an AppUpdate
// event must follow.
struct VersionCase {
    const char* name;
    const char* stored;  // "CurAppVersion" before the launch; null: first launch
    const char* current;
    bool update;
};

class VersionKeysTest : public AppManagerStartupTest, public ::testing::WithParamInterface<VersionCase> {};

// Both keys must be right after each launch, whether or not an event is sent. The current version
// is written even on a downgrade, while the first version is written once and then kept.
TEST_P(VersionKeysTest, KeepsTheKeysAndSendsAppUpdateOnlyWhenTheVersionRose) {
    const VersionCase& c = GetParam();
    // With a null stored value the preferences stay empty, so the launch counts as the first one
    // and both keys get the current version.
    if (c.stored) {
        StoreFirstRun(3);
        Preferences::SetString(AppManager::kCurAppVersionKey, c.stored);
        // Differs from the stored and current versions in the table, so overwriting this key could
        // not go unnoticed.
        Preferences::SetString(AppManager::kFirstAppVersionKey, "0.9.0");
    }
    eng::Application::SetVersion(c.current);
    // An empty manager list is valid; the sequence goes straight on to its events.
    LoadRoot({});
    ASSERT_TRUE(StartUp());

    EXPECT_EQ(Preferences::GetString(AppManager::kCurAppVersionKey), c.current);
    EXPECT_EQ(Preferences::GetString(AppManager::kFirstAppVersionKey), c.stored ? "0.9.0" : c.current);
    auto update = SdkParams("AppUpdate");
    // An assertion, because the lines below read the optional's content.
    ASSERT_EQ(update.has_value(), c.update);
    if (c.update) {
        EXPECT_EQ((*update)["first"], eng::AnalyticsValue(std::string("0.9.0")));
        EXPECT_EQ((*update)["from"], eng::AnalyticsValue(std::string(c.stored)));
        EXPECT_EQ((*update)["to"], eng::AnalyticsValue(std::string(c.current)));
        auto events = SdkEvents();
        // Compares positions in the event list. If AppUpdate were missing, find would return the
        // end and the comparison would fail.
        EXPECT_LT(std::find(events.begin(), events.end(), "AppUpdate"), std::find(events.begin(), events.end(), "AppInit"));
    }
}

// The edge cases: "abc" cannot be parsed, so it does not count as a rise, and "1.2" to "1.2.0"
// does count because a missing part ranks below an explicit zero.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionKeysTest,
    ::testing::Values(VersionCase{"FirstLaunch", nullptr, "1.0.0", false},
                      VersionCase{"MinorRise", "1.2.0", "1.3.0", true},
                      VersionCase{"Same", "1.3.0", "1.3.0", false},
                      VersionCase{"Downgrade", "1.3.0", "1.2.0", false},
                      VersionCase{"UnreadableStored", "abc", "1.3.0", false},
                      VersionCase{"MissingBuildIsLower", "1.2", "1.2.0", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Rejected in turn: one part, five parts, an empty part, a negative part, a trailing space, and a
// number too large for a 32-bit integer.
TEST(AppVersionTest, ParsesTwoToFourPartsAndComparesMissingPartsAsLower) {
    EXPECT_FALSE(AppVersion::Parse("1"));
    EXPECT_FALSE(AppVersion::Parse("1.2.3.4.5"));
    EXPECT_FALSE(AppVersion::Parse("1..2"));
    EXPECT_FALSE(AppVersion::Parse("1.-2"));
    EXPECT_FALSE(AppVersion::Parse("1.2 "));
    EXPECT_FALSE(AppVersion::Parse("1.99999999999"));
    ASSERT_TRUE(AppVersion::Parse("1.2.3.4"));
    EXPECT_EQ(AppVersion::Parse("1.2.3.4")->ToString(), "1.2.3.4");
    // A missing part is lower than 0, so these two are not equal.
    EXPECT_LT(*AppVersion::Parse("1.2"), *AppVersion::Parse("1.2.0"));
    // Parts are compared as numbers: 10 is above 9, although as text "10" would sort before "9".
    EXPECT_LT(*AppVersion::Parse("1.9.9"), *AppVersion::Parse("1.10"));
    // Leading zeros vanish in parsing, so both spellings are the same version.
    EXPECT_EQ(*AppVersion::Parse("01.2"), *AppVersion::Parse("1.2"));
}

TEST_F(AppManagerStartupTest, FirstLaunchRecordsTheFirstRunAndSendsFirstInit) {
    device->SetModel("Pixel Test");
    AppManager* app = LoadRoot({});
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->IsFirstRun());
    // The time is recorded during creation, before the sequence has finished. Exact equality works
    // because the clock is pinned.
    EXPECT_EQ(GameUtils::GetPrefsDate(AppManager::kFirstRunTimeKey, DateTime()), Now());
    ASSERT_TRUE(StartUp());
    auto first = SdkParams("FirstInit");
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["devModel"], eng::AnalyticsValue(std::string("Pixel Test")));
    EXPECT_EQ((*first)["appVersion"], eng::AnalyticsValue(eng::Application::Version()));
    EXPECT_TRUE(first->contains("activeTier") && first->contains("shaderLevel") && first->contains("graphicsDevName"));
    // Day zero has no retention event, so a first launch must not send one.
    for (const auto& name : SdkEvents()) EXPECT_EQ(name.rfind("UserRetentionD", 0), std::string::npos) << name;
}

// A key that is present but unreadable still means the app ran before, so this is not a first run.
// Now() serves as the time in memory only, and the stored text stays as it was.
TEST_F(AppManagerStartupTest, UnreadableFirstRunTimeIsLoggedAndNowIsUsed) {
    Preferences::SetString(AppManager::kFirstRunTimeKey, "not a date");
    AppManager* app = LoadRoot({});
    ASSERT_TRUE(app);
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Invalid firstRunTime"));
    EXPECT_FALSE(app->IsFirstRun());
    EXPECT_EQ(app->FirstRunTime(), Now());
    EXPECT_EQ(Preferences::GetString(AppManager::kFirstRunTimeKey), "not a date");
    ASSERT_TRUE(StartUp());
    // Follows from IsFirstRun being false: the launch sends AppInit without FirstInit.
    EXPECT_EQ(Count(SdkEvents(), "FirstInit"), 0);
    EXPECT_EQ(Count(SdkEvents(), "AppInit"), 1);
}

struct RetentionCase {
    const char* name;
    double firstRunDaysAgo;
    // Counted from the first run and not back from now: with a first run 10.2 days ago, 2.1 means
    // 8.1 days ago.
    double lastEventDaysAfterFirst;  // < 0: none stored
    std::vector<std::string> expected;
};

class RetentionTest : public AppManagerStartupTest, public ::testing::WithParamInterface<RetentionCase> {};

// A retention day is sent when it lies after the last event and not after now, both measured from
// the first run. With the last event at 2.1 and now at 10.2, days 3 and 7 qualify.
TEST_P(RetentionTest, SendsEveryRetentionDayPassedSinceTheLastOne) {
    const RetentionCase& c = GetParam();
    StoreFirstRun(c.firstRunDaysAgo);
    // For the first case this is now - 10.2 + 2.1, that is 8.1 days ago.
    if (c.lastEventDaysAfterFirst >= 0)
        GameUtils::SetPrefsDate(AppManager::kLastRetentionEventKey,
                                Now().AddDays(-c.firstRunDaysAgo + c.lastEventDaysAfterFirst));
    LoadRoot({});
    ASSERT_TRUE(StartUp());
    std::vector<std::string> sent;
    for (const auto& name : SdkEvents())
        if (name.rfind("UserRetentionD", 0) == 0) sent.push_back(name);
    // The order matters as well as the content: days that are caught up go out from the lowest to
    // the highest.
    EXPECT_EQ(sent, c.expected);
    if (!c.expected.empty()) {
        // Sending moves the stored time to now, so the next launch does not repeat these days.
        EXPECT_EQ(GameUtils::GetPrefsDate(AppManager::kLastRetentionEventKey, DateTime()), Now());
    }
}

// In AlreadySentToday the last event at 1.2 days already covers day 1, and day 2 is not reached at
// 1.5. In LongAbsence the days up to 30.5 are done, and both days missed since then are sent in
// one launch.
INSTANTIATE_TEST_SUITE_P(
    Table, RetentionTest,
    ::testing::Values(RetentionCase{"TenDaysLastOnDayTwo", 10.2, 2.1, {"UserRetentionD3", "UserRetentionD7"}},
                      RetentionCase{"TenDaysNoneYet", 10.2, -1,
                                    {"UserRetentionD1", "UserRetentionD2", "UserRetentionD3", "UserRetentionD7"}},
                      RetentionCase{"SameDay", 0.5, -1, {}},
                      RetentionCase{"AlreadySentToday", 1.5, 1.2, {}},
                      RetentionCase{"LongAbsence", 95.0, 30.5, {"UserRetentionD60", "UserRetentionD90"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses a step of 0.25 s, which binary floating point holds exactly, so the clock can be brought to
// precisely 2.5 s and the rounding of halves can be tested.
TEST_F(AppManagerStartupTest, PauseResumeAndQuitSendTheirEventsAndSave) {
    AppManager* app = LoadRoot({}, false, 0.25f);
    ASSERT_TRUE(StepUntil([] { return AppManager::Ready(); }, 40, 0.25f));
    // Frames left until 2.5 s: if Ready came at 1.0 s, (2.5 - 1.0) / 0.25 = 6. lround removes any
    // tiny error before the cast.
    const int toGo = static_cast<int>(std::lround((2.5 - eng::Time::RealtimeSinceStartup()) / 0.25));
    // Fails if start-up took longer than 2.5 s, since the clock cannot be stepped back.
    ASSERT_GE(toGo, 0);
    Step(toGo, 0.25f);
    ASSERT_DOUBLE_EQ(eng::Time::RealtimeSinceStartup(), 2.5);
    AppManager::SetAnalyticsScreen("Merge", "");

    std::vector<std::string> seen;
    // Records whether the session time was already stored when the handler ran. The expected
    // "pause:first" means that handlers run before the pause writes it.
    app->OnPause += [&] {
        seen.push_back(Preferences::HasKey(AppManager::kLastSessionTimeKey) ? "pause:stored" : "pause:first");
    };
    // Records the order for resume too: the event has already been sent when the handler runs.
    app->OnResume += [&] { seen.push_back(SdkParams("Resume") ? "resume:after-event" : "resume:before-event"); };
    // An unsaved write, so that the pending count of zero after the pause proves a save.
    Preferences::SetInt("unsaved", 1);
    engine->SendApplicationPause(true);

    EXPECT_EQ(Preferences::Store().PendingCount(), 0u) << "the pause saves the store";
    EXPECT_EQ(GameUtils::GetPrefsDate(AppManager::kLastSessionTimeKey, DateTime()), Now());
    auto pause = SdkParams("Pause");
    ASSERT_TRUE(pause);
    EXPECT_TRUE(std::holds_alternative<double>((*pause)["value"]));
    EXPECT_EQ((*pause)["NotificationsEnabled"], eng::AnalyticsValue(int64_t{0}));
    EXPECT_EQ((*pause)["screen"], eng::AnalyticsValue(std::string("Merge")));
    EXPECT_EQ((*pause)["timer"], eng::AnalyticsValue(std::string("2"))) << "2.5 s rounds half to even";
    EXPECT_EQ((*pause)["Level"], eng::AnalyticsValue(UserData::GetCurrentLevelString()));
    EXPECT_EQ((*pause)["Tier"], eng::AnalyticsValue(int64_t{0}));
    EXPECT_EQ((*pause)["TierName"], eng::AnalyticsValue(std::string()));
    EXPECT_EQ((*pause)["Coins"], eng::AnalyticsValue(std::string("0")));

    // Six frames of 0.25 s add 1.5 s of pause and bring the clock to 4.0 s.
    Step(6, 0.25f);  // 4.0 s
    Preferences::SetInt("unsaved", 2);
    engine->SendApplicationPause(false);
    EXPECT_EQ(Preferences::Store().PendingCount(), 0u) << "the resume saves the store";
    auto resume = SdkParams("Resume");
    ASSERT_TRUE(resume);
    EXPECT_EQ((*resume)["FromAd"], eng::AnalyticsValue(int64_t{0}));
    EXPECT_EQ((*resume)["screen"], eng::AnalyticsValue(std::string("Merge")));
    EXPECT_EQ((*resume)["timer"], eng::AnalyticsValue(std::string("4")));
    // 1.5 lies halfway between 1 and 2 and goes to the even 2, just as 2.5 went to 2 above.
    EXPECT_EQ((*resume)["timePaused"], eng::AnalyticsValue(std::string("2")));  // 1.5 s: half to even
    // The first of the two fetches belongs to start-up.
    EXPECT_EQ(remoteConfig->FetchCount(), 2) << "a resume starts a fetch";

    // Removed so that the check after the quit can show that quitting does not write the session
    // time again.
    Preferences::DeleteKey(AppManager::kLastSessionTimeKey);
    const size_t events = SdkEvents().size();
    engine->SendApplicationQuit();
    EXPECT_EQ(SdkEvents().size(), events) << "quit sends nothing";
    EXPECT_FALSE(Preferences::HasKey(AppManager::kLastSessionTimeKey));
    EXPECT_EQ(Preferences::Store().PendingCount(), 0u);
    // The third entry comes from the quit: it raises OnPause like a pause does, but sends no
    // event.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause:first", "resume:after-event", "pause:first"}));

    auto crumbs = crash->Breadcrumbs();
    EXPECT_EQ(Count(crumbs, "[VRN/AppManager]:  OnApplicationPause start ~ pause"), 1);
    EXPECT_EQ(Count(crumbs, "[VRN/AppManager]:  OnApplicationPause end ~ resume"), 1);
}

// Once a root exists, Init does not wait for it to be ready: the callback runs inside the call and
// no scene is requested.
TEST_F(AppManagerStartupTest, BootstrapWithARootRunsTheCallbackAtOnce) {
    // Ten false answers keep the sequence open, so Ready is still false when Init is called again.
    LoadRoot({{"Slow", false, 10}});
    ASSERT_FALSE(AppManager::Ready());
    int runs = 0;
    AppManager::Init([&] { ++runs; });
    EXPECT_EQ(runs, 1) << "at once, before Ready";
    EXPECT_TRUE(AppManager::PendingScenes().empty());
}

// Does not call LoadRoot, so the real application scene is built here and not the test scene.
TEST_F(AppManagerStartupTest, BootstrapWithoutARootLoadsTheApplicationSceneAndRunsItsCallbacksAtTheEnd) {
    std::vector<std::string> calls;
    AppManager::Init([&] { calls.push_back(AppManager::Ready() ? "first:ready" : "first:early"); });
    AppManager::Init([&] { calls.push_back("second"); });
    // Two calls share one pending load. The second only adds its callback, and both wait for the
    // end of start-up, in the order they were given.
    EXPECT_EQ(AppManager::PendingScenes(), std::vector<std::string>{AppManager::SCENE_BASIC});
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(StartUp());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first:ready", "second"}));
    EXPECT_FALSE(eng::Log::Contains("GatePanelShow")) << "the stored callbacks replace the launch flow";
    EXPECT_FALSE(eng::Log::Contains("Duplicate AppBasics Objects")) << "the scene is loaded once";
    EXPECT_EQ(eng::SceneObject::FindObjectsOfType<AppManager>(true).size(), 1u);
    EXPECT_TRUE(AppManager::PendingScenes().empty());
}

class AddSceneTest : public AppManagerStartupTest {
protected:
    void SetUp() override {
        AppManagerStartupTest::SetUp();
        // Each scene creates one object named after it, such as "SceneARoot", which shows that its
        // content exists. The lambda may keep the pointer because it points to a string literal.
        for (const char* name : {"SceneA", "SceneB"})
            eng::SceneManager::RegisterScene(name, [name](eng::Scene&) { eng::SceneObject::Create(std::string(name) + "Root"); });
    }
    // Counts copies, so a scene loaded twice gives 2; each name comparison adds 0 or 1.
    static int Loaded(const std::string& name) {
        int n = 0;
        for (eng::Scene* s : eng::SceneManager::LoadedScenes()) n += s->Name() == name;
        return n;
    }
};

TEST_F(AddSceneTest, AnotherSceneLoadingFirstDoesNotTakeTheCallback) {
    std::vector<std::string> calls;
    // Requested directly from the scene manager and ahead of SceneA, so it can finish first
    // without being known to AppManager.
    eng::SceneManager::LoadSceneAsync("SceneB", eng::SceneLoadMode::Additive);
    // Looks for the scene's object at the moment of the call, so a callback fired by SceneB would
    // record "A:missing".
    AppManager::AddScene("SceneA", [&] { calls.push_back(eng::SceneObject::Find("SceneARoot") ? "A:loaded" : "A:missing"); });
    Step(3);
    EXPECT_EQ(calls, std::vector<std::string>{"A:loaded"});
    EXPECT_TRUE(AppManager::PendingScenes().empty());
}

TEST_F(AddSceneTest, OverlappingLoadsBothCallBackAndLogThePendingOne) {
    std::vector<std::string> calls;
    AppManager::AddScene("SceneA", [&] { calls.push_back("A"); });
    AppManager::AddScene("SceneB", [&] { calls.push_back("B"); });
    // Joins the load that is already under way. Its callback therefore runs with SceneA's first
    // one, giving A, A2, B and not the order of the calls.
    AppManager::AddScene("SceneA", [&] { calls.push_back("A2"); });
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Loading scene SceneB while pending SceneA"));
    Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A2", "B"}));
    EXPECT_EQ(Loaded("SceneA"), 1) << "a scene already being loaded is not requested again";
    EXPECT_EQ(Loaded("SceneB"), 1);
}

// A name that cannot be loaded must not stay in the pending list, or the next AddScene would
// report it as still loading. Its callback is dropped.
TEST_F(AddSceneTest, AnUnknownSceneIsLoggedAndLeavesNothingPending) {
    int runs = 0;
    AppManager::AddScene("NoSuchScene", [&] { ++runs; });
    EXPECT_TRUE(AppManager::PendingScenes().empty());
    Step(2);
    EXPECT_EQ(runs, 0);
    AppManager::AddScene("SceneA", [&] { ++runs; });
    EXPECT_FALSE(eng::Log::Contains("while pending NoSuchScene"));
    Step(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(AddSceneTest, UnloadSceneRemovesALoadedScene) {
    // A null callback is allowed for a scene that needs no follow-up.
    AppManager::AddScene("SceneA", nullptr);
    Step(2);
    ASSERT_EQ(Loaded("SceneA"), 1);
    AppManager::UnloadScene("SceneA");
    Step(2);
    EXPECT_EQ(Loaded("SceneA"), 0);
    // The scene is gone by now, so this second call only logs a warning.
    AppManager::UnloadScene("SceneA");
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "scene SceneA is not loaded"));
}

TEST_F(AppManagerStartupTest, BusyPanelLoaderAndSplash) {
    AppManager* app = LoadRoot({});
    // Reached through the canvas's transform because the panel is already inactive. For the
    // loader, being found by the global Find is itself the proof that it is shown.
    eng::SceneObject* busy = eng::SceneObject::Find("FrontCanvas")->GetTransform()->Find("BusyPanel")->Owner();
    eng::SceneObject* loader = eng::SceneObject::Find("LoaderAnim");
    ASSERT_TRUE(busy);
    EXPECT_FALSE(busy->ActiveSelf()) << "hidden at creation";
    ASSERT_TRUE(loader) << "shown at creation";
    EXPECT_EQ(app->GetBusyPanelButton(), busy->GetComponent<eng::Button>());

    // The panel covers the whole canvas, so the centre of the screen is a point it must catch.
    const eng::Vector2 centre(eng::Screen::Width() / 2.0f, eng::Screen::Height() / 2.0f);
    AppManager::BusyPanelShow(true);
    EXPECT_TRUE(busy->ActiveSelf());
    EXPECT_EQ(busy->GetComponent<eng::Image>()->GetColor(), AppManager::BusyVisibleColor);
    EXPECT_EQ(busy->GetComponent<eng::CanvasGroup>()->Alpha(), 1.0f);

    // False does not hide the panel: it stays active with a clear colour and zero alpha, and so
    // blocks input without being seen. Only BusyPanelHide deactivates it and lets touches through.
    AppManager::BusyPanelShow(false);
    EXPECT_TRUE(busy->ActiveSelf());
    EXPECT_EQ(busy->GetComponent<eng::Image>()->GetColor(), eng::Color(0, 0, 0, 0));
    EXPECT_EQ(busy->GetComponent<eng::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(eng::EventSystem::Current().Raycast(centre), busy) << "an invisible busy panel still takes every touch";

    AppManager::BusyPanelHide();
    EXPECT_FALSE(busy->ActiveSelf());
    EXPECT_NE(eng::EventSystem::Current().Raycast(centre), busy);

    app->LoaderOut();
    // The second call in the same frame checks that a repeat does no harm while the first removal
    // is still under way.
    app->LoaderOut();
    Step();
    EXPECT_FALSE(eng::SceneObject::Find("LoaderAnim"));

    app->SplashOut();
    EXPECT_FALSE(eng::SceneObject::Find("SplashCam"));
}

TEST_F(AppManagerStartupTest, ModalPanelsRedecideTheBannerOnlyOnceReady) {
    // Stands in for the adverts backend and notes the calls in order. TryShowAd completes at once
    // so that no caller is left waiting.
    struct Recorder : AdOffers::Backend {
        std::vector<std::string> calls;
        void TryShowAd(AdOffers::AdFlow, std::function<void()> completion, bool) override { completion(); }
        void RequestBanner() override { calls.push_back("request"); }
        void HideBanner() override { calls.push_back("hide"); }
        void OnModalPanelShowing(bool shown) override { calls.push_back(shown ? "panel" : "no-panel"); }
    } recorder;
    AdOffers::SetBackendForTests(&recorder);
    LoadRoot({{"Slow", false, 5}});
    eng::SceneObject* popup = eng::SceneObject::Create("Popup");
    popup->AddComponent<ModalPanel>();
    // The popup was shown and hidden while Slow was still initialising; neither change may reach
    // the backend.
    popup->SetActive(false);
    EXPECT_TRUE(recorder.calls.empty()) << "nothing before Ready";

    ASSERT_TRUE(StartUp());
    AppManager::SetAnalyticsScreen("Merge", "");
    // Drops what start-up itself asked for, so that only the popup's two changes are compared.
    recorder.calls.clear();
    popup->SetActive(true);
    popup->SetActive(false);
    // The exact list also shows that the banner is requested once and that HideBanner is not
    // called.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"panel", "request", "no-panel"}));
}

// Runs without a root: both channels are static and work before the application scene exists.
TEST_F(AppManagerStartupTest, CrashReportChannelsNeverFail) {
    AppManager::CrashlyticsLog("crumb");
    std::runtime_error inner("inner cause");
    AppManager::LogException("Something broke", &inner, nullptr);
    EXPECT_EQ(crash->Breadcrumbs().back(), "crumb");
    ASSERT_EQ(crash->Exceptions().size(), 1u);
    EXPECT_EQ(crash->Exceptions()[0].message, "Something broke");
    EXPECT_EQ(crash->Exceptions()[0].innerMessage, "inner cause");
    // The inner cause is joined to the message in the log, while the crash reporter receives the
    // two as separate fields.
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Something broke ---> inner cause"));

    // From here on the reporting service itself fails. Both calls must swallow that and write it
    // to the log, because they are used where an error is already being handled.
    crash->SetFailure("service down");
    EXPECT_NO_THROW(AppManager::CrashlyticsLog("lost"));
    // Null for the inner exception is valid and means there is no cause.
    EXPECT_NO_THROW(AppManager::LogException("again", nullptr, nullptr));
    EXPECT_TRUE(eng::Log::Contains("Crashlytics exception: service down"));
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Caught Exception in AppManager.LogException: service down"));
}

TEST_F(AppManagerStartupTest, ASecondRootDestroysItselfAndTheFirstGoesOn) {
    AppManager* first = LoadRoot({});
    eng::SceneObject* other = eng::SceneObject::Create("SecondRoot");
    other->AddComponent<AppManager>();
    // The duplicate is noticed while the component is being added, before another frame is
    // stepped. The instance stays with the first root, and the second object is gone by the end of
    // start-up.
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Duplicate AppBasics Objects"));
    EXPECT_EQ(AppManager::Instance(), first);
    ASSERT_TRUE(StartUp());
    EXPECT_FALSE(eng::SceneObject::Find("SecondRoot"));
    // One AppInit shows that the second root did not run a sequence of its own.
    EXPECT_EQ(Count(SdkEvents(), "AppInit"), 1);
}

TEST_F(AppManagerStartupTest, PromoteUserTimeMovesTheStoredDatesBack) {
    StoreFirstRun(3);
    GameUtils::SetPrefsDate(AppManager::kLastRetentionEventKey, Now().AddDays(-1));
    AppManager* app = LoadRoot({});
    // The argument is in hours: 24 moves both stored dates back by one day, from 3 to 4 days ago
    // and from 1 to 2. The root's own copy of the first-run time must move too, or it would
    // disagree with the stored one.
    AppManager::PromoteUserTime(24);
    EXPECT_EQ(GameUtils::GetPrefsDate(AppManager::kFirstRunTimeKey, DateTime()), Now().AddDays(-4));
    EXPECT_EQ(GameUtils::GetPrefsDate(AppManager::kLastRetentionEventKey, DateTime()), Now().AddDays(-2));
    EXPECT_EQ(app->FirstRunTime(), Now().AddDays(-4));
}

// No root is loaded, so these static calls must answer from the preferences and defaults alone.
TEST_F(AppManagerStartupTest, SmallAccessors) {
    EXPECT_FALSE(AppManager::Ready());
    EXPECT_FALSE(AppManager::DebugLoadDelay());
    AppManager::SetDebugLoadDelay(true);
    EXPECT_EQ(Preferences::GetInt(AppManager::kDebugLoadDelayKey), 1);
    EXPECT_FALSE(AppManager::UnloadGameScenes());
    eng::Application::SetVersion("1.4.0");
    // With no stored first version the current one counts, and 1.4.0 is not before 1.3.
    EXPECT_FALSE(AppManager::IsFirstVersionBefore("1.3")) << "no FirstAppVersion: the current version";
    Preferences::SetString(AppManager::kFirstAppVersionKey, "1.2.0");
    // The stored 1.2.0 now takes precedence over the current 1.4.0 and is lower than 1.3.
    EXPECT_TRUE(AppManager::IsFirstVersionBefore("1.3"));
    // A version that cannot be parsed gives false and does not throw.
    EXPECT_FALSE(AppManager::IsFirstVersionBefore("junk"));
}

}  // namespace
}  // namespace shell_tests
