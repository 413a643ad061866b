/*
 * Checks how static factory calls turn merge records into scene views and board elements, and what
 * happens when these are given back. A view returned through DestroyMergableElement goes idle in a
 * shared pool, and a later request for the same record receives the same object, so the tests
 * follow pointers, active flags and pool counts. Board elements are views with extra components;
 * pge() leads back to the view, and the merge callbacks are called directly instead of playing a
 * board. Exact counts hold only when a test begins with nothing handed out.
 */
#include "games/merge/elements/MergeElementFactory.h"

#include <gtest/gtest.h>

#include "games/merge/elements/CountDownEngine.h"
#include "games/merge/elements/CreatureBoneNodge.h"
#include "games/merge/elements/IncubatorElement.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MoneyBoxElement.h"
#include "games/common/PlayGameElement.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/WallClock.h"
#include "platform/physics/layers/LayerMask.h"
#include "progress/content/MergeCreatureInfo.h"
#include "games/merge/MergeElementsFixture.h"

namespace merge_tests {
namespace {

using Factory = MergeElementFactory;

class MergeElementFactoryTest : public MergeElementsFixture {};

TEST_F(MergeElementFactoryTest, LevelsWithoutARecordFallBack) {
    struct Row {
        const char* name;
        PlayGameElement* (*make)(int, bool);
        int level;
        std::string expectedId;
    };
    // The fixture has creature levels 0 to 19 and vehicle and wings levels 0 to 2, so 20, 7 and 3
    // lie past the end. Creatures fall back to the first record on both sides, while vehicles and
    // wings stop at the last one.
    const std::vector<Row> rows = {
        {"creature in range", &Factory::MakeCreature, 12, data->GetCreature(12)->id},
        {"creature past the end gives level 0", &Factory::MakeCreature, 20, data->GetCreature(0)->id},
        {"creature below 0 gives level 0", &Factory::MakeCreature, -1, data->GetCreature(0)->id},
        {"vehicle in range", &Factory::MakeVehicle, 1, data->GetVehicle(1)->id},
        {"vehicle past the end gives the last", &Factory::MakeVehicle, 7, data->GetVehicle(2)->id},
        {"wings past the end give the last", &Factory::MakeWings, 3, data->GetWings(2)->id},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayGameElement* view = row.make(row.level, false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->PlayElement()->id, row.expectedId);
        // Giving the view back makes it idle again, so a later row that resolves to the same
        // record, as 20 and -1 both do, can take it from the pool.
        Factory::DestroyMergableElement(view, false);
    }
}

TEST_F(MergeElementFactoryTest, ViewsAreReusedByRecordIdentity) {
    PlayGameElement* first = Factory::MakeCreature(3, false);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_TRUE(first->Owner()->Name().rfind("Creature", 0) == 0) << first->Owner()->Name();
    EXPECT_EQ(first->GetTransform()->Parent()->Owner()->Name(), "MergeRoot");
    Factory::DestroyMergableElement(first, false);
    // The pointer may still be read here because the view is switched off and kept, not destroyed.
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    PlayGameElement* again = Factory::MakeCreature(3, false);
    EXPECT_EQ(again, first);
    PlayGameElement* other = Factory::MakeCreature(4, false);
    EXPECT_NE(other, first);
    // `first` and `again` are one view, so the two occupied views are those of levels 3 and 4.
    EXPECT_EQ(Factory::ElementsPool().GetOccupiedCount(), 2);
}

TEST_F(MergeElementFactoryTest, HandedOutViewsComeBackClean) {
    PlayGameElement* view = Factory::MakeCreature(2, true);
    eng::SceneObject* bounds = GameUtilsChild(view, "CanonGameBounds");
    EXPECT_TRUE(bounds->ActiveSelf()) << "flight views show their bounds";
    EXPECT_FALSE(view->IsShadow());
    int drag = eng::LayerMask::NameToLayer("Drag");
    ASSERT_GE(drag, 0);
    // The layer is set on the root and on a child separately, so the checks below show that the
    // reset reaches below the root too.
    view->Owner()->SetLayer(drag);
    bounds->SetLayer(drag);
    Factory::DestroyMergableElement(view, false);
    view = Factory::MakeCreature(2, false);
    // `bounds` was looked up before the view was returned; checking it here relies on level 2
    // getting the same pooled object back.
    EXPECT_FALSE(bounds->ActiveSelf());
    EXPECT_EQ(view->Owner()->Layer(), 0);
    EXPECT_EQ(bounds->Layer(), 0);
}

TEST_F(MergeElementFactoryTest, FreeUnusedDestroysOnlyIdleViewsBelowTheLevel) {
    std::vector<eng::Ref<PlayGameElement>> idle;
    // The levels lie on both sides of the limit of 10 used below: 0, 5 and 9 must go, while 10
    // itself and 15 must stay.
    for (int level : {0, 5, 9, 10, 15}) {
        PlayGameElement* v = Factory::MakeCreature(level, false);
        // A Ref turns false once its object is destroyed, whereas a raw pointer could not be
        // tested after that.
        idle.emplace_back(v);
        Factory::DestroyMergableElement(v, false);
    }
    // Level 1 is below the limit as well, so only being in use keeps this view alive.
    eng::Ref<PlayGameElement> inUse(Factory::MakeCreature(1, false));
    Factory::FreeUnusedElemets(10);
    Step();
    EXPECT_FALSE(idle[0]);
    EXPECT_FALSE(idle[1]);
    EXPECT_FALSE(idle[2]);
    EXPECT_TRUE(idle[3]);
    EXPECT_TRUE(idle[4]);
    EXPECT_TRUE(inUse);
}

TEST_F(MergeElementFactoryTest, MissingRecordOrTemplateGivesNoElement) {
    eng::Log::ClearCapture();
    // Level 20 is one past the last creature. MakeCreature would fall back to level 0 here, but
    // the board version answers null, and so does the vehicle version for level 3.
    EXPECT_EQ(Factory::MakeMergableCreature(20), nullptr);
    EXPECT_EQ(Factory::MakeMergableVehicle(3), nullptr);
    EXPECT_EQ(Factory::CreateMergeEgg(-2, 5.0f), nullptr);
    EXPECT_EQ(Factory::MakeMergableMoneyBox(nullptr, 5.0f), nullptr);
    // The templates were registered in SetUp, before this id changed, so the load for the edited
    // record finds none and the log names the missing one.
    data->GetCreature(4)->id = "NoSuchTemplate";
    EXPECT_EQ(Factory::MakeMergableCreature(4), nullptr);
    EXPECT_TRUE(eng::Log::Contains("NoSuchTemplate"));
    data->GetCreature(5)->id.clear();
    EXPECT_EQ(Factory::MakeCreature(5, false), nullptr);
    EXPECT_TRUE(eng::Log::Contains("Can't make elemnent from null"));
    // A failed creation must not leave an entry behind in the pool.
    EXPECT_EQ(Factory::ElementsPool().GetOccupiedCount(), 0);
}

TEST_F(MergeElementFactoryTest, BoardElementsGetTheirHooks) {
    MergableElement* creature = Factory::MakeMergableCreature(3);
    ASSERT_NE(creature, nullptr);
    EXPECT_TRUE(creature->IsIdle());
    EXPECT_FALSE(creature->IsPressable());
    EXPECT_NE(creature->Owner()->GetComponent<CreatureBoneNodge>(), nullptr);
    // Passing the creature as its own partner is enough, because the result follows from the
    // level: 3 gives 4.
    MergableElement* result = creature->MergeIntoHandler(creature, 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Element()->level, 4);

    MergableElement* vehicle = Factory::MakeMergableVehicle(0);
    // The animator needs a frame to act on the trigger before its state can be read.
    Step();
    EXPECT_EQ(AnimState(vehicle->Owner()), "MergeGrid");
    EXPECT_EQ(vehicle->MergeIntoHandler(vehicle, 1)->Element()->level, 1);
    EXPECT_EQ(Factory::MakeMergableVehicle(2)->MergeIntoHandler(nullptr, 1), nullptr)
        << "the last vehicle merges into nothing";
}

TEST_F(MergeElementFactoryTest, EggAndBoxMergeResults) {
    struct Row {
        const char* name;
        bool box;
        int level;
        float leftA, leftB;
        float expectedTimer;
        int expectedLevelOrTier;  // -1: no result
    };
    // An egg result is one level up: 3 gives 4, and 19 is the last of twenty, so nothing follows.
    // For boxes the level selects a record through GetMoneyBox and the last column is a tier:
    // level 0 gives tier 1, level 10 gives tier 0.
    const std::vector<Row> rows = {
        {"eggs 3 s and 10 s", false, 3, 3, 10, 10, 4},
        {"two ripe eggs count 0.5 s", false, 3, 0, 0, 0.5f, 4},
        {"last egg has no next egg", false, 19, 3, 3, 0, -1},
        {"boxes take the longer time", true, 0, 4, 1, 4, 1},
        {"two ripe boxes are ready at once", true, 0, 0, 0, 0, 1},
        {"last tier wraps to the first", true, 10, 2, 2, 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto make = [&](float left) {
            if (row.box) return Factory::MakeMergableMoneyBox(data->GetMoneyBox(row.level), left);
            return Factory::CreateMergeEgg(row.level, left);
        };
        MergableElement* a = make(row.leftA);
        MergableElement* b = make(row.leftB);
        ASSERT_TRUE(a && b);
        MergableElement* result = a->MergeIntoHandler(b, 1);
        if (row.expectedLevelOrTier < 0) {
            EXPECT_EQ(result, nullptr);
            // The checks below would dereference the null result; the row's timer value is
            // therefore not read.
            continue;
        }
        ASSERT_NE(result, nullptr);
        auto* countdown = result->Owner()->GetComponent<CountDownEngine>();
        ASSERT_NE(countdown, nullptr);
        // No frame passes between the merge and this check, so the countdown still holds its full
        // starting time and the tolerance covers only float rounding.
        EXPECT_NEAR(countdown->SecondsLeft(), row.expectedTimer, 1e-3);
        // Counting and pressable are opposites: 0.5 s left means counting and not pressable, 0 s
        // means the reverse.
        EXPECT_EQ(countdown->IsCounting(), row.expectedTimer > 0);
        EXPECT_EQ(result->IsPressable(), row.expectedTimer <= 0);
        if (row.box)
            EXPECT_EQ(result->Element()->tier, row.expectedLevelOrTier);
        else
            EXPECT_EQ(result->Element()->level, row.expectedLevelOrTier);
    }
}

TEST_F(MergeElementFactoryTest, MergedBoxCountsAgainAfterItsMergeAnimation) {
    MergableElement* box = Factory::MakeMergableMoneyBox(data->GetMoneyBox(0), 0);
    EXPECT_TRUE(box->IsPressable());
    // Cleared by hand, so that the final true can come only from MergeOnFinish.
    box->SetIsPressable(false);
    ASSERT_TRUE(box->MergeOnFinish);
    box->MergeOnFinish();
    EXPECT_TRUE(box->IsPressable()) << "ready again at once after the merge animation";
}

TEST_F(MergeElementFactoryTest, EggViewsShowTheirCreatureTitles) {
    IncubatorElement* egg = Factory::CreateEgg(12);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->CreatureTitle()->Text(), data->GetCreature(12)->title);
    // Each series holds ten creatures, so level 12 falls in the second one, index 1.
    EXPECT_EQ(egg->SeriesTitle()->Text(), data->GetSeriesTitle(1));
    EXPECT_FALSE(GameUtilsChild(egg, "Canvas")->ActiveSelf());
    EXPECT_EQ(Factory::CreateEgg(40), nullptr);
}

TEST_F(MergeElementFactoryTest, ViewReturnedAndHandedOutInOneFrameCarriesFreshBoardParts) {
    MergableElement* first = Factory::MakeMergableCreature(6);
    PlayGameElement* view = first->pge();
    // Marks the old board part, so that state carried over to the second element would show up
    // below.
    first->SetIsPressable(true);
    Factory::DestroyMergableElement(view, false);
    EXPECT_EQ(view->Owner()->GetComponent<MergableElement>(), nullptr) << "board parts leave at once";
    // No Step comes between return and request: the removal of the old parts and the adding of new
    // ones fall in the same frame.
    MergableElement* second = Factory::MakeMergableCreature(6);
    EXPECT_EQ(second->pge(), view);
    EXPECT_FALSE(second->IsPressable());
    EXPECT_EQ(view->Owner()->GetComponents<MergableElement>().size(), 1u);
    // Passing a frame shows that late removal of the old part does not take the new one with it.
    Step();
    EXPECT_EQ(view->Owner()->GetComponent<MergableElement>(), second);
}

TEST_F(MergeElementFactoryTest, DestroyingACountingEggRunsItsCancelChain) {
    // The order matters: this egg is made before the listener is added and the second one after
    // it, which is why only the second one's destruction raises the count.
    MergableElement* egg = Factory::CreateMergeEgg(2, 30);
    int updates = 0;
    eng::EventToken token = Factory::OnCountDownUpdate().Add([&] { ++updates; });
    MergableElement* egg2 = Factory::CreateMergeEgg(2, 30);
    EXPECT_EQ(CountDownEngine::CountActives(), 2);
    Step();
    EXPECT_EQ(updates, 1) << "listeners hear of the start one frame later";
    Factory::DestroyMergableElement(egg2->pge(), false);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(CountDownEngine::CountActives(), 1);
    Factory::DestroyMergableElement(egg->pge(), false);
    EXPECT_EQ(updates, 2) << "the first egg's chain was taken before the listener came";
    EXPECT_EQ(CountDownEngine::CountActives(), 0);
    // The event outlives the test, while the listener refers to the local `updates`, so it must be
    // removed before that variable goes away.
    Factory::OnCountDownUpdate().Remove(token);
}

TEST_F(MergeElementFactoryTest, ViewNotFromThePoolThrows) {
    auto* stranger = eng::SceneObject::Create("Stranger")->AddComponent<PlayGameElement>();
    // This is the same exception type that the pool throws for an item it has not handed out.
    EXPECT_THROW(Factory::DestroyMergableElement(stranger, false), eng::ArgumentException);
}

}  // namespace
}  // namespace merge_tests
