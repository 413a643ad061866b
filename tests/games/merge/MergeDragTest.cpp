// The road of one move on the board: press, drag, drop (merge, move, home), delete.
#include <gtest/gtest.h>

#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/merge/MergeBoardFixture.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/input/Touch.h"
#include "platform/physics/layers/LayerMask.h"
#include "progress/content/MergeData.h"

namespace merge_tests {
namespace {

using Elem = GameElementType;

// Checks each stage of a move on a board made in code: press, start of the drag, the drop
// decision, the merge animation and deletion. Most tests call the board's finger methods directly
// with injected fingers and place the element by hand, which makes distances exact; the last one
// sends simulated touches and lets frames drive the board. Slots, their saved records, the board
// state and the player's level change at different moments, so checks made right after the release
// differ from those made after stepping. The board is built anew for each test.
class MergeDragTest : public MergeBoardFixture {
protected:
    void SetUp() override {
        MergeBoardFixture::SetUp();
        MakeBoard();
    }
};

// ---- drop decision ----

struct DropCase {
    // Becomes part of the gtest test name, so it may hold only letters, digits and underscores and
    // must be unique among the rows.
    const char* name;
    /// Slot 0 holds the dragged creature of level 0. Slot 5 holds a creature of this level
    /// (-1: nothing).
    int level5;
    /// Where the drop lands: a viewport offset from this slot's anchor.
    int nearSlot;
    // Fractions of the viewport, chosen around two limits. At 0.08 equal creatures merge, at
    // 0.0855 they do not; at 0.1 a free slot takes the element, at 0.1305 it does not. In the
    // 0.0855 row the drop is at about (0.62, 0.506), some 0.115 from slot 9 at (0.73, 0.54), so
    // the element moves there.
    float dx, dy;
    /// Slot 6 locked, or holding a still object.
    bool lock6, still6;
    /// The expected outcome: the slot the dragged element ends in (-1: merged away).
    int endSlot;
    /// The level in slot 5 afterwards.
    int level5After;
};

// Adds the table parameter to the drag fixture, so every row runs as a test of its own with its
// own board.
class MergeDropTableTest : public MergeDragTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(MergeDropTableTest, DropEndsInItsSlotWithTheRecordsSaved) {
    const DropCase& c = GetParam();
    UserData::SetCurrentLevel(Elem::Creature, 5);  // merges of level 0 raise nothing
    MergableElement* dragged = Put(0, Elem::Creature, 0);
    if (c.level5 >= 0) Put(5, Elem::Creature, c.level5);
    if (c.lock6) SlotAt(6)->SetLocked(LockedState::Locked);
    eng::SceneObject* still = eng::SceneObject::Create("Still");
    // The still object makes slot 6 unusable as a target without holding a mergeable element, so
    // its record stays at -1.
    if (c.still6) SlotAt(6)->AttachStillElement(still->GetTransform(), false, true);

    const eng::Finger* f = PressAndDrag(0);
    DropAt(f, NearSlot(c.nearSlot, c.dx, c.dy));

    EXPECT_EQ(board->GetState(), State::IDLE);
    // The drag references must be cleared after every kind of drop, whether it merged, moved or
    // went home.
    EXPECT_EQ(board->draggedElement(), nullptr);
    EXPECT_EQ(board->fingerID(), -1);
    EXPECT_EQ(LevelIn(SlotAt(5)), c.level5After);
    EXPECT_EQ(Record(5).second, c.level5After);
    // After a merge the dragged element has been used up, so the pointer is read only in the rows
    // where it survives.
    if (c.endSlot >= 0) {
        EXPECT_EQ(dragged->Slot(), SlotAt(c.endSlot));
        EXPECT_EQ(SlotAt(c.endSlot)->tenant(), dragged);
        EXPECT_EQ(Record(c.endSlot), std::make_pair(std::string("Creature"), 0));
        // The slot and its record change at the release, but the element still has to travel. It
        // is in RETURN at first and reaches the anchor within twenty frames.
        EXPECT_EQ(dragged->GetState(), MergableElement::State::RETURN);
        Step(20);
        EXPECT_EQ(dragged->GetState(), MergableElement::State::IDLE);
        EXPECT_NEAR((dragged->GetTransform()->Position() - SlotAt(c.endSlot)->position()).Magnitude(), 0, 1e-4);
    }
    // A move or a merge must free the home slot and its record; a return home leaves both
    // occupied.
    if (c.endSlot != 0) {
        EXPECT_EQ(SlotAt(0)->GetState(), MergeSlot::State::IDLE);
        EXPECT_EQ(Record(0), std::make_pair(std::string(""), -1));
    }
    // Only the row that ends in slot 6 writes a record there. A locked or still slot must not gain
    // one.
    const int occupied6 = c.endSlot == 6 ? 0 : -1;
    EXPECT_EQ(Record(6).second, occupied6);
}

// In the board camera's viewport slot 0 is at (0.25, 0.28), slot 5 at (0.62, 0.42), slot 6 at
// (0.86, 0.42), slot 9 at (0.73, 0.54): slots are more than 0.13 apart.
INSTANTIATE_TEST_SUITE_P(
    Drops, MergeDropTableTest,
    ::testing::Values(
        DropCase{"MergeBelowMergeDistance", 0, 5, 0.08f, 0, false, false, -1, 1},
        DropCase{"AtMergeDistanceMovesToAFreeSlotInstead", 0, 5, 0.0f, 0.0855f, false, false, 9, 0},
        DropCase{"DifferentLevelIsNoMerge", 3, 5, 0.01f, 0, false, false, 0, 3},
        DropCase{"NearFreeSlotMoves", -1, 6, 0.1f, 0, false, false, 6, -1},
        DropCase{"FreeSlotAtMoveDistanceIsNoTarget", -1, 6, 0.1305f, 0, false, false, 0, -1},
        DropCase{"LockedSlotIsNoTarget", -1, 6, 0.01f, 0, true, false, 0, -1},
        DropCase{"StillSlotIsNoTarget", -1, 6, 0.01f, 0, false, true, 0, -1},
        DropCase{"FarFromEverythingGoesHome", -1, 13, 0.3f, 0.3f, false, false, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeDragTest, ANearerFreeSlotBeatsHomeAndHomeBeatsAFartherOne) {
    // Slot 1 is the dragged element's home; a drop between slots 1 and 2 goes to the nearer.
    MergableElement* dragged = Put(1, Elem::Creature, 0);
    const eng::Vector3 v1 = SlotViewport(1), v2 = SlotViewport(2);
    const float gap = v2.x - v1.x;
    ASSERT_GT(gap, 0.13f);
    const eng::Finger* f = PressAndDrag(1);
    // At 0.49 of the gap the drop is nearer to home, with 0.51 left to slot 2, so the element
    // returns. At 0.55 below only 0.45 is left to slot 2, which then wins.
    DropAt(f, mainCam->ViewportToWorldPoint({v1.x + gap * 0.49f, v1.y, v1.z}));
    EXPECT_EQ(dragged->Slot(), SlotAt(1));
    EXPECT_EQ(Record(1).second, 0);

    f = PressAndDrag(1);
    DropAt(f, mainCam->ViewportToWorldPoint({v1.x + gap * 0.55f, v1.y, v1.z}));
    EXPECT_EQ(dragged->Slot(), SlotAt(2));
    EXPECT_EQ(Record(1).second, -1);
    EXPECT_EQ(Record(2).second, 0);
}

TEST_F(MergeDragTest, TwoEqualElementsInReachMergeIntoTheFirstInSlotOrder) {
    Put(0, Elem::Creature, 0);
    Put(4, Elem::Creature, 0);
    MergableElement* later = Put(5, Elem::Creature, 0);
    // The tenant of slot 5 sits right at the drop point; slot 4's is 0.06 away.
    const eng::Vector3 drop = NearSlot(4, 0.06f, 0);
    // The merge distance is measured to the tenant, not to the slot anchor, so moving the tenant
    // alone makes slot 5 the closer candidate, at distance 0 against 0.06.
    later->GetTransform()->SetPosition(drop);
    const eng::Finger* f = PressAndDrag(0);
    DropAt(f, drop);
    // Both candidates are within reach, and the lower slot index decides, not the shorter
    // distance.
    EXPECT_EQ(SlotAt(4)->GetState(), MergeSlot::State::Merge);
    EXPECT_EQ(LevelIn(SlotAt(4)), 1);
    EXPECT_EQ(LevelIn(SlotAt(5)), 0);
}

TEST_F(MergeDragTest, LastLevelOfATierIsNotMergedAndShowsTheToastForEachCandidate) {
    MergableElement* dragged = Put(0, Elem::Creature, 9);
    Put(4, Elem::Creature, 9);
    MergableElement* second = Put(5, Elem::Creature, 9);
    const eng::Vector3 drop = NearSlot(4, 0.02f, 0);
    // Puts the second level 9 creature within reach too, so that two candidates are refused by the
    // same drop.
    second->GetTransform()->SetPosition(drop);
    const eng::Finger* f = PressAndDrag(0);
    DropAt(f, drop);
    // The search goes on after a refused candidate, so each one shows its own toast. With no merge
    // and no free slot in reach, the element goes home.
    EXPECT_EQ(ToastCount(MergeManager::kMaxLevelMergeMessage), 2);
    EXPECT_EQ(dragged->Slot(), SlotAt(0));
    EXPECT_EQ(LevelIn(SlotAt(4)), 9);
    EXPECT_TRUE(Events("Merge").empty());
}

TEST_F(MergeDragTest, ADropWithoutAMergeResultIsAMoveAndRaisesNothing) {
    UserData::SetCurrentLevel(Elem::Creature, 0);
    MergableElement* dragged = Put(0, Elem::Creature, 0);
    MergableElement* tenant = Put(5, Elem::Creature, 0);
    // Makes the tenant refuse by returning no result, although kind, level and distance all fit.
    // The drop must then be handled as if there were no candidate, without losing either element.
    tenant->MergeIntoHandler = [](MergableElement*, int) { return nullptr; };
    const eng::Finger* f = PressAndDrag(0);
    DropAt(f, NearSlot(5, 0.01f, 0));
    EXPECT_EQ(board->GetState(), State::IDLE);
    EXPECT_EQ(dragged->Slot(), SlotAt(0));
    EXPECT_EQ(Record(0), std::make_pair(std::string("Creature"), 0));
    EXPECT_EQ(Record(5), std::make_pair(std::string("Creature"), 0));
    // A raised level would come only after an animation, so the frames are run before checking
    // that nothing was raised.
    Step(60);
    EXPECT_EQ(UserData::GetCurrentLevel(Elem::Creature), 0);
    EXPECT_EQ(UserData::CountMerges(), 0);
    EXPECT_TRUE(Events("Merge").empty());
}

// ---- merge ----

TEST_F(MergeDragTest, MergeAtTheHighestLevelRaisesItAfterTheAnimation) {
    // Two creatures of level 2 give level 3, one above the player's level, which is what sends the
    // board into LEVEL_UP.
    UserData::SetCurrentLevel(Elem::Creature, 2);
    UserData::SetCurrentLevel(Elem::Vehicle, 1);
    Put(0, Elem::Creature, 2);
    Put(5, Elem::Creature, 2);
    const eng::Finger* f = PressAndDrag(0);
    DropAt(f, NearSlot(5, 0.02f, 0));

    EXPECT_EQ(board->GetState(), State::LEVEL_UP);
    MergeSlot* target = SlotAt(5);
    EXPECT_EQ(target->GetState(), MergeSlot::State::Merge);
    MergableElement* result = target->tenant();
    ASSERT_TRUE(result);
    // The result is the slot's tenant from the moment of the drop, while it is still shown under
    // the animation's own parent. Code reading the tenant during the merge therefore already sees
    // the new level.
    EXPECT_EQ(result, target->mergeAnimResult());
    EXPECT_EQ(result->GetState(), MergableElement::State::MERGE);
    EXPECT_EQ(result->GetTransform()->Parent()->Owner()->Name(), "MergeItemResult");
    // Both records are written at the drop and do not wait for the animation, unlike the player's
    // level.
    EXPECT_EQ(Record(5), std::make_pair(std::string("Creature"), 3));
    EXPECT_EQ(Record(0), std::make_pair(std::string(""), -1));
    EXPECT_FALSE(target->slotUIAnims()->GetBool("LevelBadgeShow"));
    EXPECT_EQ(UserData::GetCurrentLevel(Elem::Creature), 2);  // not before the animation ends

    auto merges = Events("Merge");
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(Str(merges[0], "outcome"), "success");
    // The merge event names the creature kind "Zibby", while the delete event and the saved
    // records use "Creature".
    EXPECT_EQ(Str(merges[0], "type"), "Zibby");
    EXPECT_EQ(Int(merges[0], "item1_level"), 2);
    EXPECT_EQ(Int(merges[0], "item2_level"), 2);
    EXPECT_EQ(UserData::CountMerges(), 1);
    EXPECT_EQ(MergeManager::MergesBetweenFlights(), 1);

    // The trigger comes a frame later; the clip ends with OnFinishMerge.
    ASSERT_TRUE(StepUntil([&] { return target->GetState() == MergeSlot::State::Occupied; }, 120));
    EXPECT_EQ(result->GetState(), MergableElement::State::IDLE);
    // Finishing hands the result from the animation's parent over to the slot, clears the
    // animation reference and shows the level badge again.
    EXPECT_EQ(result->GetTransform()->Parent(), target->CreaturePos());
    EXPECT_EQ(target->mergeAnimResult(), nullptr);
    EXPECT_TRUE(target->slotUIAnims()->GetBool("LevelBadgeShow"));
    EXPECT_EQ(UserData::GetCurrentLevel(Elem::Creature), 3);
}

TEST_F(MergeDragTest, MergesThatRaiseNothingStayIdle) {
    struct Row {
        const char* name;
        Elem kind;
        int level;
        // A merge raises this only when the result is higher. Creature 1 gives 2, below 4; vehicle
        // 0 gives 1, equal to 1, so it stays. The money box row gives 1 against 0 and still raises
        // nothing, since that kind is left out.
        int playerLevel;
    };
    const Row rows[] = {
        {"money box", Elem::MoneyBox, 0, 0},
        {"below the player's level", Elem::Creature, 1, 4},
        {"vehicle below", Elem::Vehicle, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes what the previous row left in slot 5, which would otherwise be a second element
        // in the way.
        board->ResetSlots();
        UserData::SetCurrentLevel(row.kind, row.playerLevel);
        Put(0, row.kind, row.level);
        Put(5, row.kind, row.level);
        const eng::Finger* f = PressAndDrag(0);
        DropAt(f, NearSlot(5, 0.02f, 0));
        EXPECT_EQ(board->GetState(), State::IDLE);
        EXPECT_EQ(SlotAt(5)->GetState(), MergeSlot::State::Merge);
        ASSERT_TRUE(StepUntil([&] { return SlotAt(5)->GetState() == MergeSlot::State::Occupied; }, 120));
        EXPECT_EQ(UserData::GetCurrentLevel(row.kind), row.playerLevel);
        EXPECT_EQ(board->GetState(), State::IDLE);
        Step(2);
    }
}

TEST_F(MergeDragTest, FinishMergeActsOnlyInMergeAndAResetDropsTheCallback) {
    UserData::SetCurrentLevel(Elem::Creature, 0);
    Put(0, Elem::Creature, 0);
    Put(5, Elem::Creature, 0);
    const eng::Finger* f = PressAndDrag(0);
    DropAt(f, NearSlot(5, 0.02f, 0));
    MergeSlot* target = SlotAt(5);
    ASSERT_EQ(target->GetState(), MergeSlot::State::Merge);
    // Resets the slot in the middle of the merge. The callback must go with it, or the end of the
    // animation would raise the level for an element that is no longer there.
    target->Reset();
    EXPECT_EQ(target->afterMergeCallback, nullptr);
    target->OnFinishMerge();
    EXPECT_EQ(target->GetState(), MergeSlot::State::IDLE);
    // Leaves time for an end event still to come from the clip; in IDLE it must change neither the
    // slot nor the level.
    Step(60);
    EXPECT_EQ(UserData::GetCurrentLevel(Elem::Creature), 0);
    EXPECT_EQ(target->GetState(), MergeSlot::State::IDLE);
    board->SetState(State::IDLE);  // a reset board is shown again before the next move

    // A second end event after a finished merge changes nothing.
    Put(0, Elem::Creature, 1);
    Put(5, Elem::Creature, 1);
    f = PressAndDrag(0);
    DropAt(f, NearSlot(5, 0.02f, 0));
    ASSERT_TRUE(StepUntil([&] { return target->GetState() == MergeSlot::State::Occupied; }, 120));
    MergableElement* result = target->tenant();
    int calls = 0;
    // Installed only after the merge has finished, so a call could come from nowhere but the
    // repeated end event, which the Occupied state must ignore.
    result->MergeOnFinish = [&] { ++calls; };
    target->OnFinishMerge();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(target->tenant(), result);
}

// ---- press and drag ----

TEST_F(MergeDragTest, ATapPressesAndADragStartsPastTwoScaledUnits) {
    MergableElement* e = Put(0, Elem::Creature, 0);
    int presses = 0;
    e->SetIsPressable(true);
    e->PressHandler = [&] { ++presses; };
    const float perUnit = 1.0f / eng::Touch::ScalingFactor();  // pixels per scaled unit
    const eng::Vector2 start = SlotScreen(0);
    // The same InjectFinger call serves for pressing and for moving, so an earlier finger 0 is
    // dropped to make the next call a fresh press.
    eng::Touch::DropInjectedFinger(0);

    const eng::Finger* f = eng::Touch::InjectFinger(0, start);
    board->OnFingerDown(*f);
    ASSERT_EQ(board->GetState(), State::PRESS);
    // The threshold is in scaled units, not pixels. With a scaling factor of 0.5 one unit is 2
    // pixels, so 1.9 units are 3.8 pixels and still count as a tap.
    f = eng::Touch::InjectFinger(0, {start.x + 1.9f * perUnit, start.y});
    board->UpdateDrag(*f);
    EXPECT_EQ(board->GetState(), State::PRESS);
    board->StopDrag(*f);
    EXPECT_EQ(board->GetState(), State::IDLE);
    // The press handler runs on release, and only if no drag has begun; the second part of the
    // test ends a drag and the count stays at 1.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(e->GetState(), MergableElement::State::IDLE);
    EXPECT_EQ(e->Slot(), SlotAt(0));
    Step();

    eng::Touch::DropInjectedFinger(0);
    f = eng::Touch::InjectFinger(0, start);
    board->OnFingerDown(*f);
    f = eng::Touch::InjectFinger(0, {start.x, start.y + 2.1f * perUnit});
    board->UpdateDrag(*f);
    EXPECT_EQ(board->GetState(), State::DRAG);
    EXPECT_EQ(e->GetState(), MergableElement::State::DRAG);
    // The element is on the "Drag" layer while held and must be back on layer 0 straight after an
    // ordinary release.
    EXPECT_EQ(e->Owner()->Layer(), eng::LayerMask::NameToLayer("Drag"));
    board->StopDrag(*f);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(e->Owner()->Layer(), 0);
}

TEST_F(MergeDragTest, OtherFingersAreIgnored) {
    Put(0, Elem::Creature, 0);
    const eng::Finger* f = PressAndDrag(0);
    const eng::Finger* other = eng::Touch::InjectFinger(1, SlotScreen(6));
    // The board follows the finger that made the press. Without that check, lifting a second
    // finger would drop the element in the wrong place.
    board->UpdateDrag(*other);
    board->StopDrag(*other);
    EXPECT_EQ(board->GetState(), State::DRAG);
    EXPECT_EQ(board->fingerID(), 0);
    board->StopDrag(*f);
    EXPECT_EQ(board->GetState(), State::IDLE);
}

TEST_F(MergeDragTest, DragLightsTheGlowOfEqualElementsAndStampsIdleOnRelease) {
    Put(0, Elem::Creature, 0);
    Put(5, Elem::Creature, 0);
    Put(6, Elem::Creature, 1);
    // An old date, so that the stamp written at the release cannot be confused with one that was
    // there before.
    UserData::SetLastTimeGoIdle(eng::DateTime(2000, 1, 1));
    const eng::Finger* f = PressAndDrag(0);
    EXPECT_TRUE(SlotAt(5)->StageGlow()->ActiveSelf());
    // The glow needs the same level as well as the same kind, and the element's own slot is left
    // dark.
    EXPECT_FALSE(SlotAt(6)->StageGlow()->ActiveSelf());
    EXPECT_FALSE(SlotAt(0)->StageGlow()->ActiveSelf());
    board->StopDrag(*f);
    EXPECT_FALSE(SlotAt(5)->StageGlow()->ActiveSelf());
    // Exact equality works only while the test clock stands still between the release and this
    // line.
    EXPECT_EQ(UserData::LastTimeGoIdle(), eng::DateTime::UtcNow());
}

TEST_F(MergeDragTest, CreaturesLookAtTheDraggingFingerUntilIdle) {
    Put(0, Elem::Creature, 0);
    MergableElement* watcher = Put(5, Elem::Creature, 1);
    CreatureEyeFollow* eyes = watcher->Owner()->GetComponent<CreatureEyeFollow>();
    if (!eyes) eyes = watcher->Owner()->AddComponent<CreatureEyeFollow>();
    watcher->OnEnable();  // picks up the eye component
    ASSERT_EQ(watcher->eyeFollowRef(), eyes);
    const eng::Finger* f = PressAndDrag(0);
    board->UpdateDrag(*f);
    EXPECT_TRUE(eyes->IsFollow());
    // The eyes get the finger's screen position converted to a point in the arena at depth -5, so
    // the same conversion gives the expected value.
    EXPECT_NEAR((eyes->followPos() - board->ArenaPosition(f->ScreenPosition().x, f->ScreenPosition().y, -5)).Magnitude(),
                0, 1e-4);
    board->StopDrag(*f);
    EXPECT_FALSE(eyes->IsFollow());
}

// ---- delete ----

TEST_F(MergeDragTest, DeleteButtonHysteresis) {
    Put(0, Elem::Creature, 0);
    const eng::Finger* f = PressAndDrag(0);
    MergableElement* e = board->draggedElement();
    auto at = [&](float d) {
        // The element at distance d from the button in the drag camera's viewport.
        const eng::Vector3 v = dragCam->WorldToViewportPoint(e->GetTransform()->Position());
        // The depth v.z is kept, so the element moves only across the drag camera's view and d is
        // the exact viewport distance. UpdateDrag then judges that new place, although the finger
        // has not moved.
        e->GetTransform()->SetPosition(dragCam->ViewportToWorldPoint({kBinViewport.x, kBinViewport.y + d, v.z}));
        board->UpdateDrag(*f);
    };
    // Inside this test the name hides the fixture's Step function, so no frames can be stepped
    // here by that name.
    struct Step {
        float d;
        State state;
        bool drag, hover;
    };
    // The rows form one continuous drag, so their order matters. At 0.08 the button reacts with
    // "Drag" but not yet with "Hover". At 0.06 deletion is armed, at 0.069 it stays armed, at
    // 0.071 it is disarmed with "Drag" kept, and 0.065 arms it again.
    const Step steps[] = {{0.10f, State::DRAG, false, false},
                          {0.08f, State::DRAG, true, false},
                          {0.06f, State::AboutToDelete, true, true},
                          {0.069f, State::AboutToDelete, true, true},
                          {0.071f, State::DRAG, true, false},
                          {0.065f, State::AboutToDelete, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.d);
        at(s.d);
        EXPECT_EQ(board->GetState(), s.state);
        EXPECT_EQ(AnimBool("Drag"), s.drag);
        EXPECT_EQ(AnimBool("Hover"), s.hover);
    }
}

TEST_F(MergeDragTest, ThrowingAwayTheOnlyTopLevelElementIsRefused) {
    UserData::SetCurrentLevel(Elem::Creature, 3);
    MergableElement* e = Put(0, Elem::Creature, 3);
    // One level lower on purpose: slot 0 then holds the only creature of the player's level 3, and
    // deleting it would leave none.
    Put(5, Elem::Creature, 2);
    const eng::Finger* f = PressAndDrag(0);
    const eng::Vector3 v = dragCam->WorldToViewportPoint(e->GetTransform()->Position());
    e->GetTransform()->SetPosition(dragCam->ViewportToWorldPoint({kBinViewport.x, kBinViewport.y, v.z}));
    board->UpdateDrag(*f);
    ASSERT_EQ(board->GetState(), State::AboutToDelete);
    // The refusal comes at the release, not while hovering, so AboutToDelete alone does not mean
    // the element will go.
    board->StopDrag(*f);

    EXPECT_EQ(board->GetState(), State::IDLE);
    EXPECT_EQ(ToastCount(MergeManager::kMaxLevelDeleteMessage), 1);
    EXPECT_TRUE(Events("DeleteMergable").empty());
    EXPECT_FALSE(AnimBool("Drag"));
    EXPECT_FALSE(AnimBool("Hover"));
    EXPECT_EQ(e->GetState(), MergableElement::State::RETURN);
    EXPECT_EQ(e->Slot(), SlotAt(0));
    EXPECT_EQ(Record(0), std::make_pair(std::string("Creature"), 3));
    // The drag references go as at every other end; a new press works.
    EXPECT_EQ(board->draggedElement(), nullptr);
    EXPECT_EQ(board->fingerID(), -1);
    Step(20);
    PressAndDrag(5);
}

TEST_F(MergeDragTest, ThrowingAwayWithASecondTopLevelElementDeletesIt) {
    UserData::SetCurrentLevel(Elem::Creature, 3);
    UserData::SetCurrentTier(0);
    UserData::AddCoins(GameCurrencyType(1500), "other", false);
    MergableElement* e = Put(0, Elem::Creature, 3);
    // The second level 3 creature is the only difference that matters from the refused case, and
    // it makes the deletion allowed.
    Put(5, Elem::Creature, 3);
    const eng::Finger* f = PressAndDrag(0);
    const eng::Vector3 v = dragCam->WorldToViewportPoint(e->GetTransform()->Position());
    e->GetTransform()->SetPosition(dragCam->ViewportToWorldPoint({kBinViewport.x, kBinViewport.y + 0.01f, v.z}));
    board->UpdateDrag(*f);
    ASSERT_EQ(board->GetState(), State::AboutToDelete);
    board->StopDrag(*f);

    EXPECT_EQ(board->GetState(), State::IDLE);
    auto events = Events("DeleteMergable");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Str(events[0], "Level"), UserData::GetCurrentLevelString());
    EXPECT_EQ(Int(events[0], "Tier"), 0);
    EXPECT_EQ(Str(events[0], "TierName"), "Title S1");
    EXPECT_EQ(Str(events[0], "Coins"), UserData::Coins().ToString());
    EXPECT_EQ(Str(events[0], "Type"), "Creature");
    EXPECT_EQ(SlotAt(0)->GetState(), MergeSlot::State::IDLE);
    // Slot and record are emptied at the release, while the element itself remains in the DELETE
    // state and on the "Drag" layer until its removal ends.
    EXPECT_EQ(Record(0), std::make_pair(std::string(""), -1));
    EXPECT_EQ(board->deletedElem(), e);
    EXPECT_EQ(e->GetState(), MergableElement::State::DELETE);
    EXPECT_EQ(e->Owner()->Layer(), eng::LayerMask::NameToLayer("Drag"));

    // Taken now because the deletion strips the MergableElement from its view, so e must not be
    // used after the frames below.
    PlayGameElement* view = e->pge();
    // The pool is reached through a static call and may already hold views, so the test compares
    // with this count rather than with a fixed number.
    const int readyBefore = MergeElementFactory::ElementsPool().GeReadyCount();
    Step(30);
    EXPECT_EQ(board->deletedElem(), nullptr);
    EXPECT_EQ(MergeElementFactory::ElementsPool().GeReadyCount(), readyBefore + 1);
    EXPECT_FALSE(view->Owner()->GetComponent<MergableElement>());
    EXPECT_EQ(LevelIn(SlotAt(5)), 3);
}

// ---- the whole road through the touch package ----

TEST_F(MergeDragTest, FingerEventsDriveAMergeFrameByFrame) {
    UserData::SetCurrentLevel(Elem::Wings, 0);
    Put(0, Elem::Wings, 0);
    Put(5, Elem::Wings, 0);
    const eng::Vector2 from = SlotScreen(0), to = SlotScreen(5);
    eng::Touch::SimulateDown(0, from);
    Step();
    EXPECT_EQ(board->GetState(), State::PRESS);
    // Ten even moves carry the finger past the start of a drag, so PRESS turns into DRAG through
    // the normal frame updates.
    for (int i = 1; i <= 10; ++i) {
        eng::Touch::SimulateMove(0, from + (to - from) * (float(i) / 10.0f));
        Step();
    }
    EXPECT_EQ(board->GetState(), State::DRAG);
    Step(30);  // the element catches up with the finger
    eng::Touch::SimulateUp(0, to);
    Step();
    EXPECT_EQ(SlotAt(5)->GetState(), MergeSlot::State::Merge);
    // Two wings of level 0 give level 1, above the player's 0, so this road also passes through
    // the level-up state.
    EXPECT_EQ(board->GetState(), State::LEVEL_UP);
    ASSERT_TRUE(StepUntil([&] { return SlotAt(5)->GetState() == MergeSlot::State::Occupied; }, 120));
    EXPECT_EQ(Record(0), std::make_pair(std::string(""), -1));
    EXPECT_EQ(Record(5), std::make_pair(std::string("Wings"), 1));
    EXPECT_EQ(UserData::GetCurrentLevel(Elem::Wings), 1);
}

}  // namespace
}  // namespace merge_tests
