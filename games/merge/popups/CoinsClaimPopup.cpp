/*
 * Runs a claim popup as a small state machine around one coin flight. FlyClaim enters
 * IN_ANIMATION, the advert's answer moves it on to CLOSING or back to IDLE, and OFF comes from the
 * close clip's event or from the coins landing, whichever is first. The coins are credited on
 * landing, not on the advert's answer.
 */
#include "games/merge/popups/CoinsClaimPopup.h"

#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/player/UserData.h"

void CoinsClaimPopup::OnCreate() {
    Init();
    RegisterAnimationEvent("OnHide", [this](const eng::AnimationEvent&) { SetState(State::OFF); });
}

void CoinsClaimPopup::SetState(State state) {
    state_ = state;
    switch (state) {
    case State::OFF:
        Owner()->SetActive(false);
        break;
    case State::IDLE:
        Owner()->SetActive(true);
        // A "Close" trigger still pending from an earlier showing would otherwise close the popup
        // as soon as it reappears.
        if (eng::Animator* anim = anim_.Get()) anim->ResetTrigger("Close");
        break;
    case State::IN_ANIMATION:
        break;
    case State::CLOSING:
        // A popup that is not shown has nothing to animate: it is closed.
        if (!Owner()->ActiveInHierarchy()) {
            SetState(State::OFF);
            // The nested call has already run OnStateEntered(OFF); going on would run the CLOSING
            // step after it.
            return;
        }
        if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Close");
        break;
    }
    OnStateEntered(state);
}

void CoinsClaimPopup::FlyClaim(const eng::Vector3& from, const eng::Vector3& to, FlyCoinsEngine::AdFlow flow,
                               const GameCurrencyType& amount, bool giveRewardIfNoAdAvailable, bool waitIfAdNotReady,
                               const std::function<void()>& first) {
    FlyCoinsEngine* coins = FlyCoinsEngine::Instance();
    if (!coins) {
        eng::Log::Error(Owner()->Name() + ": no coin flight in the common UI; the claim waits");
        return;
    }
    if (first) first();
    // Before the request: an answer given inside it must not be overwritten.
    SetState(State::IN_ANIMATION);
    // The flight can outlive the popup, so the callbacks hold a Ref and test it instead of
    // capturing this.
    eng::Ref<CoinsClaimPopup> me(this);
    coins->FlyObject(
        FlyCoinsEngine::ObjectType::Coins, from, to, flow, amount,
        [me](bool success) {
            if (CoinsClaimPopup* popup = me.Get()) popup->AfterAdvert(success);
        },
        [me, amount] {
            if (CoinsClaimPopup* popup = me.Get())
                popup->CoinsLanded(amount);
            else
                UserData::AddCoins(amount, "other", true);
        },
        giveRewardIfNoAdAvailable, waitIfAdNotReady);
}

void CoinsClaimPopup::AfterAdvert(bool success) {
    // A late answer must not bring back, through IDLE, a popup that was closed while the advert
    // ran.
    if (state_ == State::IN_ANIMATION) SetState(success ? State::CLOSING : State::IDLE);
}

void CoinsClaimPopup::CoinsLanded(const GameCurrencyType& coins) {
    UserData::AddCoins(coins, "other", true);
    // This can be a second OFF after "OnHide", so an OnStateEntered override must tolerate the
    // repeat.
    SetState(State::OFF);
}
