/*
 * Steps frames by hand and checks a lap timer and a transform mover against the resulting times.
 * The timer measures unscaled time, while the mover waits a number of frames, runs for a duration
 * and then turns inactive. Nothing drives the mover by itself here: the tests call Update after
 * stepping.
 */
#include <optional>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/math/Easing.h"
#include "platform/math/Quaternion.h"
#include "platform/render/camera/Camera.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/components/MoveTransform.h"
#include "sdk/foundation/dispatch/RealtimeTimer.h"
#include "support/EngineFixture.h"

using eng::Vector3;
using Quorvin::SDK::Utilities::MoveTransform;
using Quorvin::SDK::Utilities::RealtimeTimer;

namespace {

class TimersTest : public testing_support::EngineFixture {};

TEST_F(TimersTest, RealtimeTimerLapsIgnoreTheTimeScale) {
    eng::Time::SetTimeScale(0);
    RealtimeTimer timer = RealtimeTimer::Start();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(timer.Duration(), 0.25f);
    // Duration returns the time since its previous call and starts a new lap, here 2 * 0.25 = 0.5.
    // Last repeats that lap without starting another, and Total adds up both laps, 0.25 + 0.5 =
    // 0.75.
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(timer.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(timer.Last(), 0.5f);
    EXPECT_FLOAT_EQ(timer.Total(), 0.75f);
    Step(1, 0.25f);
    // InitDuration begins a new lap and discards the unread 0.25 from it, but that time still
    // counts in the total of 1.0 that Reset returns.
    timer.InitDuration();
    EXPECT_FLOAT_EQ(timer.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(timer.Reset(), 1.0f);
    EXPECT_FLOAT_EQ(timer.Last(), 0.0f);
    EXPECT_FLOAT_EQ(timer.Total(), 0.0f);
}

TEST_F(TimersTest, MoveTransformEasesThenSnapsToItsTargets) {
    eng::SceneObject* object = eng::SceneObject::Create("Mover");
    auto* cam = object->AddComponent<eng::Camera>();
    cam->SetOrthographicSize(5);
    MoveTransform move(object->GetTransform(), Vector3(10, 0, 0), std::nullopt, 15.0f, 1.0f, 2, eng::Ease::Linear);
    move.Update();  // before its start frame: nothing
    Step();
    move.Update();
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(0, 0, 0));
    Step(1, 0.25f);
    move.Update();  // first step of the move: t = 0
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(0, 0, 0));
    Step(1, 0.25f);
    // A quarter of the one-second duration has passed since the first active Update: x = 10 * 0.25
    // = 2.5 and size = 5 + (15 - 5) * 0.25 = 7.5. Three more steps reach t = 1.
    move.Update();
    EXPECT_NEAR(object->GetTransform()->Position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(cam->OrthographicSize(), 7.5f, 1e-4f);
    Step(3, 0.25f);
    move.Update();
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 15.0f);
    EXPECT_FALSE(move.isActive());
    object->GetTransform()->SetPosition(Vector3(1, 1, 1));
    Step();
    move.Update();  // finished: does nothing more
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(1, 1, 1));
}

TEST_F(TimersTest, MoveTransformEdgeCases) {
    eng::SceneObject* object = eng::SceneObject::Create("Mover");
    object->GetTransform()->SetPosition(Vector3(1, 2, 3));
    const eng::Quaternion turn = eng::Quaternion::Euler(Vector3(0, 90, 0));
    MoveTransform instant(object->GetTransform(), std::nullopt, turn, std::nullopt, 0.0f, 0, eng::Ease::QuadEaseOut);
    instant.Update();  // delay 0 and duration 0: the targets at once
    EXPECT_FALSE(instant.isActive());
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_NEAR(eng::Quaternion::Angle(object->GetTransform()->LocalRotation(), turn), 0.0f, 1e-3f);
    try {
        // The orthographic size is the one target given and this object has no camera, so nothing
        // is left to move and the constructor throws.
        MoveTransform none(object->GetTransform(), std::nullopt, std::nullopt, 4.0f, 1.0f, 0, eng::Ease::Linear);
        ADD_FAILURE() << "expected an error";
    } catch (const Quorvin::SDK::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "No targets defined");
    }
}

}  // namespace
