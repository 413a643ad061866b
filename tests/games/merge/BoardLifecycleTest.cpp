// The board screen on the shipped application: loading, the first-start overlay, the gates, the
// finger-down entry, hiding and showing again, the background and the series bar.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/merge/board/CurrentCreatureUI.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "games/merge/board/UITutorial.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Slider.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "shell/startup/AppManager.h"
#include "support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using State = MergeManager::State;
using TutorialState = UserData::TutorialState;

// Runs the board through whole load, hide and show cycles and checks it from outside: by its
// state, the slot records, the tenants and the event counts. A test that needs an onboarded player
// or placed elements fills `seed` before StartBoard(), then forces states or touches and steps
// frames until the board settles. The recurring question is what outlives Hide(): records and the
// background do, while tenants are dropped and built again from the records by Show().
class BoardLifecycleTest : public BoardHarness {
protected:
    // Takes the raw text of all 14 records rather than the parsed form from Record(i), so two
    // snapshots compare byte for byte and even a change in a field the tests don't name shows up.
    static std::array<std::string, 14> Records() {
        std::array<std::string, 14> out;
        for (int i = 0; i < 14; ++i) out[static_cast<size_t>(i)] = RecordText(i);
        return out;
    }
    // Gives -1 for a missing slot, an empty slot and a tenant without an Element alike, so an
    // absent element can't be mistaken for one of level 0.
    static int Level(int slot) {
        MergeSlot* s = Slot(slot);
        MergableElement* t = s ? s->tenant() : nullptr;
        return t && t->Element() ? t->Element()->level : -1;
    }
};

// Leaves `seed` untouched, so no player progress is set and every expectation below describes the
// defaults.
TEST_F(BoardLifecycleTest, FirstLaunchLoadsEverySlotFromDefaultsAndShowsTheOverlay) {
    ASSERT_TRUE(StartBoard());
    MergeManager* board = Board();
    EXPECT_TRUE(board->Ready());
    ASSERT_EQ(board->Slots().size(), 14u);
    // The list begins at 7, and its first two entries, 7 and 8, stay open. Slots 0 to 8 are
    // therefore unlocked and slots 9 to 13 locked.
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        auto record = Record(i);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->slotId, std::to_string(i));
        EXPECT_EQ(record->elementTypeName, "");
        // The default locked-slot list "7,8,9,..." keeps its first two open.
        EXPECT_EQ(record->locked, i >= 9 ? LockedState::Locked : LockedState::Unlocked);
    }
    // The overlay and its event come with the load itself, without a touch. This count of 1 is the
    // base for the 2 expected after the second show.
    EXPECT_TRUE(board->uiTutorial()->IsActive());
    EXPECT_EQ(AppManager::GetEventCount("OnboardingStart"), 1);
    // Before TUTORIAL_PLAYGAME the current creature is hidden.
    EXPECT_FALSE(MergeUIManager::CurrentCreatureUI()->Owner()->ActiveSelf());

    // Shown again while the tutorial has not begun: the overlay and the event again; the
    // loading lasts more than 0.1 s.
    board->Hide();
    board->Show();
    EXPECT_EQ(board->GetState(), State::LOADING);
    EXPECT_FALSE(board->Ready());
    // The state is sampled on both sides of the minimum loading time: after 6 frames it must still
    // be LOADING, and after 2 more, 8 in all, it must be IDLE.
    Frames(6);
    EXPECT_EQ(board->GetState(), State::LOADING) << "0.1 s have not passed";
    Frames(2);
    EXPECT_EQ(board->GetState(), State::IDLE);
    EXPECT_EQ(AppManager::GetEventCount("OnboardingStart"), 2);
}

// The points the README gives script writers for the slots at 540 x 960.
TEST_F(BoardLifecycleTest, ReadmeSlotPointsLieOnTheirSlots) {
    // The index is the slot id. The rows hold 3, 4, 3 and 4 slots: ids 0-2, 3-6, 7-9 and 10-13.
    const eng::Vector2 points[14] = {{135, 275}, {270, 275}, {405, 275}, {78, 406},  {206, 406},
                                     {334, 406}, {462, 406}, {148, 525}, {270, 525}, {392, 525},
                                     {95, 632},  {212, 632}, {328, 632}, {445, 632}};
    ASSERT_TRUE(StartBoard());
    for (int i = 0; i < 14; ++i) {
        // Each axis may be off by 3 at most, so a moved slot fails here before scripts that tap at
        // these points start to miss it.
        const eng::Vector2 p = SlotPoint(i);
        EXPECT_NEAR(p.x, points[i].x, 3) << i << ": " << p.x << " " << p.y;
        EXPECT_NEAR(p.y, points[i].y, 3) << i << ": " << p.x << " " << p.y;
    }
}

TEST_F(BoardLifecycleTest, LoadingWaitsForEverySlotAndPassesThroughBoxesAfterOnboarding) {
    seed.onboarded = true;
    ASSERT_TRUE(StartBoard());
    MergeManager* board = Board();
    EXPECT_FALSE(board->uiTutorial()->IsActive());
    EXPECT_TRUE(MergeUIManager::CurrentCreatureUI()->Owner()->ActiveSelf());

    // The transitions are read back from the log, so Info messages must be captured. Clearing the
    // capture before the hide keeps the states of the first load out of the list compared below.
    eng::Log::SetLevel(eng::LogLevel::Info);
    eng::Log::ClearCapture();
    board->Hide();
    board->Show();
    // A structure exchange re-wires the slots a frame later: loading waits for them.
    board->UpdateSlotsStructure(0);
    Frames(8);
    EXPECT_EQ(board->GetState(), State::IDLE);
    // The prefix "Merge Manager: " is 15 characters long, so substr(15) leaves just the state
    // name: "Merge Manager: LOADING" becomes "LOADING".
    std::vector<std::string> states;
    for (const auto& e : eng::Log::Captured())
        if (e.message.rfind("Merge Manager: ", 0) == 0) states.push_back(e.message.substr(15));
    // Comparing the whole list also fixes the order and rules out repeats: a second LOADING or a
    // skipped LOADING_BOXES would fail even though the board still ends in IDLE.
    EXPECT_EQ(states, (std::vector<std::string>{"LOADING", "LOADING_BOXES", "IDLE"}));
    for (MergeSlot* slot : board->Slots()) EXPECT_TRUE(slot->IsReady());
}

TEST_F(BoardLifecycleTest, GatesFollowTutorialStateBoardStateAndOccupiedSlots) {
    seed.onboarded = true;
    // Four elements are the most that a row below needs, since TUTORIAL_BUY2 closes the buy gate
    // at four occupied slots.
    for (int i = 0; i < 4; ++i) seed.slots.push_back({i, GameElementType::Creature, 0});
    ASSERT_TRUE(StartBoard());
    MergeManager* board = Board();
    ASSERT_EQ(Level(3), 0);

    // One row is a combination of inputs and the gates it should open. `spawn` is checked against
    // both IsOkToSpawn() and IsOkToGetRV(), and `game` against both IsGameReady() and
    // IsCanonGameReady(), so a change that separates either pair fails here.
    struct Row {
        const char* name;
        TutorialState tutorial;
        State state;
        int occupied;
        bool spawn, game, album, touch;
    };
    // During the guided buys the spawn gate follows the count of occupied slots: TUTORIAL_BUY
    // allows it at 2 but not at 3, TUTORIAL_BUY2 at 3 but not at 4, and the first row has it open
    // even in LEVEL_UP. Once the tutorial is DONE the board state decides instead: PRESS and DRAG
    // still allow a buy, LEVEL_UP and FEVER_MODE don't.
    const Row rows[] = {
        {"buy with two", TutorialState::TUTORIAL_BUY, State::LEVEL_UP, 2, true, false, false, false},
        {"buy with three", TutorialState::TUTORIAL_BUY, State::IDLE, 3, false, false, false, true},
        {"buy2 with three", TutorialState::TUTORIAL_BUY2, State::DRAG, 3, true, false, false, false},
        {"buy2 with four", TutorialState::TUTORIAL_BUY2, State::IDLE, 4, false, false, false, true},
        {"merge step", TutorialState::TUTORIAL_MERGE, State::IDLE, 1, false, false, false, true},
        {"play step, creature idle", TutorialState::TUTORIAL_PLAYGAME, State::IDLE, 1, false, true, false, true},
        {"play step, pressing", TutorialState::TUTORIAL_PLAYGAME, State::PRESS, 1, false, false, false, false},
        {"done, idle", TutorialState::DONE, State::IDLE, 4, true, true, true, true},
        {"done, press", TutorialState::DONE, State::PRESS, 4, true, false, false, false},
        {"done, drag", TutorialState::DONE, State::DRAG, 4, true, false, false, false},
        {"done, about to delete", TutorialState::DONE, State::AboutToDelete, 4, true, false, false, false},
        {"done, level-up", TutorialState::DONE, State::LEVEL_UP, 4, false, false, false, false},
        {"done, fever", TutorialState::DONE, State::FEVER_MODE, 4, false, false, false, true},
        {"done, leaving", TutorialState::DONE, State::LOAD_SCENE, 4, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UserData::SetTutorialState(r.tutorial);
        // The occupied count is set through slot states alone, without the test moving an element.
        // With `occupied` 2, slots 0 and 1 become Occupied and slots 2 and 3 IDLE.
        for (int i = 0; i < 4; ++i) Slot(i)->SetState(i < r.occupied ? MergeSlot::State::Occupied : MergeSlot::State::IDLE);
        board->SetState(r.state);
        EXPECT_EQ(board->IsOkToSpawn(), r.spawn);
        EXPECT_EQ(board->IsOkToGetRV(), r.spawn);
        EXPECT_EQ(board->IsGameReady(), r.game);
        EXPECT_EQ(board->IsCanonGameReady(), r.game);
        EXPECT_EQ(board->IsOkToOpenAlbum(), r.album);
        EXPECT_EQ(board->CanTouchSlots(), r.touch);
    }
    for (int i = 0; i < 4; ++i) Slot(i)->SetState(MergeSlot::State::Occupied);

    // During TUTORIAL_PLAYGAME a game opens only once the current creature is idle again.
    UserData::SetTutorialState(TutorialState::TUTORIAL_PLAYGAME);
    // The last row left the board in LOAD_SCENE, where no game opens. Without this reset the check
    // below would pass for that reason and not because the creature is still appearing.
    board->SetState(State::IDLE);
    CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI();
    display->Appear();
    // One frame is early enough to catch the appear animation running. The 60 frames after the
    // checks let it finish, and the same gate then opens with nothing else changed.
    Frames(1);
    EXPECT_FALSE(display->IsIdle());
    EXPECT_FALSE(board->IsGameReady());
    Frames(60);
    EXPECT_TRUE(display->IsIdle());
    EXPECT_TRUE(board->IsGameReady());
}

TEST_F(BoardLifecycleTest, FingerDownActsOnlyInIdleOrFeverAndOnTheFirstQualifyingSlot) {
    seed.onboarded = true;
    // Slot 0 is the one occupied slot, so slot 1 serves as the empty case and slot 13 as a locked
    // one.
    seed.slots = {{0, GameElementType::Creature, 0}};
    ASSERT_TRUE(StartBoard());
    MergeManager* board = Board();
    board->OpenSlot(-1);  // the next listed slot is offered for a rewarded unlock

    // `after` is the board state expected while the finger is still down. `pressed` means an
    // element was picked up, and `offered` that the touch sent the unlock event.
    struct Row {
        const char* name;
        State state;
        int slot;  // -1: the slot offered for a rewarded unlock
        State after;
        bool pressed;
        bool offered;
    };
    // Fever differs from idle in one way: an occupied slot can't be picked up, but an offered slot
    // still answers. In PRESS, DRAG, LEVEL_UP and LOAD_SCENE the touch changes nothing.
    const Row rows[] = {
        {"idle, occupied", State::IDLE, 0, State::PRESS, true, false},
        {"idle, empty", State::IDLE, 1, State::IDLE, false, false},
        {"idle, locked", State::IDLE, 13, State::IDLE, false, false},
        {"idle, offered", State::IDLE, -1, State::IDLE, false, true},
        {"fever, occupied", State::FEVER_MODE, 0, State::FEVER_MODE, false, false},
        {"fever, offered", State::FEVER_MODE, -1, State::FEVER_MODE, false, true},
        {"press", State::PRESS, 0, State::PRESS, false, false},
        {"drag", State::DRAG, 0, State::DRAG, false, false},
        {"level-up", State::LEVEL_UP, 0, State::LEVEL_UP, false, false},
        {"leaving", State::LOAD_SCENE, -1, State::LOAD_SCENE, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int id = r.slot;
        // The offered slot is looked up anew for each row instead of relying on a fixed id, as
        // earlier rows may have changed which slot is offered. Once `id` is no longer negative the
        // condition fails, so the first LockedRV slot wins.
        for (MergeSlot* s : board->Slots())
            if (id < 0 && s->lockedState() == LockedState::LockedRV) id = std::stoi(s->slotID());
        ASSERT_GE(id, 0);
        board->SetState(r.state);
        // The event count runs on across the rows, so a row is judged by the difference and not by
        // the total.
        const int offersBefore = AppManager::GetEventCount("UnlockSlot ");
        const eng::Vector2 at = SlotPoint(id);
        // The checks run between Down and Up because they concern the press itself, and a release
        // could already have ended it.
        Down(at);
        Frames(1);
        EXPECT_EQ(board->GetState(), r.after);
        EXPECT_EQ(board->draggedElement() != nullptr, r.pressed);
        if (r.pressed) {
            EXPECT_EQ(board->draggedElement(), Slot(id)->tenant());
            EXPECT_EQ(board->fingerID(), 0);
        }
        EXPECT_EQ(AppManager::GetEventCount("UnlockSlot ") - offersBefore, r.offered ? 1 : 0);
        Up(at);
        Frames(1);
        Frames(200);  // any advert plays out
        // Reloading gives the next row a board fresh from its records instead of the forced state
        // and half-finished touch of this one.
        board->Hide();
        board->Show();
        ASSERT_TRUE(FramesUntil([&] { return board->GetState() == State::IDLE; }));
    }
}

TEST_F(BoardLifecycleTest, HideThenShowKeepsTheRecordsAndRebuildsTheSameElements) {
    seed.onboarded = true;
    // All four element types are present, each with a different level, so elements swapped between
    // slots or restored with the wrong type or level would be noticed.
    seed.slots = {{0, GameElementType::Creature, 3}, {2, GameElementType::Vehicle, 1}, {4, GameElementType::Wings, 2},
                  {6, GameElementType::Egg, 15}};
    ASSERT_TRUE(StartBoard());
    MergeManager* board = Board();
    const auto before = Records();
    const std::array<int, 4> ids = {0, 2, 4, 6};
    // The levels are checked against the seed before the hide. Otherwise a failed first load would
    // give -1 both before and after, and the comparison at the end would still pass.
    std::array<int, 4> levels{};
    for (size_t i = 0; i < ids.size(); ++i) levels[i] = Level(ids[i]);
    EXPECT_EQ(levels, (std::array<int, 4>{3, 1, 2, 15}));

    board->Hide();
    EXPECT_FALSE(board->Owner()->ActiveSelf());
    EXPECT_EQ(Records(), before) << "hiding writes nothing";
    for (int id : ids) EXPECT_EQ(Slot(id)->tenant(), nullptr) << id;
    board->Show();
    ASSERT_TRUE(FramesUntil([&] { return board->GetState() == State::IDLE; }));
    // The element records are kept byte for byte; the empty ones stay empty (the minimum-level
    // check of the show writes level 0 into empty records that still held -1).
    const auto after = Records();
    // Records with an element must match as text. Empty ones are parsed and compared by type name
    // and lock only, since their level may go from -1 to 0 during the show.
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        auto was = MergeSlotInfo::FromJson(before[static_cast<size_t>(i)]);
        if (!was.elementTypeName.empty()) {
            EXPECT_EQ(after[static_cast<size_t>(i)], before[static_cast<size_t>(i)]);
            continue;
        }
        auto now = MergeSlotInfo::FromJson(after[static_cast<size_t>(i)]);
        EXPECT_EQ(now.elementTypeName, "");
        EXPECT_EQ(now.locked, was.locked);
    }
    // By the second round the level correction of empty records has been made, so now all 14
    // records must stay identical, empty ones included.
    board->Hide();
    board->Show();
    ASSERT_TRUE(FramesUntil([&] { return board->GetState() == State::IDLE; }));
    EXPECT_EQ(Records(), after) << "every record byte for byte";
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(Level(ids[i]), levels[i]);
        MergableElement* t = Slot(ids[i])->tenant();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetTransform()->Parent(), Slot(ids[i])->CreaturePos()) << "under its slot";
    }
}

TEST_F(BoardLifecycleTest, AnElementBoughtJustBeforeLeavingIsSavedAndAHatchLeavesNoViewBehind) {
    seed.onboarded = true;
    seed.slots = {{6, GameElementType::Egg, 15}};
    ASSERT_TRUE(StartBoard());
    MergeManager* board = Board();

    // A purchase appears in slot 1 and is saved only when its appear clip ends; the board is
    // left at once.
    MergableElement* bought = MergeElementFactory::MakeMergableCreature(2);
    ASSERT_NE(bought, nullptr);
    // The slot must still be in Appear when the board is hidden. If the clip had already ended,
    // the record would have been saved the ordinary way and the test would say nothing about
    // Hide().
    Slot(1)->AppearElement(bought);
    ASSERT_EQ(Slot(1)->GetState(), MergeSlot::State::Appear);
    // The egg of slot 6 starts hatching.
    ASSERT_TRUE(Slot(6)->TryHatchEgg());
    MergableElement* hatched = Slot(6)->hatchedElement();
    ASSERT_NE(hatched, nullptr);
    // The reference is taken while the view is alive and turns false if the object is destroyed.
    // That lets the checks after the hide tell a view that was switched off and kept from one that
    // was deleted.
    eng::Ref<eng::SceneObject> hatchedView(hatched->Owner());

    board->Hide();
    auto record = Record(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->elementTypeName, "Creature");
    EXPECT_EQ(record->elementLevel, 2);
    EXPECT_EQ(Record(6)->elementTypeName, "Egg") << "the egg stays saved until its hatch ends";
    EXPECT_EQ(Slot(6)->CreatureAnimPos()->ChildCount(), 0) << "the hatched view went back to the pool";
    ASSERT_TRUE(hatchedView);
    EXPECT_FALSE(hatchedView->ActiveSelf());

    // The reload builds from the records alone: slot 1 comes back as Occupied without repeating
    // its appear step, and slot 6 holds the level 15 egg again because its hatch was never saved.
    board->Show();
    ASSERT_TRUE(FramesUntil([&] { return board->GetState() == State::IDLE; }));
    EXPECT_EQ(Slot(1)->GetState(), MergeSlot::State::Occupied);
    EXPECT_EQ(Level(1), 2);
    EXPECT_EQ(Level(6), 15);
}

TEST_F(BoardLifecycleTest, BackgroundStaysForItsSeriesAndIsReplacedForAnother) {
    seed.onboarded = true;
    ASSERT_TRUE(StartBoard());
    MergeManager* board = Board();
    MergeData* data = MergeData::Instance();
    eng::RectTransform* first = board->backgroundInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->Owner()->Name().find("01"), std::string::npos) << first->Owner()->Name();
    EXPECT_EQ(first->GetTransform()->Parent()->Owner()->Name(), "BGCanvas");
    // After the replacement `first` may point to a destroyed object, so its fate is checked
    // through this reference and not through the raw pointer.
    eng::Ref<eng::SceneObject> firstObject(first->Owner());

    board->Hide();
    board->Show();
    EXPECT_EQ(board->backgroundInstance(), first) << "the same series keeps its background";

    // Series indices start at 0 while the background names count from 01 in two digits, so index 1
    // is looked for as "02".
    const int series = data->GetOriginalSeriesIndex(1);
    board->UpdateBackground(1);
    Frames(1);
    eng::RectTransform* second = board->backgroundInstance();
    ASSERT_NE(second, nullptr);
    char number[16];
    std::snprintf(number, sizeof number, "%02d", series + 1);
    EXPECT_NE(second->Owner()->Name().find(number), std::string::npos) << second->Owner()->Name();
    EXPECT_EQ(second->GetTransform()->Parent()->Owner()->Name(), "BGCanvas");
    EXPECT_FALSE(firstObject) << "the old background is destroyed";
}

TEST_F(BoardLifecycleTest, SeriesBarShowsFoundCreaturesOfATier) {
    seed.onboarded = true;
    ASSERT_TRUE(StartBoard());
    MergeData* data = MergeData::Instance();
    UISeriesProgressBar* bar = MergeUIManager::UISeriesProgressBar();
    ASSERT_NE(bar, nullptr);
    // Both ends belong to the tier, hence the + 1: levels 5 to 12 would make 8 creatures. Taking
    // the bounds from the data keeps the rows valid when the tier's content changes.
    const int first1 = data->GetfirstCreatureInTier(1)->level;
    const int total1 = data->GetLastCreatureInTier(1)->level - first1 + 1;
    // `checkmark` is the argument passed to RefreshByTier(), while `check` says whether the mark
    // must be visible afterwards. They differ in the "four found" row, where the mark is requested
    // but the tier isn't complete.
    struct Row {
        const char* name;
        int creatureLevel;
        int tier;
        bool checkmark;
        std::string text;  // "" = hidden
        float slider;
        bool check;
    };
    const std::string all = std::to_string(total1) + "/" + std::to_string(total1);
    // The number found is the creature level minus the first level plus 1, held between 0 and the
    // total: first1 - 1 gives 0 and first1 + 3 gives 4. The level first1 + total1 + 2 lies 3 past
    // the tier's last one and still reads as full. With the mark requested, a full tier swaps its
    // text for the mark and sets the slider to 0.
    const Row rows[] = {
        {"tier ahead", first1 - 1, 1, false, "0/" + std::to_string(total1), 0, false},
        {"first of tier", first1, 1, false, "1/" + std::to_string(total1), 1.0f / total1, false},
        {"four found", first1 + 3, 1, true, "4/" + std::to_string(total1), 4.0f / total1, false},
        {"tier passed", first1 + total1 + 2, 1, false, all, 1, false},
        {"tier passed, marked", first1 + total1 + 2, 1, true, "", 0, true},
        {"tier without creatures", first1, 99, true, "", 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UserData::SetCurrentLevel(GameElementType::Creature, r.creatureLevel);
        bar->RefreshByTier(r.tier, r.checkmark);
        eng::Label* text = bar->progressTxt();
        EXPECT_EQ(text->Owner()->ActiveSelf(), !r.text.empty());
        // A hidden label's text is left unchecked, because only its visibility matters then.
        if (!r.text.empty()) {
            EXPECT_EQ(text->Text(), r.text);
        }
        EXPECT_FLOAT_EQ(bar->slider()->Value(), r.slider);
        EXPECT_EQ(bar->completedCheckmark()->Owner()->ActiveSelf(), r.check);
    }
}

}  // namespace
