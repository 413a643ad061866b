/*
 * Looks up a graphic's rect, canvas and effective alpha from its object on each call, storing none
 * of the results in the graphic itself.
 */
#include "platform/ui/graphics/Graphic.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectTransform.h"

namespace eng {

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(Owner()); }

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(Owner()); }

}  // namespace eng
