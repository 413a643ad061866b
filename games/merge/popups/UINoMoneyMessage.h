#pragma once
// The no-coins popup of the common UI ("NoMoneyMessage"): how many coins the next purchase
// misses, a claim of coins behind a rewarded advert (at least the price), a button to the flight
// game, and its own coin counter. Its parts are found by name when it is first shown:
// "CoinImage" (where the coins fly from), "Middle"/"Needed_Coins" (the missing amount),
// "CoinsPanel" with "CoinIcon" and a CreditTextView, "PlayButton", "ClaimButton" with its "Price"
// label. Remote "NoMoneyOptions" ("1,1") switches the play and claim buttons. Main thread.
#include "games/merge/popups/CoinsClaimPopup.h"
#include "platform/engine/core/Event.h"

namespace eng {
class Label;
class SceneObject;
class Transform;
}
class CreditTextView;

class UINoMoneyMessage : public CoinsClaimPopup {
public:
    static constexpr const char* kOptionsKey = "NoMoneyOptions";
    static constexpr const char* kOptionsDefault = "1,1";
    static constexpr const char* kMissingText = "You are missing {0} coins";

    /// Once: the parts above, state OFF.
    void Init() override;
    /// Shows the missing coins (price - coins, at least 0), the claim's price and the balance;
    /// IDLE. creatureLevel is not used.
    void Show(int creatureLevel, const GameCurrencyType& numOfCoins);
    /// In IDLE: the larger of the rewarded coins and the price fly behind the advert
    /// BuyCoinsWhenMissing from "CoinImage" to "CoinIcon" and are added on arrival. Watched:
    /// CLOSING, then OFF when the coins land; refused, failed or skipped: back to IDLE with
    /// nothing granted (the coin flight shows its toast where it applies).
    void OnClaimCoins();
    /// A light vibration, then the flight game opens (its screen change closes the popup).
    void OnPlay();
    /// CLOSING.
    void Hide();
    /// OFF (the end of the close animation; every screen change).
    void OnHide();
    /// Closing at a screen change: OnHide.
    void CloseFromCommonUI() override { OnHide(); }
    /// The popup's counter shows coins, counting over 0.25 s when showAnim, without sound.
    void UpdateCoinsText(const GameCurrencyType& coins, bool showAnim);

    const GameCurrencyType& creatureCost() const { return creatureCost_; }
    eng::SceneObject* playButton() const;
    eng::SceneObject* claimCoinsButton() const;

protected:
    /// IDLE also sets the buttons and follows the balance; OFF stops following.
    void OnStateEntered(State state) override;

private:
    void SetButtons();

    GameCurrencyType creatureCost_;
    eng::Ref<eng::Transform> coinImage_;
    eng::Ref<eng::Label> CostText;
    eng::Ref<eng::Transform> CurrentCurrency;
    eng::Ref<CreditTextView> CurrentCurrencyText;
    eng::Ref<eng::SceneObject> playButton_;
    eng::Ref<eng::SceneObject> claimCoinsButton_;
    eng::Ref<eng::Label> claimPrice_;
    eng::Subscription coinsSubscription_;
};
