/*
 * Derives a graphic's rectangle, canvas and final alpha from its owner on demand.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(Owner()); }

// A colour alpha of 0.5 under groups of 0.5 and 0.8 gives 0.2.
float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(Owner()); }

}  // namespace eng
