/*
 * Drives single mergable elements through dragging, returning, deleting, idling, merging and
 * pressing, advancing time by hand with Step so that each outcome falls within a known number of
 * frames. Elements come from MergeElementFactory, and drags and deletions carry a finger id that
 * must match the one that started the drag. The view outlives its element: deletion and removal
 * strip the MergableElement component and give the view back to the pool, so those tests keep the
 * view pointer and do not touch the element afterwards.
 */
#include "games/merge/elements/MergableElement.h"

#include <gtest/gtest.h>

#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/MergeElementsFixture.h"
#include "games/common/PlayGameElement.h"
#include "platform/engine/random/Random.h"

namespace merge_tests {
namespace {

using Factory = MergeElementFactory;

class MergableElementTest : public MergeElementsFixture {
protected:
    /// A board creature at rest at the world origin under a holder (its anchor).
    MergableElement* Creature(int level = 1) {
        // The anchor is made once per test, so all creatures of a test hang under the same holder,
        // and a zero local position puts each at that holder's origin.
        MergableElement* e = Factory::MakeMergableCreature(level);
        if (!anchor) anchor = eng::SceneObject::Create("Anchor");
        e->GetTransform()->SetParent(anchor->GetTransform(), false);
        e->GetTransform()->SetLocalPosition(eng::Vector3(0, 0, 0));
        return e;
    }
    eng::SceneObject* anchor = nullptr;
};

TEST_F(MergableElementTest, DragFollowCoversAShareOfTheGapPerFrame) {
    struct Row {
        const char* name;
        float dt;
        float expectedX;  // after one frame, towards a target 1 unit right
    };
    for (const Row& row : {Row{"a third at 60 fps", 1.0f / 60, 1.0f / 3}, Row{"a long frame lands on the target", 0.2f, 1.0f}}) {
        SCOPED_TRACE(row.name);
        MergableElement* e = Creature();
        e->StartDrag(0, eng::Vector3(5, 5, 0));
        // The finger moves from (5, 5) to (6, 5), so the target is the element's own start plus
        // that offset, (0 + 1, 0, 0); where it was grabbed does not matter.
        e->UpdtaeTouchPos(eng::Vector3(6, 5, 0));
        EXPECT_EQ(e->posTo(), eng::Vector3(1, 0, 0));
        Step(1, row.dt);
        EXPECT_NEAR(e->GetTransform()->Position().x, row.expectedX, 1e-4);
        Step(5, row.dt);
        EXPECT_LE(e->GetTransform()->Position().x, 1.0f + 1e-5) << "never past the target";
        e->StopDrag(0);
        Step(20);
    }
}

TEST_F(MergableElementTest, ReleasedElementGlidesHomeAndOnlyThenShowsItsShadow) {
    MergableElement* e = Creature();
    e->StartDrag(3, eng::Vector3(0, 0, 0));
    e->UpdtaeTouchPos(eng::Vector3(2, 0, 0));
    Step(30);
    EXPECT_FALSE(e->pge()->IsShadow());
    e->StopDrag(1);
    EXPECT_EQ(e->GetState(), MergableElement::State::DRAG) << "another finger does not release it";
    e->StopDrag(3);
    EXPECT_EQ(e->GetState(), MergableElement::State::RETURN);
    // Eleven frames, then a twelfth that reaches 0.21 s, bracket the moment the glide ends.
    Step(11, 0.0175f);  // 0.1925 s
    EXPECT_EQ(e->GetState(), MergableElement::State::RETURN);
    EXPECT_FALSE(e->pge()->IsShadow());
    Step(1, 0.0175f);
    EXPECT_EQ(e->GetState(), MergableElement::State::IDLE);
    EXPECT_TRUE(e->pge()->IsShadow());
    EXPECT_NEAR(e->GetTransform()->LocalPosition().x, 0, 1e-5);
}

TEST_F(MergableElementTest, DeletedElementShrinksToTheTargetAndCallsBackOnce) {
    MergableElement* e = Creature();
    PlayGameElement* view = e->pge();
    int calls = 0;
    e->StartDrag(0, eng::Vector3(0, 0, 0));
    // Both calls raise the same counter, so a callback kept from the wrong finger would show in
    // the counts below.
    e->DeleteElement(1, eng::Vector3(4, 0, 0), [&] { ++calls; });
    EXPECT_EQ(e->GetState(), MergableElement::State::DRAG) << "another finger does not delete it";
    e->DeleteElement(0, eng::Vector3(4, 0, 0), [&] { ++calls; });
    Step(12, 0.0175f);  // 0.21 s
    EXPECT_GT(view->GetTransform()->LocalScale().x, 0.0f);
    EXPECT_LT(view->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(calls, 0);
    Step(12, 0.0175f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(view->GetTransform()->Position().x, 4, 1e-4);
    EXPECT_NEAR(view->GetTransform()->LocalScale().x, 0, 1e-5);
    EXPECT_EQ(view->Owner()->GetComponent<MergableElement>(), nullptr);
    EXPECT_FALSE(view->Owner()->ActiveSelf()) << "the view is back in the pool";
    EXPECT_EQ(Factory::ElementsPool().GeReadyCount(), 1);
    Step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(MergableElementTest, IdleAnimationsEveryDelayButNotForVehiclesOrInMerge) {
    data->CreaturesIdleAnimationDelay = 7;
    MergableElement* creature = Creature();
    MergableElement* vehicle = Factory::MakeMergableVehicle(0);
    Step(2);
    std::string vehicleState = AnimState(vehicle->Owner());
    // 425 frames are five more than 7 s at 60 fps, so the delay has run out when the state is
    // read.
    Step(7 * 60 + 5);
    std::string state = AnimState(creature->Owner());
    // rfind from position 0 can match only at the start, so any state whose name begins with Idle
    // passes.
    EXPECT_EQ(state.rfind("Idle", 0), 0u) << state;
    EXPECT_EQ(AnimState(vehicle->Owner()), vehicleState);

    MergableElement* merging = Creature(2);
    Step(2);
    merging->StartMerge();
    std::string before = AnimState(merging->Owner());
    Step(7 * 60 + 5);
    EXPECT_EQ(AnimState(merging->Owner()), before);
    // Left running over these 425 frames the timer would stand near 7, so a value under 1 proves a
    // restart.
    EXPECT_LT(merging->timer(), 1.0f) << "the timer still restarts in MERGE";
}

TEST_F(MergableElementTest, PressRunsTheHandlerOnlyWhenPressable) {
    MergableElement* e = Creature();
    int presses = 0;
    e->PressHandler = [&] { ++presses; };
    e->PressElement();
    EXPECT_EQ(presses, 0);
    e->SetIsPressable(true);
    e->PressElement();
    EXPECT_EQ(presses, 1);
}

TEST_F(MergableElementTest, RemoveWithoutASlotGoesBackToThePool) {
    MergableElement* e = Creature();
    PlayGameElement* view = e->pge();
    e->Remove();
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    EXPECT_EQ(view->Owner()->GetComponent<MergableElement>(), nullptr);
}

}  // namespace
}  // namespace merge_tests
