// The board's presentations on the shipped board: the registry, the current-creature display and
// the level-up flow played through its clip events, and the series-up popup's claims.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/merge/board/CurrentCreatureUI.h"
#include "games/common/MergeAssemble.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/common/PlayGameElement.h"
#include "games/merge/board/UILevelUpFlow.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "games/merge/board/UISeriesUp.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/ui/controls/Button.h"
#include "progress/content/GameElementInfo.h"
#include "progress/player/UserData.h"
#include "support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// The tests store the player's levels first, then start the board and reach its presentations
// through MergeUIManager. The two helpers dereference what they get without a null check, so call
// them only after StartBoard has succeeded.
class BoardPresentationsTest : public BoardHarness {
protected:
    void SetUp() override {
        BoardHarness::SetUp();
        // Set before any test calls StartBoard, since these tests play the board as a player who
        // is past the first start.
        seed.onboarded = true;
    }
    static eng::Animator* FlowAnimator() { return MergeUIManager::UILevelUp()->Owner()->GetComponent<eng::Animator>(); }
    static eng::Animator* DisplayAnimator() {
        return MergeUIManager::CurrentCreatureUI()->Owner()->GetComponent<eng::Animator>();
    }
};

TEST_F(BoardPresentationsTest, RegistryFindsThePresentationsAndTheDisplayShowsThePlayersLevels) {
    // Three different levels, so that a mix-up of the kinds would show when the display's levels
    // are compared below.
    UserData::SetCurrentLevel(GameElementType::Creature, 12);
    UserData::SetCurrentLevel(GameElementType::Vehicle, 3);
    UserData::SetCurrentLevel(GameElementType::Wings, 5);
    ASSERT_TRUE(StartBoard());
    // An assertion, not an expectation: the next line dereferences the pointer, so a null has to
    // end the test here.
    ASSERT_NE(MergeUIManager::UILevelUp(), nullptr);
    EXPECT_EQ(MergeUIManager::UILevelUp()->Owner()->Name(), "UI");
    ASSERT_NE(MergeUIManager::UISeriesUp(), nullptr);
    EXPECT_EQ(MergeUIManager::UISeriesUp()->GetState(), UISeriesUp::State::OFF);
    EXPECT_FALSE(MergeUIManager::UISeriesUp()->Owner()->ActiveSelf());
    ASSERT_NE(MergeUIManager::UISeriesProgressBar(), nullptr);
    CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display, Board()->creatureUI());

    // Levels holds creature, vehicle and wings in that order, so the stored 12, 3 and 5 must come
    // back in the same places.
    EXPECT_EQ(display->GetAssemble(), (CurrentCreatureUI::Levels{12, 3, 5}));
    MergeAssemble* assemble = display->channelsAssembles();
    PlayGameElement* creature = assemble->GetChannel(MergeAssemble::Channel::Zibby);
    PlayGameElement* vehicle = assemble->GetChannel(MergeAssemble::Channel::Vehicle);
    PlayGameElement* wings = assemble->GetChannel(MergeAssemble::Channel::Wings);
    // All three views are dereferenced below, so one missing channel ends the test.
    ASSERT_TRUE(creature && vehicle && wings);
    // The vehicle hangs directly under the assembly's own transform, while the creature and the
    // wings each have a named pivot.
    EXPECT_EQ(vehicle->GetTransform()->Parent(), assemble->GetTransform()) << "the vehicle sits on the pivot";
    EXPECT_EQ(creature->GetTransform()->Parent()->Owner()->Name(), "ZibbyPivot");
    EXPECT_EQ(wings->GetTransform()->Parent()->Owner()->Name(), "WingsPivot");
    // The layer index is looked up by name, and only each view's own object is compared with it,
    // not the view's children.
    const int ui = eng::LayerMask::NameToLayer("UI");
    for (PlayGameElement* view : {creature, vehicle, wings}) EXPECT_EQ(view->Owner()->Layer(), ui) << view->Owner()->Name();
    EXPECT_EQ(display->CurrentEyeFollow(), creature->Owner()->GetComponent<CreatureEyeFollow>());
    ASSERT_NE(display->Slot(), nullptr);
    // The display owns a slot of its own, with an id outside the board's range of 0 to 13.
    EXPECT_EQ(display->Slot()->slotID(), "-1");
    EXPECT_EQ(display->Slot()->lockedState(), LockedState::Unlocked);
}

TEST_F(BoardPresentationsTest, LevelUpFlowPlaysThroughItsClipEventsAndEndsOnce) {
    // These levels equal the "after" state of every row below, as a level-up is shown once the new
    // level is already stored.
    UserData::SetCurrentLevel(GameElementType::Creature, 4);
    UserData::SetCurrentLevel(GameElementType::Vehicle, 2);
    UserData::SetCurrentLevel(GameElementType::Wings, 1);
    ASSERT_TRUE(StartBoard());
    UILevelUpFlow* flow = MergeUIManager::UILevelUp();
    CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI();

    // One level-up: "before" goes into StartLevelUp and is shown first, "after" is what the
    // display must hold once the clip has made its swap. The two differ only in the field of the
    // row's kind.
    struct Row {
        const char* name;
        GameElementType kind;
        // Expected value of the flow animator's "Title" integer, a different one for each kind.
        int title;
        CurrentCreatureUI::Levels before, after;
    };
    const Row rows[] = {
        {"wings", GameElementType::Wings, 0, {4, 2, 0}, {4, 2, 1}},
        {"vehicle", GameElementType::Vehicle, 1, {4, 1, 1}, {4, 2, 1}},
        {"creature", GameElementType::Creature, 2, {3, 2, 1}, {4, 2, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int finished = 0;
        // This is the "after" value of the row's own kind, for example 2 for the vehicle in {4, 2,
        // 1}. It is written out by hand, so change it together with the rows.
        const int newLevel = r.kind == GameElementType::Wings ? 1 : r.kind == GameElementType::Vehicle ? 2 : 4;
        // The callback refers to this pass's counter, so it must not run after the pass has ended.
        flow->StartLevelUp(r.before.creature, r.before.vehicle, r.before.wings, r.kind, newLevel, [&] { ++finished; });
        EXPECT_TRUE(flow->IsOpen());
        EXPECT_EQ(FlowAnimator()->GetInteger("Title"), r.title);
        EXPECT_EQ(display->GetAssemble(), r.before);
        EXPECT_FLOAT_EQ(DisplayAnimator()->Speed(), 0) << "the display pauses while the flow plays";
        // The clip swaps the new element in half way and ends the flow at its end.
        ASSERT_TRUE(FramesUntil([&] { return display->GetAssemble() == r.after; }, 240));
        // The swap is not the end: half way through, the flow is still open and the completion has
        // not run.
        EXPECT_TRUE(flow->IsOpen());
        EXPECT_EQ(finished, 0);
        // The end gets its own budget of 240 frames, counted from the swap and not from the start.
        ASSERT_TRUE(FramesUntil([&] { return !flow->IsOpen(); }, 240));
        EXPECT_EQ(finished, 1);
        EXPECT_FLOAT_EQ(DisplayAnimator()->Speed(), 1);
        // Frames after the close, so that a late second call of the completion would be counted.
        Frames(120);
        EXPECT_EQ(finished, 1) << "the completion runs once";
    }
}

TEST_F(BoardPresentationsTest, SecondLevelUpDuringAFlowKeepsItsCompletionForTheEnd) {
    ASSERT_TRUE(StartBoard());
    UILevelUpFlow* flow = MergeUIManager::UILevelUp();
    std::vector<std::string> finished;
    flow->StartLevelUp(1, 0, 0, GameElementType::Creature, 2, [&] { finished.push_back("first"); });
    // Made with no frame in between, so the first flow is certainly still open. The vehicle
    // request does not replace the creature's, but its callback is kept.
    flow->StartLevelUp(2, 0, 0, GameElementType::Vehicle, 1, [&] { finished.push_back("second"); });
    EXPECT_EQ(flow->newElemType(), GameElementType::Creature) << "the running flow goes on";
    ASSERT_TRUE(FramesUntil([&] { return !flow->IsOpen(); }, 300));
    // One close serves both requests: by then both callbacks have run, in the order of the calls.
    EXPECT_EQ(finished, (std::vector<std::string>{"first", "second"}));
    Frames(60);
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(BoardPresentationsTest, SeriesUpPaysOncePerShowAndEndsOnce) {
    ASSERT_TRUE(StartBoard());
    UISeriesUp* popup = MergeUIManager::UISeriesUp();
    int finished = 0;
    // The payment is checked as a difference, so the test does not depend on the balance the board
    // starts with.
    const GameCurrencyType coinsBefore = UserData::Coins();
    popup->Show(1, {270, 900, 0}, [&] { ++finished; });
    EXPECT_EQ(popup->GetState(), UISeriesUp::State::SHOW);
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    EXPECT_FALSE(popup->btnExtraClaim()->Owner()->ActiveSelf()) << "SeriesUpTripleReward is 0";
    // Ten creatures: five silhouettes in each row.
    int shown = 0;
    // Only active cells are counted, so a row may hold spare cells that are switched off.
    for (const auto& [row, cells] : popup->rowsCreatures())
        for (const auto& cell : cells) shown += cell->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 10);

    const GameCurrencyType reward = popup->coinsClaim();
    // With a reward of zero the balance would never rise, and the wait below could only run out.
    ASSERT_GT(reward.Val(), 0);
    // Both presses come before the next frame. The second still hits the button, yet it must not
    // add a second payment.
    EXPECT_TRUE(Click("ButtonClaimSumDynamic"));
    EXPECT_TRUE(Click("ButtonClaimSumDynamic")) << "a second press is taken by the button";
    // This wait ends at the first rise, which need not be the whole sum. The exact sum is compared
    // 300 frames later, which also leaves time for a wrong second payment to arrive.
    ASSERT_TRUE(FramesUntil([&] { return UserData::Coins().Val() > coinsBefore.Val(); }, 600));
    Frames(300);
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), coinsBefore.Val() + reward.Val()) << "paid once";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(popup->GetState(), UISeriesUp::State::OFF) << "the closing clip hides it";
}

}  // namespace
