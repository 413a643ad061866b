/*
 * Tests the control's own flag first, so the canvas groups are consulted only when it is set.
 */
#include "platform/ui/controls/Control.h"

#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Graphic.h"

namespace eng {

bool Control::IsInteractable() const { return interactable_ && CanvasGroup::IsInteractable(Owner()); }

}  // namespace eng
