#pragma once
// One flight-upgrade button: buys the next step of its upgrade for gems, or once per visit of
// the upgrade screen for a rewarded advert. Shows its price, level, step bars and icon; its
// animator's trigger is the state's name.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "progress/player/GameCurrencyType.h"
#include "progress/player/UpgradeType.h"

namespace eng {
class Animator;
class Image;
class Label;
class Sprite;
}  // namespace eng
class UIUpgrades;
class UpgradeProgressBar;

class UIUpgradeButton : public eng::GameBehaviour {
public:
    enum class State { Deactive = 0, ActiveRV = 1, ActiveGems = 2 };
    /// The trigger name of a state.
    static const char* ToString(State state);
    static constexpr int NumOfLevels = 3;
    static constexpr int numOfAssets = 10;

    // Scene-set fields.
    UpgradeType upgradeType = UpgradeType::Slingshot;
    /// One icon per step of a level; exactly 3 expected.
    std::optional<std::vector<std::shared_ptr<eng::Sprite>>> spritesPerLevel;

    /// Finds the animator, "Price", "BarsHolder", "LevelText", "Icon" and the screen, once.
    void Init();
    /// State, trigger, price, step bars, level and icon from the player's purchases.
    void Refresh();
    /// The click: pays with gems, or shows the rewarded advert.
    void OnBuy();
    /// The purchase: counted by the flight game, "Tadam", the buttons refreshed.
    void GetPrize();
    void AdFail();
    bool CanBuy() const;
    bool IsOkRV() const;
    /// The spawn-level upgrade is closed for the last three purchases of every ten levels.
    bool IsCapped() const;
    /// Gems for the next purchase.
    GameCurrencyType CurrentCost() const;
    UpgradeType GetUpgradeType() const { return upgradeType; }
    void ResetRVCount() { countRVWatched = 0; }
    State GetState() const { return state; }
    int CountRVWatched() const { return countRVWatched; }

private:
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Label> diamondsPriceText, LevelText;
    eng::Ref<eng::Image> _img;
    eng::Ref<UpgradeProgressBar> progressBar;
    eng::Ref<UIUpgrades> _upgradesUI;
    State state = State::Deactive;
    int countRVWatched = 0;
    bool isReady = false;
};
