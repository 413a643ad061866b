// The board's small services: the idle stamp, time promotion, the merge count between flights,
// the scene buttons, the bonus counter and the nudge.
#include <gtest/gtest.h>

#include "games/common/BoneChain.h"
#include "games/merge/elements/CreatureBoneNodge.h"
#include "games/merge/MergeBoardFixture.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "progress/player/MergeSlotInfo.h"

namespace merge_tests {
namespace {

using Elem = GameElementType;

// Gives each test a board that is already built, made after the base fixture's own set-up, so the
// test bodies can use the board pointer and the slot helpers at once.
class MergeServicesTest : public MergeBoardFixture {
protected:
    void SetUp() override {
        MergeBoardFixture::SetUp();
        MakeBoard();
    }
};

// Only the calls that take the player away (pause, focus loss, quit) may write the stamp; coming
// back must leave it as it was. The written stamp is compared for equality with UtcNow, so the
// clock has to stand still between the call and the check.
TEST_F(MergeServicesTest, PauseFocusLossAndQuitStampTheIdleTime) {
    struct Row {
        const char* name;
        std::function<void(MergeManager*)> call;
        bool writes;
    };
    const Row rows[] = {
        {"paused", [](MergeManager* b) { b->OnApplicationPause(true); }, true},
        {"resumed", [](MergeManager* b) { b->OnApplicationPause(false); }, false},
        {"focus lost", [](MergeManager* b) { b->OnApplicationFocus(false); }, true},
        {"focus gained", [](MergeManager* b) { b->OnApplicationFocus(true); }, false},
        {"quit", [](MergeManager* b) { b->OnApplicationQuit(); }, true},
    };
    const eng::DateTime old(2001, 2, 3, eng::DateTimeKind::Utc);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Put back for each row, otherwise the stamp written by "paused" would still be there when
        // "resumed" is checked.
        UserData::SetLastTimeGoIdle(old);
        row.call(board);
        EXPECT_EQ(UserData::LastTimeGoIdle(), row.writes ? eng::DateTime::UtcNow() : old);
    }
}

// The egg needs 600 s and the promotion is worth 15 * 60 = 900 s, so it is more than ripe
// afterwards. The slot must be Occupied first, and its hatching is looked for one frame after the
// promotion.
TEST_F(MergeServicesTest, PromotingFifteenMinutesEndsATenMinuteCountdownAndRewritesTheRecord) {
    MergableElement* egg = MergeElementFactory::CreateMergeEgg(0, 600);
    ASSERT_TRUE(egg);
    SlotAt(3)->AttachElement(egg, true, true);
    Step(2);
    ASSERT_EQ(SlotAt(3)->GetState(), MergeSlot::State::Occupied);
    const int64_t before = UserData::GetSlot("3")->creationTime.value;

    board->PromoteTime(15);
    // Promotion moves the creation time back instead of shortening the timer. The value counts
    // ticks of 100 ns, so 15 minutes are 9,000,000,000 of them, too many for 32 bits; hence the
    // LL.
    EXPECT_EQ(UserData::GetSlot("3")->creationTime.value, before - 15LL * 60 * 10000000);
    Step();
    EXPECT_EQ(SlotAt(3)->GetState(), MergeSlot::State::Hatch);
}

TEST_F(MergeServicesTest, BonusCounter) {
    struct Row {
        int counter, increment;
        bool expected;
    };
    // An increment of 0 grants the bonus at either counter tried, and a negative one refuses it. A
    // positive one acts as a threshold, not a divisor: 5 with 2 passes although 5 % 2 is 1, while
    // 1 with 2 falls short.
    const Row rows[] = {{0, 0, true}, {7, 0, true}, {1, 2, false}, {2, 2, true},
                        {5, 2, true}, {3, -1, false}, {0, -3, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.counter) + "," + std::to_string(row.increment));
        EXPECT_EQ(MergeManager::IsCounterForBonus(row.counter, row.increment), row.expected);
    }
}

TEST_F(MergeServicesTest, SceneButtonsFollowTheTutorial) {
    eng::SceneObject* play = GameUtilsChild(board, "FlyButton");
    eng::SceneObject* rv = GameUtilsChild(board, "RvCoinsButton");
    eng::SceneObject* bin = GameUtilsChild(board, "DeleteCreatureButton");
    auto* header = GameUtilsChild(board, "Header")->GetComponent<eng::Animator>();
    for (int t = 0; t <= 6; ++t) {
        SCOPED_TRACE(t);
        UserData::SetTutorialState(static_cast<UserData::TutorialState>(t));
        // The tutorial state has to be stored before this call, since entering LOADING is what
        // brings the buttons and the header's flag in line with it.
        board->SetState(State::LOADING);
        EXPECT_EQ(play->ActiveSelf(), t > 1);
        EXPECT_FALSE(rv->ActiveSelf());
        EXPECT_EQ(bin->ActiveSelf(), t == 6);
        EXPECT_EQ(header->GetBool("IsTutorial"), t != 6);
    }
}

TEST_F(MergeServicesTest, LaunchingAFlightResetsTheMergeCount) {
    UserData::SetCurrentLevel(Elem::Vehicle, 5);
    for (int round = 0; round < 2; ++round) {
        Put(0, Elem::Vehicle, 0);
        Put(5, Elem::Vehicle, 0);
        const eng::Finger* f = PressAndDrag(0);
        DropAt(f, NearSlot(5, 0.02f, 0));
        ASSERT_TRUE(StepUntil([&] { return SlotAt(5)->GetState() == MergeSlot::State::Occupied; }, 120));
        // Clears the merged vehicle out of slot 5, so the second round starts from two fresh level
        // 0 vehicles again.
        board->ResetSlots();
    }
    EXPECT_EQ(MergeManager::MergesBetweenFlights(), 2);
    EXPECT_EQ(UserData::CountMerges(), 2);
    // Only the count between flights goes back to 0; the player's total in UserData stays at 2.
    MergeManager::ResetMergesCount();
    EXPECT_EQ(MergeManager::MergesBetweenFlights(), 0);
    EXPECT_EQ(UserData::CountMerges(), 2);
}

TEST_F(MergeServicesTest, NudgeTakesTheFirstWaitingSlot) {
    MergableElement* creature = Put(2, Elem::Creature, 0);
    auto* nodge = creature->Owner()->AddComponent<CreatureBoneNodge>();
    ASSERT_TRUE(nodge->bone());
    board->slotsToNodge = {eng::Ref<MergeSlot>(SlotAt(2)), eng::Ref<MergeSlot>(SlotAt(4))};
    board->CreatureNodgeEffect();
    ASSERT_EQ(board->slotsToNodge.size(), 1u);
    EXPECT_EQ(board->slotsToNodge[0].Get(), SlotAt(4));
    // One call takes one slot off the front and pushes its creature's bone along x only, by 0.003
    // times a factor from 0.4 to 1.2, so 0.0012 to 0.0036. The 1e-6 allows for float rounding.
    const eng::Vector3 force = nodge->bone()->TotalForce();
    EXPECT_GE(force.x, 0.003f * 0.4f - 1e-6f);
    EXPECT_LE(force.x, 0.003f * 1.2f + 1e-6f);
    EXPECT_EQ(force.y, 0);
    EXPECT_EQ(force.z, 0);
    board->CreatureNodgeEffect();  // slot 4 is empty: only taken off the list
    EXPECT_TRUE(board->slotsToNodge.empty());
    // A call with nothing waiting must simply return.
    board->CreatureNodgeEffect();
}

TEST_F(MergeServicesTest, RespinFailShowsTheAdvertToast) {
    board->RespinFail();
    EXPECT_EQ(ToastCount("Ad Not Available. Check your internet connection."), 1);
}

}  // namespace
}  // namespace merge_tests
