#pragma once
// The end panel of a regular round: the coin reward on the earn button's "Price", the jump
// points in "RunCounterContainer" (only with jump points on). The coins are credited when they
// arrive; the panel finishes when its "Ending" animation calls OnAnimContinueFinished.
#include "games/petjump/ui/EndOfLevelUI.h"

class JumpPointCounter;
namespace eng {
class Label;
}

class EndOfRegularLevel : public EndOfLevelUI {
public:
    void Init() override;
    /// Computed anew at each call from the current tier and creature spawn level.
    GameCurrencyType EarnedCurrency() override;
    Quorvin::SDK::Ads::Enums::AdFlow GetAdFlow() override { return Quorvin::SDK::Ads::Enums::AdFlow::GamePlayClose; }
    void OnEndCoinsFly() override;
    /// Shows the panel (from OFF only) and sets its labels.
    void Show(eng::RectTransform* coinsPanel, const GameCurrencyType& earnedCoins, Action onFinish);
    /// The end of "Ending": finishes.
    void OnAnimContinueFinished();
    bool Credited() const { return credited; }

    void OnCreate() override;

private:
    bool ownReady = false;
    bool credited = false;
    eng::Ref<eng::Transform> runCounterContainer;
    eng::Ref<JumpPointCounter> endLevelJumpPointsCount;
    eng::Ref<eng::Label> price;
};
