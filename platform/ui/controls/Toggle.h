#pragma once
// An on/off control: a click flips it (unless its group forbids switching its on toggle off);
// onValueChanged reports every change of isOn made by a click or SetIsOn.
#include "platform/engine/core/Event.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/scene/Ref.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/ToggleGroup.h"

namespace eng {

class Toggle : public Control, public IPointerClickHandler, public IScriptClickable {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Sets the state; a change notifies the listeners and the group.
    void SetIsOn(bool value);
    /// Sets the state without notifying the listeners (the group still turns the others off).
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* GetGroup() const { return group_.Get(); }
    /// Joins a group (null leaves it); an on toggle turns the group's others off.
    void SetGroup(ToggleGroup* g);

    /// A click: flips the state when active and interactable; true when it acted.
    bool Press();
    void OnPointerClick(PointerEventData& data) override;
    bool ScriptClick() override { return Press(); }

    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace eng
