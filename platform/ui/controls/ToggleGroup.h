#pragma once
// Keeps at most one of its toggles on. With allowSwitchOff false, the on toggle of the group
// cannot be clicked off.
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    /// The registered toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Switches every other toggle of the group off (with notification).
    void NotifyToggleOn(Toggle* toggle);
    /// Switches every toggle off; refused (false) when switch-off is not allowed.
    bool SetAllTogglesOff();

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
