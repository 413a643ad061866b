/*
 * Joins the selectable's own flag with those of the enclosing canvas groups.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace eng {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::IsInteractable(gameObject()); }

}  // namespace eng
