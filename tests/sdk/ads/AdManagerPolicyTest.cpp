/*
 * Runs a table of situations through the ad manager and compares the exact reason it gives for
 * refusing a flow. Each row can change the world before initialisation, supply remote values and
 * act on the running manager afterwards. One parameterised test carries out these steps in a fixed
 * order on a fresh fixture, so rows share no state. Small factories build the common "advert
 * shown, then time passes" actions.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/dispatch/UserEngagement.h"
#include "tests/sdk/ads/AdPolicyFixture.h"

namespace admanager_tests {
namespace {

using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
using AdType = Quorvin::SDK::Ads::Enums::AdType;
using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using Quorvin::SDK::AdManager;

// One state of the world and the verdict for one flow in it.
struct ReasonRow {
    const char* name;
    AdFlow flow;
    std::map<std::string, std::string> remote;
    std::function<void(AdPolicyFixture&)> arrange;  // before Init
    std::function<void(AdPolicyFixture&)> act;      // after Init
    // An empty text means the flow is allowed; otherwise the whole reason must match, including a
    // flow name after "counter_".
    std::string expected;
};

class ReasonTableTest : public AdPolicyFixture, public ::testing::WithParamInterface<ReasonRow> {
public:
    // Accessors for the row lambdas.
    PolicyHost* Host() { return host; }
    AdManager* Manager() { return manager; }
    eng::FakeDevice* Device() { return device; }
    void Wait(double seconds) { Advance(seconds); }
    void Frames(int n) { Step(n); }
};

void Offline(AdPolicyFixture& f);
void NewPlayer(AdPolicyFixture& f);
void InOnboarding(AdPolicyFixture&) { UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_PLAYGAME2); }

// The cast is unchecked. It holds because the row callbacks are run only by ReasonTableTest, which
// passes itself.
ReasonTableTest& T(AdPolicyFixture& f) { return static_cast<ReasonTableTest&>(f); }
void Offline(AdPolicyFixture& f) { T(f).Device()->SetReachability(eng::InternetReachability::NotReachable); }
// Makes this moment the first run, so the initial delay for new players applies.
void NewPlayer(AdPolicyFixture& f) { T(f).Host()->firstRunTime = eng::DateTime::UtcNow(); }
// The returned action copies the flow and the seconds, as it runs long after this call has
// returned. It marks an advert as started and then moves the clock, without showing anything.
std::function<void(AdPolicyFixture&)> StartThenWait(AdFlow shown, double seconds) {
    return [shown, seconds](AdPolicyFixture& f) {
        T(f).Manager()->AdvanceStartStamp(shown);
        T(f).Wait(seconds);
    };
}
// Counterpart for the end of an advert. End stamps feed a separate rule with its own reason,
// "limit_interstitial_end".
std::function<void(AdPolicyFixture&)> EndThenWait(AdFlow shown, double seconds) {
    return [shown, seconds](AdPolicyFixture& f) {
        T(f).Manager()->AdvanceEndStamps(shown);
        T(f).Wait(seconds);
    };
}

// A maximum of 1 lets each counted request through, so a row about another rule is not refused by
// the counter first. It stands above kRows because statics in one file are initialised in order
// and the rows copy it.
const std::map<std::string, std::string> kLevelUpEveryTime = {{"AdLevelUpCounterMax", "1"}};

// Timing rows come in pairs just either side of a limit: 19 and 21 seconds around 20 after a
// rewarded start or a first run, 49 and 51 around 50 after an interstitial start, 4 and 6 around 5
// after a secondary one, 24 and 26 around 25 after an interstitial end. Offline rows also show the
// fallback: a banner passes through its cross-promotion counterpart, and an interstitial is then
// judged by that flow's counter.
const ReasonRow kRows[] = {
    {"OnboardingRefusesInterstitials", AdFlow::LevelUp, kLevelUpEveryTime, InOnboarding, nullptr, "onboarding"},
    {"OnboardingRefusesRewarded", AdFlow::BuyCoins, {}, InOnboarding, nullptr, "onboarding"},
    {"ForceShowOverridesEveryRule", AdFlow::LevelUp, {}, [](AdPolicyFixture& f) {
         InOnboarding(f);
         // Onboarding and the missing counter maximum would each refuse this flow, as other rows
         // show, so an empty verdict proves that the first switch overrides both.
         AdManager::SetDebugMode(true, false);
     }, nullptr, ""},
    {"BannerSwitchedOffRemotely", AdFlow::AppBanner, {{"AdBannerShowPlay", "false"}}, nullptr, nullptr, "banner_config"},
    {"CrossBannerIgnoresTheBannerSwitch", AdFlow::CrossPromoAltBanner, {{"AdBannerShowPlay", "false"}}, nullptr,
     nullptr, ""},
    {"NoRemoteMaximumRefusesByCounter", AdFlow::LevelUp, {}, nullptr, nullptr, "counter_LevelUp"},
    {"FirstCountedRequestAllowed", AdFlow::LevelUp, {{"AdLevelUpCounterMax", "3"}}, nullptr, nullptr, ""},
    {"NewPlayerAtNineteenSeconds", AdFlow::LevelUp, kLevelUpEveryTime, NewPlayer,
     [](AdPolicyFixture& f) { T(f).Wait(19); }, "limit_interstitial"},
    {"NewPlayerAfterTwentyOneSeconds", AdFlow::LevelUp, kLevelUpEveryTime, NewPlayer,
     [](AdPolicyFixture& f) { T(f).Wait(21); }, ""},
    {"AfterRewardedStartNineteenSeconds", AdFlow::LevelUp, kLevelUpEveryTime, nullptr,
     StartThenWait(AdFlow::BuyCoins, 19), "limit_interstitial"},
    {"AfterRewardedStartTwentyOneSeconds", AdFlow::LevelUp, kLevelUpEveryTime, nullptr,
     StartThenWait(AdFlow::BuyCoins, 21), ""},
    {"AfterInterstitialStartFortyNineSeconds", AdFlow::LevelUp, kLevelUpEveryTime, nullptr,
     StartThenWait(AdFlow::ContinueGame, 49), "limit_interstitial"},
    {"AfterInterstitialStartFiftyOneSeconds", AdFlow::LevelUp, kLevelUpEveryTime, nullptr,
     StartThenWait(AdFlow::ContinueGame, 51), ""},
    {"AfterSecondaryStartFourSeconds", AdFlow::LevelUp,
     {{"AdLevelUpCounterMax", "1"}, {"InterstitialSecondaryFlows", "FailGame"}}, nullptr,
     StartThenWait(AdFlow::FailGame, 4), "limit_interstitial"},
    {"AfterSecondaryStartSixSeconds", AdFlow::LevelUp,
     {{"AdLevelUpCounterMax", "1"}, {"InterstitialSecondaryFlows", "FailGame"}}, nullptr,
     StartThenWait(AdFlow::FailGame, 6), ""},
    {"AfterInterstitialEndTwentyFourSeconds", AdFlow::LevelUp, kLevelUpEveryTime, nullptr,
     EndThenWait(AdFlow::ContinueGame, 24), "limit_interstitial_end"},
    {"AfterInterstitialEndTwentySixSeconds", AdFlow::LevelUp, kLevelUpEveryTime, nullptr,
     EndThenWait(AdFlow::ContinueGame, 26), ""},
    {"AfterRewardedEndNoSpacing", AdFlow::LevelUp, kLevelUpEveryTime, nullptr, EndThenWait(AdFlow::BuyCoins, 0), ""},
    {"RewardedRightAfterAFailure", AdFlow::BuyCoins, {}, nullptr,
     [](AdPolicyFixture& f) { T(f).Manager()->BlockRewardedAfterFailure(); }, "limit_rewarded"},
    {"RewardedElevenSecondsAfterAFailure", AdFlow::BuyCoins, {}, nullptr,
     [](AdPolicyFixture& f) {
         T(f).Manager()->BlockRewardedAfterFailure();
         // This block is waited out by running frames, about eleven seconds at sixty a second,
         // whereas the spacing rows only move the clock.
         T(f).Frames(11 * 60 + 5);
     },
     ""},
    {"RewardedLimitReached", AdFlow::BuyCoins, {{"AdRewardedPerPeriod", "1"}}, nullptr,
     [](AdPolicyFixture& f) { T(f).Manager()->RequestAdRewarded(true, T(f).Manager()->StandardNetwork().get()); },
     "limit_rewarded"},
    {"OfflineRewarded", AdFlow::BuyCoins, {}, Offline, nullptr, "no_internet"},
    {"OfflineBannerFallsBackToTheCrossBanner", AdFlow::AppBanner, {}, Offline, nullptr, ""},
    {"OfflineBannerWithoutCrossBanner", AdFlow::AppBanner, {{"CrossPromoBannerBackupMode", "0"}}, Offline, nullptr,
     "no_internet"},
    {"OfflineInterstitialGoesToTheCrossFlowAndItsCounter", AdFlow::LevelUp, kLevelUpEveryTime, Offline, nullptr,
     "counter_CrossPromoAltInterstitial"},
    {"OfflineCrossInterstitialIsNotRefusedForConnectivity", AdFlow::CrossPromoAltInterstitial,
     {{"AdCrossPromoAltInterstitialCounterMax", "1"}}, Offline,
     [](AdPolicyFixture&) { ApplicationHelper::SetCounter(AdFlow::CrossPromoAltInterstitial, 1); }, ""},
    {"CrossDailyLimitZero", AdFlow::CrossPromoAltInterstitial, {{"CrossPromoInterstitialDailyLimit", "0"}}, nullptr,
     nullptr, "Interstitial_CrossPromo_daily_limit"},
    {"CrossDelayFromTheFirstRun", AdFlow::CrossPromoAltInterstitial, {{"CrossPromoInterstitialMinutesDelay", "600"}},
     nullptr, nullptr, "Interstitial_CrossPromo_delay"},
    {"EUStatusStillWaitingRefusesNothing", AdFlow::BuyCoins, {}, nullptr, nullptr, ""},
};

// The order matters: the arrange step needs the created host and device, and both it and the
// remote values must be in place when Init runs. The act step needs a running manager.
TEST_P(ReasonTableTest, GivesTheExactRefusalReason) {
    const ReasonRow& row = GetParam();
    Create();
    if (row.arrange) row.arrange(*this);
    Remote(row.remote);
    manager->Init(true);
    if (row.act) row.act(*this);
    // Holds for every row, so no verdict in the table depends on a known EU status, and an
    // unanswered check by itself refuses nothing.
    EXPECT_EQ(manager->GetUserEUStatus(), AdManager::EUStat::Waiting);
    EXPECT_EQ(Verdict(row.flow), row.expected);
}

// The row name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReasonTableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ReasonRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace admanager_tests
