#pragma once
// The flight HUD ("Progress"): coin and gem counters that follow the balance events while the
// HUD is enabled, and the animator bool "Visible" that shows or hides it. Its two icons and
// the canvas camera are where collected prizes fly to.
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
class Camera;
class Transform;
}  // namespace eng
class CreditTextView;
class GameCurrencyType;

class UIProgress : public eng::GameBehaviour {
public:
    /// Finds the counters, the icons and the animator, once.
    void Init();
    void OnEnable() override;
    void OnDisable() override;

    /// Showing activates the HUD first; hiding is left to the animation.
    void SetVisible(bool v);
    void UpdateCoinsText(const GameCurrencyType& amount, bool showAnim);
    void UpdateDiamondsText(const GameCurrencyType& amount, bool showAnim);

    /// The coin icon ("CoinIcon" in "CoinsPanel").
    eng::Transform* CoinsPanel() const;
    /// The gem icon ("CoinIcon" in "DiamondsPanel").
    eng::Transform* GemsPanel() const;
    /// The world camera of the canvas (none for an overlay).
    eng::Camera* cam() const;
    CreditTextView* coinsText() const;
    CreditTextView* gemsText() const;

private:
    eng::Ref<eng::Transform> coinsPanel_, gemsPanel_;
    eng::Ref<CreditTextView> coinsText_, gemsText_;
    eng::Ref<eng::Animator> anim_;
    eng::Subscription coinsEvent_, gemsEvent_;
    bool isReady_ = false;
};
