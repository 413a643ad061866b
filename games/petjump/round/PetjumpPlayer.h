#pragma once
// The jumping pet. Its root rises from bar to bar; "PlayerObject" under it is the visible pet
// (its animator "Land", "Hit", "StartFall", "EndFall" and its 2D collider). At the end of a jump
// the landing test compares the pet's edges with the bar's, strictly; it then rides the bar's
// landing point, gets hit, falls, or at the end of a won round jumps over to the target pet.
// Every ease holds its end once its time is up. Per-frame step in Update.
#include <vector>

#include "games/petjump/round/PetjumpObstacleType.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/physics/planar/OverlapFilter2D.h"

namespace eng {
class Animator;
class Collider2D;
class SceneObject;
class Transform;
}  // namespace eng
#include "games/petjump/round/PetjumpBar.h"
class PetjumpTarget;
class VFXElement;

class PetjumpPlayer : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, START = 1, JUMP = 2, BAR = 3, HIT = 4, FALL = 5, WAIT = 6, JUMP_TO_TARGET = 7,
                       BACK_TO_START = 8, FLY_TO_START = 9 };

    float JumpDuration = 0.4f;
    eng::AnimationCurve LocalJumpCurveY;
    float LocalJumpFactor = 1;
    float HitDuration = 0.4f;
    float JumpToTargetDuration = 0.6f;
    float JumpToTargetDelay = 0.3f;
    float fallDuration = 1.2f;
    float gotoStartDuration = 0.1f;

    static PetjumpPlayer* Instance() { return S().instance_.Get(); }

    /// Round start: root and pet back at the start, pet shown, no bars, START.
    void Reset();
    /// Jumps to the bar (sound "PetJump"); JUMP.
    void JumpTo(PetjumpBar* bar);
    /// Pauses the round and turns the pause button off; the hit sound and animation of the
    /// kind; HIT (a second hit restarts the wait before the fall).
    void Hit(PetjumpObstacleType kind);
    /// Starts the fall (1.2 s, then 0.1 s, then the game's AfterFall).
    void Fall();
    /// Waits 0.3 s, then flies 0.6 s to the target's "PlayerPos" and tells the target.
    void JumpToTarget(PetjumpTarget* target);
    void FlyToStart();
    void BackToStart();
    /// Hides the pet; WAIT.
    void Hide();

    bool CanJump() const { return state == State::START || state == State::BAR; }
    bool IsInJump() const { return state == State::JUMP; }
    bool IsOnLand() const { return state == State::BAR; }
    /// The pet's collider while jumping, null otherwise.
    eng::Collider2D* GetCollider() const;
    /// The pet's collider whatever the state.
    eng::Collider2D* PlayerCollider() const;
    /// The trigger colliders on layer "BonusCoins" the pet's collider overlaps now, or null.
    const std::vector<eng::Collider2D*>* OverlapingTriggers();
    /// Moves the right or left edge to the transform's world position; without one, back to
    /// where it was when the player was created.
    void SetEdge(bool isRight, eng::Transform* transToFollow);

    eng::Transform* EdgeR() const { return edgeRT.Get(); }
    eng::Transform* EdgeL() const { return edgeLT.Get(); }
    eng::Transform* TargetPlace() const { return targetPlace.Get(); }
    eng::Transform* PlayerObject() const { return playerObject.Get(); }
    PetjumpBar* Bar() const { return bar.Get(); }
    PetjumpBar* PreviousBar() const { return prevBar.Get(); }
    State GetState() const { return state; }
    float Timer() const { return timer; }
    /// Changes the state, restoring the pet's place when leaving FLY_TO_START; timer 0.
    void SetState(State s);

    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;


private:
    void LandingTest();

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<PetjumpPlayer> instance_;
    };
    static Statics& S();

    eng::Ref<eng::SceneObject> jumpVFX;
    eng::Ref<VFXElement> hitVFX;
    eng::Ref<eng::Transform> nearBG;
    float lastBarDuration = 0;
    State state = State::OFF;
    float timer = 0;
    eng::Ref<eng::Transform> playerObject;
    eng::Ref<eng::Animator> playerObjectAnimator;
    eng::Vector3 ftsPos;
    eng::Vector3 ftpLocalPos;
    eng::Ref<eng::Transform> edgeRT;
    eng::Ref<eng::Transform> edgeLT;
    eng::Vector3 edgeR;
    eng::Vector3 edgeL;
    eng::Ref<eng::Transform> targetPlace;
    eng::Ref<PetjumpBar> bar;
    eng::Ref<PetjumpBar> prevBar;
    eng::Ref<eng::Collider2D> playerCollider;
    eng::Ref<PetjumpTarget> jumpTarget;
    float yFrom = 0;
    float yTo = 0;
    float xObjFrom = 0;
    float yObjFrom = 0;
    float xObjTo = 0;
    float yObjTo = 0;
    eng::OverlapFilter2D contactFilter;
    std::vector<eng::Collider2D*> results;
};
