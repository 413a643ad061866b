/*
 * Checks how the brain on the main camera picks a live virtual camera and moves the real camera to
 * it by cut or blend. The tests change priorities, targets or lifetimes, step the engine, and then
 * read the pose and field of view of the real camera. The brain acts on such a change during a
 * step, so the first step of a blend still shows its starting pose. Only the test of the choice
 * itself asks the brain directly without stepping.
 */
#include <gtest/gtest.h>

#include "tests/platform/math/MathExpect.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/camera/CameraBrain.h"
#include "platform/render/camera/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace eng;
using eng::test::Near;
using eng::test::SameRotation;

namespace {

class VirtualCameraTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* object = SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        brain = object->AddComponent<CameraBrain>();
        // One second is four steps of kDt, so after its starting step a default blend advances by
        // a quarter per step.
        brain->SetDefaultBlend({CameraBlendStyle::EaseInOut, 1.0f});
    }

    // The new camera is enabled at once and can become live at the next step. The order of calls
    // matters when priorities are equal, as the camera enabled last wins.
    VirtualCamera* MakeVirtual(const char* name, const Vector3& position, int priority, float fov) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* v = object->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        v->Lens().fieldOfView = fov;
        return v;
    }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    static constexpr float kDt = 0.25f;
};

TEST_F(VirtualCameraTest, BlendRunsEasedFromTheOldCameraToTheNew) {
    VirtualCamera* a = MakeVirtual("vcamA", {0, 0, 0}, 10, 40);
    VirtualCamera* b = MakeVirtual("vcamB", {10, 0, 0}, 5, 80);
    Step(1, kDt);
    // The first live camera is taken at once.
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {0, 0, 0}));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);

    b->SetPriority(20);
    Step(1, kDt);  // the blend starts at the old camera
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {0, 0, 0}));

    Step(1, kDt);  // a quarter: ease-in-out weight 3/16 - 2/64 = 0.15625
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {1.5625f, 0, 0}, 1e-4f));
    Step(1, kDt);  // half way
    // At half time the easing weight is 3/4 - 2/8 = 0.5, which gives x = 5 and a field of view of
    // 40 + 0.5 * 40 = 60.
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {5, 0, 0}, 1e-4f));
    EXPECT_NEAR(camera->FieldOfView(), 60, 1e-3f);
    Step(2, kDt);  // done
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {10, 0, 0}));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 80);
}

TEST_F(VirtualCameraTest, CustomBlendsChooseByNameAndCutsAreImmediate) {
    VirtualCamera* a = MakeVirtual("vcamAim", {0, 0, 0}, 20, 60);
    VirtualCamera* b = MakeVirtual("vcamLaunch", {10, 0, 0}, 10, 60);
    // A rule names the outgoing camera, the incoming camera and the blend; "*" matches any
    // outgoing name. From b to a only the second rule fits, from a to b the first, and from b to b
    // neither, so the default applies.
    brain->SetCustomBlends({{"vcamAim", "vcamLaunch", {CameraBlendStyle::Cut, 0}},
                            {"*", "vcamAim", {CameraBlendStyle::Linear, 3}}});
    EXPECT_FLOAT_EQ(brain->BlendBetween(b, a).time, 3);
    EXPECT_EQ(brain->BlendBetween(a, b).style, CameraBlendStyle::Cut);
    EXPECT_FLOAT_EQ(brain->BlendBetween(b, b).time, 1);  // the default

    // This step makes vcamAim live, so that there is an outgoing camera for the cut rule to match.
    // Lowering its priority then hands over to vcamLaunch, and the cut arrives within one step.
    Step(1, kDt);
    a->SetPriority(0);
    Step(1, kDt);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {10, 0, 0}));
}

TEST_F(VirtualCameraTest, LiveCameraIsHighestPriorityThenLastEnabled) {
    VirtualCamera* a = MakeVirtual("a", {0, 0, 0}, 10, 60);
    VirtualCamera* b = MakeVirtual("b", {1, 0, 0}, 10, 60);
    EXPECT_EQ(CameraBrain::FindLiveCamera(), b);
    // Switching a off and on makes it the camera enabled last, which settles the tie in its
    // favour.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(CameraBrain::FindLiveCamera(), a);
    // Priority counts before recency, so 11 beats the camera enabled later.
    b->SetPriority(11);
    EXPECT_EQ(CameraBrain::FindLiveCamera(), b);
    b->Owner()->SetActive(false);
    EXPECT_EQ(CameraBrain::FindLiveCamera(), a);
}

TEST_F(VirtualCameraTest, FollowAndLookAtTargetsWithOffsets) {
    SceneObject* target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({3, 0, 0});
    target->GetTransform()->SetEulerAngles({0, 90, 0});
    VirtualCamera* v = MakeVirtual("vcam", {0, 0, 0}, 10, 60);
    v->SetFollow(target->GetTransform());
    // The offset is in world axes by default, so the target's turn does not matter: {3, 0, 0} +
    // {0, 2, -5} = {3, 2, -5}. The camera looks at {3, 2, 0}, straight along +z.
    v->SetFollowOffset({0, 2, -5});
    v->SetLookAt(target->GetTransform());
    v->SetLookAtOffset({0, 2, 0});
    Step(1, kDt);
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {3, 2, -5}));
    EXPECT_TRUE(Near(camera->GetTransform()->Forward(), {0, 0, 1}));
    EXPECT_TRUE(Near(v->GetTransform()->Position(), {3, 2, -5}));  // the virtual camera moves too

    // In the target's axes the offset turns with it: its back is -x after a quarter turn.
    v->SetFollowOffsetSpace(FollowOffsetSpace::Target);
    v->SetLookAtOffset({0, 0, 0});
    Step(1, kDt);
    // The offset {0, 2, -5} turns into {-5, 2, 0}, and adding the target's {3, 0, 0} gives {-2, 2,
    // 0}. From there the target lies in the direction {5, -2, 0}.
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {-2, 2, 0}));
    EXPECT_TRUE(SameRotation(camera->GetTransform()->Rotation(), Quaternion::LookRotation(Vector3(5, -2, 0))));

    target->GetTransform()->SetPosition({13, 0, 0});
    Step(1, kDt);
    // Following has no lag: the target's move of 10 arrives in full within one step.
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {8, 2, 0}));
}

TEST_F(VirtualCameraTest, DestroyedOutgoingCameraBlendsFromItsLastPose) {
    VirtualCamera* a = MakeVirtual("a", {0, 0, 0}, 10, 60);
    MakeVirtual("b", {8, 0, 0}, 5, 60);
    Step(1, kDt);
    Destroy(a->Owner());
    Step(1, kDt);  // gone at the end of this frame
    Step(1, kDt);  // b is live
    EXPECT_TRUE(brain->IsBlending());
    // The blend started in the step before, so these two steps bring it half way from the
    // remembered {0, 0, 0} to {8, 0, 0}, although the old camera no longer exists.
    Step(2, kDt);
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {4, 0, 0}, 1e-4f));
}

TEST_F(VirtualCameraTest, ChangeDuringABlendStartsFromTheBlendedPose) {
    MakeVirtual("a", {0, 0, 0}, 10, 60);
    VirtualCamera* b = MakeVirtual("b", {8, 0, 0}, 5, 60);
    VirtualCamera* c = MakeVirtual("c", {4, 8, 0}, 5, 60);
    brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    Step(1, kDt);
    b->SetPriority(20);
    // The first of these steps only starts the blend and the other two advance it by a quarter
    // each, so it stands at half of 8.
    Step(3, kDt);  // half way to b
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {4, 0, 0}, 1e-4f));
    c->SetPriority(30);
    Step(1, kDt);
    // The new blend starts where the picture was, at x = 4, and not at b's own 8, so the view does
    // not jump.
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {4, 0, 0}, 1e-4f));
    Step(2, kDt);
    // c also has x = 4, so x must stay constant while y goes half way to 8. A remaining pull
    // towards b would show in x.
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {4, 4, 0}, 1e-4f));
    Step(2, kDt);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(camera->GetTransform()->Position(), {4, 8, 0}));
}

}  // namespace
