#pragma once
// A bonus on the lucky wheel: it shows itself in a wheel slot and on the win panel, cleans what
// it showed, and gives itself to the player.
#include <functional>
#include <string>

namespace eng {
class RectTransform;
}
class UILuckyWheelSlot;

class ILuckyWheelBonus {
public:
    virtual ~ILuckyWheelBonus() = default;
    /// "Coins." + amount or "Creature." + level.
    virtual std::string id() const = 0;
    virtual void SetWheelSlotUI(UILuckyWheelSlot* slot) = 0;
    /// Removes what SetWinMessage made.
    virtual void CleanWinMessageUI() = 0;
    /// Removes what SetWheelSlotUI made.
    virtual void CleanSlotUI() = 0;
    virtual void SetWinMessage(eng::RectTransform* winMessage) = 0;
    /// Gives the bonus to the player; AfterReceiveBonus runs once it is delivered.
    virtual void ReceiveBonus(std::function<void()> AfterReceiveBonus) = 0;
};
