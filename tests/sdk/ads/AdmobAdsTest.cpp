// The ad-mediation network over the scripted fake SDK, whose callbacks arrive on its worker thread.
#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "support/fakes/FakeAdMediation.h"
#include "sdk/ads/network/AdmobAds.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "tests/sdk/ads/AdPolicyFixture.h"

namespace admanager_tests {
namespace {

using Quorvin::SDK::MainThreadDispatcher;
using AdType = Quorvin::SDK::Ads::Enums::AdType;
using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using Quorvin::SDK::Ads::Providers::AdmobAds;
using Load = eng::FakeAdMediation::LoadScript;
using ShowBy = eng::FakeAdMediation::ShowScript;

// Each test builds its own AdmobAds over one shared fake SDK and moves it on by hand. A callback
// needs two steps to arrive: the fake raises it on its own thread, then a frame runs it on the
// main thread. The AdmobAds class also keeps static state, so it is reset both before and after
// each test.
class AdmobAdsTest : public AdPolicyFixture {
protected:
    // The order matters: the base fixture comes first, then the static state is cleared, and the
    // fake is installed before a test can construct a network, because construction already talks
    // to the SDK.
    void SetUp() override {
        AdPolicyFixture::SetUp();
        AdmobAds::ResetForTests();
        fake = std::make_shared<eng::FakeAdMediation>();
        eng::AdMediationSdks::Install(fake);
        eng::Preferences::SetInt("AdIsEU", 0);  // EU status known: no EU wait
        Create();
        // Both fail delays are 5 s, so the reload time is the same whether or not the device
        // counts as online. The load failure test depends on this number.
        Remote({{"AdFailDelay", "5"}, {"AdFailDelayNoInternet", "5"}});
    }
    // The networks go before the fake they use is uninstalled, and the base fixture is torn down
    // last, in the reverse of SetUp.
    void TearDown() override {
        net.reset();
        other.reset();
        eng::AdMediationSdks::Reset();
        AdmobAds::ResetForTests();
        AdPolicyFixture::TearDown();
    }

    /// Raises the fake's callbacks on its thread, then runs frames so they reach the main thread.
    void Pump(int frames = 3) {
        // One turn moves a chain of events on by one link, so the frame count must cover the links
        // a test waits for. Two turns are enough to finish the initialisation and start a load;
        // the load's result needs a further turn.
        for (int i = 0; i < frames; ++i) {
            fake->Deliver();
            Step();
        }
    }

    /// A network of sample units (no app-open id) whose interstitial and rewarded have loaded.
    void MakeLoaded() {
        // An empty unit id leaves that format without adverts. The ASSERT lines below end only
        // this helper when they fail, so the calling test still runs on.
        net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "reward", "", "");
        Pump(4);
        ASSERT_TRUE(net->IsReady(AdType::Interstitial));
        ASSERT_TRUE(net->IsReady(AdType::Rewarded));
    }

    // The text may be only the beginning of a recorded call: "Load Interstitial" counts every
    // interstitial unit, while adding "inter2" narrows it to one.
    int Loads(const std::string& format) const { return fake->CountCalls("Load " + format); }

    std::shared_ptr<eng::FakeAdMediation> fake;
    std::shared_ptr<AdmobAds> net, other;
};

// Initialisation is shared between instances, but each one has to start its own loads once it
// ends.
TEST_F(AdmobAdsTest, TwoInstancesInitialiseTheSdkOnceAndBothLoad) {
    net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "reward", "", "");
    other = std::make_shared<AdmobAds>(true, 0.0f, "", "inter2", "", "", "", "");
    EXPECT_EQ(fake->CountCalls("Initialize"), 1);
    EXPECT_EQ(fake->CountCalls("Load"), 0);  // nothing loads before the initialisation ends
    Pump(4);
    EXPECT_EQ(Loads("Interstitial"), 2);
    // Together with the total of 2 above, this proves one load for each instance rather than two
    // for the same unit.
    EXPECT_EQ(fake->CountCalls("Load Interstitial inter2"), 1);
    EXPECT_EQ(Loads("Rewarded"), 1);
    EXPECT_TRUE(net->IsReady(AdType::Interstitial));
    EXPECT_TRUE(other->IsReady(AdType::Interstitial));
    EXPECT_FALSE(other->IsReady(AdType::Rewarded));
}

// Passing false as the first argument has to win over the remote rating: "MA" is configured, yet
// "G" is sent. The values are activated before construction because the checks follow it with no
// frame in between, so the constructor itself must apply them.
TEST_F(AdmobAdsTest, ImmatureDeviceGetsChildDirectedRatingG) {
    remote->SetActiveValues({{"AdmobMtrContentRating", "MA"}});
    Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    Settle();
    net = std::make_shared<AdmobAds>(false, 0.0f, "app");
    EXPECT_TRUE(fake->Configuration().childDirected);
    EXPECT_EQ(fake->Configuration().maxContentRating, "G");
    const auto signals = fake->Signals();
    EXPECT_NE(std::find(signals.begin(), signals.end(), "C:is_child_directed=true"), signals.end());
}

// The first argument is true here, so "G" can't come from the child-directed rule and must be the
// fallback for the unknown rating "X". Log capture starts before construction, which is when the
// error is written.
TEST_F(AdmobAdsTest, BadContentRatingFallsBackToGWithError) {
    eng::Log::SetCapture(true);
    remote->SetActiveValues({{"AdmobMtrContentRating", "X"}});
    Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    Settle();
    net = std::make_shared<AdmobAds>(true, 0.0f, "app");
    EXPECT_FALSE(fake->Configuration().childDirected);
    EXPECT_EQ(fake->Configuration().maxContentRating, "G");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Error in remote config for MaxAdContentRating"));
}

TEST_F(AdmobAdsTest, RequestsCarryNonPersonalisedExtraAndSignalsFollowConsent) {
    net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "", "", "");
    Pump(2);
    // The expectations are derived from the manager's current answer instead of a fixed one, so
    // the test holds for either consent state: approved means no "npa=1" and a "true" signal,
    // refused means the opposite.
    const bool approved = manager->IsGDPRPersonalizationApproved();
    const auto calls = fake->Calls();
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    const auto load = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind("Load Interstitial", 0) == 0;
    });
    // Stops the test before the end iterator would be dereferenced.
    ASSERT_NE(load, calls.end());
    EXPECT_EQ(load->find("npa=1") != std::string::npos, !approved);
    const auto signals = fake->Signals();
    const std::string consent = approved ? "true" : "false";
    EXPECT_NE(std::find(signals.begin(), signals.end(), "B:gdpr.consent=" + consent), signals.end());
    EXPECT_NE(std::find(signals.begin(), signals.end(), "F:ccpa_string="), signals.end());  // do-not-sell off
}

// Delivery and the frame are split here, where Pump would join them, to look at the state between
// the two.
TEST_F(AdmobAdsTest, CallbacksFromTheSdkThreadReachRecordsOnlyOnTheMainThread) {
    net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "", "", "");
    Pump(2);  // initialised, the interstitial load started
    ASSERT_EQ(Loads("Interstitial"), 1);
    ASSERT_NE(net->Record(AdType::Interstitial), nullptr);
    fake->Deliver();  // the load result runs on the fake's thread
    EXPECT_FALSE(net->Record(AdType::Interstitial)->isReady);
    EXPECT_FALSE(net->IsReady(AdType::Interstitial));
    // Without this check the two expectations above would also pass if no result had been
    // delivered at all. A pending entry shows that it has arrived and is waiting for the main
    // thread.
    EXPECT_GT(MainThreadDispatcher::PendingCount(), 0u);
    Step();
    EXPECT_TRUE(net->Record(AdType::Interstitial)->isReady);
    EXPECT_TRUE(net->IsReady(AdType::Interstitial));
}

// One row of the show table: the scripted behaviour of the SDK, the single result the caller
// should get, and whether an "ad_impression" event should be sent. The name becomes the test's
// suffix, so it must be unique and made of letters, digits or underscores.
struct ShowCase {
    const char* name;
    AdType type;
    ShowBy script;
    AdResult expected;
    bool paid;
};

class AdmobShowTest : public AdmobAdsTest, public ::testing::WithParamInterface<ShowCase> {};

// Follows one show from the call to the finished reload. Whatever the outcome, the caller gets
// exactly one result and exactly one new load starts, so a failed show doesn't leave the format
// empty.
TEST_P(AdmobShowTest, ResultPaidEventAndReload) {
    const ShowCase& c = GetParam();
    MakeLoaded();
    const std::string format = Quorvin::SDK::Ads::Enums::ToString(c.type);
    const int loadsBefore = Loads(format);
    fake->ScriptShows({c.script});
    std::vector<AdResult> results;
    net->Show(c.type, [&](AdResult r) { results.push_back(r); }, nullptr);
    // The record is marked visible inside Show itself, before any callback has been delivered.
    EXPECT_TRUE(net->Record(c.type)->isVisible);
    Pump(4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.expected);
    EXPECT_EQ(Loads(format), loadsBefore + 1);
    EXPECT_EQ(host->Count("ad_impression"), c.paid ? 1 : 0);
    // The extra frames let the reload finish and would reveal a late second call of the result
    // callback.
    Pump(2);
    EXPECT_TRUE(net->IsReady(c.type));
    EXPECT_EQ(results.size(), 1u);
}

// The same script can mean different things by format: closing early is Finished for an
// interstitial but Skipped for a rewarded advert. CloseThenReward must still be Finished, so a
// close can't be turned into Skipped at once; the reward may follow it. FailMidShow is Failed and
// yet paid, whereas FailOnShow brings no paid event.
INSTANTIATE_TEST_SUITE_P(
    Flows, AdmobShowTest,
    ::testing::Values(ShowCase{"InterWatched", AdType::Interstitial, ShowBy::WatchToEnd, AdResult::Finished, true},
                      ShowCase{"InterClosedEarly", AdType::Interstitial, ShowBy::CloseEarly, AdResult::Finished, true},
                      ShowCase{"InterFailOnShow", AdType::Interstitial, ShowBy::FailOnShow, AdResult::Failed, false},
                      ShowCase{"InterFailMidShow", AdType::Interstitial, ShowBy::FailMidShow, AdResult::Failed, true},
                      ShowCase{"RewardWatched", AdType::Rewarded, ShowBy::WatchToEnd, AdResult::Finished, true},
                      ShowCase{"RewardClosedEarly", AdType::Rewarded, ShowBy::CloseEarly, AdResult::Skipped, true},
                      ShowCase{"RewardCloseThenReward", AdType::Rewarded, ShowBy::CloseThenReward, AdResult::Finished,
                               true},
                      ShowCase{"RewardFailOnShow", AdType::Rewarded, ShowBy::FailOnShow, AdResult::Failed, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The SDK value 250000 has to add 0.25 to the total, which is a division by 1,000,000. The total
// is a float, hence the tolerance.
TEST_F(AdmobAdsTest, PaidEventRevenueIsInCurrencyUnits) {
    MakeLoaded();
    fake->SetPaidValue("USD", 250000);
    net->Show(AdType::Interstitial, [](AdResult) {}, nullptr);
    Pump(4);
    EXPECT_NEAR(AdManager::TotalAdRevenue(), 0.25f, 1e-5f);
}

TEST_F(AdmobAdsTest, ShowWhenNotReadyFailsAtOnce) {
    eng::Log::SetCapture(true);
    net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "", "", "");
    std::vector<AdResult> results;
    // No rewarded unit was given, and no frame runs before the checks, so the callback must be
    // called within Show itself.
    net->Show(AdType::Rewarded, [&](AdResult r) { results.push_back(r); }, nullptr);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], AdResult::Failed);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Ad not ready: Rewarded"));
}

TEST_F(AdmobAdsTest, LoadInFlightIsNotStartedAgain) {
    // The scripted load gives no answer, which keeps the record in the loading state for the whole
    // test.
    fake->ScriptLoads({Load::Never});
    net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "", "", "");
    Pump(4);
    ASSERT_EQ(Loads("Interstitial"), 1);
    EXPECT_TRUE(net->IsLoading(AdType::Interstitial));
    // Two separate routes to a load are tried, and both must notice the one in flight. The count
    // stays at 1 even after more frames, so neither request was merely postponed.
    net->ForceAdFinish(AdType::Interstitial);  // would start a load
    net->TryLoadByDemand(AdType::Interstitial);
    Pump(4);
    EXPECT_EQ(Loads("Interstitial"), 1);
}

TEST_F(AdmobAdsTest, ALoadAskedForWhileTheRewardedShowsWaitsAndTheShowGivesItsResult) {
    MakeLoaded();
    const int loadsBefore = Loads("Rewarded");
    std::vector<AdResult> results;
    net->Show(AdType::Rewarded, [&](AdResult r) { results.push_back(r); }, nullptr);
    // A second offer tapped while the advert plays asks for a load on demand.
    net->TryLoadByDemand(AdType::Rewarded);
    // Loading now would touch the record of the advert on screen, whose result is still to come.
    EXPECT_EQ(Loads("Rewarded"), loadsBefore);
    Pump(4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], AdResult::Finished);
    // The request on demand and the usual reload after a show end in a single load, not two.
    EXPECT_EQ(Loads("Rewarded"), loadsBefore + 1);
    Pump(2);
    EXPECT_TRUE(net->IsReady(AdType::Rewarded));
}

// The parameter is the script for the first load; both ways of failing must lead to the same
// delayed retry.
class AdmobLoadFailureTest : public AdmobAdsTest, public ::testing::WithParamInterface<Load> {};

TEST_P(AdmobLoadFailureTest, FailedLoadReloadsAfterTheFailDelay) {
    // The script covers one load only, so the retry succeeds and the advert is ready at the end.
    fake->ScriptLoads({GetParam()});
    net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "", "", "");
    Pump(4);
    ASSERT_EQ(Loads("Interstitial"), 1);
    EXPECT_FALSE(net->IsReady(AdType::Interstitial));
    EXPECT_EQ(net->Record(AdType::Interstitial)->result, AdResult::Failed);
    Step(60 * 4, 1.0f / 60.0f);  // 4 s of the 5 s delay
    EXPECT_EQ(Loads("Interstitial"), 1);
    // Two more seconds make 6 s in all, past the 5 s delay. Checking at about 4 s and 6 s leaves a
    // second of margin on each side for the frames Pump has run.
    Step(60 * 2, 1.0f / 60.0f);
    EXPECT_EQ(Loads("Interstitial"), 2);
    Pump(2);
    EXPECT_TRUE(net->IsReady(AdType::Interstitial));
}

// Load::Null stands for a load callback that carries neither an advert nor an error; it has to
// count as a failure too, or the format would stay in loading.
INSTANTIATE_TEST_SUITE_P(Scripts, AdmobLoadFailureTest, ::testing::Values(Load::Error, Load::Null),
                         [](const auto& info) { return info.param == Load::Error ? "Error" : "NeitherAdNorError"; });

TEST_F(AdmobAdsTest, RewardedLoadsOnlyOnDemandWhenConfigured) {
    remote->SetActiveValues({{"LoadByDemandRewarded", "1"}});
    Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    Settle();
    net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "reward", "", "");
    // Four turns are enough for a rewarded advert to load in MakeLoaded, so a count of 0 shows
    // that the load was held back and not just late.
    Pump(4);
    EXPECT_EQ(Loads("Rewarded"), 0);
    net->TryLoadByDemand(AdType::Rewarded);
    Pump(2);
    EXPECT_EQ(Loads("Rewarded"), 1);
    EXPECT_TRUE(net->IsReady(AdType::Rewarded));
}

// Age is measured on the wall clock: no frame runs between the two Refresh calls, only the clock
// moves by 9 minutes. The first call shows that a fresh advert is left alone.
TEST_F(AdmobAdsTest, UnshownAdvertExpiresAndReloads) {
    MakeLoaded();
    const int before = Loads("Interstitial");
    net->Refresh();
    EXPECT_EQ(Loads("Interstitial"), before);
    eng::WallClock::Advance(9 * 60.0);
    net->Refresh();
    EXPECT_EQ(Loads("Interstitial"), before + 1);
    // One load from MakeLoaded and one after expiry: a single Refresh renews both formats.
    EXPECT_EQ(Loads("Rewarded"), 2);
}

TEST_F(AdmobAdsTest, LoadedSegmentIsFirstOnlyWithoutARecentShow) {
    MakeLoaded();
    EXPECT_EQ(net->GetSegment(AdType::Interstitial), Quorvin::SDK::Ads::Enums::AdSegment::First);
    net->Show(AdType::Interstitial, [](AdResult) {}, nullptr);
    // Enough turns to end the show and load the next advert. That advert is General although it is
    // newly loaded, because a show has just taken place.
    Pump(5);
    ASSERT_TRUE(net->IsReady(AdType::Interstitial));
    EXPECT_EQ(net->GetSegment(AdType::Interstitial), Quorvin::SDK::Ads::Enums::AdSegment::General);
}

TEST_F(AdmobAdsTest, EventsAfterTheNetworkIsGoneAreDropped) {
    net = std::make_shared<AdmobAds>(true, 0.0f, "", "inter", "", "", "", "");
    Pump(2);
    // The network is destroyed with a load in flight, so the queued callback must not reach into
    // the dead object. The test passes by getting to its end without a crash.
    net.reset();
    Pump(3);  // the load result reaches the main thread with no network: nothing happens
    SUCCEED();
}

}  // namespace
}  // namespace admanager_tests
