#pragma once
// The offline-earnings popup of the common UI ("EarnedIdleCoinsPopUp"): the coins earned while
// the player was away, claimed plain (behind the interstitial IdleCoins, paid whatever the
// advert does) or tripled (behind the rewarded IdleCoinsTriple, paid only for a watched advert).
// Nothing in the game opens it yet: the caller gives the coins and where they fly to. Its parts
// are those of every earned-coins popup; "RVButton" is the triple claim, shown when remote
// "IdleCoinsRV" is above 0. Main thread.
#include "games/merge/popups/EarnedCoinsPopup.h"

class UIOfflineEarning : public EarnedCoinsPopup {
public:
    static constexpr const char* kIdleCoinsRVKey = "IdleCoinsRV";

    /// Logs "Earned coins {0}", shows the coins and the triple button by "IdleCoinsRV", sends
    /// "OfflineCoinsShow" (counted); IDLE.
    void Show(const GameCurrencyType& coins, const eng::Vector3& screenDestination);
    /// In IDLE: "OfflineCoinsClaim" (+ "Triple"), IN_ANIMATION, then the coins (three times for
    /// triple) fly behind the claim's advert, waiting for one to load.
    void OnClaimCoins(bool triple);
    /// The advert part is over: success resets "last.idle" and closes; otherwise back to IDLE.
    void AfterAdCallBack(bool success);
    /// Adds the coins with the counter animation; OFF.
    void FinalizeFlow(const GameCurrencyType& coins);
    /// Closing at a screen change: Hide(true).
    void CloseFromCommonUI() override { Hide(true); }

protected:
    void AfterAdvert(bool success) override { AfterAdCallBack(success); }
};
