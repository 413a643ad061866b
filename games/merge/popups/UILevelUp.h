#pragma once
// The level-up popup: the show-creature window with a coin reward, a claim button
// ("Button_Claim") behind the advert moment LevelUp, its own camera ("LevelUpsCam", under the
// popup's grandparent), a coin counter ("CoinsPanel") and a one-time finger hint on the claim
// button. Nothing in the game opens it. A claim pays once per show.
#include <functional>

#include "games/merge/album/UIShowCreature.h"
#include "platform/engine/core/Event.h"
#include "progress/player/GameCurrencyType.h"

namespace eng {
class Camera;
class SceneObject;
}
class CreditTextView;

class UILevelUp : public UIShowCreature {
public:
    float delayHint = 7;
    float tutorialDelayHint = 5;

    /// The window wiring, then the claim button, the camera (switched off), the coin panel.
    void Init() override;
    /// When OFF: stores the completion, the coin destination (screen point) and the level, then
    /// the short Show.
    void Show(GameElementType type, int level, const eng::Vector3& coinDestination, std::function<void()> finalize);
    /// When OFF: stops the music, plays "LevelUp", switches the camera on, shows the coins
    /// without counting, then the window's Show.
    void Show(GameElementType type, int level);
    /// The coin label, counting when animate.
    void UpdateCoinsText(const GameCurrencyType& coins, bool animate);
    /// The claim: "LevelUpClose", then the reward flies behind the advert and is added on
    /// arrival (at once for a reward of 0). A second claim in the same show does nothing.
    void Close();
    /// Adds the reward and runs the completion once.
    void FinalizePopup();
    float GetHintDelay() const;
    /// Points the tutorial finger at the claim button.
    void ShowHint();
    /// The camera off, then the window's Hide.
    void Hide() override;

    const GameCurrencyType& coinsClaim() const { return coinsClaim_; }
    eng::SceneObject* claimButton() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool ready_ = false;
    eng::Ref<eng::SceneObject> claimButton_;
    eng::Vector3 coinsAnimDestination_{0, 0, 0};
    GameCurrencyType coinsClaim_;
    std::function<void()> FinalizeAction;
    int level_ = 0;
    eng::Ref<eng::Camera> cam_;
    eng::Ref<CreditTextView> coinsPanel_;
    bool showingHint_ = false;
    bool claimed_ = false;
    eng::Subscription coinsSubscription_;
};
