/*
 * Runs a bar's money box as a small state machine in which every change goes through SetState.
 * Wait and Appear move it between waiting and active; Catch reports the value to the manager,
 * works out a start point in the header's space and begins the flight. Update then moves the box
 * by the timer that SetState zeroed, tells the sack and switches the box off.
 */
#include "games/petjump/round/PetjumpBarBox.h"

#include <cmath>

#include "games/petjump/ui/GameBoxesPanel.h"
#include "games/petjump/scene/PetjumpBoardLink.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/ui/PetjumpProgressPanel.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/math/FloatMath.h"
#include "platform/physics/planar/Collider2D.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "shell/audio/AudioManager.h"
#include "shell/ui/ExtensionMethods.h"

using eng::Vector3;

void PetjumpBarBox::OnCreate() {
    origPos = GetTransform()->LocalPosition();
    animator = GetComponent<eng::Animator>();
}

eng::Collider2D* PetjumpBarBox::Collider() const { return Owner()->GetComponentInChildren<eng::Collider2D>(true); }

// Zeroing the timer here lets the flight measure its time from the catch. OFF also puts back layer
// 0, since Catch moves the whole object to "UI"; a waiting box keeps its object active.
void PetjumpBarBox::SetState(State s) {
    state = s;
    timer = 0;
    if (s == State::OFF) ExtensionMethods::SetLayer(Owner(), 0, true);
    Owner()->SetActive(s != State::OFF);
}

void PetjumpBarBox::Wait() {
    val = Quorvin::SDK::FirebaseHelper::GetInt("PetjumpBoxVal", 1);
    SetState(State::WAIT);
}

void PetjumpBarBox::Appear() {
    SetState(State::ACTIVE);
    PetjumpBoardLink::ReadyMoneyBoxForGame(Owner());
}

// The state test leaves a box in flight alone, so hiding the bar's obstacle cannot cut the flight
// short.
void PetjumpBarBox::Hide() {
    if (state == State::ACTIVE) Wait();
}

void PetjumpBarBox::Catch() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CoinFlyOne", 0);
    if (eng::Animator* a = animator.Get()) {
        // Clears triggers still pending, so that none of them fires after the catch.
        a->ResetTrigger("Appear");
        a->ResetTrigger("Disappear");
        a->ResetTrigger("Catch");
        a->SetTrigger("Catch");
    }
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->CatchBarBoxes(val);

    PetjumpProgressPanel* header = PetjumpProgressPanel::Instance();
    to = header ? header->GameBoxesTarget() : nullptr;
    fromCamera = PetjumpGameManager::GameCamera();
    toCamera = nullptr;
    fromPos = GetTransform()->Position();
    if (eng::Transform* target = to.Get()) {
        eng::Canvas* canvas = target->Owner()->GetComponentInParent<eng::Canvas>(true);
        toCamera = canvas ? canvas->WorldCamera() : nullptr;
        eng::Camera* from = fromCamera.Get();
        if (eng::Camera* toCam = toCamera.Get()) {
            // The start is the same screen point seen through the header's camera, at the target's
            // depth, so the box does not jump when the layer changes.
            zTo = toCam->WorldToScreenPoint(target->Position()).z;
            if (from) {
                const Vector3 screen = from->WorldToScreenPoint(GetTransform()->Position());
                fromPos = toCam->ScreenToWorldPoint(Vector3(screen.x, screen.y, zTo));
            }
        } else if (from) {
            // Without a canvas camera, screen coordinates serve directly as the start position.
            const Vector3 screen = from->WorldToScreenPoint(GetTransform()->Position());
            fromPos = Vector3(screen.x, screen.y, target->Position().z);
        }
    }
    ExtensionMethods::SetLayer(Owner(), eng::LayerMask::NameToLayer("UI"), true);
    SetState(State::FLY);
}

void PetjumpBarBox::Update() {
    timer += eng::Time::DeltaTime();
    if (state != State::FLY) return;
    eng::Transform* target = to.Get();
    const float t = eng::FloatMath::Clamp01(timer / FLY_DURATION);
    // Read anew each frame, so a moving target is followed; if it is gone, the box stays at its
    // start until time runs out.
    const Vector3 end = target ? target->Position() : fromPos;
    // Fast start, soft landing: at 0.15 s t is 0.5 and k about 0.71.
    const float k = std::sin(t * eng::FloatMath::PI / 2);
    GetTransform()->SetPosition(fromPos + (end - fromPos) * k);
    if (timer >= FLY_DURATION) {
        if (PetjumpProgressPanel* header = PetjumpProgressPanel::Instance())
            if (GameBoxesPanel* sack = header->GetGameBoxesPanel()) sack->AfterCoinFly();
        SetState(State::OFF);
    }
}
