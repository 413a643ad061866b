#pragma once
// One bar of a pet-jump round: the root stays put while "BarObject" slides between the play
// area's ends (PetjumpGame's EdgeL and EdgeR, scaled by the bar's range). The bar carries one
// obstacle kind, fixed in its template, with its timing and its test against the player; the
// landing point the standing player rides; and optionally a money box hovering above it.
// The per-frame step runs in Update: appearance after the delay, the slide, then the obstacle.
// Bars reach the player, the game, the manager and the header through their instances.
#include <memory>
#include <string>

#include "games/petjump/round/PetjumpObstacleType.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace eng {
class Animator;
class AudioSource;
class Collider2D;
class RigidBody2D;
class Transform;
}  // namespace eng
class PetjumpBarBox;

class PetjumpBar : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, WAIT = 1, MOVE = 2, PAUSE = 3, HIDE = 4 };

    static constexpr float BASIC_MOVE_DURATION = 2.0f;
    static constexpr float CANON_INTERVAL = 1.6f;
    static constexpr float SHAKE_SPEED_X = 0.004f;
    static constexpr float SHAKE_SPEED_Y = 0.01f;
    static constexpr float SPIKES_DURATION = 2.0f;
    static constexpr float ELECTRICITY_DURATION = 3.0f;
    static constexpr float minDistFromChangingSpeedBar = 0.3f;

    /// The obstacle kind, fixed by the template.
    PetjumpObstacleType obstacleType = PetjumpObstacleType::None;
    /// Leg-duration factor while the player stands on a changing-speed bar.
    float changingSpeedBottomFactor = 0.2f;

    /// Placement for a round: direction <= 0 slides right first, else left; WAIT for delay s.
    void Set(float range, float speed, float direction, bool newRound, float delay);
    /// Placed again (new round, or paused while waiting), else reverses and moves on.
    void Reset(bool newRound);
    /// A leg towards the play area's end of the current direction, from where the bar is.
    void StartMove();
    /// Remembers the state, stops the loop sound and the bar's animators, PAUSE.
    void Pause();
    /// Back from a pause: a fresh leg from where the bar stands, also for a bar paused before it
    /// appeared (it moves at once, without its appear step). Animators run again.
    void Resume();
    /// Forgets the box, switches off the coin collider's object, stops the loop sound, OFF.
    void Remove();
    /// HIDE: "Disappear", the obstacle hidden, thinning and spikes reset.
    void Hide();
    /// An active box waits again; the obstacle animator plays "Disappear".
    void HideObstacle();
    /// Keeps the box and its offset from the bar's root, places and tests it once, box Wait().
    void AddBox(PetjumpBarBox* box, const eng::Vector3& offset);
    /// Dresses a plain bar with the manager's slot structure unless it already carries type's.
    void TryUpdateStructure(const std::string& type);

    bool IsSimpleObstacle() const { return IsSimpleObstacle(obstacleType); }
    static bool IsSimpleObstacle(PetjumpObstacleType kind) { return kind == PetjumpObstacleType::None; }
    bool IsSleeping() const { return state == State::OFF; }
    void ChangeDirection() { direction = -direction; }

    /// True unless this falling-step bar is the player's: then the step drops and the landing
    /// holds only when the player's collider x lies within the remaining part's ends.
    bool IsFallingStepSuccess();
    void StartThinning();
    /// End of the shrink animation: hits the player still standing on the bar.
    void ThinningDone();
    void ResetThinning();
    void ResetSpikes();
    /// The spikes animation reached the top: the spikes hurt.
    void OnSetSpikesOn();
    void ResetShake();
    /// Called by the player each frame it stands on a shaking bar.
    void UpdateShake();
    void StopLoopSFX();
    /// "BeeFly" for a visible swing bar, "CanonShoot" for a visible cannon bar.
    void PlayAnimSFX();
    /// The named sound when the bar is visible.
    void PlaySFX(const std::string& soundName);

    float Direction() const { return direction; }
    const std::string& Type() const { return type; }
    void SetType(const std::string& value) { type = value; }
    bool ElectricityOn() const;
    void SetElectricityOn(bool value);
    /// The after-detach ends once a falling step dropped, the plain ends otherwise.
    eng::Transform* EdgeR() const;
    eng::Transform* EdgeL() const;
    eng::Transform* LandingPos() const { return landingPos.Get(); }
    void SetLandingPos(eng::Transform* t) { landingPos = t; }
    eng::Transform* BarObject() const { return barObject.Get(); }

    State GetState() const { return state; }
    float Timer() const { return timer; }
    float Range() const { return range; }
    float Speed() const { return speed; }
    float XTo() const { return xTo; }
    float LegDuration() const { return duration; }
    float AdjustedDuration() const { return adjustedDuration; }
    bool SpikesOpen() const { return spikesOpen; }
    PetjumpBarBox* Box() const;
    eng::Collider2D* ObstacleCollider() const;
    eng::Animator* ObstacleAnimator() const;

    /// Facing of the last placed fence, cannon, electric or falling-step obstacle (0 before).
    static float ObstacleDirection() { return S().obstacleDirection; }

    void OnCreate() override;
    void Update() override;

private:
    void SetState(State s);
    void SetAnimatorsPaused(bool paused);
    float OwnColliderY() const;
    void Appear();
    void UpdateMove(float dt);
    void UpdateObstacle(float dt);
    void UpdateBox();
    bool TestObstacleContact();
    void FindObstaclePart(const char* name);
    eng::Animator* RootAnimator();
    bool IsVisible(eng::Transform* t) const;
    void StartLoop(const char* sound);

    /// Legs a frame may end (a long frame over very short legs).
    static constexpr int kMaxLegsInAFrame = 16;
    // State of the run (see eng::RunState).
    struct Statics {
        float obstacleDirection = 0;
    };
    static Statics& S();

    State state = State::OFF;
    State statePaused = State::OFF;
    bool hasPausedState = false;
    float timer = 0;
    float canonTimer = 0;
    float shakeDirection = 1;
    float range = 1;
    float speed = 1;
    float direction = 1;
    float delay = 0;
    eng::Ref<eng::Transform> barObject;
    eng::Ref<eng::Animator> barObjectAnimator;
    eng::Ref<eng::Animator> rootAnimator;
    eng::Ref<eng::Transform> fallingStepRoot;
    eng::Ref<eng::Transform> fallingEdgesBefore;
    eng::Ref<eng::Transform> fallingEdgesAfter;
    bool detachedStep = false;
    eng::Ref<eng::Collider2D> goodStep;
    eng::Ref<eng::RigidBody2D> fallingStep;
    eng::Ref<eng::Transform> pivotStep;
    std::string type = "None";
    bool spikesOpen = false;
    eng::Vector3 origPos;
    float origDirection = 1;
    float xFrom = 0;
    float xTo = 0;
    float duration = 0;
    eng::Ref<eng::Transform> edgeR;
    eng::Ref<eng::Transform> edgeL;
    eng::Ref<eng::Transform> edgeRAfter;
    eng::Ref<eng::Transform> edgeLAfter;
    eng::Ref<eng::Transform> landingPos;
    eng::Ref<eng::Transform> obstaclePart;
    eng::Ref<eng::Collider2D> obstacleCollider;
    eng::Ref<eng::Animator> obstacleAnimator;
    eng::Ref<PetjumpBarBox> box;
    eng::Vector3 boxPos;
    eng::Ref<eng::Collider2D> coinCollider;
    eng::Ref<eng::AudioSource> loopAS;
    eng::Quaternion fallingStepInitRot = eng::Quaternion::Identity();
    eng::Vector3 fallingStepInitPos;
    eng::Vector3 fallingStepInitScale{1, 1, 1};
    eng::Ref<eng::Transform> slotRoot;
    float spikesTimeCount = 0;
    float electricityTimer = 0;
    float moveTime = 0;
    float adjustedDuration = 0;
};
