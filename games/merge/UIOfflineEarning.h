#pragma once
// The offline-earnings popup of the common UI ("EarnedIdleCoinsPopUp"): the coins earned while
// the player was away, claimed plain (behind the interstitial IdleCoins, paid whatever the
// advert does) or tripled (behind the rewarded IdleCoinsTriple, paid only for a watched advert).
// Nothing in the game opens it yet: the caller gives the coins and where they fly to. Parts, found
// by name when it is first shown: "CoinsImage" (where the coins fly from), "Middle"/"CoinsAmount",
// "BgBottom"/"RVButton" (the triple claim, shown when remote "IdleCoinsRV" is above 0). Main
// thread.
#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/GameCurrencyType.h"
#include "shell/navigation/ICommonPopup.h"

namespace eng {
class Animator;
class Label;
class SceneObject;
class Transform;
}

class UIOfflineEarning : public eng::GameBehaviour, public ICommonPopup {
public:
    enum class State { OFF = 0, IDLE = 1, IN_ANIMATION = 2, CLOSING = 3 };
    static constexpr const char* kIdleCoinsRVKey = "IdleCoinsRV";

    /// Once: the parts above, state OFF.
    void Init();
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
    /// OFF when skipAnim, else CLOSING.
    void Hide(bool skipAnim);
    /// Closing at a screen change: Hide(true).
    void CloseFromCommonUI() override { Hide(true); }
    /// OFF deactivates the popup, IDLE activates it, CLOSING plays "Close".
    void SetState(State state);

    State GetState() const { return state_; }
    const GameCurrencyType& coinsEarned() const { return coinsEarned_; }
    eng::SceneObject* rvButton() const;

    void OnCreate() override;

private:
    State state_ = State::OFF;
    bool ready_ = false;
    eng::Ref<eng::Transform> coinImage_;
    eng::Ref<eng::Label> coinsText_;
    eng::Ref<eng::Animator> anim_;
    eng::Vector3 endAnimationPosition_{0, 0, 0};
    GameCurrencyType coinsEarned_;
    eng::Ref<eng::SceneObject> rvButton_;
};
