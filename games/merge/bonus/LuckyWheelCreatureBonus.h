#pragma once
// A creature bonus of the lucky wheel: a view of the creature (on the layer "LuckyWheel") in a
// slot and on the win panel; received, its level joins the pending creatures.
#include "games/merge/bonus/ILuckyWheelBonus.h"
#include "platform/engine/scene/Ref.h"

class PlayGameElement;

class LuckyWheelCreatureBonus : public ILuckyWheelBonus {
public:
    /// The global creature level.
    explicit LuckyWheelCreatureBonus(int level) : level_(level) {}

    std::string id() const override;
    void SetWheelSlotUI(UILuckyWheelSlot* slot) override;
    void CleanWinMessageUI() override;
    void CleanSlotUI() override;
    void SetWinMessage(eng::RectTransform* winMessage) override;
    void ReceiveBonus(std::function<void()> AfterReceiveBonus) override;

    int level() const { return level_; }
    PlayGameElement* usedElem() const;
    PlayGameElement* usedWinMessageElem() const;

private:
    int level_;
    eng::Ref<PlayGameElement> usedElem_;
    eng::Ref<PlayGameElement> usedWinMessageElem_;
};
