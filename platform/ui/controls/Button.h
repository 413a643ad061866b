#pragma once
// A push button: onClick runs when it is clicked (pointer press and release on it without a
// drag), pressed from code, or clicked by the script driver. An inactive, disabled or
// non-interactable button does nothing. Listener exceptions are logged, not thrown.
#include "platform/engine/core/Event.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/controls/Control.h"

namespace eng {

class Button : public Control, public IPointerClickHandler, public IScriptClickable {
public:
    /// Listeners added with Add (a token removes one) or Subscribe; Clear removes all.
    Event<> onClick;

    /// Runs onClick when active and interactable; true when it ran.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;
    bool ScriptClick() override { return Press(); }
};

}  // namespace eng
