#pragma once
// Spins a model about its vertical axis under one finger with an eased turn, plays a sound when
// the model is tapped, and after a pause without touches shows the tutorial finger swiping
// across it while a simulated finger (index 99) turns the model along. Main thread.
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

namespace eng {
class Camera;
class Collider;
class Finger;
class SceneObject;
}

class ObjectRotator : public eng::GameBehaviour {
public:
    enum class State { Off = 0, Idle = 1, Moving = 2, Hint = 3, Hint2 = 4 };
    static constexpr int DEMO_FINGER_INDEX = 99;

    // Set on the scene.
    float speedFactor = 200;
    float easeFactor = 0.2f;
    std::vector<eng::Ref<eng::SceneObject>> FingerPoints;

    /// Stores both values, drops the simulated finger, turns the object to (0, 180, 0) and
    /// restarts the idle state and its hint timer.
    void Reset(float fingerInterval, float albumHintDelay);
    bool Touchable() const { return isTouchable_; }
    /// True: the target becomes the current angles and the rotator idles; false: taps are ignored.
    void SetTouchable(bool value);
    bool IsRotating() const { return isRotating_; }
    void SetState(State newState);
    State GetState() const { return state_; }
    const eng::Vector3& finalRot() const { return finalRot_; }

    void OnCreate() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Init();
    void OnTap(const eng::Finger& finger);
    void TurnStep();
    void NoteTime();

    bool isTouchable_ = false;
    bool isRotating_ = false;
    bool ready_ = false;
    eng::Ref<eng::Camera> cam_;
    eng::Ref<eng::Collider> col_;
    eng::Vector3 finalRot_{0, 0, 0};
    double timeLastHint_ = 0;
    float hintDelay_ = 0;
    float fingerAnimInterval_ = 0;
    bool demoFinger_ = false;
    State state_ = State::Off;
    bool isMoved_ = false;
    eng::Subscription tapSubscription_;
};
