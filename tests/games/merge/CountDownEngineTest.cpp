/*
 * Checks an element's countdown: its label text, the finish and cancel chains, and the number of
 * countdowns running. The factory attaches the engine, either with a new egg or through
 * AddCountdown. Tests move the pinned wall clock and then step frames for the engine to notice, so
 * none waits for real time. The update event and the active count are shared by all elements, so
 * each test removes the listeners it adds.
 */
#include "games/merge/elements/CountDownEngine.h"

#include <gtest/gtest.h>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/common/PlayGameElement.h"
#include "games/merge/MergeElementsFixture.h"
#include "platform/engine/time/WallClock.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace merge_tests {
namespace {

using Factory = MergeElementFactory;

class CountDownEngineTest : public MergeElementsFixture {
protected:
    // Pins the clock at its present reading plus the given seconds, at 10 million ticks each.
    // Calls add up: 60 and then 30 bring a 90 s egg to its end.
    static void AdvanceClock(double seconds) {
        eng::WallClock::Pin(eng::DateTime::UtcNow().Ticks() + static_cast<int64_t>(seconds * 1e7));
    }
    // Callers use the result unchecked, so the element needs a label named txtTimeLeft below it.
    static eng::Label* TimeLabel(MergableElement* e) {
        return Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Label>(e->Owner(), "txtTimeLeft");
    }
};

TEST_F(CountDownEngineTest, LabelShowsMinutesAndSecondsOfTheHour) {
    struct Row {
        float seconds;
        const char* text;
    };
    // Whole hours are dropped, so 65 minutes read 05:00. Fractions are cut, as 9.7 gives 00:09,
    // except just below the next second: 59.9996 counts as 60 and 59.9994 does not, which fits
    // rounding to thousandths first.
    for (const Row& row : {Row{65 * 60.0f, "05:00"}, Row{59.9996f, "01:00"}, Row{59.9994f, "00:59"},
                           Row{9.7f, "00:09"}, Row{0, "00:00"}, Row{3599.5f, "59:59"}}) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(CountDownEngine::FormatTimeLeft(row.seconds), row.text);
    }
}

TEST_F(CountDownEngineTest, CountsDownFromTheCreationDateAndFinishes) {
    MergableElement* egg = Factory::CreateMergeEgg(2, 90);
    auto* countdown = egg->Owner()->GetComponent<CountDownEngine>();
    Step();
    EXPECT_EQ(TimeLabel(egg)->Text(), "01:30");
    EXPECT_TRUE(countdown->IsCounting());
    AdvanceClock(60);
    Step();
    EXPECT_EQ(TimeLabel(egg)->Text(), "00:30");
    EXPECT_FALSE(egg->IsPressable());
    // 60 and 30 use up the 90 s exactly, so reaching zero is enough to finish. The egg becomes
    // pressable only then.
    AdvanceClock(30);
    Step();
    EXPECT_FALSE(countdown->IsCounting());
    EXPECT_TRUE(egg->IsPressable());
    EXPECT_EQ(TimeLabel(egg)->Text(), "00:00");
    EXPECT_EQ(CountDownEngine::CountActives(), 0);
}

TEST_F(CountDownEngineTest, CountActivesFollowsStartRestartFinishAndCancel) {
    MergableElement* a = Factory::CreateMergeEgg(1, 10);
    MergableElement* b = Factory::CreateMergeEgg(1, 20);
    auto* ca = a->Owner()->GetComponent<CountDownEngine>();
    auto* cb = b->Owner()->GetComponent<CountDownEngine>();
    EXPECT_EQ(CountDownEngine::CountActives(), 2);
    // Restarting a running countdown must not count it twice.
    ca->StartCountDown(15);  // restart while running
    EXPECT_EQ(CountDownEngine::CountActives(), 2);
    ca->StopCounting();
    EXPECT_EQ(CountDownEngine::CountActives(), 1);
    // The engine has already left the count, so a cancel now must not take off another one and
    // hide b.
    ca->CancelCounting();  // not counting
    EXPECT_EQ(CountDownEngine::CountActives(), 1);
    cb->CancelCounting();
    EXPECT_EQ(CountDownEngine::CountActives(), 0);
    // A stopped engine can be started again and counts as active once more.
    ca->StartCountDown(5);
    EXPECT_EQ(CountDownEngine::CountActives(), 1);
    eng::DestroyNow(a->Owner());
    EXPECT_EQ(CountDownEngine::CountActives(), 0) << "a destroyed engine no longer counts";
}

TEST_F(CountDownEngineTest, ChainsRunListenersSnapshotThenActions) {
    std::vector<std::string> calls;
    // Added before any countdown, so every row's chains contain it, and it runs ahead of the row's
    // own action.
    eng::EventToken early = Factory::OnCountDownUpdate().Add([&] { calls.push_back("early"); });
    MergableElement* element = Factory::MakeMergableCreature(1);

    struct Row {
        const char* name;
        bool finish, cancel;
        bool stop;  // StopCounting, else CancelCounting
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"finish with both", true, true, true, {"early", "finish"}},
        {"cancel with both", true, true, false, {"early", "cancel"}},
        {"cancel with finish only runs the finish", true, false, false, {"early", "finish"}},
        {"cancel with none", false, false, false, {"early"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CountDownEngine* c = Factory::AddCountdown(
            element, 100, row.finish ? Factory::Action([&] { calls.push_back("finish"); }) : nullptr,
            row.cancel ? Factory::Action([&] { calls.push_back("cancel"); }) : nullptr);
        // A listener added after the countdown is not in its chains.
        eng::EventToken late = Factory::OnCountDownUpdate().Add([&] { calls.push_back("late"); });
        // Cleared after the set-up, so only calls caused by the stop or cancel are compared.
        calls.clear();
        if (row.stop)
            c->StopCounting();
        else
            c->CancelCounting();
        EXPECT_EQ(calls, row.expected);
        // Otherwise this listener would already be present when the next row's countdown is added,
        // and would join its chains.
        Factory::OnCountDownUpdate().Remove(late);
    }
    Factory::OnCountDownUpdate().Remove(early);
}

TEST_F(CountDownEngineTest, NoTimeLeftRunsTheCancelChainAtOnce) {
    MergableElement* element = Factory::MakeMergableCreature(1);
    int finished = 0, updates = 0;
    eng::EventToken token = Factory::OnCountDownUpdate().Add([&] { ++updates; });
    // With no cancel action the cancel chain falls back to the finish action, so the finish
    // counter reaches 1 inside this call, before any frame.
    CountDownEngine* c = Factory::AddCountdown(element, 0, [&] { ++finished; }, nullptr);
    EXPECT_FALSE(c->IsCounting());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(element->IsPressable());
    Step(2);
    EXPECT_EQ(updates, 1) << "no delayed start notice without a start";
    EXPECT_EQ(CountDownEngine::CountActives(), 0);
    Factory::OnCountDownUpdate().Remove(token);
}

TEST_F(CountDownEngineTest, PromoteTimeShortensTheCount) {
    MergableElement* egg = Factory::CreateMergeEgg(2, 15 * 60);
    // The argument is in minutes: 15 minutes less 10 leave the 300 seconds checked below.
    egg->PromoteTime(10);
    EXPECT_NEAR(egg->Owner()->GetComponent<CountDownEngine>()->SecondsLeft(), 5 * 60, 1e-3);
}

}  // namespace
}  // namespace merge_tests
