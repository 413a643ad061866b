/*
 * Combines a control's own flag with the canvas groups above it.
 */
#include "platform/ui/Control.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace eng {

bool Control::IsInteractable() const { return interactable_ && CanvasGroup::IsInteractable(Owner()); }

}  // namespace eng
