// Level rises after a merge, the rewards other screens leave for the board, the hatch queue.
#include <algorithm>

#include <gtest/gtest.h>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/EconomyBoardFixture.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "platform/engine/time/WallClock.h"
#include "platform/physics/layers/LayerMask.h"
#include "progress/content/GameElementInfo.h"
#include "progress/player/UserData.h"
#include "shell/debug/DebugMenuScreen.h"
#include "shell/startup/AppManager.h"

namespace merge_tests {
namespace {

using State = MergeManager::State;

class MergeRewardsTest : public EconomyBoardFixture {
protected:
    // LevelAndTierTable also calls this by hand for each row, so it has to work repeatedly on the
    // same fixture object.
    void SetUp() override {
        EconomyBoardFixture::SetUp();
        UserData::SetTutorialState(UserData::TutorialState::DONE);
        UserData::SetCountBuy(4);
    }
    // Tells a flying element from a landed one: it is on the "Drag" layer during the flight and
    // back on layer 0 afterwards.
    static int Layer(MergableElement* e) { return e->Owner()->Layer(); }
};

// A merge raises the level when the board is in LEVEL_UP, the slot holds a creature above the
// player's level, and the last level is not yet reached. The tier follows the series of ten: level
// 20 gives 20 / 10 = 2. It is not lowered, so a stored 3 survives. Without a slot these conditions
// are passed over, and 29 becomes 30 with tier 3.
TEST_F(MergeRewardsTest, LevelAndTierTable) {
    struct Case {
        const char* name;
        State state;
        int playerLevel;
        int tier;
        // The merged slot's element: a creature of this level, -1 a money box, -2 no slot at all.
        int tenantLevel;
        // Drives the return value, both "new" flags and the number of events, which must agree
        // with each other.
        bool raised;
        int levelAfter;
        int tierAfter;
    };
    // Three series of ten: the last creature level is 29.
    const std::vector<Case> cases = {
        {"not in LEVEL_UP", State::IDLE, 4, 0, 5, false, 4, 0},
        {"money box", State::LEVEL_UP, 4, 0, -1, false, 4, 0},
        {"below the player's level", State::LEVEL_UP, 6, 0, 5, false, 6, 0},
        {"at the last level", State::LEVEL_UP, 29, 2, 29, false, 29, 2},
        {"4 -> 5", State::LEVEL_UP, 4, 0, 5, true, 5, 0},
        {"19 -> 20 raises tier 1 to 2", State::LEVEL_UP, 19, 1, 20, true, 20, 2},
        {"20 -> 21 keeps tier 2", State::LEVEL_UP, 20, 2, 21, true, 21, 2},
        {"a stored tier 3 stays", State::LEVEL_UP, 19, 3, 20, true, 20, 3},
        {"no slot: past the last level", State::IDLE, 29, 2, -2, true, 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new fixture, because sent events, event counts and the "new" flags would
        // otherwise carry over. The framework's own TearDown then belongs to the last row.
        TearDown();
        SetUp();
        MergeManager* board = MakeBoard();
        UserData::SetCurrentLevel(GameElementType::Creature, c.playerLevel);
        // Wings 2 and vehicle 1 differ from each other, so swapped values would show up in the
        // event text below.
        UserData::SetCurrentLevel(GameElementType::Wings, 2);
        UserData::SetCurrentLevel(GameElementType::Vehicle, 1);
        UserData::SetCurrentTier(c.tier);
        MergeSlot* slot = c.tenantLevel == -2 ? nullptr : board->Slots()[4];
        if (c.tenantLevel == -1)
            slot->AttachElement(MergeElementFactory::MakeMergableMoneyBox(0), true, true);
        else if (slot)
            Put(slot, c.tenantLevel);
        // The state is set after the slot is filled, so the row's state is the one
        // TryIncreaseLevel meets.
        board->SetState(c.state);
        EXPECT_EQ(board->TryIncreaseLevel(GameElementType::Creature, slot), c.raised);
        EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Creature), c.levelAfter);
        EXPECT_EQ(UserData::CurrentTier(), c.tierAfter);
        EXPECT_EQ(UserData::NewCreature(), c.raised);
        EXPECT_EQ(UserData::NewLevelAchieve(), c.raised);
        const auto unlock = Sent("UnlockItem");
        const auto create = Sent("CreateDone");
        // Stops the test on a wrong count, so that the first entry is not read from an empty list.
        ASSERT_EQ(unlock.size(), c.raised ? 1u : 0u);
        ASSERT_EQ(create.size(), unlock.size());
        if (c.raised) {
            const std::string dict = "type: Zibby, item_level: " + std::to_string(c.levelAfter) +
                                     ", prev_zibby_level: " + std::to_string(c.playerLevel) +
                                     ", prev_wings_level: 2, prev_vehicle_level: 1";
            // rfind with position 0 tests for a prefix: further parameters may follow the part
            // compared here.
            EXPECT_EQ(unlock[0].rfind(dict, 0), 0u) << unlock[0];
            EXPECT_EQ(create[0].rfind(dict, 0), 0u) << create[0];
            EXPECT_EQ(AppManager::GetEventCount("CreateDone"), 1);
            EXPECT_EQ(board->GetState(), State::IDLE) << "the level-up ended";
        }
    }
}

// Three vehicles have the levels 0 to 2, so 1 may still rise and 2 may not. With no slot given
// this check does keep to the last level, unlike TryIncreaseLevel in the table above.
TEST_F(MergeRewardsTest, CheckIncreaseLevelLooksAtTheKindsOwnLastLevel) {
    MergeManager* board = MakeBoard();
    // Three vehicles: the last vehicle level is 2.
    UserData::SetCurrentLevel(GameElementType::Vehicle, 1);
    EXPECT_TRUE(board->CheckIncreaseLevel(GameElementType::Vehicle, nullptr));
    UserData::SetCurrentLevel(GameElementType::Vehicle, 2);
    EXPECT_FALSE(board->CheckIncreaseLevel(GameElementType::Vehicle, nullptr));
    EXPECT_TRUE(board->CheckIncreaseLevel(GameElementType::Wings, nullptr));
}

// With 11 of the slots filled, three of the five boxes find a place and two stay pending.
// Placement, saving and the lower count happen within SetState; the flight that follows just holds
// the board in LOADING_BOXES.
TEST_F(MergeRewardsTest, FivePendingBoxesWithThreeIdleSlots) {
    MergeManager* board = MakeBoard();
    FlyCoinsEngine* fly = MakeFlyEngine();
    for (int i = 0; i < 11; ++i) Put(board->Slots()[i], 0);
    UserData::SetPendingBoxes(5);
    board->SetState(State::LOADING_BOXES);
    // Slots 11-13 are locked but IDLE: the boxes land there, saved at once.
    for (int i = 11; i < 14; ++i) {
        SCOPED_TRACE(i);
        MergableElement* box = board->Slots()[i]->tenant();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Element()->TypeName(), GameElementType::MoneyBox);
        EXPECT_EQ(Layer(box), eng::LayerMask::NameToLayer("Drag"));
        EXPECT_EQ(UserData::GetSlot(std::to_string(i))->elementTypeName, "MoneyBox");
    }
    EXPECT_EQ(UserData::PendingBoxes(), 2) << "the two boxes without a slot stay waiting";
    // The three boxes share a single flight, so the board has one end to wait for.
    EXPECT_EQ(fly->GetNumOfActiveAnimations(), 1);
    Step(30);
    EXPECT_EQ(board->GetState(), State::LOADING_BOXES) << "still flying after half a second";
    Step(40);
    EXPECT_EQ(board->GetState(), State::IDLE);
    for (int i = 11; i < 14; ++i) EXPECT_EQ(Layer(board->Slots()[i]->tenant()), 0);
    EXPECT_TRUE(eng::Log::Contains("Dest pos: "));

    // A hide during a later flight ends it at once; the count was lowered as the boxes landed.
    board->Slots()[12]->Reset();
    // Reset alone empties the slot on the board; saving it keeps the stored slot in step. One slot
    // is now free, so one of the two waiting boxes lands and the count goes from 2 to 1.
    board->Slots()[12]->SaveSlot();
    board->SetState(State::LOADING_BOXES);
    EXPECT_EQ(UserData::PendingBoxes(), 1);
    fly->ForceFinishJobs();
    EXPECT_EQ(board->GetState(), State::IDLE);
    board->SetState(State::LOADING_BOXES);
    EXPECT_EQ(UserData::PendingBoxes(), 1) << "no IDLE slot: nothing flies, nothing is lost";
    EXPECT_EQ(board->GetState(), State::IDLE);
}

// Two slots are free for four creatures: 3 and 4 are placed, 5 and 6 stay in the list. The bonus
// coins reach the balance within SetState, before the flight is over, while the state changes to
// IDLE after it.
TEST_F(MergeRewardsTest, PendingCreaturesAndBonusCoins) {
    MergeManager* board = MakeBoard();
    MakeFlyEngine();
    for (int i = 0; i < 12; ++i) Put(board->Slots()[i], 0);
    for (int level : {3, 4, 5, 6}) UserData::AddPendingCreature(level);
    UserData::SetPendingBonusCoins(GameCurrencyType(50));
    board->SetState(State::AFTER_WHEEL);
    EXPECT_EQ(board->Slots()[12]->tenant()->Element()->TypeName(), GameElementType::Creature);
    std::vector<int> placed = {board->Slots()[12]->tenant()->Element()->level,
                               board->Slots()[13]->tenant()->Element()->level};
    // Sorted because the test does not fix which creature goes to which slot, just which two are
    // placed.
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<int>{3, 4}));
    EXPECT_EQ(UserData::GetPendingCreatures(), (std::vector<int>{5, 6})) << "the rest waits for free slots";
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), 50);
    EXPECT_DOUBLE_EQ(UserData::PendingBonusCoins().Val(), 0);
    EXPECT_EQ(board->GetState(), State::AFTER_WHEEL);
    Step(70);
    EXPECT_EQ(board->GetState(), State::IDLE);

    // No IDLE slot: the board goes on at once and keeps the creatures waiting.
    board->SetState(State::AFTER_WHEEL);
    EXPECT_EQ(board->GetState(), State::IDLE);
    EXPECT_EQ(UserData::GetPendingCreatures(), (std::vector<int>{5, 6}));
}

// A ripe egg cannot hatch in the player's hand, so the board keeps it as the queued element. The
// first frame in IDLE starts the hatch and empties the queue.
TEST_F(MergeRewardsTest, AnEggThatRipensWhileDraggedHatchesOnTheFirstIdleFrame) {
    MergeManager* board = MakeBoard();
    MergeSlot* slot = board->Slots()[0];
    MergableElement* egg = MergeElementFactory::CreateMergeEgg(12, 0.2f);
    ASSERT_NE(egg, nullptr);
    slot->AttachElement(egg, true, true);
    board->SetState(State::DRAG);
    egg->StartDrag(0, egg->GetTransform()->Position());
    Step(2);
    // Moves the clock well past the egg's 0.2, and the frames after it let the egg notice that it
    // is ripe.
    eng::WallClock::Advance(1);
    Step(2);
    EXPECT_EQ(board->elementHatchInQueue(), egg);
    EXPECT_EQ(slot->GetState(), MergeSlot::State::Occupied) << "no hatch while dragged";
    // The drag has to end before the board goes to IDLE, otherwise the egg would still count as
    // dragged on the frame that works off the queue.
    egg->StopDrag(0);
    board->SetState(State::IDLE);
    Step(1);
    EXPECT_EQ(slot->GetState(), MergeSlot::State::Hatch);
    EXPECT_EQ(board->elementHatchInQueue(), nullptr);
    Step(40);
    // Read through the slot and not through egg, since the hatch replaces the slot's tenant.
    EXPECT_EQ(slot->tenant()->Element()->TypeName(), GameElementType::Creature);
    EXPECT_EQ(UserData::GetSlot("0")->elementTypeName, "Creature");
}

// The long time of 100 keeps the egg from ripening by itself, so each hatch here comes from
// HatchSlot. Cancelling works for the queued egg alone and just once: a null or a second try
// returns false.
TEST_F(MergeRewardsTest, HatchQueueCancelAndMissingEgg) {
    MergeManager* board = MakeBoard();
    MergableElement* egg = MergeElementFactory::CreateMergeEgg(12, 100);
    board->Slots()[1]->AttachElement(egg, true, true);
    egg->StartMerge();
    board->HatchSlot(egg);
    EXPECT_EQ(board->elementHatchInQueue(), egg) << "a merging egg waits";
    EXPECT_FALSE(board->TryCancelHatchQueue(nullptr));
    EXPECT_TRUE(board->TryCancelHatchQueue(egg));
    EXPECT_FALSE(board->TryCancelHatchQueue(egg));
    EXPECT_EQ(board->elementHatchInQueue(), nullptr);

    // A null element must end in a log line with the board's state and not in a crash.
    board->HatchSlot(nullptr);
    EXPECT_TRUE(eng::Log::Contains("Element null. State = OFF. draggedElem=. abouttohatch="));
    // Ends the merge, so the next call no longer queues the egg but hatches it without a frame in
    // between.
    egg->SetIdle();
    board->HatchSlot(egg);
    EXPECT_EQ(board->Slots()[1]->GetState(), MergeSlot::State::Hatch) << "an idle egg hatches at once";
}

// The board has to exist first, as the hooks of the debug menu act on it. The level hook passes no
// slot and so may go beyond the last level, here from 2 to 3.
TEST_F(MergeRewardsTest, DeveloperHooksRaiseALevelAndFlyTheWaitingBoxes) {
    MergeManager* board = MakeBoard();
    UserData::SetCurrentLevel(GameElementType::Wings, 2);
    ASSERT_TRUE(DebugMenuScreen::Board().tryIncreaseLevel);
    DebugMenuScreen::Board().tryIncreaseLevel(GameElementType::Wings);
    EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Wings), 3) << "past the last wings, as the menu asks";
    UserData::SetPendingBoxes(2);
    ASSERT_TRUE(DebugMenuScreen::Board().loadPendingBoxes);
    DebugMenuScreen::Board().loadPendingBoxes();
    EXPECT_EQ(UserData::PendingBoxes(), 0);
    EXPECT_EQ(board->GetState(), State::IDLE) << "without a coin-fly engine the boxes land at once";
}

}  // namespace
}  // namespace merge_tests
