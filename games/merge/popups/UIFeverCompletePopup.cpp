#include "games/merge/popups/UIFeverCompletePopup.h"

#include "games/merge/bonus/UIFever.h"
#include "platform/engine/core/Log.h"

void UIFeverCompletePopup::Show(const GameCurrencyType& coinsEarned, const eng::Vector3& endAnimationScreenPosition) {
    ShowEarned(coinsEarned, endAnimationScreenPosition);
    SetState(State::IDLE);
}

void UIFeverCompletePopup::OnClaimCoins(bool triple) {
    if (state_ != State::IDLE) return;
    if (triple) {
        // No control offers a tripled claim and nothing says what it pays.
        eng::Log::Warning("UIFeverCompletePopup: a tripled claim is not offered; ignored");
        return;
    }
    // The fever overlay stops first, which ends fever mode on the board, before the advert.
    FlyClaim(CoinsStart(), endAnimationPosition_, FlyCoinsEngine::AdFlow::FeverResult, coinsEarned_, true, true, [] {
        if (UIFever* fever = UIFever::Instance()) fever->StopFever();
    });
}
