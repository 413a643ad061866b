#pragma once
// A money box hovering above a pet-jump bar: it waits until its bar shows up, is then readied
// for the game, and when the jumping pet touches it flies (0.3 s, sine ease-out, on layer "UI")
// into the header's sack and tells the sack it arrived.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

namespace eng {
class Animator;
class Camera;
class Collider2D;
class Transform;
}  // namespace eng

class PetjumpBarBox : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, WAIT = 1, ACTIVE = 2, FLY = 3 };
    static constexpr float FLY_DURATION = 0.3f;

    /// val = remote "PetjumpBoxVal" (1); WAIT.
    void Wait();
    /// ACTIVE; the money-box view is readied for the game.
    void Appear();
    /// An active box waits again.
    void Hide();
    void Remove() { SetState(State::OFF); }
    bool IsSleeping() const { return state == State::OFF; }
    /// "CoinFlyOne", the "Catch" animation, the manager counts the box, then the flight.
    void Catch();

    State GetState() const { return state; }
    int Val() const { return val; }
    /// The box's 2D collider (on the money-box view), or null.
    eng::Collider2D* Collider() const;

    void OnCreate() override;
    void Update() override;

private:
    void SetState(State s);

    eng::Vector3 origPos;
    eng::Vector3 fromPos;
    eng::Ref<eng::Transform> to;
    eng::Ref<eng::Camera> toCamera;
    eng::Ref<eng::Camera> fromCamera;
    eng::Ref<eng::Animator> animator;
    int val = 1;
    State state = State::OFF;
    float timer = 0;
    float zTo = 0;
};
