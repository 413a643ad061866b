/*
 * Holds one bonus and leaves the drawing and cleaning of the slot to it.
 */
#include "games/merge/bonus/UILuckyWheelSlot.h"

#include "games/merge/bonus/ILuckyWheelBonus.h"
#include "games/merge/bonus/LuckyWheel.h"

LuckyWheel* UILuckyWheelSlot::Wheel() const { return wheel_.Get(); }

void UILuckyWheelSlot::OnCreate() { FindWheel(); }

void UILuckyWheelSlot::FindWheel() {
    wheel_ = GetComponentInParent<LuckyWheel>(true);
    // Set even when no wheel was found, so Wheel() can be null on a ready slot.
    isReady_ = true;
}

void UILuckyWheelSlot::SetUI(std::shared_ptr<ILuckyWheelBonus> bonus) {
    // Cleaning comes first so that a creature view of the old bonus is released.
    if (currentBonus_) currentBonus_->CleanSlotUI();
    currentBonus_ = std::move(bonus);
    if (currentBonus_) currentBonus_->SetWheelSlotUI(this);
}

void UILuckyWheelSlot::CleanUI() {
    if (currentBonus_) currentBonus_->CleanSlotUI();
}
