/*
 * Turns finger movement into a target angle, finalRot_, and lets the object ease toward it. Each
 * Update first settles the state (a real finger leads to Moving, its release to Idle, a long
 * enough Idle to Hint), then moves the target by the finger's horizontal travel, then takes one
 * turning step. The hint feeds a simulated finger through the same path, so the demonstration and
 * a real drag share one calculation. Enabling alone does not start this: the state stays Off until
 * Reset, SetTouchable(true) or SetState changes it.
 */
#include "games/merge/album/ObjectRotator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/input/Finger.h"
#include "platform/input/Touch.h"
#include "platform/math/FloatMath.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/render/camera/Camera.h"
#include "shell/audio/AudioManager.h"
#include "shell/ui/FingerPanel.h"

void ObjectRotator::Init() {
    // OnCreate, OnEnable and Reset all call this, so whichever comes first does the lookup and the
    // others return.
    if (ready_) return;
    cam_ = eng::Camera::Main();
    col_ = Owner()->GetComponent<eng::Collider>();
    ready_ = true;
}

void ObjectRotator::NoteTime() { timeLastHint_ = eng::Time::GetTime(); }

void ObjectRotator::OnEnable() {
    Init();
    tapSubscription_ = eng::Touch::OnFingerTap().Subscribe([this](const eng::Finger& f) { OnTap(f); });
    NoteTime();
}

void ObjectRotator::OnDisable() {
    // The tap handler captures this directly, so the subscription must end here; OnEnable makes a
    // new one.
    tapSubscription_.Reset();
    SetState(State::Off);
}

void ObjectRotator::Reset(float fingerInterval, float albumHintDelay) {
    Init();
    hintDelay_ = albumHintDelay;
    fingerAnimInterval_ = fingerInterval;
    if (demoFinger_) eng::Touch::DropInjectedFinger(DEMO_FINGER_INDEX);
    demoFinger_ = false;
    GetTransform()->SetLocalEulerAngles(eng::Vector3(0, 180, 0));
    if (state_ != State::Idle) SetState(State::Idle);
}

void ObjectRotator::SetTouchable(bool value) {
    isTouchable_ = value;
    if (!value) return;
    // Taking the current angles as the target keeps the object still; otherwise the next step
    // would ease toward a target left from an earlier drag.
    finalRot_ = GetTransform()->LocalEulerAngles();
    if (state_ != State::Idle) SetState(State::Idle);
}

void ObjectRotator::OnTap(const eng::Finger& finger) {
    if (!isTouchable_ || finger.StartedOverGui()) return;
    eng::Camera* cam = cam_.Get();
    eng::Collider* col = col_.Get();
    if (!cam || !col) return;
    eng::RaycastHit hit;
    // The ray is tested against this object's own collider and starts where the finger went down,
    // so objects in front do not block the tap.
    if (!col->Raycast(cam->ScreenPointToRay(finger.StartScreenPosition()), hit, eng::FloatMath::Infinity)) return;
    // With values spread evenly from 0 to 1, about one tap in twenty plays "Giggle".
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(eng::Random::Value() > 0.95f ? "Giggle" : "TarvelPunch", 0);
}

void ObjectRotator::SetState(State newState) {
    // Entry actions run only on a real change, so asking for the current state does not restart
    // its timer or its finger path.
    if (newState == state_) return;
    state_ = newState;
    switch (newState) {
        case State::Moving:
            if (FingerPanel* panel = FingerPanel::Instance()) panel->Hide();
            isMoved_ = true;
            break;
        case State::Hint: {
            if (FingerPanel* panel = FingerPanel::Instance()) {
                std::vector<eng::SceneObject*> path;
                for (auto& p : FingerPoints)
                    if (p) path.push_back(p.Get());
                panel->ShowPath(path, 0, fingerAnimInterval_);
            }
            NoteTime();
            break;
        }
        case State::Idle:
        case State::Hint2: NoteTime(); break;
        case State::Off: break;
    }
}

void ObjectRotator::Update() {
    bool realFinger = false;
    // The simulated finger is left out, or the hint would take its own finger for a touch and end
    // itself.
    for (const eng::Finger* f : eng::Touch::GetFingers())
        if (f->Index() != DEMO_FINGER_INDEX) realFinger = true;
    switch (state_) {
        case State::Idle: {
            // isMoved_ is never cleared once a finger has turned the model, so later hints wait
            // twice as long: a delay of 5 becomes 10.
            const double wait = (isMoved_ ? 2.0 : 1.0) * hintDelay_;
            if (eng::Time::GetTime() - timeLastHint_ > wait) SetState(State::Hint);
            // Tested after the hint timer so that a touch wins when both happen in the same frame;
            // entering Moving hides the finger panel again.
            if (realFinger) SetState(State::Moving);
            break;
        }
        case State::Hint:
            if (realFinger) {
                SetState(State::Moving);
                return;
            }
            if (FingerPanel* panel = FingerPanel::Instance()) {
                eng::Vector3 pointer = panel->pointPos();
                eng::Touch::InjectFinger(DEMO_FINGER_INDEX, eng::Vector2(pointer.x, pointer.y));
                demoFinger_ = true;
            }
            break;
        case State::Moving:
            if (!realFinger) {
                SetState(State::Idle);
                return;
            }
            break;
        default: break;
    }
    const auto fingers = eng::Touch::GetFingers();
    // The simulated finger counts here. With two or more fingers down the target stays where it
    // is.
    if (fingers.size() == 1)
        if (eng::Camera* cam = cam_.Get()) {
            // The camera's distance to the model sets the depth at which screen positions become
            // world positions, so the drag is measured at the model.
            const float d = (cam->GetTransform()->Position() - GetTransform()->Position()).Magnitude();
            const float x = fingers[0]->GetWorldPosition(d, cam).x;
            const float last = fingers[0]->GetLastWorldPosition(d, cam).x;
            // With speedFactor 200, a move of 0.1 in world x lowers the target by 20 degrees.
            finalRot_.y -= speedFactor * (x - last);
        }
    if (state_ == State::Moving || state_ == State::Hint) TurnStep();
}

void ObjectRotator::TurnStep() {
    const eng::Vector3 cur = GetTransform()->LocalEulerAngles();
    // DeltaAngle takes the short way round: from 350 to 10 is +20, not -340.
    const float dx = eng::FloatMath::DeltaAngle(cur.x, finalRot_.x);
    const float dy = eng::FloatMath::DeltaAngle(cur.y, finalRot_.y);
    if (std::fabs(dx + dy) < 0.01f) {
        isRotating_ = false;
        finalRot_ = cur;
        return;
    }
    isRotating_ = true;
    // Each call covers this share of what is left: at 0.2, a gap of 50 degrees shrinks by 10, then
    // by 8. The clamp keeps a step from passing the target.
    const float e = std::clamp(easeFactor, 0.0f, 1.0f);
    GetTransform()->SetLocalEulerAngles(eng::Vector3(cur.x + dx * e, cur.y + dy * e, cur.z));
}
