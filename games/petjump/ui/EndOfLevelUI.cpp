/*
 * Drives the end panel through OFF, SHOW and CONTINUE and back to OFF. Show stores the finish
 * action and the coin target, ContinueFlow starts the payout, and the coin flight calls back
 * twice: first to play the ending animation, then to report the arrival. Variants supply the
 * amount and the ad flow, and decide in OnEndCoinsFly when ClassFinalize runs the stored action.
 */
#include "games/petjump/ui/EndOfLevelUI.h"

#include "games/petjump/scene/PetjumpBoardLink.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/notifications/NotificationsManager.h"
#include "shell/ui/FingerPanel.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void EndOfLevelUI::Init() {
    // Without this guard a later Init, for example from OnCreate after Show, would put a visible
    // panel back to OFF.
    if (isReady) return;
    earnMoneyButton = GameUtils::DeepChild<eng::Button>(GetTransform(), "EarnMoneyButton");
    anim = GetComponent<eng::Animator>();
    state = State::OFF;
    isReady = true;
}

void EndOfLevelUI::SetState(State s) {
    state = s;
    // The object is active exactly while the state is not OFF, so every state change has to go
    // through here.
    Owner()->SetActive(s != State::OFF);
    if (s != State::CONTINUE) return;
    NotificationsManager::RequestAllPermissionsForStage(NotificationsManager::RequestStage::AfterPetJumpLevel);
    // Whatever the answer, the coins fly: an answer of true must not leave the reward behind.
    ActivateCoinsEffect();
}

bool EndOfLevelUI::Show(eng::RectTransform* panel, Action finish) {
    if (state != State::OFF) return false;
    Init();
    onFinish = std::move(finish);
    coinsPanel = panel;
    SetState(State::SHOW);
    return true;
}

void EndOfLevelUI::Hide() {
    Init();
    SetState(State::OFF);
}

// Only SHOW is accepted, so a second press during the flight cannot launch the coins again.
void EndOfLevelUI::ContinueFlow() {
    if (state == State::SHOW) SetState(State::CONTINUE);
}

void EndOfLevelUI::StartAnimation(bool) {
    if (eng::Animator* a = anim.Get()) a->SetTrigger("Ending");
}

void EndOfLevelUI::ActivateCoinsEffect() {
    PetjumpGameManager* manager = PetjumpGameManager::Instance();
    eng::Camera* cam = manager ? manager->UiCam() : nullptr;
    eng::Vector3 from;
    eng::Vector3 to;
    // With no camera, button or icon the points keep their defaults and the flight is still
    // requested, since the reward is credited only from its arrival callback.
    if (cam) {
        if (eng::Button* b = earnMoneyButton.Get()) from = cam->WorldToScreenPoint(b->GetTransform()->Position());
        if (eng::RectTransform* panel = coinsPanel.Get())
            if (eng::Transform* icon = GameUtils::DeepChild(panel->GetTransform(), "CoinIcon"))
                to = cam->WorldToScreenPoint(icon->Position());
    }
    from.z += 0.3f;
    to.z += 0.3f;
    // The flight can outlast the panel, so the callbacks hold a Ref and check it instead of using
    // a raw this.
    eng::Ref<EndOfLevelUI> self(this);
    PetjumpBoardLink::FlyCoins(
        from, to, GetAdFlow(), EarnedCurrency(),
        [self] {
            if (EndOfLevelUI* p = self.Get()) p->StartAnimation(false);
        },
        [self] {
            if (EndOfLevelUI* p = self.Get()) p->OnEndCoinsFly();
        });
}

void EndOfLevelUI::OnEndCoinsFly() { ClassFinalize(); }

void EndOfLevelUI::ClassFinalize() {
    // The action is moved out before it is called, so a nested ClassFinalize finds nothing to run.
    // A moved-from std::function has an unspecified value, hence the explicit reset to nullptr.
    Action finish = std::move(onFinish);
    onFinish = nullptr;
    if (finish) finish();
    SetState(State::OFF);
}

void EndOfLevelUI::Update() {
    if (state != State::SHOW) return;
    timer += eng::Time::DeltaTime();
    if (timer <= 3) return;
    FingerPanel* finger = FingerPanel::Instance();
    eng::Button* button = earnMoneyButton.Get();
    // Update comes back here each frame once the time is up; the IsActive check keeps it from
    // restarting a finger that is already showing.
    if (finger && button && !finger->IsActive(false))
        finger->Point(button->Owner(), 0.1f, FingerPanel::PointType::ClickShort, false);
}
