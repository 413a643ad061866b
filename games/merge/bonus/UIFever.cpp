/*
 * Times a fever period and sums the coins reported during it. Enabling the object starts the
 * period, Update moves the timer on and passes the sum to the board when time is up, and StopFever
 * makes the board leave the mode. AddCoins works beside this loop and does not check the state, so
 * its caller decides which taps count. Pop-ups stay in a pool that only grows, and an inactive one
 * counts as free.
 */
#include "games/merge/bonus/UIFever.h"

#include "games/merge/board/MergeManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
UIFever::Statics& UIFever::S() { return eng::RunState<Statics>(); }


UIFever* UIFever::Instance() { return S().instance_.Get(); }

eng::Image* UIFever::TimerFill() const { return TimerFill_.Get(); }

void UIFever::OnCreate() {
    S().instance_ = this;
    EarnCoinsHolder_ = GameUtils::DeepChild(GetTransform(), "EarnCoinsHolder");
    TimerFill_ = GameUtils::DeepChild<eng::Image>(GetTransform(), "TimerFill");
    FeverTimer_ = GameUtils::DeepChild<eng::Animator>(GetTransform(), "FeverTimer");
    if (eng::Canvas* canvas = GetComponentInParent<eng::Canvas>(true)) {
        // The camera and plane distance are kept for AddCoins, which uses them to place pop-ups on
        // the canvas plane.
        cam_ = canvas->WorldCamera();
        camDist_ = canvas->PlaneDistance();
    }
}

void UIFever::OnEnable() {
    Reset();
    StartFever();
}

void UIFever::Reset() {
    // Pop-ups destroyed in the meantime give null and are passed over.
    for (auto& popup : earnCoinsPool_)
        if (eng::SceneObject* object = popup.Get()) object->SetActive(false);
}

void UIFever::SetState(State state) {
    state_ = state;
    // Every state change restarts the timer, while the tick counter restarts only on entering
    // FEVER.
    timer_ = 0;
    if (state == State::FEVER) timerTick_ = 0;
}

void UIFever::StartFever() {
    totalCoins_ = GameCurrencyType();
    duration_ = Quorvin::SDK::FirebaseHelper::GetFloat(kDurationKey, kDefaultDuration);
    // Keeps a zero duration from being used as a divisor. A negative one is left as it is:
    // UpdateTimer then shows a full ring and the next Update ends the period.
    if (duration_ == 0) duration_ = 0.01f;
    timer_ = 0;
    timerTick_ = 0;
    SetState(State::FEVER);
    UpdateTimer();
}

void UIFever::UpdateTimer() {
    eng::Image* fill = TimerFill_.Get();
    if (!fill) return;
    // The ring fills up as time passes: 2.5 s of 10 s gives 0.25.
    const float f = duration_ > 0 ? timer_ / duration_ : 1.0f;
    fill->SetFillAmount(f < 0 ? 0 : (f > 1 ? 1 : f));
}

void UIFever::Update() {
    const float dt = eng::Time::DeltaTime();
    timer_ += dt;
    if (state_ != State::FEVER) return;
    UpdateTimer();
    // Tested before the tick, so the frame that ends the period plays no tick. With 10 s and
    // frames of 0.5 s there are nine ticks, at 1 s to 9 s.
    if (timer_ >= duration_) {
        ShowResult();
        return;
    }
    timerTick_ += dt;
    if (timerTick_ >= 1.0f) {
        if (AudioManager* audio = AudioManager::Instance()) audio->Play("ProgressTick", 1.5f, 1, 0);
        if (eng::Animator* anim = FeverTimer_.Get()) anim->SetTrigger("Tick");
        // The part above one second is dropped, so with frames of 0.3 s a tick comes every 1.2 s.
        timerTick_ = 0;
    }
}

void UIFever::ShowResult() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("FinishGems", 0);
    if (MergeManager* board = MergeManager::Instance()) board->ShowFeverResult(totalCoins_);
    // Leaving FEVER stops Update from showing the result again on the next frame.
    SetState(State::RESULT);
}

void UIFever::StopFever() {
    if (MergeManager* board = MergeManager::Instance()) board->StopFeverMode();
    SetState(State::OFF);
}

void UIFever::AddCoins(const GameCurrencyType& coins, const eng::Vector3& screenPosition) {
    totalCoins_ = totalCoins_ + coins;
    eng::SceneObject* popup = nullptr;
    for (auto& ref : earnCoinsPool_)
        if (eng::SceneObject* object = ref.Get(); object && !object->ActiveInHierarchy()) {
            popup = object;
            break;
        }
    // No free pop-up was found, so the pool grows by one. Without a template the coins are still
    // in the sum, only nothing is shown.
    if (!popup) {
        if (!EarnCoinsPopup) return;
        popup = eng::Instantiate(*EarnCoinsPopup, EarnCoinsHolder_.Get() ? EarnCoinsHolder_.Get() : GetTransform());
        if (!popup) return;
        earnCoinsPool_.emplace_back(popup);
    }
    eng::Transform* t = popup->GetTransform();
    t->SetLocalScale({1, 1, 1});
    eng::Camera* cam = cam_.Get();
    // The plane distance serves as depth, since a screen point alone does not fix a world
    // position.
    t->SetPosition(cam ? cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, camDist_}) : screenPosition);
    popup->SetActive(true);
    if (auto* label = GameUtils::DeepChild<eng::Label>(popup->GetTransform(), "CoinsText"))
        label->SetText("+" + coins.ToString());
    // The new text can change the label's width, so the group is laid out again at once, after the
    // text is set.
    if (auto* group = GameUtils::DeepChild<eng::RectTransform>(popup->GetTransform(), "CoinsGroup"))
        eng::LayoutGroup::ForceRebuildLayoutImmediate(group);
}

