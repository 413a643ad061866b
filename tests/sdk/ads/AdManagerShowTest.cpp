/*
 * Checks what a request to the ad manager does, from TryShowAd or ShowIfAvailable to the callback
 * that closes it. A typical test sets network readiness, calls Start to build and initialise host
 * and manager, makes the request, lets frames pass with Step and ends the advert with FinishAt.
 * QueueNetwork holds a full-screen advert open until FinishAt unless autoResult is set, so the
 * test decides when the result arrives. ShowHost and the event list record side effects, while
 * Calls records callbacks by name, so comparing whole vectors checks their number and order too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "tests/sdk/ads/AdShowFixture.h"

namespace admanager_tests {
namespace {

using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
using AdType = Quorvin::SDK::Ads::Enums::AdType;
using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using Quorvin::SDK::AdManager;

// Without this value LevelUp is refused with the reason "counter_LevelUp", so a test that needs
// its interstitial to reach a network passes this map to Start.
const std::map<std::string, std::string> kLevelUpEveryTime = {{"AdLevelUpCounterMax", "10"}};

class AdShowTest : public AdShowFixture {};

// Index of the first event of that name at or after from; -1 when none.
int IndexOf(const PolicyHost& h, const std::string& name, size_t from = 0) {
    for (size_t i = from; i < h.events.size(); ++i)
        if (h.events[i].name == name) return static_cast<int>(i);
    return -1;
}

TEST_F(AdShowTest, ReadyAdvertShowsInsideTheCallAndEndsWithOneCallback) {
    Start();
    Calls calls;
    // The count is static, so the check below compares against the value read here and expects
    // exactly one more.
    const int rvBefore = AdManager::UserRVCount();
    manager->TryShowAd(AdFlow::BuyCoins, calls.Make("complete"), calls.Make("error"), calls.Make("skip"),
                       calls.Make("unavailable"), true);

    // Handed over inside the call.
    ASSERT_EQ(queue->shows, std::vector<AdType>{AdType::Rewarded});
    EXPECT_TRUE(manager->IsPlayingAd());
    EXPECT_TRUE(calls.names.empty());
    EXPECT_EQ(AdManager::UserRVCount(), rvBefore + 1);
    EXPECT_EQ(show->fades, std::vector<std::string>{""});
    EXPECT_EQ(show->calls, std::vector<std::string>{"cover"});
    EXPECT_TRUE(show->busyAction);
    EXPECT_EQ(show->crashLog, std::vector<std::string>{"[VRN/AdManager]: About to show ad ~ BuyCoins"});
    EXPECT_EQ(queue->loadsByDemand, std::vector<AdType>{AdType::Rewarded});
    EXPECT_GE(IndexOf(*host, "AdShowRewarded"), 0);
    // Taken while the advert shows, to prove below that its end leaves the start stamp alone and
    // writes a separate end stamp.
    const eng::DateTime startStamp = manager->LastAdTime();

    Step(5);
    queue->FinishAt(0, AdResult::Finished);
    EXPECT_EQ(calls.names, std::vector<std::string>{"complete"});
    EXPECT_FALSE(manager->IsPlayingAd());
    // The second fade restores "Theme", the track that ShowHost reports as current.
    EXPECT_EQ(show->fades, (std::vector<std::string>{"", "Theme"}));
    // The order matters: the cover comes off first, and only then does the host get its
    // post-advert call with the result.
    EXPECT_EQ(show->calls, (std::vector<std::string>{"cover", "uncover", "post:Finished"}));
    EXPECT_FALSE(show->busyAction);
    // IndexOf gives -1 for a missing event, so this also fails when AdDone was not sent;
    // AdShowRewarded was already found above.
    EXPECT_LT(IndexOf(*host, "AdShowRewarded"), IndexOf(*host, "AdDone"));
    EXPECT_EQ(manager->LastAdTime(), startStamp);
    EXPECT_GT(manager->LastAdEndTime(), eng::DateTime());

    // Extra frames give a late second callback the chance to show itself.
    Step(5);
    EXPECT_EQ(calls.names.size(), 1u);
}

// Which single callback runs for each way an advert ends, given the callbacks supplied.
struct OutcomeRow {
    const char* name;
    std::optional<AdResult> result;  // none: nothing is ready
    bool giveError, giveSkip, giveUnavailable;
    const char* expected;
};

class OutcomeTest : public AdShowFixture, public ::testing::WithParamInterface<OutcomeRow> {};

TEST_P(OutcomeTest, ExactlyOneCallback) {
    const OutcomeRow& row = GetParam();
    // Only the standard network loses its rewarded advert; the other two stay ready, and the
    // request is still expected to end unavailable.
    if (!row.result) standard->SetReady(AdType::Rewarded, false);
    Start();
    Calls calls;
    // A callback the row leaves out is passed as null, which is how the fallback to "complete" is
    // reached.
    manager->TryShowAd(AdFlow::BuyCoins, calls.Make("complete"), row.giveError ? calls.Make("error") : nullptr,
                       row.giveSkip ? calls.Make("skip") : nullptr,
                       row.giveUnavailable ? calls.Make("unavailable") : nullptr, true);
    Step(3);
    // With nothing ready no advert was queued, so FinishAt would have no element to end.
    if (row.result) {
        EXPECT_TRUE(calls.names.empty());
        queue->FinishAt(0, *row.result);
    }
    Step(3);
    EXPECT_EQ(calls.names, std::vector<std::string>{row.expected});
    EXPECT_FALSE(manager->IsPlayingAd());
}

// A missing callback is replaced by "complete", not by another one that was supplied.
// FailedWithoutOnError, for example, ends with Failed and has skip and unavailable at hand, yet
// expects "complete". The game therefore gets its one answer even when it supplies only the
// required callback.
const OutcomeRow kOutcomes[] = {
    {"Finished", AdResult::Finished, true, true, true, "complete"},
    {"Failed", AdResult::Failed, true, true, true, "error"},
    {"FailedWithoutOnError", AdResult::Failed, false, true, true, "complete"},
    {"Skipped", AdResult::Skipped, true, true, true, "skip"},
    {"SkippedWithoutOnSkip", AdResult::Skipped, true, false, true, "complete"},
    {"Unavailable", std::nullopt, true, true, true, "unavailable"},
    {"UnavailableWithoutOnUnavailable", std::nullopt, true, true, false, "complete"},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(AdShow, OutcomeTest, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdShowTest, NetworkFailingInsideShowSkipsTheStepsOfAShowingAdvert) {
    Start();
    // With autoResult set, QueueNetwork passes Show on to its base class instead of queueing it,
    // and the result arrives before TryShowAd returns. No FinishAt is needed.
    standard->autoResult = AdResult::Failed;
    const eng::DateTime startStamp = manager->LastAdTime();
    Calls calls;
    manager->TryShowAd(AdFlow::BuyCoins, calls.Make("complete"), calls.Make("error"), nullptr, nullptr, true);

    EXPECT_EQ(calls.names, std::vector<std::string>{"error"});
    EXPECT_FALSE(manager->IsPlayingAd());
    // The music comes back and is not silenced afterwards.
    EXPECT_EQ(show->fades, std::vector<std::string>{"Theme"});
    EXPECT_EQ(show->calls, (std::vector<std::string>{"cover", "uncover", "post:Failed"}));
    EXPECT_GE(IndexOf(*host, "AdDone"), 0);
    // An advert that failed during the hand-over never counts as shown: there is no show event,
    // and the start stamp below keeps its old value.
    EXPECT_EQ(IndexOf(*host, "AdShowRewarded"), -1);
    EXPECT_EQ(manager->LastAdTime(), startStamp);
    // A failure blocks rewarded adverts for a while.
    EXPECT_FALSE(manager->IsAvailable(AdFlow::BuyCoins, false));
}

TEST_F(AdShowTest, WaitedLoadShowsOnALaterFrameWithTheAfterWaitEvent) {
    standard->SetReady(AdType::Rewarded, false);
    Start({{"AdLoadWaitRewarded", "3"}});
    Calls calls;
    manager->TryShowAd(AdFlow::BuyCoins, calls.Make("complete"), nullptr, nullptr, calls.Make("unavailable"), true);
    // Sixty frames stay well inside the wait of 3 seconds, so the request must still be open, with
    // neither a show nor a callback.
    Step(60);  // about a second
    EXPECT_TRUE(queue->shows.empty());
    EXPECT_TRUE(calls.names.empty());

    standard->SetReady(AdType::Rewarded, true);
    // One frame is enough: the waiting request notices the loaded advert without a second call
    // from the game.
    Step();
    ASSERT_EQ(queue->shows, std::vector<AdType>{AdType::Rewarded});
    const PolicyHost::Sent* waited = host->Last("AdLoadedAfterWaitRewarded");
    ASSERT_NE(waited, nullptr);
    // The request was only delayed, so it must not be reported as not ready.
    EXPECT_EQ(IndexOf(*host, "AdNotReady"), -1);
    queue->FinishAt(0, AdResult::Finished);
    EXPECT_EQ(calls.names, std::vector<std::string>{"complete"});
}

TEST_F(AdShowTest, WaitWithoutALoadEndsUnavailableAfterTheWaitTime) {
    standard->SetReady(AdType::Rewarded, false);
    Start({{"AdLoadWaitRewarded", "3"}});
    Calls calls;
    manager->TryShowAd(AdFlow::BuyCoins, calls.Make("complete"), nullptr, nullptr, calls.Make("unavailable"), true);
    // Still short of the 3 seconds, so no callback may have run yet.
    Step(150);  // 2.5 s
    EXPECT_TRUE(calls.names.empty());
    // Up to 120 further frames are allowed, so the end must fall between 2.5 and 4.5 seconds after
    // the request.
    ASSERT_TRUE(StepUntil([&] { return !calls.names.empty(); }, 120));
    EXPECT_EQ(calls.names, std::vector<std::string>{"unavailable"});
    EXPECT_GE(IndexOf(*host, "AdNotReady"), 0);
    Step(60);
    EXPECT_EQ(calls.names.size(), 1u);
}

// Requests that end unavailable inside the call, although wait is asked.
struct NoWaitRow {
    const char* name;
    AdFlow flow;
    std::map<std::string, std::string> remote;
    const char* expectedEvent;
};

class NoWaitTest : public AdShowFixture, public ::testing::WithParamInterface<NoWaitRow> {};

TEST_P(NoWaitTest, EndsInsideTheCall) {
    const NoWaitRow& row = GetParam();
    // Every network is emptied for both full-screen types, so no other network can step in and
    // turn the expected refusal into a show.
    for (auto* net : {standard.get(), secondary.get(), cross.get()}) {
        net->SetReady(AdType::Rewarded, false);
        net->SetReady(AdType::Interstitial, false);
    }
    eng::Log::SetCapture(true);
    Start(row.remote);
    Calls calls;
    manager->TryShowAd(row.flow, calls.Make("complete"), nullptr, nullptr, calls.Make("unavailable"), true);
    // No frame has run since the request, so one that started to wait would leave the list empty
    // and fail here.
    EXPECT_EQ(calls.names, std::vector<std::string>{"unavailable"});
    EXPECT_GE(IndexOf(*host, row.expectedEvent), 0);
}

// In the first row 13 is over the limit of 12 and counts as 0, so there is no wait. The second row
// is stopped by the level-up counter before readiness matters. The third row raises that counter
// limit to 10 on purpose; otherwise it would end in AdNotAllowed like the second and never reach
// the secondary network.
const NoWaitRow kNoWait[] = {
    {"WaitAboveTwelveSecondsIsIgnored", AdFlow::BuyCoins, {{"AdLoadWaitRewarded", "13"}}, "AdNotReady"},
    {"CounterRefusalNeverWaits", AdFlow::LevelUp, {{"AdLoadWaitInterstitial", "3"}}, "AdNotAllowed"},
    {"SecondaryFlowNeverWaits", AdFlow::LevelUp,
     {{"AdLoadWaitInterstitial", "3"}, {"InterstitialSecondaryFlows", "LevelUp"}, {"AdLevelUpCounterMax", "10"}},
     "AdNotReady"},
};

INSTANTIATE_TEST_SUITE_P(AdShow, NoWaitTest, ::testing::ValuesIn(kNoWait),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdShowTest, WaitAboveTwelveSecondsLogsTheError) {
    standard->SetReady(AdType::Rewarded, false);
    eng::Log::SetCapture(true);
    Start({{"AdLoadWaitRewarded", "13"}});
    // The empty lambda is needed because a full-screen flow without a complete callback throws.
    manager->TryShowAd(AdFlow::BuyCoins, [] {}, nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Invalid remote config delay value: 13. Setting to 0."));
}

TEST_F(AdShowTest, CounterRefusalReportsTheCounterReason) {
    Start({{"AdLoadWaitInterstitial", "3"}});
    // The networks are ready in this test, so the refusal can only come from the rules. The reason
    // is "counter_" followed by the flow name.
    manager->TryShowAd(AdFlow::LevelUp, [] {}, nullptr, nullptr, nullptr, true);
    const PolicyHost::Sent* refused = host->Last("AdNotAllowed");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(std::get<std::string>(*refused->parameters.Find("reason")), "counter_LevelUp");
}

TEST_F(AdShowTest, MissingOnCompleteForAFullScreenFlowThrowsBeforeAnyShow) {
    Start();
    // The other three callbacks are supplied, which leaves the missing complete callback as the
    // only cause of the exception.
    EXPECT_THROW(manager->TryShowAd(AdFlow::BuyCoins, nullptr, [] {}, [] {}, [] {}, true), eng::ArgumentException);
    EXPECT_TRUE(queue->shows.empty());
    EXPECT_FALSE(manager->IsPlayingAd());
}

TEST_F(AdShowTest, NotInitialisedCallsOnlyTheUnavailableCallback) {
    // Unlike Start, Create adds host and manager without calling Init. It also uses the plain
    // PolicyHost, so show stays null and must not be used in this test.
    Create();
    Calls calls;
    manager->TryShowAd(AdFlow::BuyCoins, calls.Make("complete"), nullptr, nullptr, calls.Make("unavailable"), true);
    EXPECT_EQ(calls.names, std::vector<std::string>{"unavailable"});
}

TEST_F(AdShowTest, FlowAskedTwiceWhileOneShowsGetsOneCallbackEach) {
    Start();
    // Separate recorders show which request a callback belongs to.
    Calls first, second;
    manager->TryShowAd(AdFlow::BuyCoins, first.Make("complete"), first.Make("error"), nullptr, nullptr, true);
    manager->TryShowAd(AdFlow::BuyCoins, second.Make("complete"), second.Make("error"), nullptr, nullptr, true);
    // No refusal beyond the rules: both adverts are handed over.
    ASSERT_EQ(queue->shows.size(), 2u);
    EXPECT_EQ(AdManager::UserRVCount(), 2);

    // The later advert ends first. Its removal leaves the earlier one at index 0, and each result
    // must reach the callbacks of its own request.
    queue->FinishAt(1, AdResult::Failed);
    EXPECT_EQ(second.names, std::vector<std::string>{"error"});
    EXPECT_TRUE(first.names.empty());
    queue->FinishAt(0, AdResult::Finished);
    EXPECT_EQ(first.names, std::vector<std::string>{"complete"});
    EXPECT_EQ(second.names.size(), 1u);
}

TEST_F(AdShowTest, InterstitialAskedAgainWhileOneShowsIsRefusedByTheStartStamp) {
    Start(kLevelUpEveryTime);
    Calls first, second;
    manager->TryShowAd(AdFlow::LevelUp, first.Make("complete"), nullptr, nullptr, first.Make("unavailable"), true);
    ASSERT_EQ(queue->shows.size(), 1u);
    manager->TryShowAd(AdFlow::LevelUp, second.Make("complete"), nullptr, nullptr, second.Make("unavailable"), true);
    // Rewarded adverts may overlap, as the test above shows, but a second interstitial is turned
    // away inside the call and never reaches the queue.
    EXPECT_EQ(queue->shows.size(), 1u);
    EXPECT_EQ(second.names, std::vector<std::string>{"unavailable"});
    queue->FinishAt(0, AdResult::Finished);
    EXPECT_EQ(first.names, std::vector<std::string>{"complete"});
}

TEST_F(AdShowTest, BusyTapReleasesTheAdvertOnce) {
    Start();
    Calls calls;
    manager->TryShowAd(AdFlow::BuyCoins, calls.Make("complete"), calls.Make("error"), nullptr, nullptr, true);
    ASSERT_TRUE(show->busyAction);
    // Freezes game time so that the check below can see the tap set the scale back to 1.
    eng::Time::SetTimeScale(0.0f);
    // The tap clears the host's action, so a copy is kept to call the same handler again after the
    // advert has ended.
    auto tap = show->busyAction;
    tap();
    // The tap only asks the network to finish; the game's callback still waits for the result
    // delivered by FinishAt.
    EXPECT_EQ(queue->forcedFinishes, std::vector<AdType>{AdType::Rewarded});
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_EQ(host->Count("AdBusyTap"), 1);
    EXPECT_FALSE(show->busyAction);

    queue->FinishAt(0, AdResult::Finished);
    EXPECT_EQ(calls.names, std::vector<std::string>{"complete"});
    // A tap after the end does nothing.
    tap();
    EXPECT_EQ(host->Count("AdBusyTap"), 1);
    EXPECT_EQ(queue->forcedFinishes.size(), 1u);
}

TEST_F(AdShowTest, ABusyTapOnAnAdvertThatNeverEndsTakesTheOverlayDownWithinTheWaitLimit) {
    Start();
    Calls calls;
    manager->TryShowAd(AdFlow::BuyCoins, calls.Make("complete"), calls.Make("error"), nullptr, nullptr, true);
    ASSERT_TRUE(show->busyAction);
    const auto uncovers = [&] { return std::count(show->calls.begin(), show->calls.end(), "uncover"); };
    show->busyAction();
    // At 60 frames a second this is 11 seconds, after which the cover must still be up. The next 2
    // seconds take the total to 13, so the limit lies between the two.
    Step(60 * 11);
    EXPECT_EQ(uncovers(), 0);
    EXPECT_TRUE(manager->IsPlayingAd());
    Step(60 * 2);
    EXPECT_EQ(uncovers(), 1);
    EXPECT_FALSE(manager->IsPlayingAd());
    // A result that arrives after all still reaches the game.
    queue->FinishAt(0, AdResult::Finished);
    EXPECT_EQ(calls.names, std::vector<std::string>{"complete"});
}

TEST_F(AdShowTest, BusyTapWithoutReleaseOnlyReports) {
    // With the release switched off, a tap is still counted as an event but neither forces a
    // finish nor ends the playing state.
    Start({{"AdBusyRelease", "false"}});
    manager->TryShowAd(AdFlow::BuyCoins, [] {}, nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(show->busyAction);
    show->busyAction();
    EXPECT_EQ(host->Count("AdBusyTap"), 1);
    EXPECT_TRUE(queue->forcedFinishes.empty());
    EXPECT_TRUE(manager->IsPlayingAd());
}

TEST_F(AdShowTest, ShowIfAvailableShowsOnlyWhenANetworkServes) {
    Start();
    // The return value tells the caller whether an advert was handed over; with no network to
    // serve the flow it is false.
    EXPECT_TRUE(manager->ShowIfAvailable(AdFlow::BuyCoins, [] {}));
    EXPECT_EQ(queue->shows.size(), 1u);
    standard->SetReady(AdType::Interstitial, false);
    EXPECT_FALSE(manager->ShowIfAvailable(AdFlow::LevelUp, [] {}));
}

}  // namespace
}  // namespace admanager_tests
