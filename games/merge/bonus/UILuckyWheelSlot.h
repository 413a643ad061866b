#pragma once
// One slot of the lucky wheel: shows the bonus it holds (children "NotCreature" with the image
// "ItemIcon", "CreaturePos", and the label "Text (TMP)").
#include <memory>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

class ILuckyWheelBonus;
class LuckyWheel;

class UILuckyWheelSlot : public eng::GameBehaviour {
public:
    /// The wheel among the parents (found on creation or by FindWheel), or null.
    LuckyWheel* Wheel() const;
    const std::shared_ptr<ILuckyWheelBonus>& currentBonus() const { return currentBonus_; }
    bool isReady() const { return isReady_; }

    void OnCreate() override;
    /// Looks up the wheel among the parents (inactive ones included).
    void FindWheel();
    /// Cleans the previous bonus from the slot, then shows the new one.
    void SetUI(std::shared_ptr<ILuckyWheelBonus> bonus);
    /// Cleans the held bonus from the slot (the bonus stays held).
    void CleanUI();

private:
    eng::Ref<LuckyWheel> wheel_;
    std::shared_ptr<ILuckyWheelBonus> currentBonus_;
    bool isReady_ = false;
};
