/*
 * Drives element views and two outline components through single frames and checks what lands on
 * their scene objects. Views come from MergeElementFactory or from small hand-built hierarchies,
 * and Step runs the frame in which a queued request takes effect. The outline test therefore looks
 * on both sides of a step: the request alone changes nothing, and the frame after it shows the
 * result. The eye test calls AfterUpdate by hand instead, so that each call is exactly one easing
 * step.
 */
#include <gtest/gtest.h>

#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/MergeElementsFixture.h"
#include "games/merge/effects/MeshOutline.h"
#include "games/merge/elements/MoneyBoxElement.h"
#include "games/common/Outline.h"
#include "games/common/PlayGameElement.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/ui/canvas/Canvas.h"

namespace merge_tests {
namespace {

using Factory = MergeElementFactory;

class ElementViewsTest : public MergeElementsFixture {};

TEST_F(ElementViewsTest, OutlineRequestsApplyOnTheNextFrame) {
    PlayGameElement* view = Factory::MakeCreature(1, false);
    // Two requests before a step must end in one component, and none may appear before the frame
    // runs.
    view->SetOutline(true);
    view->SetOutline(true);
    EXPECT_EQ(view->Owner()->GetComponent<Outline>(), nullptr);
    Step();
    ASSERT_EQ(view->Owner()->GetComponents<Outline>().size(), 1u);
    EXPECT_EQ(view->GetOutline()->OutlineMode(), Outline::Mode::LuckyWheel);
    // Off, on and off within one frame collapse to the last request, so the outline added by the
    // step above is gone after the next one.
    view->SetOutline(false);
    view->SetOutline(true);
    view->SetOutline(false);
    Step();
    EXPECT_EQ(view->Owner()->GetComponent<Outline>(), nullptr);

    // A request made on an inactive object is kept, not dropped: stepping leaves it pending, and
    // the first step after reactivation applies it.
    view->Owner()->SetActive(false);
    view->SetOutline(true);
    Step();
    EXPECT_EQ(view->Owner()->GetComponent<Outline>(), nullptr) << "waits while inactive";
    view->Owner()->SetActive(true);
    Step();
    EXPECT_NE(view->Owner()->GetComponent<Outline>(), nullptr);
}

TEST_F(ElementViewsTest, OutlineModeTableWritesDepthTestsAndWidth) {
    auto* object = eng::SceneObject::Create("Outlined");
    auto* outline = object->AddComponent<Outline>();
    struct Row {
        Outline::Mode mode;
        int mask, fill;
        float width;
    };
    for (const Row& row : {Row{Outline::Mode::OutlineAll, 8, 8, 2}, Row{Outline::Mode::OutlineVisible, 8, 4, 2},
                           Row{Outline::Mode::OutlineHidden, 8, 5, 2}, Row{Outline::Mode::OutlineAndSilhouette, 4, 8, 2},
                           Row{Outline::Mode::SilhouetteOnly, 4, 5, 0}, Row{Outline::Mode::LuckyWheel, 4, 4, 2}}) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        // One component goes through all the rows in turn, so each mode has to overwrite what the
        // previous one left. LuckyWheel, for example, must bring the width back to 2 after
        // SilhouetteOnly set it to 0.
        outline->SetOutlineMode(row.mode);
        Step();
        EXPECT_EQ(outline->outlineMaskMaterial()->GetInt("_ZTest"), row.mask);
        EXPECT_EQ(outline->outlineFillMaterial()->GetInt("_ZTest"), row.fill);
        EXPECT_EQ(outline->outlineFillMaterial()->GetFloat("_OutlineWidth"), row.width);
    }
    EXPECT_EQ(outline->outlineMaskMaterial()->name, "OutlineMask (Instance)");
}

TEST_F(ElementViewsTest, EyesTurnAShareOfTheWayToTheFollowedPointEachFrameAndEaseBackAfter) {
    eng::SceneObject* creature = eng::SceneObject::Create("Eyed");
    // The parent is turned so that the world and local rotations of the irises differ; a mix-up of
    // the two would then miss the target.
    creature->GetTransform()->SetRotation(eng::Quaternion::Euler(0, 30, 0));
    eng::Transform* irises[2] = {};
    const char* eyeNames[] = {"QD_Eye_All_L", "QD_Eye_All_R"};
    for (int i = 0; i < 2; ++i) {
        eng::SceneObject* eye = Child(creature, eyeNames[i]);
        eye->GetTransform()->SetLocalPosition({i ? 0.5f : -0.5f, 1, 0});
        irises[i] = Child(eye, "QD_Iris")->GetTransform();
    }
    auto* eyes = creature->AddComponent<CreatureEyeFollow>();
    ASSERT_EQ(eyes->eyesMappings().size(), 2u);
    const eng::Vector3 target(-4, 3, 6);
    eyes->SetFollowPos(target);
    eyes->SetIsFollow(true);
    auto offTarget = [&](const eng::Transform* iris) {
        return eng::Vector3::Angle(iris->Rotation() * eng::Vector3(0, 0, 1), target - iris->Position());
    };
    // From over 40 degrees off, a tenth of the rest each frame, until the eyes look at the point.
    float off[2] = {offTarget(irises[0]), offTarget(irises[1])};
    ASSERT_GT(off[0], 40.f);
    for (int frame = 0; frame < 30; ++frame) {
        eyes->AfterUpdate();
        for (int i = 0; i < 2; ++i) {
            const float now = offTarget(irises[i]);
            // Each call leaves nine tenths of the angle: 50 degrees off becomes 45, then 40.5. The
            // ratio is taken against the previous frame, which is why off is updated on every
            // pass.
            EXPECT_NEAR(now / off[i], 0.9f, 0.01f) << "frame " << frame << " eye " << i;
            off[i] = now;
        }
    }
    // Together with the 30 frames above this makes 160 steps, and 0.9 to the power of 160 brings
    // even 180 degrees far below the 0.1 limit.
    for (int frame = 0; frame < 130; ++frame) eyes->AfterUpdate();
    EXPECT_LT(offTarget(irises[0]), 0.1f);
    EXPECT_LT(offTarget(irises[1]), 0.1f);

    eyes->SetIsFollow(false);
    for (int frame = 0; frame < 150; ++frame) eyes->AfterUpdate();
    // The eyes must return to the local identity, not the world one, because the creature is still
    // turned by 30 degrees.
    for (eng::Transform* iris : irises)
        EXPECT_LT(eng::Quaternion::Angle(iris->LocalRotation(), eng::Quaternion::Identity()), 0.1f);
}

TEST_F(ElementViewsTest, CrashAnimationOnlyForCreatures) {
    PlayGameElement* creature = Factory::MakeCreature(1, false);
    PlayGameElement* vehicle = Factory::MakeVehicle(1, false);
    PlayGameElement* wings = Factory::MakeWings(1, false);
    Step();
    for (auto* v : {creature, vehicle, wings}) v->ActivateAnimOnCrash();
    Step();
    EXPECT_EQ(AnimState(creature->Owner()), "Idle3");
    EXPECT_EQ(AnimState(vehicle->Owner()), "Start");
    EXPECT_EQ(AnimState(wings->Owner()), "Start");
}

TEST_F(ElementViewsTest, BonesAndLeftHand) {
    PlayGameElement* creature = Factory::MakeCreature(1, false);
    auto* hand = GameUtilsChild(creature, "Socket_Hand_L")->GetComponent<BoneChain>();
    auto* head = GameUtilsChild(creature, "Socket_Head")->GetComponent<BoneChain>();
    // SetBones switches both chains, while ResetLeftHandBone brings back the left hand alone; the
    // head chain is checked to prove that.
    creature->SetBones(false);
    EXPECT_FALSE(hand->Enabled());
    EXPECT_FALSE(head->Enabled());
    creature->ResetLeftHandBone();
    EXPECT_TRUE(hand->Enabled());
    EXPECT_FALSE(head->Enabled());
    EXPECT_FLOAT_EQ(creature->CreatureBounds()->boundsY(), 2.0f);
}

TEST_F(ElementViewsTest, MoneyBoxForThePetJumpGame) {
    MoneyBoxElement* box = Factory::MakeMoneyBox(3);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->coinsPlaceholder(), nullptr);
    box->SetReadyForPress();
    EXPECT_TRUE(box->canvas()->Enabled());
    box->SetReadyForGame();
    EXPECT_FALSE(box->canvas()->Enabled());
    eng::Vector3 euler = box->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(euler.y, 180, 1e-3);
    box->Init();  // wired once
    EXPECT_NE(box->coinsPlaceholder(), nullptr);
}

TEST_F(ElementViewsTest, MeshOutlineAddsTheSharedMaterialOnceAndRemovesTheFirst) {
    auto material = eng::Material::Register("OutlineMat", "OutlineMat");
    auto base = eng::Material::Create("Base");
    auto* object = eng::SceneObject::Create("Mesh");
    auto* renderer = object->AddComponent<eng::MeshRenderer>();
    renderer->SetSharedMaterials({base});
    auto* hidden = eng::SceneObject::Create("Hidden", object->GetTransform());
    auto* hiddenRenderer = hidden->AddComponent<eng::MeshRenderer>();
    // Deactivated before the outline component is added and left with no materials, so anything
    // found on it later must have come from the outline.
    hidden->SetActive(false);
    auto* outline = object->AddComponent<MeshOutline>();
    outline->SetOutline(true);
    outline->SetOutline(true);
    EXPECT_EQ(renderer->SharedMaterials().size(), 2u);
    EXPECT_TRUE(hiddenRenderer->SharedMaterials().empty()) << "inactive renderers are left alone";
    // Copies on both sides of the base pin down the removal: [material, base, material] becomes
    // [base, material], so one call takes away one entry, the first match.
    renderer->SetSharedMaterials({material, base, material});
    outline->SetOutline(false);
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->SharedMaterials()[0], base);
    EXPECT_FALSE(outline->isOutlineOn);
}

}  // namespace
}  // namespace merge_tests
