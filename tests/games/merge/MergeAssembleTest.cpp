/*
 * Checks how MergeAssemble builds a flying set from a creature, a vehicle and wings, and how it
 * takes the set apart. The fixture registers small stand-alone prefabs with named anchors, so the
 * tests can follow which view hangs where: the creature rides on the vehicle, while the wing
 * halves copy the pose of the vehicle's anchors. Load, Reset, ResetAssemble and ReleaseInstances
 * are then called in different orders, and the occupied count of the factory's pool shows whether
 * a view was lost or handed back twice. The last test sends layer weights and integers to the
 * animators.
 */
#include "games/common/MergeAssemble.h"

#include <gtest/gtest.h>

#include "games/flight/body/CanonGameCrashable.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/MergeElementsFixture.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/resources/Resources.h"

namespace merge_tests {
namespace {

// A controller with the triggers, an int "UseFuel", a float "Speed" and the layers "Fuel" and
// "Glide" beside the base layer.
std::shared_ptr<eng::AnimatorController> FlightPartController() {
    nlohmann::json state = {{"name", "Idle"}, {"length", 1}, {"loop", true}};
    // The extra layers start at weight 0, so a weight read back later can only come from the call
    // under test.
    auto layer = [&](const char* name) {
        return nlohmann::json{{"name", name}, {"weight", 0}, {"defaultState", "Idle"}, {"states", {state}}};
    };
    nlohmann::json json = {
        {"parameters",
         {{{"name", "MiniGameStart"}, {"type", "trigger"}},
          {{"name", "UseFuel"}, {"type", "int"}},
          {{"name", "Speed"}, {"type", "float"}}}},
        {"layers", {{{"name", "Base Layer"}, {"defaultState", "Idle"}, {"states", {state}}}, layer("Fuel"), layer("Glide")}},
    };
    std::string error;
    auto controller = eng::AnimatorController::FromJson(json, "FlightPart", &error);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(controller) << error;
    return controller;
}

class MergeAssembleTest : public MergeElementsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the prefab paths below are read from the fixture's
        // data.
        MergeElementsFixture::SetUp();
        // Only levels 0 to 2 get vehicle and wing prefabs, so the tests keep both levels within
        // that range.
        for (int i = 0; i < 3; ++i) {
            RegisterPart(data->GetVehicle(i)->PrefabPath(), true);
            RegisterPart(data->GetWings(i)->PrefabPath(), false);
        }
        eng::SceneObject* root = eng::SceneObject::Create("AssemblePivot");
        // WingsPivot is never assigned to the component, unlike VehiclePivot; it has to be found
        // by its name, so it must exist under the root with exactly this spelling.
        eng::SceneObject::Create("WingsPivot", root->GetTransform());
        assemble = root->AddComponent<MergeAssemble>();
        vehiclePivot = eng::SceneObject::Create("VehiclePivot", root->GetTransform())->GetTransform();
        assemble->VehiclePivot = vehiclePivot;
    }

    static void RegisterPart(const std::string& path, bool vehicle) {
        // The path is captured by value because the template runs later, when a part is loaded,
        // and the caller's string may be gone by then.
        eng::Resources::RegisterTemplate(path, [path, vehicle](eng::Transform* parent) {
            eng::SceneObject* root = eng::SceneObject::Create(path, parent);
            root->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(FlightPartController());
            Child(root, "Shadow");
            Child(root, "CanonGameBounds");
            if (vehicle) {
                Child(root, "ZibbyPivot")->GetTransform()->SetLocalPosition({0, 1, 0});
                // The names differ by one letter: the vehicle's anchors are WingPivotLeft and
                // WingPivotRight, the halves of the wings WingsPivotLeft and WingsPivotRight.
                eng::SceneObject* left = Child(root, "WingPivotLeft");
                left->GetTransform()->SetLocalPosition({-1, 0.5f, 0});
                // Only the left anchor is turned, so a half that took its position but not its
                // rotation, or the other side's pose, is noticed.
                left->GetTransform()->SetLocalRotation(eng::Quaternion::Euler(0, 0, 10));
                Child(root, "WingPivotRight")->GetTransform()->SetLocalPosition({1, 0.5f, 0});
            } else {
                Child(root, "WingsPivotLeft");
                Child(root, "WingsPivotRight");
            }
            return root;
        });
    }

    MergeAssemble* assemble = nullptr;
    eng::Transform* vehiclePivot = nullptr;
};

TEST_F(MergeAssembleTest, LoadMountsTheCreatureOnTheVehicleAndTheWingHalvesOnItsAnchors) {
    // The levels go in the order creature, vehicle, wings; three different numbers make a swap
    // visible.
    assemble->Load(12, 1, 2);
    PlayGameElement* vehicle = assemble->GetChannel(MergeAssemble::Channel::Vehicle);
    PlayGameElement* creature = assemble->GetChannel(MergeAssemble::Channel::Zibby);
    PlayGameElement* wings = assemble->GetChannel(MergeAssemble::Channel::Wings);
    ASSERT_TRUE(vehicle && creature && wings);
    EXPECT_EQ(vehicle->PlayElement()->id, data->GetVehicle(1)->id);
    EXPECT_EQ(creature->PlayElement()->id, data->GetCreature(12)->id);
    EXPECT_EQ(wings->PlayElement()->id, data->GetWings(2)->id);
    EXPECT_EQ(vehicle->GetTransform()->Parent(), vehiclePivot);
    EXPECT_EQ(creature->GetTransform()->Parent()->Owner()->Name(), "ZibbyPivot");
    EXPECT_EQ(creature->GetTransform()->Parent()->Parent(), vehicle->GetTransform());
    EXPECT_EQ(wings->GetTransform()->Parent()->Owner()->Name(), "WingsPivot");
    EXPECT_FALSE(creature->ISBonesActive());
    EXPECT_NE(vehicle->Owner()->GetComponent<CanonGameCrashable>(), nullptr);
    eng::Transform* left = GameUtilsChild(wings, "WingsPivotLeft")->GetTransform();
    // The half stays under its own wings view and takes over the anchor's local pose, here (-1,
    // 0.5, 0) turned by 10 degrees.
    EXPECT_EQ(left->LocalPosition(), eng::Vector3(-1, 0.5f, 0));
    EXPECT_NEAR(left->LocalRotation().EulerAngles().z, 10, 1e-3f);
    EXPECT_NE(left->Owner()->GetComponent<CanonGameCrashable>(), nullptr);
    EXPECT_EQ(GameUtilsChild(wings, "WingsPivotRight")->GetTransform()->LocalPosition(), eng::Vector3(1, 0.5f, 0));
    // A value outside the enum falls back to the creature's channel and does not give null.
    EXPECT_EQ(assemble->GetChannel(static_cast<MergeAssemble::Channel>(7)), creature);
}

TEST_F(MergeAssembleTest, ReleaseDestroysTheViewsForGoodAndARebuildMakesNewOnes) {
    assemble->Load(3, 0, 0);
    // eng::Ref turns false once its object is destroyed, which a raw pointer could not show.
    eng::Ref<PlayGameElement> oldVehicle = assemble->GetChannel(MergeAssemble::Channel::Vehicle);
    eng::Ref<PlayGameElement> oldCreature = assemble->GetChannel(MergeAssemble::Channel::Zibby);
    assemble->ReleaseInstances();
    Step(1);
    EXPECT_FALSE(oldVehicle);
    EXPECT_FALSE(oldCreature);
    // No level is passed here: the rebuild uses those kept from the last Load, so creature 3 comes
    // back.
    assemble->ResetAssemble();
    ASSERT_NE(assemble->GetChannel(MergeAssemble::Channel::Vehicle), nullptr);
    EXPECT_EQ(assemble->GetChannel(MergeAssemble::Channel::Zibby)->PlayElement()->id, data->GetCreature(3)->id);
    // One vehicle, one creature and one pair of wings. A count above 3 would mean that the
    // released views were still booked as lent out.
    EXPECT_EQ(MergeElementFactory::ElementsPool().GetOccupiedCount(), 3);
}

TEST_F(MergeAssembleTest, LoadingAgainInTheSameFrameReplacesEveryView) {
    // The creature hangs under the vehicle: its own rebuild must not hand it to the pool a
    // second time.
    assemble->Load(3, 0, 0);
    eng::Ref<PlayGameElement> oldCreature = assemble->GetChannel(MergeAssemble::Channel::Zibby);
    // No frame passes between these calls, so views replaced by one call may still be waiting for
    // destruction when the next begins. The second release finds nothing left to give back and
    // must change nothing.
    assemble->Load(4, 1, 1);
    assemble->ReleaseInstances();
    assemble->ReleaseInstances();
    assemble->Load(5, 2, 2);
    Step(1);
    EXPECT_FALSE(oldCreature);
    EXPECT_EQ(assemble->GetChannel(MergeAssemble::Channel::Zibby)->PlayElement()->id, data->GetCreature(5)->id);
    EXPECT_EQ(assemble->GetChannel(MergeAssemble::Channel::Vehicle)->PlayElement()->id, data->GetVehicle(2)->id);
    EXPECT_EQ(MergeElementFactory::ElementsPool().GetOccupiedCount(), 3);
}

TEST_F(MergeAssembleTest, ANewVehicleAloneKeepsTheCreatureRidingIt) {
    assemble->Load(3, 0, 0);
    eng::Ref<PlayGameElement> oldVehicle = assemble->GetChannel(MergeAssemble::Channel::Vehicle);
    eng::Ref<PlayGameElement> creature = assemble->GetChannel(MergeAssemble::Channel::Zibby);
    // Setting the level alone builds nothing; the new vehicle appears with the Reset of its
    // channel.
    assemble->VehicleLevel = 1;
    assemble->Reset(MergeAssemble::Channel::Vehicle);
    Step(1);
    // Destroying an object takes its children along, so the creature has to leave the old vehicle
    // before that one goes, and is then hung on the new one's ZibbyPivot.
    EXPECT_FALSE(oldVehicle);
    PlayGameElement* vehicle = assemble->GetChannel(MergeAssemble::Channel::Vehicle);
    ASSERT_TRUE(vehicle && creature);
    // Compares the object itself: a new creature of the same level would not do.
    EXPECT_EQ(assemble->GetChannel(MergeAssemble::Channel::Zibby), creature.Get());
    EXPECT_EQ(creature->GetTransform()->Parent()->Owner()->Name(), "ZibbyPivot");
    EXPECT_EQ(creature->GetTransform()->Parent()->Parent(), vehicle->GetTransform());
    EXPECT_EQ(MergeElementFactory::ElementsPool().GetOccupiedCount(), 3);
}

TEST_F(MergeAssembleTest, LayerWeightsAreClampedAndIntegersSetOnlyOnIntegerParameters) {
    assemble->Load(0, 0, 0);
    eng::Animator* vehicle = assemble->GetChannel(MergeAssemble::Channel::Vehicle)->GetAnimator();
    eng::Animator* wings = assemble->GetChannel(MergeAssemble::Channel::Wings)->GetAnimator();
    const int fuel = vehicle->GetLayerIndex("Fuel");
    struct WeightCase {
        float weight, expected;
    };
    // Weights are held to the range 0 to 1: 1.7 becomes 1, -0.5 becomes 0, and 0.25 passes
    // unchanged.
    for (WeightCase c : {WeightCase{1.7f, 1}, WeightCase{-0.5f, 0}, WeightCase{0.25f, 0.25f}}) {
        SCOPED_TRACE(c.weight);
        assemble->SetLayerWeight("Fuel", c.weight);
        EXPECT_FLOAT_EQ(vehicle->GetLayerWeight(fuel), c.expected);
        // The layer index is looked up on the wings' own animator, since an index belongs to one
        // controller.
        EXPECT_FLOAT_EQ(wings->GetLayerWeight(wings->GetLayerIndex("Fuel")), c.expected);
    }
    // An unknown layer, an empty name and a null animator are all answered with false, so callers
    // may try a layer that a part does not have.
    EXPECT_FALSE(MergeAssemble::TrySetLayerWeight(vehicle, "Missing", 1));
    EXPECT_FALSE(MergeAssemble::TrySetLayerWeight(vehicle, "", 1));
    EXPECT_FALSE(MergeAssemble::TrySetLayerWeight(nullptr, "Fuel", 1));

    assemble->SetInt("UseFuel", 2);
    EXPECT_EQ(vehicle->GetInteger("UseFuel"), 2);
    EXPECT_EQ(wings->GetInteger("UseFuel"), 2);
    // The parameter exists but is a float or a trigger, so the call is refused, and the float
    // still reads 0 at the end.
    EXPECT_FALSE(MergeAssemble::TrySetInt(vehicle, "Speed", 3));
    EXPECT_FALSE(MergeAssemble::TrySetInt(vehicle, "MiniGameStart", 3));
    EXPECT_FALSE(MergeAssemble::TrySetInt(vehicle, "", 3));
    EXPECT_FLOAT_EQ(vehicle->GetFloat("Speed"), 0);
}

}  // namespace
}  // namespace merge_tests
