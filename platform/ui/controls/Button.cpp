/*
 * Pointer clicks and direct calls share Press, so the same checks precede the guarded onClick
 * listeners.
 */
#include "platform/ui/controls/Button.h"

#include "platform/engine/core/Engine.h"

namespace eng {

bool Button::Press() {
    if (!IsActive() || !IsInteractable()) return false;
    Engine::Guard("Button.onClick", this, [&] { onClick.Invoke(); });
    return true;
}

void Button::OnPointerClick(PointerEventData& /*data*/) { Press(); }

}  // namespace eng
