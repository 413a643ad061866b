#pragma once
// The end panel of a bonus round: the collected coins on "CoinsAmt" (under
// "RunCounterContainer"); they are credited when they arrive and the panel finishes at once.
#include "games/petjump/ui/EndOfLevelUI.h"

namespace eng {
class Label;
}

class EndOfBonusLevelUI : public EndOfLevelUI {
public:
    void Init() override;
    GameCurrencyType EarnedCurrency() override { return earnedCurrency; }
    Quorvin::SDK::Ads::Enums::AdFlow GetAdFlow() override { return Quorvin::SDK::Ads::Enums::AdFlow::GamePlayBonus; }
    void OnEndCoinsFly() override;
    /// Shows the panel (from OFF only) with the amount.
    void Show(eng::RectTransform* coinsPanel, const GameCurrencyType& earned, Action onFinish);

private:
    bool ownReady = false;
    eng::Ref<eng::Label> bonusCoins;
    GameCurrencyType earnedCurrency;
};
