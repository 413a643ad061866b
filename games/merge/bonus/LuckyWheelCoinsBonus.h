#pragma once
// A coin bonus of the lucky wheel: the amount in a slot and on the win panel; received, it is
// added to the pending bonus coins and 8 coin sprites fly from the win panel's icon to the
// board's coin counter.
#include "games/merge/bonus/ILuckyWheelBonus.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"

namespace eng {
class Image;
}

class LuckyWheelCoinsBonus : public ILuckyWheelBonus {
public:
    /// The amount and the screen point of the board's coin counter icon.
    LuckyWheelCoinsBonus(GameCurrencyType coins, const eng::Vector3& endCoinsAnimPosition);

    std::string id() const override;
    void SetWheelSlotUI(UILuckyWheelSlot* slot) override;
    void CleanWinMessageUI() override {}
    void CleanSlotUI() override {}
    void SetWinMessage(eng::RectTransform* winMessage) override;
    void ReceiveBonus(std::function<void()> AfterReceiveBonus) override;

    const GameCurrencyType& coins() const { return coins_; }
    const eng::Vector3& imgScreenPos() const { return imgScreenPos_; }
    const eng::Vector3& endCoinsAnimPosition() const { return endCoinsAnimPosition_; }

private:
    GameCurrencyType coins_;
    eng::Ref<eng::Image> coinImage_;
    eng::Vector3 endCoinsAnimPosition_;
    eng::Vector3 imgScreenPos_;
};
