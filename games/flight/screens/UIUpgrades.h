#pragma once
// The upgrade screen shown before each flight: the coin and gem counters, the four stat bars
// ("Performance") and one button per flight upgrade. The bars and buttons show only from the
// onboarding step TUTORIAL_PLAYGAME2 on; the bars grow from the stats of the last showing
// ("last.stats") to the current ones.
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "progress/player/UpgradeType.h"

namespace eng {
class Animator;
class SceneObject;
class Transform;
}  // namespace eng
class GameCurrencyType;
class UIStatsBar;
class UIUpgradeButton;

class UIUpgrades : public eng::GameBehaviour {
public:
    void OnCreate() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

    /// Finds the counters (one decimal digit), the animator, the stat bars and every button
    /// (inactive ones included), once; initialises the buttons.
    void Init();
    /// Counters from the balances, the screen on; then, when visible, the stat bars (animated
    /// from the last stats unless showStatsAnim is false) and the buttons.
    void Show(bool showStatsAnim);
    /// The trigger "Close" (its animation hides the screen).
    void Hide();
    /// Every button offers its advert again.
    void ResetUpgradeButtonsRVCount();
    /// Refreshes every button, then eases the speed bar to the current speed.
    void RefreshButtons();
    /// The bars from the flying body's current stats (at once, or from the stored last stats),
    /// then those stats stored as the last ones.
    void UpdateStatsBar(bool immediately);
    void UpdateCoinsText(const GameCurrencyType& coins, bool showAnim);
    /// The gem counter, then the buttons.
    void OnUpdatedDiamonds(const GameCurrencyType& diamonds, bool showAnim);
    /// The tutorial finger at the button of that upgrade (the first button when none has it),
    /// unless the finger plays.
    void ShowHint(UpgradeType type);

    /// The play button ("ButtonPlay").
    eng::SceneObject* ButtonPlay() const;
    const std::vector<eng::Ref<UIUpgradeButton>>& UpgradeButtons() const { return upgradeButtons; }
    UIStatsBar* StatsBar() const;

private:
    eng::Ref<eng::Transform> CoinsPanel, DiamondsPanel;
    eng::Ref<eng::Animator> anim;
    eng::Ref<UIStatsBar> statsBar;
    std::vector<eng::Ref<UIUpgradeButton>> upgradeButtons;
    eng::Ref<eng::SceneObject> buttonPlay_;
    eng::Subscription coinsEvent_, gemsEvent_;
    bool isReady = false;
};
