/*
 * Switches toggles off through Toggle::SetIsOn, which calls back into the group only when one
 * turns on, so switching off does not recurse.
 */
#include "platform/ui/controls/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/controls/Toggle.h"

namespace eng {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // A copy is walked because SetIsOn runs listeners, which may join or leave the group.
    auto snapshot = toggles_;
    for (auto& r : snapshot)
        if (Toggle* t = r.Get(); t && t != toggle) t->SetIsOn(false);
}

bool ToggleGroup::SetAllTogglesOff() {
    if (!allowSwitchOff_) return false;
    auto snapshot = toggles_;
    for (auto& r : snapshot)
        if (Toggle* t = r.Get()) t->SetIsOn(false);
    return true;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    Ref<Toggle> r(t);
    if (std::find(toggles_.begin(), toggles_.end(), r) == toggles_.end()) toggles_.push_back(r);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    Ref<Toggle> r(t);
    // Handles whose toggle is gone are dropped as well.
    std::erase_if(toggles_, [&](const Ref<Toggle>& x) { return x == r || !x; });
}

}  // namespace eng
