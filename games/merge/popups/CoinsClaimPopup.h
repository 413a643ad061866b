#pragma once
// A common-UI popup whose coins are claimed behind an advert (the fever result, no-money and
// offline-earnings popups): its states OFF, IDLE, IN_ANIMATION and CLOSING, the "Close" animation
// whose clip event "OnHide" ends it, and the claim's coin flight. Main thread.
#include <functional>

#include "games/common/FlyCoinsEngine.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"
#include "shell/navigation/ICommonPopup.h"

namespace eng {
class Animator;
}

class CoinsClaimPopup : public eng::GameBehaviour, public ICommonPopup {
public:
    enum class State { OFF = 0, IDLE = 1, IN_ANIMATION = 2, CLOSING = 3 };

    /// Once: the popup's parts, state OFF.
    virtual void Init() = 0;
    /// OFF deactivates the popup, IDLE activates it (dropping a pending "Close"), CLOSING plays
    /// "Close" (a popup that is not shown goes OFF at once); then the popup's own entry step.
    void SetState(State state);
    State GetState() const { return state_; }

    /// Init, and the clip event "OnHide" (end of the close animation) sets OFF.
    void OnCreate() override;

protected:
    /// Runs `first` (the popup's own step before a claim), enters IN_ANIMATION and flies the
    /// coins behind the advert flow (FlyCoinsEngine::FlyObject with the two flags): the advert
    /// step over, AfterAdvert(success); the coins landed, CoinsLanded(amount), which adds them
    /// even when the popup is gone. Without a coin flight only an error is logged: nothing runs
    /// and the state is kept.
    void FlyClaim(const eng::Vector3& from, const eng::Vector3& to, FlyCoinsEngine::AdFlow flow,
                  const GameCurrencyType& amount, bool giveRewardIfNoAdAvailable, bool waitIfAdNotReady,
                  const std::function<void()>& first = {});
    /// A popup still in IN_ANIMATION (not closed meanwhile) closes after a success and is back
    /// in IDLE after a failure.
    virtual void AfterAdvert(bool success);
    /// Adds the coins with the counter animation; OFF.
    void CoinsLanded(const GameCurrencyType& coins);
    /// Runs after SetState's common step.
    virtual void OnStateEntered(State) {}

    eng::Ref<eng::Animator> anim_;
    State state_ = State::OFF;
    bool ready_ = false;
};
