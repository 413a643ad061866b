#pragma once
// The target pet above the last bar: it shows its hearts when the player arrives and, after
// its pause (1 s), ends the success sequence of the round.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class PetjumpPlayer;

class PetjumpTarget : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, IDLE = 1, JUMP = 2, PET = 3, WAIT = 4 };

    float JumpDuration = 0.6f;
    eng::AnimationCurve JumpCurveY;
    float JumpFactorY = 1;
    float AfterJumpPause = 1;

    /// Finds "TargetObject", "PlayerPos" and "HeartsVFX" (once).
    void Init();
    /// Round start: the pet back in place, hearts hidden, IDLE.
    void Reset();
    /// OFF.
    void Hide() { SetState(State::OFF); }
    /// Hearts, "PetKiss", the game's OnSuccess2; PET.
    void PetReached();
    /// The target jumps to the player's "TargetPlace" instead.
    void JumpTo(PetjumpPlayer* player);
    eng::Transform* GetPlayerPos() const { return playerPos.Get(); }

    State GetState() const { return state; }
    void SetState(State s);

    void OnCreate() override { Init(); }
    void Update() override;

private:
    eng::Ref<eng::Transform> targetObject;
    eng::Ref<eng::SceneObject> heartsVFX;
    eng::Vector3 targetObjectOrigPos;
    State state = State::OFF;
    float timer = 0;
    eng::Vector3 posFrom;
    eng::Vector3 posTo;
    eng::Ref<eng::Transform> playerPos;
    bool ready = false;
};
