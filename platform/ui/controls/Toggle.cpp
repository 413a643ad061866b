/*
 * Every state change, from the setters or a press, goes through Set, which stores the value, tells
 * the group and then the listeners.
 */
#include "platform/ui/controls/Toggle.h"

#include "platform/engine/core/Engine.h"
#include "platform/ui/controls/ToggleGroup.h"

namespace eng {

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Stored before the group is told, so listeners of the toggles it switches off already see
    // this one on.
    isOn_ = value;
    if (value)
        if (ToggleGroup* g = GetGroup()) g->NotifyToggleOn(this);
    if (notify) Engine::Guard("Toggle.onValueChanged", this, [&] { onValueChanged.Invoke(value); });
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = GetGroup()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

bool Toggle::Press() {
    if (!IsActive() || !IsInteractable()) return false;
    ToggleGroup* g = GetGroup();
    // The press counts as handled, so true is returned although the state stays on.
    if (isOn_ && g && !g->AllowSwitchOff()) return true;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) { Press(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = GetGroup()) g->UnregisterToggle(this);
}

}  // namespace eng
