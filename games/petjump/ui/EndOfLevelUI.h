#pragma once
// The end-of-level panel of a won round: shown from OFF only; the earn button (ContinueFlow)
// asks for the notification permissions of the stage after a pet-jump level, then flies the
// reward's coins to the coin counter behind an interstitial of the variant's flow; the variant
// credits the coins when they arrive and the panel finishes (its finish action runs once).
// After 3 s shown the finger points at the earn button.
#include <functional>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "progress/player/GameCurrencyType.h"
#include "sdk/ads/types/AdFlow.h"

namespace eng {
class Animator;
class Button;
class RectTransform;
}  // namespace eng

class EndOfLevelUI : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, SHOW = 1, CONTINUE = 2 };
    using Action = std::function<void()>;

    /// Wires the earn button and the animator (once); OFF.
    virtual void Init();
    virtual GameCurrencyType EarnedCurrency() = 0;
    virtual Quorvin::SDK::Ads::Enums::AdFlow GetAdFlow() = 0;
    /// The coins arrived: finishes.
    virtual void OnEndCoinsFly();

    /// Ignored (false) unless OFF; keeps both, SHOW.
    bool Show(eng::RectTransform* coinsPanel, Action onFinish);
    /// OFF without running the finish action.
    void Hide();
    /// The earn button: SHOW to CONTINUE.
    void ContinueFlow();
    /// After the advert: trigger "Ending".
    void StartAnimation(bool ignored = true);
    void ActivateCoinsEffect();

    State GetState() const { return state; }
    float Timer() const { return timer; }

    void OnCreate() override { Init(); }
    void Update() override;

protected:
    void SetState(State s);
    /// Runs the finish action once and forgets it, then OFF.
    void ClassFinalize();

    eng::Ref<eng::Button> earnMoneyButton;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::RectTransform> coinsPanel;
    Action onFinish;
    State state = State::OFF;
    bool isReady = false;
    float timer = 0;
};
