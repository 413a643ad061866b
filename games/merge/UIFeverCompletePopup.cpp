/*
 * Drives the fever result from showing the total to paying it. Show stores the amount and the
 * flight target and enters IDLE, the one state that accepts a claim. OnClaimCoins stops fever,
 * enters IN_ANIMATION and hands the coins to FlyCoinsEngine, whose two callbacks report the
 * advert's outcome and the landing. The coins are added at the landing, not at the press.
 */
#include "games/merge/UIFeverCompletePopup.h"

#include "games/merge/FlyCoinsEngine.h"
#include "games/merge/PopupScreenPoint.h"
#include "games/merge/UIFever.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "progress/UserData.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void UIFeverCompletePopup::OnCreate() {
    Init();
    // CLOSING only fires the trigger; after a plain Hide(false) this event is what deactivates the
    // popup.
    RegisterAnimationEvent("OnHide", [this](const eng::AnimationEvent&) { SetState(State::OFF); });
}

void UIFeverCompletePopup::Init() {
    // Show calls Init as well, so the guard keeps an OnCreate that runs later from putting a shown
    // popup back to OFF.
    if (ready_) return;
    eng::SceneObject* root = Owner();
    if (eng::SceneObject* go = GameUtils::DeepChild(root, "CoinsImage")) coinImage_ = go->GetTransform();
    if (eng::SceneObject* middle = GameUtils::DeepChild(root, "Middle"))
        coinsText_ = GameUtils::DeepChild<eng::Label>(middle, "CoinsAmount");
    anim_ = root->GetComponent<eng::Animator>();
    if (eng::SceneObject* bottom = GameUtils::DeepChild(root, "BgBottom")) rvButton_ = GameUtils::DeepChild(bottom, "RVButton");
    state_ = State::OFF;
    ready_ = true;
}

void UIFeverCompletePopup::Show(const GameCurrencyType& coinsEarned, const eng::Vector3& endAnimationScreenPosition) {
    Init();
    eng::Log::Info(eng::Format("Earned coins {0}", coinsEarned.ToString()));
    if (eng::Label* label = coinsText_.Get()) label->SetText(coinsEarned.ToString());
    endAnimationPosition_ = endAnimationScreenPosition;
    coinsEarned_ = coinsEarned;
    SetState(State::IDLE);
}

void UIFeverCompletePopup::OnClaimCoins(bool triple) {
    if (state_ != State::IDLE) return;
    if (triple) {
        // No control offers a tripled claim and nothing says what it pays.
        eng::Log::Warning("UIFeverCompletePopup: a tripled claim is not offered; ignored");
        return;
    }
    // This is checked before fever is stopped and before the state changes, so a claim that finds
    // no engine leaves the popup in IDLE and can be pressed again.
    FlyCoinsEngine* coins = FlyCoinsEngine::Instance();
    if (!coins) {
        eng::Log::Error("UIFeverCompletePopup: no coin flight in the common UI; the claim waits");
        return;
    }
    // The fever overlay stops here, which ends fever mode on the board, before the advert.
    if (UIFever* fever = UIFever::Instance()) fever->StopFever();
    const eng::Vector3 from = PopupScreenPoint::Of(coinImage_.Get());
    // Set before the flight starts: a second press is then ignored, and a callback that runs at
    // once finds the state it expects.
    SetState(State::IN_ANIMATION);
    // The landing pays this copy, even if the popup is gone by then or another Show has replaced
    // coinsEarned_.
    const GameCurrencyType amount = coinsEarned_;
    eng::Ref<UIFeverCompletePopup> me(this);
    coins->FlyObject(
        FlyCoinsEngine::ObjectType::Coins, from, endAnimationPosition_, FlyCoinsEngine::AdFlow::FeverResult, amount,
        [me](bool success) {
            // A popup that was hidden during the advert has left IN_ANIMATION and is not touched;
            // otherwise a failure returns it to IDLE.
            if (UIFeverCompletePopup* popup = me.Get())
                if (popup->state_ == State::IN_ANIMATION) popup->SetState(success ? State::CLOSING : State::IDLE);
        },
        [me, amount] {
            UserData::AddCoins(amount, "other", true);
            if (UIFeverCompletePopup* popup = me.Get()) popup->SetState(State::OFF);
        },
        true, true);
}

void UIFeverCompletePopup::Hide(bool skipAnim) { SetState(skipAnim ? State::OFF : State::CLOSING); }

void UIFeverCompletePopup::SetState(State state) {
    state_ = state;
    switch (state) {
    case State::OFF:
        Owner()->SetActive(false);
        break;
    case State::IDLE:
        Owner()->SetActive(true);
        // A "Close" trigger still pending from an earlier closing could otherwise start the close
        // animation on the popup just shown.
        if (eng::Animator* anim = anim_.Get()) anim->ResetTrigger("Close");
        break;
    case State::IN_ANIMATION:
        break;
    case State::CLOSING:
        // A popup that is not shown has nothing to animate: it is closed.
        if (!Owner()->ActiveInHierarchy()) {
            SetState(State::OFF);
            break;
        }
        if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Close");
        break;
    }
}
