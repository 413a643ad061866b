/*
 * Exercises the tracking manager against fake attribution, analytics, remote configuration,
 * browser and HTTP services. Init prepares the attribution client and, if the gate is passed,
 * starts it; otherwise StartMMP does so later. Static TrackEvent calls then pass through an
 * allow-list to the client, while the host's crash log and analytics list record the side effects.
 * The tracker and FirebaseHelper are process-wide singletons, so tests that rebuild them within
 * one run reset them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "sdk/foundation/components/Exceptions.h"
#include "platform/engine/prefs/Preferences.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/tracking/DebugTrackingRequestPanel.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "support/FakeNotificationProvider.h"
#include "tests/sdk/foundation/SdkServicesFixture.h"

namespace sdk_tests {
namespace {

using eng::LogLevel;
using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::RequestStage;
using Quorvin::SDK::Tracking::TrackingEventData;
using Quorvin::SDK::Tracking::TrackingManager;
using Quorvin::SDK::Tracking::Data::TrackingAuthStatus;
using Quorvin::SDK::Tracking::Utilities::DebugTrackingRequestPanel;
using Values = eng::AttributionValues;

class TrackingManagerTest : public SdkServicesFixture {
protected:
    void SetUp() override {
        SdkServicesFixture::SetUp();
        // Init looks for the panel under the registered canvas, so both objects exist and the
        // canvas is set before a test creates a tracker.
        eng::SceneObject* canvas = eng::SceneObject::Create("FrontCanvas");
        panel = eng::SceneObject::Create("DebugTrackingRequestPanel", canvas->GetTransform());
        Quorvin::SDK::Utilities::CanvasUtils::SetCanvas("FrontCanvas");
    }

    /// A tracker with ids, on its own object (not yet initialised).
    TrackingManager* MakeTracker(std::string appId = "id123", std::string devKey = "devkey") {
        // The ids are assigned before the caller runs Init, since starting the client checks them.
        // The first tracker created becomes Instance(); a second one is refused.
        auto* tracker = eng::SceneObject::Create("TrackingManager")->AddComponent<TrackingManager>();
        tracker->IOSAppId = std::move(appId);
        tracker->AndroidDevKey = std::move(devKey);
        return tracker;
    }

    std::vector<std::string> AttributionEventNames() const {
        std::vector<std::string> names;
        for (const auto& e : attribution->Events()) names.push_back(e.name);
        return names;
    }

    int CountEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : host->analyticsEvents) n += e.name == name;
        return n;
    }

    eng::SceneObject* panel = nullptr;
};

TEST_F(TrackingManagerTest, InitWithTheGatePassedStartsTheClientOnceAndReportsEveryStart) {
    TrackingManager* tracker = MakeTracker();
    tracker->Init(true);

    EXPECT_TRUE(tracker->IsInitialized());
    EXPECT_EQ(host->crashLog.front(), "Init tracking manager");
    EXPECT_EQ(attribution->InitCount(), 1);
    EXPECT_EQ(attribution->DevKey(), "devkey");
    EXPECT_EQ(attribution->AppId(), "id123");
    EXPECT_EQ(attribution->Debug(), std::optional<bool>(false));
    EXPECT_EQ(attribution->StartCount(), 1);
    EXPECT_TRUE(tracker->Appsflyer()->IsStarted());

    // The client starts once, but the analytics event is sent for both calls: once from Init(true)
    // and once here, so the count is 2.
    tracker->StartMMP();  // the launch flow after the gate
    EXPECT_EQ(attribution->StartCount(), 1) << "the SDK starts once";
    EXPECT_EQ(CountEvents("AppsflyerInit"), 2);
    const auto* init = host->LastEvent("AppsflyerInit");
    ASSERT_NE(init, nullptr);
    // mtr is 1 here and 0 for a child; the unset optionals below show that neither identifiers nor
    // sharing were touched for a user who is not a child.
    EXPECT_EQ(init->parameters, (Quorvin::SDK::Analytics::AnalyticsParams{{"mtr", 1}}));
    EXPECT_FALSE(attribution->AdvertisingIdentifiersDisabled().has_value());
    EXPECT_FALSE(attribution->SharingFilter().has_value());
}

TEST_F(TrackingManagerTest, WithoutTheGatePassedTheClientStartsAtStartMMP) {
    TrackingManager* tracker = MakeTracker();
    tracker->Init(false);
    EXPECT_EQ(attribution->InitCount(), 1);
    EXPECT_EQ(attribution->StartCount(), 0);
    EXPECT_EQ(CountEvents("AppsflyerInit"), 0);

    tracker->StartMMP();
    EXPECT_EQ(attribution->StartCount(), 1);
    EXPECT_EQ(CountEvents("AppsflyerInit"), 1);
}

TEST_F(TrackingManagerTest, ChildSharesNoIdentifiersAndAtMostTheTrimmedPartner) {
    struct Row {
        const char* name;
        std::optional<std::string> filter;  // none: the key is absent
        std::optional<std::vector<std::string>> expected;
    };
    // A partner surrounded by blanks is trimmed to the bare name. An empty, blank or absent value
    // leaves the sharing filter unset, which differs from a filter that holds an empty list.
    const Row rows[] = {
        {"Blanks", "  partner_x \t", std::vector<std::string>{"partner_x"}},
        {"Empty", "", std::nullopt},
        {"OnlyBlanks", "   ", std::nullopt},
        {"Absent", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from new singletons and fakes, because the attribution fake keeps what
        // was set and a leftover filter or start would be counted again. The fixture's pointers
        // are replaced too, as the assertions read through them.
        FirebaseHelper::ResetForTests();
        TrackingManager::ResetForTests();
        attribution = Install<eng::FakeAttribution>(&eng::Services::InstallAttribution);
        remoteConfig = Install<eng::FakeRemoteConfig>(&eng::Services::InstallRemoteConfig);
        host->analyticsEvents.clear();
        if (row.filter) remoteConfig->SetActiveValues({{"AFShareFilter", *row.filter}});
        FirebaseHelper::Instance().Initialize();
        // The child flag is set before Init(true), because that call starts the client at once and
        // the flag decides the restrictions and the mtr value.
        host->coppaChild = true;

        TrackingManager* tracker = MakeTracker();
        tracker->Init(true);

        EXPECT_EQ(attribution->SharingFilter(), row.expected);
        EXPECT_EQ(attribution->AdvertisingIdentifiersDisabled(), std::optional<bool>(true));
        EXPECT_EQ(attribution->StartCount(), 1);
        const auto* init = host->LastEvent("AppsflyerInit");
        ASSERT_NE(init, nullptr);
        EXPECT_EQ(init->parameters, (Quorvin::SDK::Analytics::AnalyticsParams{{"mtr", 0}}));
        eng::DestroyNow(tracker->Owner());
    }
}

TEST_F(TrackingManagerTest, MissingIdsStopTheStart) {
    struct Row {
        const char* name;
        std::string appId;
        std::string devKey;
        const char* message;
    };
    const Row rows[] = {
        {"AppId", "", "devkey", "AppsflyerTracking: ios application id is missing!"},
        {"DevKey", "id123", "", "AppsflyerTracking: devkey field is missing!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TrackingManager::ResetForTests();
        attribution = Install<eng::FakeAttribution>(&eng::Services::InstallAttribution);

        TrackingManager* started = MakeTracker(row.appId, row.devKey);
        try {
            // With the gate passed, the missing id surfaces from Init itself and the tracker stays
            // uninitialised.
            started->Init(true);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
        EXPECT_FALSE(started->IsInitialized());
        eng::DestroyNow(started->Owner());

        TrackingManager::ResetForTests();
        TrackingManager* later = MakeTracker(row.appId, row.devKey);
        // Init(false) stands outside the try block: it has to succeed with the same missing id,
        // because the ids matter when the client starts. The error then comes from StartMMP, and
        // no start is recorded on either path.
        later->Init(false);
        try {
            later->StartMMP();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
        EXPECT_EQ(attribution->StartCount(), 0);
        eng::DestroyNow(later->Owner());
    }
}

TEST_F(TrackingManagerTest, SecondTrackerSecondInitAndEarlyStartMMPAreRefused) {
    TrackingManager* tracker = MakeTracker();
    eng::SceneObject::Create("Other")->AddComponent<TrackingManager>();
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Duplicate TrackingManager instance found"));
    EXPECT_EQ(TrackingManager::Instance(), tracker);

    // An early StartMMP is logged and ignored, whereas a second Init throws. After both, the
    // client has been initialised once.
    tracker->StartMMP();
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "StartMMP called before initialization"));
    EXPECT_EQ(attribution->InitCount(), 0);

    tracker->Init(false);
    try {
        tracker->Init(false);
        FAIL() << "no error";
    } catch (const Quorvin::SDK::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Duplicate TrackingManager.Init() calls");
    }
    EXPECT_EQ(attribution->InitCount(), 1);
}

TEST_F(TrackingManagerTest, MissingDebugPanelNoLongerLeavesTheTrackerHalfInitialised) {
    // The panel is optional: its absence costs a warning, and Init still runs to its end, which
    // StartMMP needs in order not to refuse the start.
    eng::DestroyNow(panel);
    TrackingManager* tracker = MakeTracker();

    tracker->Init(false);

    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "DebugTrackingRequestPanel"));
    EXPECT_TRUE(tracker->IsInitialized());
    tracker->StartMMP();
    EXPECT_EQ(attribution->StartCount(), 1);
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Error, "StartMMP called before initialization"));
}

TEST_F(TrackingManagerTest, DebugPanelIsFoundUnderTheCanvasAndHidden) {
    MakeTracker()->Init(false);

    EXPECT_TRUE(eng::Log::Contains("Initializing: DebugTrackingRequestPanel"));
    EXPECT_EQ(DebugTrackingRequestPanel::Panel(), panel);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(DebugTrackingRequestPanel::IsInitialized()) << "buttons are wired in the editor only";
    DebugTrackingRequestPanel::Activate();
    EXPECT_TRUE(panel->ActiveSelf());
    DebugTrackingRequestPanel::Deactivate();
    EXPECT_FALSE(panel->ActiveSelf());
}

// One event and what should come out of it. Values are an ordered list of pairs, so the expected
// entries must follow the order in which the tracker adds them: revenue, quantity, then the
// extras.
struct TrackCase {
    const char* name;
    std::string event;
    double price;
    std::string currency;
    TrackingEventData extra;
    bool forwarded;
    Values values;
    std::string currencyCode;  // the code in force when it was sent
};

class TrackEventTest : public TrackingManagerTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackEventTest, ForwardsAllowListedEventsWithTheirRevenueFields) {
    const TrackCase& c = GetParam();
    MakeTracker()->Init(true, {"CreateDone10"});
    // Init leaves its own line in the crash log, so both logs are emptied to let the exact
    // comparison see TrackEvent alone.
    host->crashLog.clear();
    eng::Log::ClearCapture();

    TrackingManager::TrackEvent(c.event, "", c.price, c.currency, c.extra);

    std::vector<std::string> expectedCrash;
    if (c.forwarded) expectedCrash.push_back("Tracking event " + c.event);
    EXPECT_EQ(host->crashLog, expectedCrash);
    EXPECT_EQ(eng::Log::Contains("Sending tracking event: " + c.event), c.forwarded);
    auto events = attribution->Events();
    ASSERT_EQ(events.size(), c.forwarded ? 1u : 0u);
    if (!c.forwarded) return;
    EXPECT_EQ(events[0].name, c.event);
    EXPECT_EQ(events[0].values, c.values);
    EXPECT_EQ(events[0].currency, c.currencyCode);
}

// Revenue fields depend on the currency. With EUR, 0.0123 becomes 0.01230, five decimals, with a
// quantity of 1 and then the extras; with an empty currency the price of 5 is ignored and just the
// extras go out. The case names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, TrackEventTest,
    ::testing::Values(
        TrackCase{"NotTracked", "Merge", 0, "", {}, false, {}, ""},
        TrackCase{"PlainAllowListed", "FirstInit", 0, "", {}, true, {}, ""},
        TrackCase{"Revenue", "ad_revenue", 0.0123, "EUR", {{"ad_format", "Banner"}}, true,
                  {{"af_revenue", "0.01230"}, {"af_quantity", "1"}, {"ad_format", "Banner"}}, "EUR"},
        TrackCase{"LargePrice", "ad_revenue", 1234.5, "USD", {}, true,
                  {{"af_revenue", "1234.50000"}, {"af_quantity", "1"}}, "USD"},
        TrackCase{"ExtraWithoutCurrency", "ad_target", 5, "", {{"a", "1"}, {"b", "2"}}, true,
                  {{"a", "1"}, {"b", "2"}}, ""},
        TrackCase{"AddedAtInit", "CreateDone10", 0, "", {}, true, {}, ""}),
    [](const ::testing::TestParamInfo<TrackCase>& info) { return std::string(info.param.name); });

TEST_F(TrackingManagerTest, RevenueTextDoesNotFollowTheProcessLocale) {
    MakeTracker()->Init(true);
    // The string from setlocale may be overwritten by a later call, so it is copied before the
    // locale changes.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    // Both locales write a decimal comma, under which plain printf formatting would give
    // 1234,50000. The second is tried if the first is not installed.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    TrackingManager::TrackEvent("ad_revenue", "", 1234.5, "USD");
    // Restored before the assertion, since a failing ASSERT leaves the function and the locale
    // would stay changed for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(attribution->Events().size(), 1u);
    EXPECT_EQ(attribution->Events()[0].values.at(0).second, "1234.50000");
}

TEST_F(TrackingManagerTest, NothingIsTrackedBeforeInitAndStoppedOrUnlistedEventsAreDropped) {
    // With no tracker yet, the static call drops the event without an error or a crash log line,
    // even for an allow-listed name.
    TrackingManager::TrackEvent("FirstInit", "", 0, "");
    TrackingManager::TrackEvent("CreateDone10", "", 0, "");
    EXPECT_TRUE(host->crashLog.empty());
    EXPECT_TRUE(attribution->Events().empty());

    MakeTracker()->Init(true);
    TrackingManager::TrackEvent("CreateDone10", "", 0, "");
    EXPECT_TRUE(attribution->Events().empty()) << "forwarded only when Init adds it";

    // Stopping does not suppress the log line, so that line alone does not prove that an event was
    // recorded.
    attribution->SetStopped(true);
    eng::Log::ClearCapture();
    TrackingManager::TrackEvent("FirstInit", "", 0, "");
    EXPECT_TRUE(eng::Log::Contains("Sending tracking event: FirstInit"));
    EXPECT_TRUE(attribution->Events().empty());
}

TEST_F(TrackingManagerTest, ExtraKeyThatIsAlreadyPresentSendsNothing) {
    MakeTracker()->Init(true);
    // The currency makes the tracker add af_quantity, which then collides with the extra of the
    // same name. The second call has no currency, so there the clash lies between the extras. Both
    // throw before anything is sent, so no partial event goes out.
    EXPECT_THROW(TrackingManager::TrackEvent("ad_revenue", "", 1, "USD", {{"af_quantity", "2"}}),
                 eng::ArgumentException);
    EXPECT_THROW(TrackingManager::TrackEvent("ad_target", "", 0, "", {{"a", "1"}, {"a", "2"}}),
                 eng::ArgumentException);
    EXPECT_TRUE(attribution->Events().empty());
}

TEST_F(TrackingManagerTest, HostTrackingEventReachesTheTrackerWithRevenue) {
    MakeTracker()->Init(true);
    // The event enters through the application helper and not by a direct TrackEvent call, and
    // price and currency have to survive that path: 0.5 arrives as 0.50000.
    host->SendTrackingEvent("ad_revenue", 0.5, "USD", {{"ad_format", "Interstitial"}});
    ASSERT_EQ(AttributionEventNames(), std::vector<std::string>{"ad_revenue"});
    EXPECT_EQ(attribution->Events()[0].values,
              (Values{{"af_revenue", "0.50000"}, {"af_quantity", "1"}, {"ad_format", "Interstitial"}}));
}

TEST_F(TrackingManagerTest, RemoteConfigurationUpdatesTheTrackingConfig) {
    MakeTracker()->Init(false);
    host->crashLog.clear();
    StartRemoteConfig();
    EXPECT_EQ(std::count(host->crashLog.begin(), host->crashLog.end(), "Update tracking config"), 1);
}

TEST_F(TrackingManagerTest, TrackingIsNeverRequestedAtAnyStage) {
    testing_support::FakeNotificationProvider provider;
    host->notificationProvider = &provider;
    TrackingManager* tracker = MakeTracker();
    tracker->Init(false);
    // Three configured values, one of them absent, are crossed with three requested stages. The
    // answer is false in all nine cases, including those where the configured stage equals the
    // requested one.
    for (std::optional<RequestStage> configured :
         {std::optional<RequestStage>{}, std::optional(RequestStage::Disabled), std::optional(RequestStage::GateClose)}) {
        provider.configuredStage = configured;
        for (RequestStage stage : {RequestStage::Disabled, RequestStage::GateClose, RequestStage::AfterPetJumpLevel})
            EXPECT_FALSE(tracker->RequestTrackingForStage(stage));
    }
    EXPECT_EQ(provider.sources.front(), "TrackingRequestStage");
    EXPECT_NE(std::find(host->crashLog.begin(), host->crashLog.end(), "Tracking request for stage: GateClose"),
              host->crashLog.end());

    // The provider is a local object that the host points to; with the pointer cleared the request
    // must cope with having none, and the status still reads as authorised.
    host->notificationProvider = nullptr;
    EXPECT_FALSE(tracker->RequestTrackingForStage(RequestStage::GateClose));
    EXPECT_EQ(TrackingManager::GetTrackingAuthStatus(), TrackingAuthStatus::Authorized);
    EXPECT_TRUE(TrackingManager::IsTrackingStatusDetermined());
}

TEST_F(TrackingManagerTest, TrackingStageIsLoadedOnlyWhenRemoteConfigurationHoldsIt) {
    StartRemoteConfig();
    EXPECT_FALSE(TrackingManager::IsTrackingRemoteConfigLoaded());
    // The helper is reset so the second start works with the new values. The manager's answer
    // depends on the key being present, and even the value Disabled counts as loaded.
    FirebaseHelper::ResetForTests();
    StartRemoteConfig({{"TrackingRequestStage", "Disabled"}});
    EXPECT_TRUE(TrackingManager::IsTrackingRemoteConfigLoaded());
}

TEST_F(TrackingManagerTest, ConfirmedStatusIsReportedStoredAndRaised) {
    struct Row {
        int status;
        TrackingAuthStatus stored;
        const char* name;
        bool approved;
    };
    // Status 3 is reported as authorised and adds a second analytics event; 2 is denied, and 7
    // becomes Error. Neither of those sends TrackingAuthApproved.
    const Row rows[] = {
        {3, TrackingAuthStatus::Authorized, "Authorized", true},
        {2, TrackingAuthStatus::Denied, "Denied", false},
        {7, TrackingAuthStatus::Error, "Error", false},
    };
    TrackingManager* tracker = MakeTracker();
    tracker->Init(false);
    std::vector<TrackingAuthStatus> raised;
    // The list is not cleared between rows, so back() is the value raised for the current one.
    tracker->TrackingStatusDetermined.Add([&](TrackingAuthStatus s) { raised.push_back(s); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        host->analyticsEvents.clear();
        host->crashLog.clear();

        tracker->ConfirmAuthenticationStatus(row.status);

        std::vector<std::string> names{"TrackingAuth"};
        if (row.approved) names.push_back("TrackingAuthApproved");
        EXPECT_EQ(host->EventNames(), names);
        EXPECT_EQ(host->analyticsEvents[0].parameters,
                  (Quorvin::SDK::Analytics::AnalyticsParams{{"status", std::string(row.name)}}));
        EXPECT_EQ(host->crashLog, (std::vector<std::string>{std::string("Tracking auth handler, status: ") + row.name,
                                                            "Update tracking config"}));
        EXPECT_EQ(eng::Preferences::GetInt("TrackingAuth", 100), static_cast<int>(row.stored));
        EXPECT_EQ(raised.back(), row.stored);
    }
}

TEST_F(TrackingManagerTest, ClickLinkJoinsThePresentParts) {
    TrackingManager* tracker = MakeTracker();
    tracker->TrackerClickLinkBase = "https://t.example/";
    // Empty parts are left out with their separator, so creative alone follows the question mark
    // directly. The question mark itself stays even if no part is given.
    EXPECT_EQ(tracker->GetTrackerClickLink("abc", "c1", "", ""), "https://t.example/abc?campaign=c1");
    EXPECT_EQ(tracker->GetTrackerClickLink("abc", "c1", "g", "k"),
              "https://t.example/abc?campaign=c1&adgroup=g&creative=k");
    EXPECT_EQ(tracker->GetTrackerClickLink("abc", "", "", "k"), "https://t.example/abc?creative=k");
    EXPECT_EQ(tracker->GetTrackerClickLink("abc", "", "", ""), "https://t.example/abc?");
}

TEST_F(TrackingManagerTest, ClickTrackingLogsTheRequestsEnd) {
    TrackingManager* tracker = MakeTracker();
    http->Respond("https://t.example/ok", 200, "fine");
    http->Fail("https://t.example/down", "Could not resolve host");
    http->Respond("https://t.example/missing", 404, "");

    // The click is a task that advances while frames are stepped, so the test waits for log lines
    // for up to 60 steps each time.
    tracker->StartTask(TrackingManager::TrackAppsflyerClick("https://t.example/ok"));
    StepUntil([] { return eng::Log::Contains("WebRequest complete without errors"); }, 60);
    EXPECT_TRUE(eng::Log::Contains("WebRequest sending, URL: https://t.example/ok"));

    tracker->StartTask(TrackingManager::TrackAppsflyerClick("https://t.example/down"));
    EXPECT_TRUE(StepUntil([] { return eng::Log::Contains(LogLevel::Warning, "WebRequest Error: Could not resolve host"); }, 60));

    // The first request already logged the success line, so without clearing the wait would end at
    // once and prove nothing about the 404 answer.
    eng::Log::ClearCapture();
    tracker->StartTask(TrackingManager::TrackAppsflyerClick("https://t.example/missing"));
    EXPECT_TRUE(StepUntil([] { return eng::Log::Contains("WebRequest complete without errors"); }, 60))
        << "an HTTP error answer is no network error";
}

TEST_F(TrackingManagerTest, StoreLinkOpensInTheBrowserAndInviteLinksAreNotImplemented) {
    TrackingManager* tracker = MakeTracker();
    // The store link is opened outside the app, as inApp = false shows.
    tracker->onOpenStoreLinkGenerated("https://play.google.com/store/apps/details?id=x");
    ASSERT_EQ(browser->OpenedLinks().size(), 1u);
    EXPECT_EQ(browser->OpenedLinks()[0].url, "https://play.google.com/store/apps/details?id=x");
    EXPECT_FALSE(browser->OpenedLinks()[0].inApp);
    EXPECT_THROW(tracker->onInviteLinkGenerated("x"), Quorvin::SDK::Exception);
    EXPECT_THROW(tracker->onInviteLinkGeneratedFailure("x"), Quorvin::SDK::Exception);
}

}  // namespace
}  // namespace sdk_tests
