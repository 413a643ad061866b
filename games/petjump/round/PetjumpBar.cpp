/*
 * Runs one bar of a round: its sliding, its obstacle, its box and its sounds. Set prepares the bar
 * and leaves it in WAIT with a negative timer; Update counts that up to zero, Appear then starts
 * the first leg through StartMove, and UpdateMove turns the bar round at the end of each leg.
 * Obstacles and boxes are checked against the player from Update, while spikes and thinning also
 * depend on events from animation clips. Pause remembers the state for Reset. The side that
 * obstacles face is shared between bars through S(), so it alternates from bar to bar.
 */
#include "games/petjump/round/PetjumpBar.h"

#include <cmath>

#include "games/petjump/round/PetjumpBarBox.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/math/FloatMath.h"
#include "platform/physics/planar/Collider2D.h"
#include "platform/physics/planar/RigidBody2D.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "platform/engine/core/RunState.h"

using eng::FloatMath;
using eng::Random;
using eng::Transform;
using eng::Vector3;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// The kinds that are mirrored to face left or right. A kind added here also needs a case in the
// second switch of Set, which does the mirroring.
bool IsFacingKind(PetjumpObstacleType k) {
    return k == PetjumpObstacleType::Fence || k == PetjumpObstacleType::Canon || k == PetjumpObstacleType::Electric ||
           k == PetjumpObstacleType::FallingStep;
}

void SetScaleX(Transform* t, float x) {
    if (!t) return;
    Vector3 s = t->LocalScale();
    s.x = x;
    t->SetLocalScale(s);
}

}  // namespace
PetjumpBar::Statics& PetjumpBar::S() { return eng::RunState<Statics>(); }


void PetjumpBar::OnCreate() {
    Transform* root = GetTransform();
    barObject = GameUtils::DeepChild(root, "BarObject");
    // TryUpdateStructure compares against this, so asking for "None" on a new bar changes nothing.
    type = "None";
    // A falling step is built differently: the animator sits on the bar itself, and there are two
    // pairs of edges, one for before and one for after the step breaks off.
    if (obstacleType == PetjumpObstacleType::FallingStep) {
        barObjectAnimator = GetComponent<eng::Animator>();
        Transform* animRoot = barObjectAnimator ? barObjectAnimator->GetTransform() : root;
        fallingStepRoot = GameUtils::DeepChild(animRoot, "Root");
        if (Transform* pivotBar = GameUtils::DeepChild(root, "PivotBar"))
            goodStep = pivotBar->Owner()->GetComponentInChildren<eng::Collider2D>(true);
        pivotStep = GameUtils::DeepChild(root, "PivotStep");
        if (pivotStep) fallingStep = pivotStep->Owner()->GetComponentInChildren<eng::RigidBody2D>(true);
        if (eng::RigidBody2D* body = fallingStep.Get()) {
            // The authored pose is kept because the step is later handed to physics and moved to
            // another parent; Set puts it back from these values.
            fallingStepInitPos = body->GetTransform()->LocalPosition();
            fallingStepInitRot = body->GetTransform()->LocalRotation();
            fallingStepInitScale = body->GetTransform()->LocalScale();
        }
        if (fallingStepRoot) {
            fallingEdgesBefore = GameUtils::DeepChild(fallingStepRoot.Get(), "EdgesBeforeDetach");
            fallingEdgesAfter = GameUtils::DeepChild(fallingStepRoot.Get(), "EdgesAfterDetach");
        }
        if (fallingEdgesBefore) {
            edgeR = GameUtils::DeepChild(fallingEdgesBefore.Get(), "EdgeR");
            edgeL = GameUtils::DeepChild(fallingEdgesBefore.Get(), "EdgeL");
        }
        if (fallingEdgesAfter) {
            edgeRAfter = GameUtils::DeepChild(fallingEdgesAfter.Get(), "EdgeR");
            edgeLAfter = GameUtils::DeepChild(fallingEdgesAfter.Get(), "EdgeL");
        }
    } else {
        if (barObject) barObjectAnimator = barObject->Owner()->GetComponent<eng::Animator>();
        edgeR = GameUtils::DeepChild(root, "EdgeR");
        edgeL = GameUtils::DeepChild(root, "EdgeL");
    }
    landingPos = GameUtils::DeepChild(root, "LandingPos");

    // Spikes and thinning take effect through these clip events, not through timers alone: spikes
    // hurt once OnSetSpikesOn has fired, and a thinning bar hits its player at ThinningDone.
    RegisterAnimationEvent("OnSetSpikesOn", [this](const eng::AnimationEvent&) { OnSetSpikesOn(); });
    RegisterAnimationEvent("ThinningDone", [this](const eng::AnimationEvent&) { ThinningDone(); });
    RegisterAnimationEvent("PlayAnimSFX", [this](const eng::AnimationEvent&) { PlayAnimSFX(); });
    RegisterAnimationEvent("PlaySFX", [this](const eng::AnimationEvent& e) { PlaySFX(e.stringParameter); });
}

// Each change zeroes timer, and entering MOVE also starts a fresh leg at its plain duration.
// Whatever must survive the change, such as a delay or the rest of a frame, has to be set after
// this call.
void PetjumpBar::SetState(State s) {
    state = s;
    timer = 0;
    if (s == State::MOVE) {
        moveTime = 0;
        adjustedDuration = duration;
    }
    Owner()->SetActive(s != State::OFF);
}

// Includes inactive children. Unpausing sets speed 1, not the speed an animator had before.
void PetjumpBar::SetAnimatorsPaused(bool paused) {
    for (eng::Animator* a : Owner()->GetComponentsInChildren<eng::Animator>(true)) a->SetSpeed(paused ? 0.0f : 1.0f);
}

// Searches inactive children too. When the part is absent, obstaclePart stays null and the
// collider and animator keep their old values.
void PetjumpBar::FindObstaclePart(const char* name) {
    obstaclePart = GameUtils::DeepChild(GetTransform(), name);
    if (!obstaclePart) return;
    obstacleCollider = obstaclePart->Owner()->GetComponentInChildren<eng::Collider2D>(true);
    obstacleAnimator = obstaclePart->Owner()->GetComponentInChildren<eng::Animator>(true);
}

eng::Animator* PetjumpBar::RootAnimator() {
    if (!rootAnimator) rootAnimator = GetComponent<eng::Animator>();
    return rootAnimator.Get();
}

// Prepares the bar to appear after delay_ seconds. With newRound false the obstacle keeps the side
// it faces.
void PetjumpBar::Set(float range_, float speed_, float direction_, bool newRound, float delay_) {
    SetAnimatorsPaused(false);
    // Kept as passed in, before the flip below, so that Reset can hand it to Set again and get the
    // same starting side.
    origDirection = direction_;
    if (Transform* bo = barObject.Get()) {
        origPos = bo->LocalPosition();
        bo->Owner()->SetActive(true);
    }
    // The sign is turned round: 0 or less starts towards the right edge, a positive value towards
    // the left.
    direction = direction_ <= 0 ? 1.0f : -1.0f;
    delay = delay_;
    range = range_;
    speed = speed_;
    ResetSpikes();
    ResetThinning();
    if (obstacleType == PetjumpObstacleType::ShakingBar) shakeDirection = Random::Value() > 0.5f ? 1.0f : -1.0f;

    switch (obstacleType) {
        case PetjumpObstacleType::Canon:
            if (!obstaclePart) FindObstaclePart("Canon");
            break;
        case PetjumpObstacleType::Fence:
            if (!obstaclePart) FindObstaclePart("Fence");
            break;
        case PetjumpObstacleType::Electric:
            electricityTimer = 0;
            if (!obstacleAnimator) {
                FindObstaclePart("Eelectric");
                // Comes after the lookup because it needs the animator just found. Later calls
                // restart the timer but leave the current on or off state.
                SetElectricityOn(false);
            }
            break;
        case PetjumpObstacleType::FallingStep:
            if (eng::Animator* a = barObjectAnimator.Get()) {
                a->SetTrigger("Appear");
                // Clears a trigger that Hide may have left pending, which could otherwise make the
                // bar vanish again after it appears.
                a->ResetTrigger("Disappear");
            }
            detachedStep = false;
            // Undoes IsFallingStepSuccess: motion and gravity are stopped, then the step goes back
            // under its pivot with its authored local pose.
            if (eng::RigidBody2D* body = fallingStep.Get()) {
                body->SetVelocity({0, 0});
                body->SetAngularVelocity(0);
                body->SetGravityScale(0);
                Transform* bt = body->GetTransform();
                bt->SetParent(pivotStep.Get(), false);
                bt->SetLocalPosition(fallingStepInitPos);
                bt->SetLocalRotation(fallingStepInitRot);
                bt->SetLocalScale(fallingStepInitScale);
            }
            break;
        default:
            break;
    }
    if (newRound && IsFacingKind(obstacleType)) {
        // The first use draws a side at random and each later one flips it: after 1 comes -1, then
        // 1 again. Since the value is shared, neighbouring obstacles prepared in turn face
        // opposite ways.
        if (S().obstacleDirection == 0) S().obstacleDirection = Random::Value() > 0.5f ? 1.0f : -1.0f;
        S().obstacleDirection = -S().obstacleDirection;
        const float sign = S().obstacleDirection;
        switch (obstacleType) {
            case PetjumpObstacleType::Canon:
            case PetjumpObstacleType::Fence:
                SetScaleX(obstaclePart.Get(), sign);
                break;
            case PetjumpObstacleType::Electric:
                if (eng::Animator* a = obstacleAnimator.Get()) SetScaleX(a->GetTransform(), sign);
                break;
            case PetjumpObstacleType::FallingStep:
                if (Transform* r = fallingStepRoot.Get()) {
                    const Vector3 rs = r->LocalScale();
                    const Vector3 s(sign, rs.y, rs.z);
                    r->SetLocalScale(s);
                    // The edge holders lie below the root, so giving them the same sign cancels
                    // its mirroring, -1 x -1 = 1. EdgeL thus stays on the left and EdgeR on the
                    // right, as the landing test needs.
                    if (fallingEdgesBefore) fallingEdgesBefore->SetLocalScale(s);
                    if (fallingEdgesAfter) fallingEdgesAfter->SetLocalScale(s);
                }
                break;
            default:
                break;
        }
    }
    SetState(State::WAIT);
    // Has to follow SetState, which zeroes timer. A delay of 0.5 starts at -0.5, and Update shows
    // the bar once it reaches 0.
    timer = -delay;
}

// A new round, or a bar paused before it appeared, is set up from the start. Otherwise the bar
// stays where it is and sets off the other way.
void PetjumpBar::Reset(bool newRound) {
    if (newRound || (hasPausedState && statePaused == State::WAIT)) {
        // Put back first, because Set records the current position as origPos.
        if (Transform* bo = barObject.Get()) bo->SetLocalPosition(origPos);
        Set(range, speed, origDirection, newRound, delay);
    } else {
        direction = -direction;
        StartMove();
        ResetThinning();
        ResetSpikes();
    }
    hasPausedState = false;
    StopLoopSFX();
}

void PetjumpBar::Resume() {
    SetAnimatorsPaused(false);
    // A new leg from the present position to the same edge. Its duration follows the distance
    // left, so the bar goes on at its former speed.
    StartMove();
    hasPausedState = false;
}

void PetjumpBar::Appear() {
    if (obstacleType == PetjumpObstacleType::Swing) {
        // Looked up here and not in Set, just before the trigger that picks the side it swings
        // from.
        if (!obstaclePart) FindObstaclePart("Swing");
        if (eng::Animator* a = obstacleAnimator.Get()) a->SetTrigger(Random::Value() > 0.5f ? "Right" : "Left");
    }
    if (eng::Animator* a = barObjectAnimator.Get()) a->SetTrigger("Appear");
    if (eng::Animator* a = obstacleAnimator.Get()) {
        // Both triggers are cleared so that a leftover one cannot compete with the new Appear.
        a->ResetTrigger("Disappear");
        a->ResetTrigger("Appear");
        a->SetTrigger("Appear");
    }
    if (PetjumpBarBox* b = box.Get()) b->Appear();
    // A head start of one second, so the first shot comes sooner than the full interval between
    // later ones.
    canonTimer = 1;
    StartMove();
}

// Plans one leg from where the bar stands to the edge in its direction. Without a bar object or a
// game it returns with the state unchanged, which is why Update tests for MOVE after Appear. speed
// must be above 0, as it divides the distance.
void PetjumpBar::StartMove() {
    Transform* bo = barObject.Get();
    PetjumpGame* game = PetjumpGame::Instance();
    if (!bo || !game) return;
    xFrom = bo->LocalPosition().x;
    Transform* areaEdge = direction > 0 ? game->EdgeR() : game->EdgeL();
    Transform* ownEdge = direction > 0 ? EdgeR() : EdgeL();
    const float areaX = areaEdge ? GetTransform()->InverseTransformPoint(areaEdge->Position()).x : 0.0f;
    const float ownX = ownEdge ? ownEdge->LocalPosition().x : 0.0f;
    // Worked out in the bar's local space so that its own edge, not its centre, stops at the
    // limit. With the area edge at 4, range 0.5, own edge 1 and scale 1, xTo is 4 x 0.5 - 1 = 1.
    xTo = areaX * range - ownX * bo->LocalScale().x;
    // Keeps the target on its own side of the centre even when the bar is wider than its range: 2
    // - 3 = -1 becomes 0.0001 for a move to the right.
    xTo = direction > 0 ? FloatMath::Max(xTo, 0.0001f) : FloatMath::Min(xTo, -0.0001f);
    // From -1 to 1 at speed 5 this is 2 / 5 x 10 = 4 times the basic duration. The lower bound
    // keeps very short legs from lasting no time at all.
    duration = FloatMath::Max(BASIC_MOVE_DURATION * std::fabs(xTo - xFrom) / speed * 10.0f, 0.001f);
    SetState(State::MOVE);
}

void PetjumpBar::Pause() {
    // A second Pause must not replace the remembered state with PAUSE, or Reset could no longer
    // tell that the bar was still waiting.
    if (state != State::PAUSE) {
        statePaused = state;
        hasPausedState = true;
    }
    StopLoopSFX();
    SetState(State::PAUSE);
    SetAnimatorsPaused(true);
}

void PetjumpBar::Remove() {
    box = nullptr;
    if (eng::Collider2D* c = coinCollider.Get()) c->Owner()->SetActive(false);
    StopLoopSFX();
    hasPausedState = false;
    SetState(State::OFF);
}

void PetjumpBar::Hide() {
    // HIDE keeps the object active so that the disappearing animation can play; Update no longer
    // moves the bar, but still looks after a box.
    SetState(State::HIDE);
    if (eng::Animator* a = barObjectAnimator.Get()) a->SetTrigger("Disappear");
    HideObstacle();
    ResetThinning();
    ResetSpikes();
}

void PetjumpBar::HideObstacle() {
    if (PetjumpBarBox* b = box.Get(); b && b->GetState() == PetjumpBarBox::State::ACTIVE) b->Hide();
    if (eng::Animator* a = obstacleAnimator.Get()) {
        a->ResetTrigger("Disappear");
        a->ResetTrigger("Appear");
        a->SetTrigger("Disappear");
    }
}

void PetjumpBar::AddBox(PetjumpBarBox* b, const Vector3& offset) {
    box = b;
    boxPos = offset;
    UpdateBox();
    // UpdateBox may already have caught the box and cleared the reference, so it is read again
    // before Wait.
    if (PetjumpBarBox* kept = box.Get()) kept->Wait();
}

// newType only decides whether to rebuild; the content comes from the manager's CurrentSlot, which
// must therefore be up to date before this call.
void PetjumpBar::TryUpdateStructure(const std::string& newType) {
    if (type == newType) return;
    if (!slotRoot && barObject) slotRoot = GameUtils::DeepChild(barObject.Get(), "SlotRoot");
    if (Transform* sr = slotRoot.Get()) {
        // Goes backwards so that removing a child cannot shift those still to be visited.
        for (int i = sr->ChildCount() - 1; i >= 0; --i) eng::Destroy(sr->GetChild(i)->Owner());
        PetjumpGameManager* manager = PetjumpGameManager::Instance();
        if (manager && manager->CurrentSlot()) {
            if (eng::SceneObject* copy = eng::Instantiate(*manager->CurrentSlot(), sr)) {
                Transform* ct = copy->GetTransform();
                ct->SetLocalPosition(Vector3(0, 0, 0));
                ct->SetLocalRotation(eng::Quaternion::Identity());
                ct->SetLocalScale(Vector3(1, 1, 1));
            }
        }
    }
    type = newType;
}

// More than a test: when the player stands on this falling step, it also breaks the step off.
// Other kinds, or a player on another bar, return true with no effect.
bool PetjumpBar::IsFallingStepSuccess() {
    PetjumpPlayer* player = PetjumpPlayer::Instance();
    if (obstacleType != PetjumpObstacleType::FallingStep || !player || player->Bar() != this) return true;
    if (eng::Animator* a = barObjectAnimator.Get()) a->SetTrigger("FallStep");
    if (eng::RigidBody2D* body = fallingStep.Get()) {
        body->SetGravityScale(1);
        const float rootX = fallingStepRoot ? fallingStepRoot->LocalScale().x : 1.0f;
        // The spin follows the side the step faces: a root scale of 1 gives -60, and -1 gives 60.
        body->SetAngularVelocity(-60.0f * rootX);
        // Keeps the world pose, so the step starts to fall from where it was seen, no longer tied
        // to the animated pivot.
        body->GetTransform()->SetParent(barObject.Get(), true);
    }
    // Set before EdgeL and EdgeR are asked, so the landing test uses the edges that remain after
    // the break. Both limits count as touched.
    detachedStep = true;
    eng::Collider2D* pc = player->PlayerCollider();
    const float x = pc ? pc->GetTransform()->Position().x : player->GetTransform()->Position().x;
    Transform* l = EdgeL();
    Transform* r = EdgeR();
    if (l && r && l->Position().x <= x && x <= r->Position().x) {
        eng::Log::Info(">>>>> PetJump FallingStep: Touched");
        return true;
    }
    eng::Log::Info(">>>>> PetJump FallingStep: didn't touch");
    return false;
}

void PetjumpBar::StartThinning() {
    if (obstacleType != PetjumpObstacleType::ThinningBar) return;
    if (eng::Animator* a = RootAnimator()) a->SetTrigger("Shrink");
    StartLoop("ThinningBar");
}

// The shrinking clip may end after the player has jumped on, so the hit counts only for the bar
// the player is on now.
void PetjumpBar::ThinningDone() {
    PetjumpPlayer* player = PetjumpPlayer::Instance();
    if (player && player->Bar() == this) player->Hit(PetjumpObstacleType::ThinningBar);
}

void PetjumpBar::ResetThinning() {
    if (obstacleType != PetjumpObstacleType::ThinningBar) return;
    if (eng::Animator* a = RootAnimator()) a->SetTrigger("Reset");
}

void PetjumpBar::ResetSpikes() {
    if (obstacleType != PetjumpObstacleType::Spikes) return;
    if (eng::Animator* a = RootAnimator()) a->SetBool("SpikesUp", false);
    // Staggers neighbouring bars: sibling 6 gives 6 % 4 = 2 and starts at -2, two seconds further
    // from its next change than sibling 4.
    spikesTimeCount = -static_cast<float>(GetTransform()->GetSiblingIndex() % 4);
}

void PetjumpBar::OnSetSpikesOn() {
    spikesOpen = true;
    // The open time is measured from this event, not from the moment the spikes began to rise.
    spikesTimeCount = 0;
}

void PetjumpBar::ResetShake() { shakeDirection = Random::Value() > 0.5f ? 1.0f : -1.0f; }

void PetjumpBar::UpdateShake() {
    if (obstacleType != PetjumpObstacleType::ShakingBar) return;
    Transform* lp = landingPos.Get();
    Transform* r = EdgeR();
    Transform* l = EdgeL();
    if (!lp || !r || !l) return;
    const Vector3 p = lp->LocalPosition();
    // Moves the landing point, not the bar. The sideways step adds up from call to call and is not
    // scaled by frame time, whereas the height is a fresh random value each time.
    float a = p.x + shakeDirection * SHAKE_SPEED_X * Random::Range(0.2f, 1.8f);
    const float b = Random::Range(-1.0f, 1.0f);
    const float right = r->LocalPosition().x;
    const float left = l->LocalPosition().x;
    // Turns at either edge, and now and then at random. The clamp puts an overshoot back on the
    // edge.
    if (Random::Value() > 0.97f || a > right || a < left) {
        a = FloatMath::Clamp(a, left, right);
        shakeDirection = -shakeDirection;
    }
    lp->SetLocalPosition(Vector3(a, b * SHAKE_SPEED_Y, p.z));
    StartLoop("ShakingBar");
}

void PetjumpBar::StartLoop(const char* sound) {
    // Keeps one loop at a time, so callers may ask on each frame; a different sound name is
    // ignored until StopLoopSFX.
    if (loopAS) return;
    if (AudioManager* audio = AudioManager::Instance()) loopAS = audio->PlayLoop(sound);
}

void PetjumpBar::StopLoopSFX() {
    if (eng::AudioSource* s = loopAS.Get()) s->Stop();
    loopAS = nullptr;
}

// Tests a single point, not the whole shape. The banner's height is taken off both top and bottom:
// with a safe area of 0 to 1920 and a banner of 150, y must be at least 150 and below 1770.
bool PetjumpBar::IsVisible(Transform* t) const {
    eng::Camera* cam = PetjumpGameManager::GameCamera();
    if (!t || !cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(t->Position());
    const eng::Rect safe = eng::Screen::SafeArea();
    const float banner = static_cast<float>(Quorvin::SDK::AdManager::BannerHeight());
    return p.x >= safe.XMin() && p.x < safe.XMax() && p.y >= safe.YMin() + banner && p.y < safe.YMax() - banner;
}

void PetjumpBar::PlayAnimSFX() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (obstacleType == PetjumpObstacleType::Swing) {
        if (eng::Collider2D* c = obstacleCollider.Get(); c && IsVisible(c->GetTransform())) audio->Play("BeeFly", 0);
    } else if (obstacleType == PetjumpObstacleType::Canon) {
        if (eng::Animator* a = obstacleAnimator.Get(); a && IsVisible(a->GetTransform())) audio->Play("CanonShoot", 0);
    }
}

void PetjumpBar::PlaySFX(const std::string& soundName) {
    if (soundName.empty() || !IsVisible(GetTransform())) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(soundName, 0);
}

// The animator's flag is the only record of this state; without an animator the electricity reads
// as off.
bool PetjumpBar::ElectricityOn() const {
    eng::Animator* a = obstacleAnimator.Get();
    return a && a->GetBool("ElectricityOn");
}

void PetjumpBar::SetElectricityOn(bool value) {
    if (eng::Animator* a = obstacleAnimator.Get()) a->SetBool("ElectricityOn", value);
}

// Once the step has broken off, the second pair of edges applies; if it was not found, the first
// pair stays in use.
Transform* PetjumpBar::EdgeR() const { return detachedStep && edgeRAfter ? edgeRAfter.Get() : edgeR.Get(); }
Transform* PetjumpBar::EdgeL() const { return detachedStep && edgeLAfter ? edgeLAfter.Get() : edgeL.Get(); }
PetjumpBarBox* PetjumpBar::Box() const { return box.Get(); }
eng::Collider2D* PetjumpBar::ObstacleCollider() const { return obstacleCollider.Get(); }
eng::Animator* PetjumpBar::ObstacleAnimator() const { return obstacleAnimator.Get(); }

// Prefers the active collider's height, then that of the bar object, then that of the root.
float PetjumpBar::OwnColliderY() const {
    if (Transform* bo = barObject.Get()) {
        if (eng::Collider2D* c = bo->Owner()->GetComponentInChildren<eng::Collider2D>()) return c->GetTransform()->Position().y;
        return bo->Position().y;
    }
    return GetTransform()->Position().y;
}

void PetjumpBar::UpdateMove(float dt) {
    if (obstacleType == PetjumpObstacleType::ChangingSpeed) {
        float factor = 1;
        PetjumpPlayer* player = PetjumpPlayer::Instance();
        if (player && player->Bar() == this && player->GetState() == PetjumpPlayer::State::BAR) {
            factor = changingSpeedBottomFactor;
        } else if (player && player->PreviousBar() == this && player->GetState() == PetjumpPlayer::State::JUMP) {
            eng::Collider2D* pc = player->GetCollider();
            const float py = pc ? pc->GetTransform()->Position().y : player->GetTransform()->Position().y;
            const float d = FloatMath::Clamp(py - OwnColliderY(), 0.0f, minDistFromChangingSpeedBar);
            // The slowdown fades with the square of closeness as the player jumps away. With a
            // distance limit of 2, a height of 1 and a bottom factor of 3, k is 0.5 and the factor
            // 1 + 2 x 0.25 = 1.5.
            const float k = (minDistFromChangingSpeedBar - d) / minDistFromChangingSpeedBar;
            factor = 1 + (changingSpeedBottomFactor - 1) * k * k;
        }
        // The share already covered is taken before the duration changes, so the bar does not
        // leap: 1 s of 2 s is half, and with a new duration of 3 s moveTime becomes 1.5.
        const float p = adjustedDuration > 0 ? FloatMath::Clamp01(moveTime / adjustedDuration) : 0.0f;
        adjustedDuration = factor * duration;
        moveTime = p * adjustedDuration;
    }
    moveTime += dt;
    Transform* bo = barObject.Get();
    if (!bo) return;
    auto placeAt = [bo](float x) {
        Vector3 p = bo->LocalPosition();
        p.x = x;
        bo->SetLocalPosition(p);
    };
    // A leg that ends within the frame hands the rest of the frame to the next one, so where
    // a bar stands depends on the time since it appeared, not on the frame rate.
    for (int legs = 0; moveTime >= adjustedDuration && legs < kMaxLegsInAFrame; ++legs) {
        // Factor and remainder are saved first because StartMove resets both durations and
        // moveTime. A moveTime of 2.1 in a leg of 2 carries 0.1 over.
        const float factor = duration > 0 ? adjustedDuration / duration : 1.0f;
        const float rest = moveTime - adjustedDuration;
        // Must come before StartMove, which takes the bar's current position as the start of the
        // next leg.
        placeAt(xTo);
        direction = -direction;
        StartMove();
        adjustedDuration = factor * duration;
        moveTime = rest;
    }
    // Also holds the bar at the end of its leg when the limit on legs in a frame leaves time over.
    const float t = adjustedDuration > 0 ? FloatMath::Clamp01(moveTime / adjustedDuration) : 1.0f;
    placeAt(xFrom + (xTo - xFrom) * t);
}

bool PetjumpBar::TestObstacleContact() {
    PetjumpPlayer* player = PetjumpPlayer::Instance();
    eng::Collider2D* oc = obstacleCollider.Get();
    // Obstacles count only against a player in mid-jump, and only while their collider is enabled.
    if (!player || !oc || !oc->Enabled() || !player->IsInJump()) return false;
    eng::Collider2D* pc = player->GetCollider();
    if (!pc || !oc->IsTouching(*pc)) return false;
    player->Hit(obstacleType);
    return true;
}

void PetjumpBar::UpdateObstacle(float dt) {
    switch (obstacleType) {
        case PetjumpObstacleType::Spikes: {
            PetjumpPlayer* player = PetjumpPlayer::Instance();
            if (player && player->Bar() == this && player->GetState() == PetjumpPlayer::State::BAR && spikesOpen)
                player->Hit(PetjumpObstacleType::Spikes);
            // Read again after Hit: if that took the bar out of MOVE, the spike clock stands
            // still.
            if (state != State::MOVE) return;
            spikesTimeCount += dt;
            // The cycle is closed for the duration, raised until the clip's event marks the spikes
            // open, open for the duration, then lowered.
            if (spikesTimeCount >= SPIKES_DURATION) {
                eng::Animator* a = RootAnimator();
                if (spikesOpen) {
                    if (a) a->SetBool("SpikesUp", false);
                    spikesOpen = false;
                    spikesTimeCount = 0;
                } else if (a && a->GetBool("SpikesUp")) {
                    // raising: wait for the animation's event
                } else {
                    if (a) a->SetBool("SpikesUp", true);
                    spikesTimeCount = 0;
                }
            }
            break;
        }
        case PetjumpObstacleType::Fence:
        case PetjumpObstacleType::Swing:
            TestObstacleContact();
            break;
        case PetjumpObstacleType::Canon:
            canonTimer += dt;
            if (canonTimer > CANON_INTERVAL) {
                if (eng::Animator* a = obstacleAnimator.Get()) a->SetTrigger("Shoot");
                canonTimer = 0;
            }
            TestObstacleContact();
            break;
        case PetjumpObstacleType::Electric:
            electricityTimer += dt;
            if (electricityTimer > ELECTRICITY_DURATION) {
                electricityTimer = 0;
                SetElectricityOn(!ElectricityOn());
            }
            // Tested in both phases; the on or off flag is not consulted here, only whether the
            // collider is enabled and touching.
            TestObstacleContact();
            break;
        default:
            break;
    }
}

void PetjumpBar::UpdateBox() {
    PetjumpBarBox* b = box.Get();
    if (!b) return;
    // Placed from the bar's root, not from the bar object that slides, so the box keeps its place
    // while the bar moves beneath it.
    b->GetTransform()->SetPosition(GetTransform()->Position() + boxPos);
    PetjumpPlayer* player = PetjumpPlayer::Instance();
    if (!player || !player->IsInJump()) return;
    eng::Collider2D* pc = player->GetCollider();
    eng::Collider2D* bc = b->Collider();
    if (pc && bc && bc->IsTouching(*pc)) {
        // Cleared before Catch, so the same box cannot be caught again on a later frame.
        box = nullptr;
        b->Catch();
    }
}

void PetjumpBar::Update() {
    const float dt = eng::Time::DeltaTime();
    timer += dt;
    if (state == State::WAIT) {
        if (timer >= 0) {
            // The part of the frame after the appearance already belongs to the first leg.
            const float late = timer;
            Appear();
            if (state == State::MOVE && late > 0) {
                // SetState zeroed timer during Appear, so the overrun is put back. From -0.010, a
                // frame of 0.016 s leaves 0.006 s for the first leg.
                timer = late;
                UpdateMove(late);
                if (state == State::MOVE) UpdateObstacle(late);
            }
        }
    } else if (state == State::MOVE) {
        UpdateMove(dt);
        if (state == State::MOVE) UpdateObstacle(dt);
    }
    // Runs in every state, so a box is also placed while its bar is still waiting.
    UpdateBox();
}
