/*
 * Moves the pet through a state machine: calls such as JumpTo, Hit and Fall store start values and
 * enter a state through SetState, and Update advances the shared timer and plays that state's
 * motion. A jump ends in LandingTest, which leads either to BAR or through HIT and FALL to WAIT
 * and the game's AfterFall. The root carries the climb from bar to bar, while the pet object below
 * it carries the hop, the ride on a bar and the fall.
 */
#include "games/petjump/round/PetjumpPlayer.h"

#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/round/PetjumpTarget.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/math/Easing.h"
#include "platform/math/FloatMath.h"
#include "platform/physics/planar/Collider2D.h"
#include "platform/physics/layers/LayerMask.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/VFXElement.h"
#include "platform/engine/core/RunState.h"

using eng::Ease;
using eng::Easing;
using eng::FloatMath;
using eng::Transform;
using eng::Vector3;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

float Ease01(Ease ease, float from, float to, float t, float d) {
    return Easing::Interpolate(ease, from, to, FloatMath::Clamp(t, 0.0f, d), d);
}

void PlaySound(const char* name, float delay = 0) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name, delay);
}

}  // namespace
PetjumpPlayer::Statics& PetjumpPlayer::S() { return eng::RunState<Statics>(); }


void PetjumpPlayer::OnCreate() {
    S().instance_ = this;
    Transform* root = GetTransform();
    playerObject = GameUtils::DeepChild(root, "PlayerObject");
    if (Transform* pet = playerObject.Get()) {
        playerObjectAnimator = pet->Owner()->GetComponent<eng::Animator>();
        // The pet stays hidden until Reset shows it at the start of a round.
        pet->Owner()->SetActive(false);
    }
    edgeRT = GameUtils::DeepChild(root, "EdgeR");
    edgeLT = GameUtils::DeepChild(root, "EdgeL");
    // The local places of the edges are kept so that SetEdge can put them back after they followed
    // another transform.
    if (edgeRT) edgeR = edgeRT->LocalPosition();
    if (edgeLT) edgeL = edgeLT->LocalPosition();
    targetPlace = GameUtils::DeepChild(root, "TargetPlace");
    nearBG = GameUtils::DeepChild(root, "NearBG");
    if (Transform* pet = playerObject.Get()) {
        playerCollider = pet->Owner()->GetComponentInChildren<eng::Collider2D>(true);
        if (Transform* j = GameUtils::DeepChild(pet, "JumpVFX")) {
            jumpVFX = j->Owner();
            j->Owner()->SetActive(false);
        }
        if (Transform* h = GameUtils::DeepChild(pet, "HitVFX")) {
            hitVFX = h->Owner()->GetComponent<VFXElement>();
            h->Owner()->SetActive(false);
        }
    }
    contactFilter.useTriggers = true;
    contactFilter.SetLayerMask(eng::LayerMask::GetMask("BonusCoins"));
}

void PetjumpPlayer::SetState(State s) {
    // FLY_TO_START pins the pet in the world while the root descends, which changes its local
    // position. Leaving the state puts back the one saved by FlyToStart; entering it again
    // restores nothing.
    if (state == State::FLY_TO_START && s != State::FLY_TO_START)
        if (Transform* pet = playerObject.Get()) pet->SetLocalPosition(ftpLocalPos);
    state = s;
    // Every entry restarts the clock, so a caller that wants a delay must write the timer after
    // this call, as JumpToTarget does.
    timer = 0;
    Owner()->SetActive(s != State::OFF);
}

void PetjumpPlayer::Reset() {
    Transform* root = GetTransform();
    root->SetLocalPosition(Vector3(0, 0, root->LocalPosition().z));
    if (Transform* pet = playerObject.Get()) {
        pet->SetLocalPosition(Vector3(0, 0, 0));
        pet->Owner()->SetActive(true);
    }
    bar = nullptr;
    prevBar = nullptr;
    // JumpTo writes this only when it leaves a bar, so the first landing of a round reports 0 to
    // the game.
    lastBarDuration = 0;
    SetState(State::START);
    if (eng::SceneObject* j = jumpVFX.Get()) j->SetActive(false);
}

void PetjumpPlayer::JumpTo(PetjumpBar* newBar) {
    if (state == State::BAR) {
        if (PetjumpBar* old = bar.Get()) {
            old->ResetSpikes();
            old->StopLoopSFX();
        }
        // In BAR the timer counts the time since landing. It must be read before SetState zeroes
        // it below, and it reaches the game at the next landing: a jump after 1.5 s on a bar
        // reports 1.5 there.
        lastBarDuration = timer;
    }
    PlaySound("PetJump");
    prevBar = bar;
    bar = newBar;
    Transform* root = GetTransform();
    yFrom = root->LocalPosition().y;
    const Vector3 barWorld = newBar ? newBar->GetTransform()->Position() : root->Position();
    // Update writes the root's local height, so the bar's world position is brought into the space
    // of the root's parent. Without a bar the goal is the current height, and the landing then
    // counts as a miss.
    yTo = root->Parent() ? root->Parent()->InverseTransformPoint(barWorld).y : barWorld.y;
    SetState(State::JUMP);
    if (eng::SceneObject* j = jumpVFX.Get()) j->SetActive(true);
}

void PetjumpPlayer::LandingTest() {
    PetjumpBar* target = bar.Get();
    Transform* petR = edgeRT.Get();
    Transform* petL = edgeLT.Get();
    Transform* barR = target ? target->EdgeR() : nullptr;
    Transform* barL = target ? target->EdgeL() : nullptr;
    // Two ranges overlap when each one's right edge lies beyond the other's left edge. With the
    // pet at -0.2 to 0.2, a bar from 0.1 to 1.0 catches it, but one from 0.2 to 1.0 does not,
    // since touching is not enough. An edge that is not found also counts as a miss.
    const bool overlap = petR && petL && barR && barL && petR->Position().x > barL->Position().x &&
                         petL->Position().x < barR->Position().x;
    if (!overlap) {
        Hit(PetjumpObstacleType::None);
        return;
    }
    // The landing point is slid under the pet, keeping its own height. BAR then copies the point's
    // position every frame, so without this the pet would snap sideways to wherever the point was
    // before.
    if (Transform* lp = target->LandingPos()) {
        Vector3 p = lp->Position();
        p.x = playerObject ? playerObject->Position().x : GetTransform()->Position().x;
        lp->SetPosition(p);
    }
    target->StartThinning();
    if (eng::Animator* a = playerObjectAnimator.Get()) a->SetTrigger("Land");
    PlaySound("ItemAppear");
    // Checked after the landing animation and sound, so a step that gives way still shows the
    // touch-down first. The state then goes to HIT, and OnLand is not called.
    if (!target->IsFallingStepSuccess()) {
        Hit(PetjumpObstacleType::FallingStep);
        return;
    }
    SetState(State::BAR);
    // Called once the state is BAR, so the game already sees IsOnLand and CanJump as true.
    if (PetjumpGame* game = PetjumpGame::Instance()) game->OnLand(lastBarDuration);
}

void PetjumpPlayer::Hit(PetjumpObstacleType kind) {
    eng::Log::Info(">>>> PetJump Hit");
    if (PetjumpGame* game = PetjumpGame::Instance()) game->Pause();
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->SetPauseButtonActive(false);
    bool animate = true;
    switch (kind) {
        case PetjumpObstacleType::Fence:
        case PetjumpObstacleType::Canon:
        case PetjumpObstacleType::Spikes:
        case PetjumpObstacleType::FallingStep:
            PlaySound("PetHitObstacle");
            break;
        case PetjumpObstacleType::Swing:
            PlaySound("PetHitBee");
            break;
        // None, which LandingTest passes for a miss, ends up here. So does a combination of flags,
        // because it equals no single case: Fence | Spikes (66) plays the fall sound without the
        // hit animation.
        default:
            PlaySound("PetHitFall");
            animate = false;
            break;
    }
    if (animate) {
        if (eng::Animator* a = playerObjectAnimator.Get()) a->SetTrigger("Hit");
        if (VFXElement* v = hitVFX.Get()) v->Show();
    }
    SetState(State::HIT);
}

void PetjumpPlayer::Fall() {
    yFrom = GetTransform()->LocalPosition().y;
    // FALL eases the pet object's local height from this value to -1, while the root keeps its
    // height.
    yObjFrom = playerObject ? playerObject->LocalPosition().y : 0.0f;
    yTo = 0;
    // Written on every fall, so a value set in the field beforehand does not last. The level
    // transition below gets the same 1.2, so change both together to keep them in step.
    fallDuration = 1.2f;
    if (PetjumpGame* game = PetjumpGame::Instance()) game->OnFall();
    PetjumpGameManager* manager = PetjumpGameManager::Instance();
    if (manager) manager->LostLife();
    if (eng::Animator* a = playerObjectAnimator.Get()) a->SetTrigger("StartFall");
    PlaySound("PetFall");
    if (manager) manager->LevelTransition(false, 1.2f);
    SetState(State::FALL);
}

void PetjumpPlayer::JumpToTarget(PetjumpTarget* target) {
    jumpTarget = target;
    const Vector3 from = playerObject ? playerObject->Position() : GetTransform()->Position();
    xObjFrom = from.x;
    yObjFrom = from.y;
    Transform* pos = target ? target->GetPlayerPos() : nullptr;
    // Without a target position the flight ends where it began, leaving only the hop of the jump
    // curve.
    const Vector3 to = pos ? pos->Position() : from;
    xObjTo = to.x;
    yObjTo = to.y;
    PlaySound("Swish", JumpToTargetDelay);
    SetState(State::JUMP_TO_TARGET);
    // Must follow SetState, which zeroes the timer. Starting at -0.3 keeps the clamped fraction in
    // Update at 0 for 0.3 s, so with the default durations the flight ends 0.9 s after this call.
    // The sound is given the same delay.
    timer = -JumpToTargetDelay;
}

void PetjumpPlayer::FlyToStart() {
    yFrom = GetTransform()->LocalPosition().y;
    yTo = 0;
    if (Transform* pet = playerObject.Get()) {
        // The world position holds the pet still while the root moves; the local one is what
        // SetState restores afterwards.
        ftsPos = pet->Position();
        ftpLocalPos = pet->LocalPosition();
    }
    gotoStartDuration = 0.1f;
    SetState(State::FLY_TO_START);
}

// Centres the pet sideways and leaves its height alone. Update has no motion for this state and
// CanJump is false in it, so the pet waits for another call to change the state.
void PetjumpPlayer::BackToStart() {
    if (Transform* pet = playerObject.Get()) {
        Vector3 p = pet->LocalPosition();
        p.x = 0;
        pet->SetLocalPosition(p);
    }
    SetState(State::BACK_TO_START);
}

void PetjumpPlayer::Hide() {
    if (Transform* pet = playerObject.Get()) pet->Owner()->SetActive(false);
    SetState(State::WAIT);
}

eng::Collider2D* PetjumpPlayer::GetCollider() const { return state == State::JUMP ? playerCollider.Get() : nullptr; }
eng::Collider2D* PetjumpPlayer::PlayerCollider() const { return playerCollider.Get(); }

const std::vector<eng::Collider2D*>* PetjumpPlayer::OverlapingTriggers() {
    eng::Collider2D* pc = playerCollider.Get();
    if (!pc) return nullptr;
    // The returned pointer refers to a member buffer that the next call passes in again, so use
    // the result before asking anew.
    return pc->OverlapCollider(contactFilter, results) > 0 ? &results : nullptr;
}

void PetjumpPlayer::SetEdge(bool isRight, Transform* transToFollow) {
    // LandingTest compares these same transforms, so moving an edge changes which landings
    // succeed.
    Transform* edge = isRight ? edgeRT.Get() : edgeLT.Get();
    if (!edge) return;
    if (transToFollow)
        edge->SetPosition(transToFollow->Position());
    else
        edge->SetLocalPosition(isRight ? edgeR : edgeL);
}

void PetjumpPlayer::OnTriggerEnter2D(eng::Collider2D&) { eng::Log::Info("Trigger: between player and coin"); }

void PetjumpPlayer::Update() {
    const float dt = eng::Time::DeltaTime();
    timer += dt;
    Transform* root = GetTransform();
    Transform* pet = playerObject.Get();
    switch (state) {
        case State::JUMP: {
            Vector3 p = root->LocalPosition();
            // With yFrom 2, yTo 4 and the default 0.4 s, the root stands at 3 after 0.2 s, and the
            // pet adds the curve's value at 0.5 times LocalJumpFactor.
            p.y = Ease01(Ease::SineEaseInOut, yFrom, yTo, timer, JumpDuration);
            root->SetLocalPosition(p);
            if (pet) {
                Vector3 lp = pet->LocalPosition();
                lp.y = LocalJumpCurveY.Evaluate(FloatMath::Clamp01(timer / JumpDuration)) * LocalJumpFactor;
                pet->SetLocalPosition(lp);
            }
            // Tested after both positions are written, so the landing is judged with the root at
            // its final height.
            if (timer >= JumpDuration) LandingTest();
            break;
        }
        case State::BAR:
            if (PetjumpBar* b = bar.Get()) {
                if (pet && b->LandingPos()) {
                    const Vector3 lp = b->LandingPos()->Position();
                    // Only x and y follow the landing point; the pet keeps its own depth.
                    pet->SetPosition(Vector3(lp.x, lp.y, pet->Position().z));
                }
                b->UpdateShake();
            }
            break;
        case State::HIT:
            // Fall changes the state, so it runs once per hit.
            if (timer >= HitDuration) Fall();
            break;
        case State::FALL:
            if (pet) {
                Vector3 lp = pet->LocalPosition();
                lp.y = Ease01(Ease::SineEaseIn, yObjFrom, -1.0f, timer, fallDuration);
                pet->SetLocalPosition(lp);
            }
            // The ease holds the pet at -1 for the extra 0.1 s before the fall is closed.
            if (timer >= fallDuration + 0.1f) {
                if (eng::Animator* a = playerObjectAnimator.Get()) a->SetTrigger("EndFall");
                // WAIT is set before AfterFall is called, so a state chosen during that call is
                // not overwritten. The end of JUMP_TO_TARGET keeps the same order.
                SetState(State::WAIT);
                if (PetjumpGame* game = PetjumpGame::Instance()) game->AfterFall();
            }
            break;
        case State::JUMP_TO_TARGET: {
            const float f = FloatMath::Clamp01(timer / JumpToTargetDuration);
            if (pet) {
                const float x = xObjFrom + (xObjTo - xObjFrom) * f;
                const float y = yObjFrom + (yObjTo - yObjFrom) * f + LocalJumpCurveY.Evaluate(f) * LocalJumpFactor;
                pet->SetPosition(Vector3(x, y, pet->Position().z));
            }
            if (timer >= JumpToTargetDuration) {
                SetState(State::WAIT);
                if (PetjumpTarget* t = jumpTarget.Get()) t->PetReached();
            }
            break;
        }
        case State::FLY_TO_START: {
            Vector3 p = root->LocalPosition();
            p.y = Ease01(Ease::SineEaseInOut, yFrom, 0.0f, timer, gotoStartDuration);
            root->SetLocalPosition(p);
            // Written after the root has moved, which cancels the root's motion for the visible
            // pet.
            if (pet) pet->SetPosition(ftsPos);
            if (timer >= gotoStartDuration) {
                // Hide enters WAIT, and leaving FLY_TO_START this way also restores the pet's
                // local position before the round is cleared.
                Hide();
                if (PetjumpGame* game = PetjumpGame::Instance()) {
                    game->SetWin(true);
                    game->ClearRound();
                }
            }
            break;
        }
        default:
            break;
    }
    if (Transform* bg = nearBG.Get()) {
        Vector3 p = bg->LocalPosition();
        // Runs in every state. The background lies below the root in the scene tree, so the
        // negative fifth makes it lag behind the climb: at root height 5 its local y is -1.
        p.y = -0.2f * root->LocalPosition().y;
        bg->SetLocalPosition(p);
    }
}
