/*
 * Drives the model's rotator with simulated touches and fixed frames, checking how a drag turns
 * the model and when the hint appears. A touch only takes effect in the next Step, so each
 * simulated event is followed by one before the state or the angle is read.
 */
#include "games/merge/album/ObjectRotator.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/input/Touch.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/render/camera/Camera.h"
#include "support/EngineFixture.h"

namespace {

class ObjectRotatorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::SceneObject* camObject = eng::SceneObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        cam = camObject->AddComponent<eng::Camera>();
        // The camera stands 10 units in front of the model, which sits at the origin, so ScreenX
        // can project points at the model's own depth.
        camObject->GetTransform()->SetPosition(eng::Vector3(0, 0, -10));
        eng::SceneObject* holder = eng::SceneObject::Create("CreaturePlaceholder");
        holder->AddComponent<eng::BoxCollider>();
        rotator = holder->AddComponent<ObjectRotator>();
        // The second value is the hint delay in seconds that the hint test counts against.
        rotator->Reset(8, 3);
    }
    /// The screen x that lies dx world units right of the model at its depth.
    float ScreenX(float worldX) { return cam->WorldToScreenPoint(eng::Vector3(worldX, 0, 0)).x; }
    float Yaw() { return rotator->GetTransform()->LocalEulerAngles().y; }

    eng::Camera* cam = nullptr;
    ObjectRotator* rotator = nullptr;
};

TEST_F(ObjectRotatorTest, AFingerTurnsTheTargetAndEachFrameCoversAFifth) {
    EXPECT_NEAR(Yaw(), 180, 1e-3);
    rotator->SetTouchable(true);
    eng::Touch::SimulateDown(0, {ScreenX(0), 480});
    Step();
    EXPECT_EQ(rotator->GetState(), ObjectRotator::State::Moving);
    eng::Touch::SimulateMove(0, {ScreenX(0.1f), 480});
    Step();
    // The drag moves a target angle, 180 - 20 = 160, and the model follows it by a fifth of the
    // gap per frame: 180 - 20 * 0.2 = 176, then 176 - 16 * 0.2 = 172.8.
    EXPECT_NEAR(rotator->finalRot().y, 160, 0.05) << "0.1 units right lower the target by 20 degrees";
    EXPECT_NEAR(Yaw(), 176, 0.05) << "a fifth of the rest";
    Step();
    EXPECT_NEAR(Yaw(), 176 - 16 * 0.2f, 0.05);
    eng::Touch::SimulateUp(0, {ScreenX(0.1f), 480});
    Step(3);
    EXPECT_EQ(rotator->GetState(), ObjectRotator::State::Idle);
}

TEST_F(ObjectRotatorTest, TheHintComesAfterTheDelayAndTwiceIt) {
    Step(170);  // 2.83 s
    EXPECT_EQ(rotator->GetState(), ObjectRotator::State::Idle);
    // Now 185 frames, about 3.08 s, have passed, just over the delay of 3 s.
    Step(15);
    EXPECT_EQ(rotator->GetState(), ObjectRotator::State::Hint);
    eng::Touch::SimulateDown(0, {100, 100});
    Step();
    EXPECT_EQ(rotator->GetState(), ObjectRotator::State::Moving);
    eng::Touch::SimulateUp(0, {100, 100});
    Step(3);
    ASSERT_EQ(rotator->GetState(), ObjectRotator::State::Idle);
    // With the three frames after the release this makes about 5.05 s, past the first delay but
    // short of the doubled one. The 75 frames that follow bring it to 6.3 s.
    Step(60 * 5);
    EXPECT_EQ(rotator->GetState(), ObjectRotator::State::Idle) << "6 s once the player turned it";
    Step(75);
    EXPECT_EQ(rotator->GetState(), ObjectRotator::State::Hint);
}

}  // namespace
