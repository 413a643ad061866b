/*
 * Checks what the ad manager reports and remembers: revenue, show, click and load events, the
 * rewarded limiter, remote settings, network upkeep and consent state. Start creates the manager,
 * installs remote values and initialises it, in that order; tests that care about earlier states
 * do these steps themselves. Events land in the fake host in sending order, attribution events go
 * to a separate fake, and lasting state sits in the preferences store. Time comes from a
 * controlled clock, so limits can be tested to the second.
 */
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/consent/GDPRValidation.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "support/FakeApplicationHelper.h"
#include "sdk/foundation/dispatch/UserEngagement.h"
#include "tests/sdk/ads/AdPolicyFixture.h"

namespace admanager_tests {
namespace {

using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
using AdType = Quorvin::SDK::Ads::Enums::AdType;
using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using Quorvin::SDK::AdManager;
using Quorvin::SDK::Analytics::AnalyticsValue;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

class AdManagerTest : public AdPolicyFixture {
protected:
    // Remote values go in before Init so that the first reading of the settings sees them. Values
    // changed later need InitAds or a remote update to take effect.
    void Start(std::map<std::string, std::string> values = {}) {
        Create();
        Remote(std::move(values));
        manager->Init(true);
    }
    // Gives T{} when the event is null, the key is absent or the stored type differs. The type
    // must match exactly: "value" is held as a double but "totalAdRevenue" as a float, and neither
    // is converted.
    template <class T>
    static T Param(const PolicyHost::Sent* sent, const char* key) {
        const AnalyticsValue* v = sent ? sent->parameters.Find(key) : nullptr;
        return v && std::holds_alternative<T>(*v) ? std::get<T>(*v) : T{};
    }
    /// Brings the attribution tracker up so attribution events reach the fake SDK.
    void StartTracking() {
        auto* tracking = eng::SceneObject::Create("Tracking")->AddComponent<Quorvin::SDK::Tracking::TrackingManager>();
        tracking->IOSAppId = "id000000000";
        tracking->AndroidDevKey = "devkey";
        tracking->Init(true, {});
    }
    std::vector<std::string> AttributionNames() const {
        std::vector<std::string> names;
        for (const auto& e : attribution->Events()) names.push_back(e.name);
        return names;
    }
};

TEST_F(AdManagerTest, RevenueCountsUsdOnlyAndSendsTheTargetOnce) {
    Start({{"AdTargetTotal", "0.5"}, {"AdTargetHours", "1"}});
    host->firstRunTime = Now().AddMinutes(-90);  // whole hour 1: inside the window
    StartTracking();
    // Drops whatever start-up sent, so the exact name list below holds revenue events alone.
    host->events.clear();

    // Another currency is not converted: it sends no impression event and leaves the total at
    // zero.
    manager->RegisterImpressionRevenue("AdMob", "src", "unknown", AdType::Interstitial, "EUR", 2.0, standard.get());
    EXPECT_EQ(host->Count("ad_impression"), 0);
    EXPECT_FLOAT_EQ(AdManager::TotalAdRevenue(), 0.0f);

    // Lower case on purpose: the currency code must match whatever its case.
    manager->RegisterImpressionRevenue("AdMob", "src", "unknown", AdType::Interstitial, "usd", 0.3, standard.get());
    EXPECT_EQ(host->Names(), (std::vector<std::string>{"ad_impression", "custom_ad_impression"}));
    const PolicyHost::Sent* impression = host->Last("ad_impression");
    EXPECT_DOUBLE_EQ(Param<double>(impression, "value"), 0.3);
    EXPECT_FLOAT_EQ(Param<float>(impression, "totalAdRevenue"), 0.3f);
    EXPECT_EQ(Param<std::string>(impression, "ad_format"), "Interstitial");
    EXPECT_EQ(Param<std::string>(impression, "class"), "Primary");
    EXPECT_EQ(Param<int>(impression, "mtr"), 1);
    EXPECT_EQ(impression->valueToSum, std::optional<float>(0.3f));
    EXPECT_EQ(host->Count("ad_target"), 0);

    // The total goes 0.3, 0.6, 0.9. The second USD impression crosses the 0.5 target and sends
    // ad_target; the third is also above it but must not send it again.
    manager->RegisterImpressionRevenue("AdMob", "src", "unknown", AdType::Rewarded, "USD", 0.3, standard.get());
    manager->RegisterImpressionRevenue("AdMob", "src", "unknown", AdType::Rewarded, "USD", 0.3, standard.get());
    EXPECT_EQ(host->Count("ad_target"), 1);
    EXPECT_FLOAT_EQ(Param<float>(host->Last("ad_target"), "targetTotal"), 0.5f);
    EXPECT_EQ(Param<int>(host->Last("ad_target"), "targetHours"), 1);
    EXPECT_TRUE(AdManager::TargetReachedSent());
    // Compared with a tolerance because 0.3 has no exact float form and the error grows as it is
    // added three times.
    EXPECT_NEAR(AdManager::TotalAdRevenue(), 0.9f, 1e-6f);
    // Four ad_revenue entries match four calls, so the EUR impression reaches attribution although
    // it is left out of the total. The target follows the third call, the one that took the total
    // to 0.6.
    EXPECT_EQ(AttributionNames(),
              (std::vector<std::string>{"ad_revenue", "ad_revenue", "ad_revenue", "ad_target", "ad_revenue"}));

    ASSERT_TRUE(eng::Preferences::Save());  // the total and the flag outlive the store
    eng::Preferences::Close();
    ASSERT_TRUE(eng::Preferences::Open(dataDir));
    EXPECT_NEAR(AdManager::TotalAdRevenue(), 0.9f, 1e-6f);
    // The total would now be 1.9, far over the target, and the elapsed time is still inside the
    // window. Only the stored flag keeps the count at one.
    manager->RegisterImpressionRevenue("AdMob", "src", "unknown", AdType::Rewarded, "USD", 1.0, standard.get());
    EXPECT_EQ(host->Count("ad_target"), 1);
}

TEST_F(AdManagerTest, TargetReachedAfterItsWindowIsNeverSent) {
    Start({{"AdTargetTotal", "0.5"}, {"AdTargetHours", "1"}});
    host->firstRunTime = Now().AddHours(-2);  // whole hour 2
    // Revenue of 1.0 is twice the target, so the refusal comes from the time window alone. The
    // sent flag stays false because nothing went out.
    manager->RegisterImpressionRevenue("AdMob", "src", "unknown", AdType::Interstitial, "USD", 1.0, standard.get());
    EXPECT_EQ(host->Count("ad_target"), 0);
    EXPECT_FALSE(AdManager::TargetReachedSent());
}

TEST_F(AdManagerTest, BannerImpressionReportsTheBannerShow) {
    Start();
    // No AdShowEvent call is made here: for a banner the paid impression itself triggers the show
    // event, which goes out ahead of the revenue events.
    manager->RegisterImpressionRevenue("AdMob", "src", "unknown", AdType::Banner, "USD", 0.01, standard.get());
    const PolicyHost::Sent* show = host->Last("AdShowBanner");
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->sendCountEvent);
    EXPECT_EQ(Param<std::string>(show, "flow"), "AppBanner");
    EXPECT_EQ(host->Names().front(), "AdShowBanner");
}

TEST_F(AdManagerTest, ShowEventsNameTheFormatNetworkAndClass) {
    // FailGame is listed as a secondary flow, while LevelUp stays primary for comparison.
    Start({{"InterstitialSecondaryFlows", "FailGame"}});
    standard->mediated[AdType::Interstitial] = "NetworkA";
    manager->AdShowEvent(AdFlow::LevelUp, standard.get());
    const PolicyHost::Sent* plain = host->Last("AdShowInterstitial");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->sendCountEvent);
    EXPECT_EQ(Param<std::string>(plain, "network"), "Standard");
    EXPECT_EQ(Param<std::string>(plain, "segment"), "General");
    EXPECT_EQ(Param<std::string>(plain, "mediated"), "NetworkA");
    EXPECT_EQ(Param<int>(plain, "secondary"), 0);
    EXPECT_EQ(Param<std::string>(plain, "class"), "Primary");

    host->events.clear();
    manager->AdShowEvent(AdFlow::FailGame, secondary.get());
    // A secondary show sends two events: the general one marked secondary = 1, then one with its
    // own name that carries no such marker.
    ASSERT_EQ(host->Names(), (std::vector<std::string>{"AdShowInterstitial", "AdShowInterstitialSecondary"}));
    EXPECT_EQ(Param<int>(&host->events[0], "secondary"), 1);
    EXPECT_EQ(Param<std::string>(&host->events[0], "class"), "Secondary");
    EXPECT_FALSE(host->events[1].parameters.Contains("secondary"));

    host->events.clear();
    // The details come from a callback that is asked at show time. The true in the second field is
    // reported as the "Video" format.
    AdManager::SetCrossPromoShowDetails([] { return AdManager::CrossPromoShowDetails{"OtherGame", true}; });
    manager->AdShowEvent(AdFlow::CrossPromoAltInterstitial, cross.get());
    const PolicyHost::Sent* crossShow = host->Last("CrossAdShowInterstitial");
    ASSERT_NE(crossShow, nullptr);
    EXPECT_EQ(Param<std::string>(crossShow, "App"), "OtherGame");
    EXPECT_EQ(Param<std::string>(crossShow, "AdFormat"), "Video");

    host->events.clear();
    manager->AdDoneEvent(AdFlow::CrossPromoAltInterstitial, cross.get(), AdResult::Skipped);
    // A null network is allowed and reported as "None", and the placement is still worked out from
    // the flow.
    manager->AdDoneEvent(AdFlow::BuyCoins, nullptr, AdResult::Finished);
    // An app open click is reported under the interstitial name.
    manager->HandleAdClick(standard.get(), AdType::AppOpen, AdFlow::LevelUp);
    ASSERT_EQ(host->Names(), (std::vector<std::string>{"CrossAdDone", "AdDone", "AdClickInterstitial"}));
    EXPECT_EQ(Param<std::string>(&host->events[0], "result"), "Skipped");
    EXPECT_EQ(Param<std::string>(&host->events[1], "network"), "None");
    EXPECT_EQ(Param<std::string>(&host->events[1], "placement"), "Rewarded");
}

TEST_F(AdManagerTest, LoadedReportComesFromAnyThreadAndGoesOutAFrameLater) {
    Start();
    const eng::DateTime loadStart = Now().AddSeconds(-2.5);
    // The report is made off the main thread and joined before the check, so a zero count shows it
    // was queued and not sent from the worker. The frames stepped below let it out.
    std::thread worker([&] {
        manager->NotifyAdLoaded(AdType::Rewarded, Quorvin::SDK::Ads::Enums::AdSegment::First, loadStart, "AdMob", "");
    });
    worker.join();
    EXPECT_EQ(host->Count("AdLoaded"), 0);
    Step(3);
    const PolicyHost::Sent* loaded = host->Last("AdLoaded");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Param<std::string>(loaded, "type"), "Rewarded");
    EXPECT_EQ(Param<std::string>(loaded, "segment"), "First");
    EXPECT_EQ(Param<std::string>(loaded, "loadTimeSeconds"), "2.5");
}

TEST_F(AdManagerTest, RewardedLimiterLetsABurstThroughThenOnePerInterval) {
    Start();  // 20 per 20 minutes: one a minute
    // The cap of 50 ends the loop even if the limiter never refuses, so a broken limit fails the
    // test and does not hang it.
    int granted = 0;
    while (manager->RequestAdRewarded(true, standard.get()).empty() && granted < 50) ++granted;
    EXPECT_EQ(granted, 20);
    // The window opens twenty minutes back, and each of the 20 grants moves the stamp on by one
    // minute, which brings it exactly to the present.
    const eng::DateTime stored = GameUtils::GetPrefsDate(AdManager::kRewardedLastTimeKey, {});
    EXPECT_EQ(stored, Now());  // advanced by whole intervals from the window start
    Advance(59);
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "limit_rewarded");
    // Completes the minute: 59 seconds are still refused, 60 make room for one more grant.
    Advance(1);
    EXPECT_EQ(manager->RequestAdRewarded(false, standard.get()), "");
    EXPECT_EQ(GameUtils::GetPrefsDate(AdManager::kRewardedLastTimeKey, {}), stored);  // asking changes nothing
    EXPECT_EQ(manager->RequestAdRewarded(true, nullptr), "");  // no network: nothing recorded
    EXPECT_EQ(GameUtils::GetPrefsDate(AdManager::kRewardedLastTimeKey, {}), stored);
    // Uses up the single minute earned, so the next request is refused again with no time having
    // passed.
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "");
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "limit_rewarded");
}

TEST_F(AdManagerTest, OneRewardedPerPeriodIsGrantedOncePerPeriod) {
    // One advert per 20 minutes makes the interval the whole period: refused after 1199 seconds,
    // granted after 1200.
    Start({{"AdRewardedPerPeriod", "1"}, {"AdRewardedPeriodMinutes", "20"}});
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "");
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "limit_rewarded");
    Advance(20 * 60 - 1);
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "limit_rewarded");
    Advance(1);
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "");
}

TEST_F(AdManagerTest, StoredRewardedTimeInTheFutureIsLoggedAndIgnored) {
    Start();
    // Such a stamp appears when the device clock is set back. Taken at face value it would block
    // rewarded adverts for over three hours.
    GameUtils::SetPrefsDate(AdManager::kRewardedLastTimeKey, Now().AddHours(3));
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Time travel detected: lastRewarded = "));
    // Text that cannot be read as a date must not block the request either.
    eng::Preferences::SetString(AdManager::kRewardedLastTimeKey, "garbage");
    EXPECT_EQ(manager->RequestAdRewarded(true, standard.get()), "");
}

TEST_F(AdManagerTest, AvailabilityConsumesNoCounterAndNoLimiter) {
    // The limits are tight so that any recording shows: with one rewarded advert per period, the
    // second pass of the loop would be refused if the first had been counted.
    Start({{"AdLevelUpCounterMax", "3"}, {"AdRewardedPerPeriod", "1"}});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(manager->IsAvailable(AdFlow::LevelUp, true));
        EXPECT_TRUE(manager->IsAvailable(AdFlow::BuyCoins, true));
    }
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), 1);
    EXPECT_FALSE(ApplicationHelper::GetPlayed(AdFlow::LevelUp));
    EXPECT_FALSE(eng::Preferences::HasKey(AdManager::kRewardedLastTimeKey));
    standard->SetReady(AdType::Interstitial, false);
    EXPECT_FALSE(manager->IsAvailable(AdFlow::LevelUp, true));
    // The whole log holds this one event, so the six successful questions above sent nothing.
    EXPECT_EQ(host->Names(), (std::vector<std::string>{"AdNotReady"}));
}

TEST_F(AdManagerTest, NothingIsAvailableBeforeInit) {
    Create();
    EXPECT_FALSE(manager->IsAvailable(AdFlow::BuyCoins, false));
    EXPECT_FALSE(manager->IsStandardAdLoaded(AdType::Rewarded));
    manager->Init(true);
    EXPECT_TRUE(manager->IsAvailable(AdFlow::BuyCoins, false));
    EXPECT_TRUE(manager->IsStandardAdLoaded(AdType::Rewarded));
}

TEST_F(AdManagerTest, SettingsComeFromRemoteConfigurationWithTheirDefaults) {
    Create();
    Remote({});
    manager->Init(true);
    // The remote values are in seconds and the getters in minutes, so the default of 50 seconds
    // reads as 50/60.
    EXPECT_FLOAT_EQ(manager->AdDelayMinutes(), 50.0f / 60.0f);
    EXPECT_FLOAT_EQ(manager->AdDelayFromEndMinutes(), 25.0f / 60.0f);
    EXPECT_FLOAT_EQ(manager->AdDelayAppOpenFromEndMinutes(), 0.0f);
    EXPECT_EQ(manager->AdRewardedPerPeriod, 20);
    EXPECT_FLOAT_EQ(manager->AdInitialDelayMinutes, 0.0f);  // not a new player any more

    // The "_days" list gives one delay per day since the first run. Three hours in, the first
    // entry applies: 30 seconds, or 0.5 minutes. Likewise 12 seconds become 0.2.
    Remote({{"AdDelaySeconds_days", "30,x,40"}, {"AdDelayFromEndSeconds", "12"}, {"AdRewardedPerPeriod", "0"}});
    host->firstRunTime = Now().AddHours(-3);
    manager->InitAds();
    EXPECT_FLOAT_EQ(manager->AdDelayMinutes(), 0.5f);
    EXPECT_FLOAT_EQ(manager->AdDelayFromEndMinutes(), 0.2f);
    EXPECT_EQ(manager->AdRewardedPerPeriod, 1);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "AdRewardedPerPeriod can't be 0; changing to 1."));
    // Five days is beyond the end of the list, so its last entry, 40, stays in force.
    host->firstRunTime = Now().AddDays(-5);
    manager->InitAds();
    EXPECT_FLOAT_EQ(manager->AdDelayMinutes(), 40.0f / 60.0f);
}

TEST_F(AdManagerTest, RemoteUpdateRereadsTheSettingsAndReportsThem) {
    Start();
    host->events.clear();
    // Swaps the values behind the manager's back. It must pick them up from the update action
    // alone, with no second Init, and report the untouched settings with their defaults.
    remote->SetActiveValues({{"AdBannerMinHours", "2"}});
    Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    Quorvin::SDK::FirebaseHelper::RemoteConfigUpdateAction().Invoke();
    const PolicyHost::Sent* settings = host->Last("AdSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Param<std::string>(settings, "AD_BANNER_MIN_HOURS"), "2");
    EXPECT_EQ(Param<std::string>(settings, "AD_REWARDED_PER_PERIOD"), "20");
    EXPECT_EQ(Param<std::string>(settings, "AD_REWARDED_PERIOD_MINUTES"), "20");
}

TEST_F(AdManagerTest, NetworksAreAskedOnceInRoleOrderAndFollowPauseAndUpkeep) {
    Start();
    // A second Init takes over the new maturity flag but must not ask for the networks again.
    manager->Init(false);
    EXPECT_FALSE(manager->IsMature());
    ASSERT_EQ(manager->Networks().size(), 4u);
    EXPECT_EQ(manager->Networks()[0], standard);
    EXPECT_EQ(manager->Networks()[2], cross);
    // A role without a network keeps its slot as null, so an index always means the same role.
    EXPECT_EQ(manager->Networks()[3], nullptr);
    // Sixty frames make one second, so this runs six seconds of upkeep, enough for at least one
    // refresh.
    Step(6 * 60);
    EXPECT_GE(standard->refreshes, 1);
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(false);
    EXPECT_EQ(cross->pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdManagerTest, EngagementTimerSeesTheAdvertFlag) {
    Start();
    EXPECT_FALSE(Quorvin::SDK::UserEngagement::IsAdPlaying());
    // The flag is set on the manager but read through the static engagement timer, so it has to be
    // passed on.
    manager->SetPlayingAd(true);
    EXPECT_TRUE(Quorvin::SDK::UserEngagement::IsAdPlaying());
}

TEST_F(AdManagerTest, EUCheckRetriesEveryMinuteUntilItAnswers) {
    // Must come before Create, since the check starts with the manager's creation.
    AdManager::SetEUCheckOnCreation(true);
    Create();
    Step();
    const PolicyHost::Sent* first = host->Last("AdGDPR");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Param<std::string>(first, "error").empty());
    // A failed attempt is reported but stores nothing, so "no answer yet" stays distinct from a
    // stored yes or no.
    EXPECT_FALSE(eng::Preferences::HasKey(AdManager::AD_IS_EU_KEY));

    Quorvin::SDK::Ads::Utilities::GDPRValidation::SetBaseUrl("https://consent.example/getconfig/pubvendors");
    // The answer is installed only after the first attempt has failed, so only a retry can find
    // it.
    http->Respond(Quorvin::SDK::Ads::Utilities::GDPRValidation::RequestUrl(ApplicationHelper::ADMOB_PUBLISHER_ID), 200,
                  R"({"is_request_in_eea_or_unknown": true})");
    // 59 seconds of frames: still short of the minute, so no second attempt. The 125 frames that
    // follow take the wait to about 61 seconds.
    Step(59 * 60);
    EXPECT_EQ(host->Count("AdGDPR"), 1);
    Step(2 * 60 + 5);
    Settle();
    EXPECT_EQ(host->Count("AdGDPR"), 2);
    EXPECT_EQ(eng::Preferences::GetInt(AdManager::AD_IS_EU_KEY, -1), 1);
    EXPECT_EQ(manager->GetUserEUStatus(), AdManager::EUStat::Yes);
}

TEST_F(AdManagerTest, RestrictedDataProcessingCountsAsAskedForMinors) {
    Start({{"RequireRDP", "true"}});
    EXPECT_TRUE(manager->RequireRDP());
    EXPECT_TRUE(manager->IsAskedRDP());  // no gate: not an adult
    manager->UserSetRDP(false);
    // The user's refusal is stored as 0, yet the answer stays true, because for someone not known
    // to be an adult the stored choice does not decide.
    EXPECT_TRUE(manager->IsAskedRDP());
    EXPECT_EQ(eng::Preferences::GetInt(AdManager::kIsAskedRDPKey, -1), 0);
}

// Uses the plain engine fixture because this test needs its own host, whose flow map can turn
// LevelUp into an app open flow before initialisation.
class AppOpenTest : public testing_support::EngineFixture {};

TEST_F(AppOpenTest, AppOpenIsRefusedWhilePlayingAndReportedAsInterstitialWhereAsked) {
    auto* host = testing_support::FakeApplicationHelper::CreateWithAdManager();
    auto net = std::make_shared<testing_support::FakeAdNetwork>("Standard");
    host->standardNetwork = [net](bool) { return net; };
    host->flowMap[AdFlow::LevelUp] = AdType::AppOpen;
    host->Initialize();
    AdManager* manager = AdManager::Instance();
    manager->Init(true);
    EXPECT_EQ(manager->GetAdNotAllowedReason(AdFlow::LevelUp, true), "");
    manager->SetPlayingAd(true);
    EXPECT_EQ(manager->GetAdNotAllowedReason(AdFlow::LevelUp, true), "playing_ad");
    manager->SetPlayingAd(false);

    manager->AdvanceEndStamps(AdFlow::LevelUp);
    // Exact equality works because the clock stands still between the two calls.
    EXPECT_EQ(manager->LastAdAppOpenEndTime(), eng::DateTime::UtcNow());
    manager->AdShowEvent(AdFlow::LevelUp, net.get());
    manager->HandleAdClick(net.get(), AdType::AppOpen, AdFlow::LevelUp);
    // Showing an app open advert has its own event name, but a click on it is counted as an
    // interstitial click.
    ASSERT_EQ(host->EventNames(), (std::vector<std::string>{"AdShowAppOpen", "AdClickInterstitial"}));
    EXPECT_EQ(std::get<std::string>(*host->analyticsEvents[0].parameters.Find("class")), "AppOpen");
}

}  // namespace
}  // namespace admanager_tests
