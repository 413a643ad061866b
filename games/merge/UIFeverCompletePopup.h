#pragma once
// The fever-result popup of the common UI ("UIFeverCompletePopup"): the coins collected during
// fever mode, claimed behind the advert FeverResult and paid whatever the advert does. Claiming
// ends fever on the board first. Parts, found by name when it is first shown: "CoinsImage" (where
// the coins fly from), "Middle"/"CoinsAmount", "BgBottom"/"RVButton" (looked up only). Main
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

class UIFeverCompletePopup : public eng::GameBehaviour, public ICommonPopup {
public:
    enum class State { OFF = 0, IDLE = 1, IN_ANIMATION = 2, CLOSING = 3 };

    /// Once: the parts above, state OFF.
    void Init();
    /// Logs "Earned coins {0}", shows the total and keeps it with the point the coins fly to;
    /// IDLE.
    void Show(const GameCurrencyType& coinsEarned, const eng::Vector3& endAnimationScreenPosition);
    /// In IDLE: fever ends, then the total flies behind the advert (granted also without one,
    /// waiting for one to load): the advert part over, CLOSING; the coins landed, added, OFF. A
    /// tripled claim is refused (logged; the popup stays IDLE).
    void OnClaimCoins(bool triple);
    /// OFF when skipAnim, else CLOSING.
    void Hide(bool skipAnim);
    /// Closing at a screen change: Hide(false), through the close animation.
    void CloseFromCommonUI() override { Hide(false); }
    /// OFF deactivates the popup, IDLE activates it, CLOSING plays "Close".
    void SetState(State state);

    State GetState() const { return state_; }
    const GameCurrencyType& coinsEarned() const { return coinsEarned_; }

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
