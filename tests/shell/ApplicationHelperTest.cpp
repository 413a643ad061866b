/*
 * Exercises the rationing of ads by flow: a remote maximum and a starting value become a stored
 * counter, and performed requests lower it until an ad is let through. The usual path is Remote,
 * then InitializeAds, which derives the counters, then RequestAdByFlow, which answers an empty
 * string for yes or "counter_" plus the flow name for a refusal. Counters and played marks outlive
 * a closed preferences store, so a test that repeats the path has to clear or age that state
 * itself. Later tests cover secondary flows, analytics events, banner networks and cross
 * promotion.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shell/startup/AppManager.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "tests/sdk/ads/AdPolicyFixture.h"

namespace admanager_tests {
namespace {

using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
using AdType = Quorvin::SDK::Ads::Enums::AdType;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

class ApplicationHelperTest : public AdPolicyFixture {
protected:
    // The base set-up has to come first; Create then runs before each test body, so the tests use
    // host, standard and manager without building them.
    void SetUp() override {
        AdPolicyFixture::SetUp();
        Create();
    }
    /// Performed request with a ready network: the answer and the stored counter after it.
    std::pair<std::string, int> Perform(AdFlow flow) {
        // The second argument makes this a performed request, which may move the counter; the
        // counter is read afterwards, so the pair shows the state the request left behind.
        std::string answer = host->RequestAdByFlow(flow, true, standard.get());
        return {answer, ApplicationHelper::GetCounter(flow)};
    }
    // Ages the stored session time. It takes effect at the next InitializeAds, which compares it
    // with the current time to tell a short pause from a long one.
    void LastPauseHoursAgo(double hours) {
        GameUtils::SetPrefsDate(AppManager::kLastSessionTimeKey, Now().AddHours(-hours));
    }
};

TEST_F(ApplicationHelperTest, FlowMapGivesEachOfTheTwentyFiveFlowsItsFormat) {
    EXPECT_EQ(host->FlowToAdMap().size(), 25u);
    const std::pair<AdFlow, AdType> samples[] = {
        {AdFlow::AppBanner, AdType::Banner},           {AdFlow::CrossPromoAltBanner, AdType::Banner},
        {AdFlow::LevelUp, AdType::Interstitial},       {AdFlow::CrossPromoAltInterstitial, AdType::Interstitial},
        {AdFlow::CanonGamePrize, AdType::Interstitial}, {AdFlow::SeriesUpExtra, AdType::Rewarded},
        {AdFlow::LuckyWheelRespin, AdType::Rewarded},  {AdFlow::CanonGamePrizeTriple, AdType::Rewarded},
    };
    for (const auto& [flow, type] : samples) EXPECT_EQ(host->GetAdType(flow), type) << Quorvin::SDK::Ads::Enums::ToString(flow);
    // Adding the comparison result counts the interstitial entries, so a new flow or a changed
    // format must be matched by this total and by the map size above.
    int interstitials = 0;
    for (const auto& [flow, type] : host->FlowToAdMap()) interstitials += type == AdType::Interstitial;
    EXPECT_EQ(interstitials, 14);
    // The two flags choose the suffix of the preference key: the first gives "CounterMax", the
    // second "CounterPlayed".
    EXPECT_EQ(ApplicationHelper::GetFlowKey(AdFlow::LevelUp, true, false), "AdLevelUpCounterMax");
    EXPECT_EQ(ApplicationHelper::GetFlowKey(AdFlow::LevelUp, false, true), "AdLevelUpCounterPlayed");
}

TEST_F(ApplicationHelperTest, WithoutRemoteMaximumACountedFlowIsAlwaysRefused) {
    Remote({});
    host->InitializeAds(false);
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), 0);  // AdBeforeAd 1 capped at max 0
    // A counter at 0 with a maximum of 0 has nothing to restart to, so it stays at 0 and repeated
    // requests are refused. A refused request still marks the flow as played.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Perform(AdFlow::LevelUp), std::make_pair(std::string("counter_LevelUp"), 0));
    EXPECT_TRUE(ApplicationHelper::GetPlayed(AdFlow::LevelUp));
    EXPECT_EQ(host->RequestAdByFlow(AdFlow::BuyCoins, true, standard.get()), "");  // not counted
}

TEST_F(ApplicationHelperTest, MaximumThreeShowsOneRequestInThree) {
    Remote({{"AdLevelUpCounterMax", "3"}});
    host->InitializeAds(false);
    // The counter starts at 1, the default AdBeforeAd. The first request takes it to 0, which
    // allows the ad and restarts it at 3; the next two leave 2 and 1 and are refused; the fourth
    // reaches 0 again and is allowed.
    const std::pair<std::string, int> expected[] = {
        {"", 3}, {"counter_LevelUp", 2}, {"counter_LevelUp", 1}, {"", 3}, {"counter_LevelUp", 2}};
    for (const auto& step : expected) EXPECT_EQ(Perform(AdFlow::LevelUp), step);
}

TEST_F(ApplicationHelperTest, NegativeRemoteLimitsReadAsTheirDefaultsAndCountersNeverGoBelowZero) {
    struct Row {
        const char* name;
        std::map<std::string, std::string> remote;
        int counterAfterInit;
    };
    // A negative maximum reads as 0 and a negative AdBeforeAd as 1, and the counter starts at the
    // smaller of the two. With maximum 3 and a negative AdBeforeAd that is min(1, 3) = 1; with
    // both negative it is min(1, 0) = 0.
    const Row rows[] = {
        {"NegativeMaximum", {{"AdLevelUpCounterMax", "-1"}}, 0},
        {"LowestMaximum", {{"AdLevelUpCounterMax", "-2147483648"}}, 0},
        {"NegativeBeforeAd", {{"AdLevelUpCounterMax", "3"}, {"AdBeforeAd", "-2147483648"}}, 1},
        {"BothNegative", {{"AdLevelUpCounterMax", "-5"}, {"AdBeforeAd", "-1"}}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Counters and played marks left by the previous row would otherwise be carried into this
        // one, because InitializeAds keeps the counters of played flows.
        eng::Preferences::DeleteAll();
        Remote(row.remote);
        // Cleared after the settings are in place, so the warning checked below has to come from
        // this row's InitializeAds.
        eng::Log::ClearCapture();
        host->InitializeAds(false);
        EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), row.counterAfterInit);
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "using the default"));
        // Four requests are more than one full round of the largest maximum used here, 3, so the
        // counter passes its restart point at least once in the row where ads are allowed.
        for (int i = 0; i < 4; ++i) {
            Perform(AdFlow::LevelUp);
            EXPECT_GE(ApplicationHelper::GetCounter(AdFlow::LevelUp), 0);
        }
    }
}

TEST_F(ApplicationHelperTest, AskingOnlyOrAllowingWithoutANetworkKeepsTheCounter) {
    Remote({{"AdLevelUpCounterMax", "3"}});
    host->InitializeAds(false);
    // With the second argument false the call is a question: it answers that the ad would be
    // allowed, but neither lowers the counter nor marks the flow as played.
    EXPECT_EQ(host->RequestAdByFlow(AdFlow::LevelUp, false, standard.get()), "");
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), 1);
    EXPECT_FALSE(ApplicationHelper::GetPlayed(AdFlow::LevelUp));

    // Without a network there is nothing to show, so the allowed request is marked as played but
    // the counter is not used up. The next request with a network therefore still finds 1, is
    // allowed and restarts at 3.
    EXPECT_EQ(host->RequestAdByFlow(AdFlow::LevelUp, true, nullptr), "");
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), 1);
    EXPECT_TRUE(ApplicationHelper::GetPlayed(AdFlow::LevelUp));
    EXPECT_EQ(Perform(AdFlow::LevelUp), std::make_pair(std::string(), 3));
}

TEST_F(ApplicationHelperTest, CrossInterstitialIsCountedButNeverRestarted) {
    Remote({{"AdCrossPromoAltInterstitialCounterMax", "2"}, {"AdBeforeAd", "1"}});
    host->InitializeAds(false);
    // InitializeAds gives this flow no counter, even though a maximum and AdBeforeAd are set. The
    // first request then creates it at the maximum, 2, and is refused; the second leaves 1; the
    // third reaches 0, is allowed and restarts at 2.
    EXPECT_FALSE(ApplicationHelper::HasCounter(AdFlow::CrossPromoAltInterstitial));
    EXPECT_EQ(Perform(AdFlow::CrossPromoAltInterstitial),
              std::make_pair(std::string("counter_CrossPromoAltInterstitial"), 2));
    EXPECT_EQ(Perform(AdFlow::CrossPromoAltInterstitial),
              std::make_pair(std::string("counter_CrossPromoAltInterstitial"), 1));
    EXPECT_EQ(Perform(AdFlow::CrossPromoAltInterstitial), std::make_pair(std::string(), 2));
}

TEST_F(ApplicationHelperTest, CountersSurviveARestartOfTheStoreAndRestartAfterALongPause) {
    Remote({{"AdLevelUpCounterMax", "3"}, {"AdFailGameCounterMax", "4"}});
    host->InitializeAds(false);
    Perform(AdFlow::LevelUp);  // allowed: 3
    Perform(AdFlow::LevelUp);  // 2
    LastPauseHoursAgo(0.5);
    // Saving, closing and reopening the store imitates a new run of the program: what is read next
    // has been through the file, not just through memory.
    ASSERT_TRUE(eng::Preferences::Save());
    eng::Preferences::Close();
    ASSERT_TRUE(eng::Preferences::Open(dataDir));

    host->InitializeAds(false);  // short pause: played flows keep their counters
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), 2);
    EXPECT_TRUE(ApplicationHelper::GetPlayed(AdFlow::LevelUp));
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::FailGame), 1);  // never played: restarts
    EXPECT_EQ(Perform(AdFlow::LevelUp), std::make_pair(std::string("counter_LevelUp"), 1));

    // The counter stood at 1 after the request above. The pause is still the short one, so it is
    // kept, but the new maximum of 0 pulls it down to 0.
    Remote({{"AdLevelUpCounterMax", "0"}, {"AdFailGameCounterMax", "4"}});
    host->InitializeAds(false);  // a lowered maximum still caps
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), 0);

    Remote({{"AdLevelUpCounterMax", "3"}, {"AdFailGameCounterMax", "4"}, {"AdBeforeAd", "2"}});
    // Together with the half hour used earlier, this places the limit between a short and a long
    // pause somewhere from 0.5 to 1.5 hours.
    LastPauseHoursAgo(1.5);
    host->InitializeAds(false);  // long pause: every listed counter restarts at AdBeforeAd
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), 2);
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::FailGame), 2);
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::AppBanner), 0);  // max 0 caps
}

TEST_F(ApplicationHelperTest, UnreadableLastSessionTimeCountsAsNow) {
    Remote({{"AdLevelUpCounterMax", "3"}});
    host->InitializeAds(false);
    Perform(AdFlow::LevelUp);
    Perform(AdFlow::LevelUp);
    // If the bad text were read as a very old date, the pause would count as long and the counter
    // would restart at 1. Staying at 2 shows that it is taken as no pause at all.
    eng::Preferences::SetString(AppManager::kLastSessionTimeKey, "yesterday");
    host->InitializeAds(false);
    EXPECT_EQ(ApplicationHelper::GetCounter(AdFlow::LevelUp), 2);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "unreadable last session time"));
}

TEST_F(ApplicationHelperTest, SecondaryFlowsAreTrimmedExactNames) {
    Remote({{"InterstitialSecondaryFlows", " LevelUp , FeverResult "}});
    EXPECT_TRUE(host->IsFlowSecondary(AdFlow::LevelUp));
    EXPECT_TRUE(host->IsFlowSecondary(AdFlow::FeverResult));
    EXPECT_FALSE(host->IsFlowSecondary(AdFlow::SeriesUp));
    // The comparison is case sensitive, so lower-case names match no flow.
    Remote({{"InterstitialSecondaryFlows", "levelup,feverresult"}});
    EXPECT_FALSE(host->IsFlowSecondary(AdFlow::LevelUp));
    EXPECT_FALSE(host->IsFlowSecondary(AdFlow::FeverResult));
}

TEST_F(ApplicationHelperTest, RepeatedFailureEventsOfOneFlowAreSentOnce) {
    manager->AdNotReadyEvent(AdFlow::LevelUp);
    manager->AdNotReadyEvent(AdFlow::LevelUp);
    EXPECT_EQ(host->Count("AdNotReady"), 1);
    // A different event in between ends the run of repeats, so the same flow's AdNotReady is sent
    // again. Repeats are judged against the latest event, not against all events sent so far.
    manager->AdNotAllowedEvent(AdFlow::LevelUp, "counter_LevelUp");
    manager->AdNotReadyEvent(AdFlow::LevelUp);
    EXPECT_EQ(host->Count("AdNotReady"), 2);
    manager->AdNotReadyEvent(AdFlow::FeverResult);
    EXPECT_EQ(host->Count("AdNotReady"), 3);
    host->SendAnalyticsEvent("AdNotReady", {});  // no "flow": never dropped
    host->SendAnalyticsEvent("AdNotReady", {});
    EXPECT_EQ(host->Count("AdNotReady"), 5);
}

TEST_F(ApplicationHelperTest, BannerNetworkNeedsAReadyMainNetworkWhenAsked) {
    standard->SetReady(AdType::Banner, false);
    EXPECT_EQ(host->SelectBannerNetwork(standard, secondary, false), standard);
    // The last argument demands that the main network has a banner ready. If it has none, or is
    // missing, the answer is null; the secondary network is not used as a substitute.
    EXPECT_EQ(host->SelectBannerNetwork(standard, secondary, true), nullptr);
    EXPECT_EQ(host->SelectBannerNetwork(nullptr, secondary, true), nullptr);
    standard->SetReady(AdType::Banner);
    EXPECT_EQ(host->SelectBannerNetwork(standard, secondary, true), standard);
}

TEST_F(ApplicationHelperTest, CrossPromotionFlowsAndAlternatives) {
    EXPECT_TRUE(host->IsFlowCrossPromo(AdFlow::CrossPromoAltInterstitial));
    EXPECT_TRUE(host->IsFlowCrossPromo(AdFlow::CrossPromoAltBanner));
    EXPECT_FALSE(host->IsFlowCrossPromo(AdFlow::LevelUp));
    EXPECT_EQ(host->GetCrossPromoAlternativeFlow(AdType::Banner), AdFlow::CrossPromoAltBanner);
    EXPECT_EQ(host->GetCrossPromoAlternativeFlow(AdType::Interstitial), AdFlow::CrossPromoAltInterstitial);
    // Formats without a cross promotion flow give an empty optional, so callers must test the
    // result before using it.
    EXPECT_EQ(host->GetCrossPromoAlternativeFlow(AdType::Rewarded), std::nullopt);
    EXPECT_EQ(host->GetCrossPromoAlternativeFlow(AdType::AppOpen), std::nullopt);
}

TEST_F(ApplicationHelperTest, RemoteSettingsParametersStopAtNineEntries) {
    Remote({{"AdLevelUpCounterMax", "3"}});
    Quorvin::SDK::Analytics::AnalyticsParams parameters;
    host->UpdateRemoteSettingsParams(parameters);
    // The list is cut at nine entries, so what is added late is lost: AdGamePlayClose is absent
    // below. Adding an entry near the front would push another one out.
    ASSERT_EQ(parameters.size(), 9u);
    EXPECT_EQ(std::get<std::string>(*parameters.Find("AD_SHOW_PLAY_BANNER")), "True");
    // No InitializeAds runs in this test body; the value reported under the counter's name equals
    // the remote maximum set above.
    EXPECT_EQ(std::get<int>(*parameters.Find("AdLevelUpCounter")), 3);
    EXPECT_FALSE(parameters.Contains("AdGamePlayClose"));
}

}  // namespace
}  // namespace admanager_tests
