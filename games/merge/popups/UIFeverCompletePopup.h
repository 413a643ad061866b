#pragma once
// The fever-result popup of the common UI ("UIFeverCompletePopup"): the coins collected during
// fever mode, claimed behind the advert FeverResult and paid whatever the advert does. Claiming
// ends fever on the board first. Its parts are those of every earned-coins popup ("RVButton" is
// looked up only). Main thread.
#include "games/merge/popups/EarnedCoinsPopup.h"

class UIFeverCompletePopup : public EarnedCoinsPopup {
public:
    /// Logs "Earned coins {0}", shows the total and keeps it with the point the coins fly to;
    /// IDLE.
    void Show(const GameCurrencyType& coinsEarned, const eng::Vector3& endAnimationScreenPosition);
    /// In IDLE: fever ends, then the total flies behind the advert (granted also without one,
    /// waiting for one to load): the advert part over, CLOSING; the coins landed, added, OFF. A
    /// tripled claim is refused (logged; the popup stays IDLE).
    void OnClaimCoins(bool triple);
    /// Closing at a screen change: Hide(false), through the close animation.
    void CloseFromCommonUI() override { Hide(false); }
};
