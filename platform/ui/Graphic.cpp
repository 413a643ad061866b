#include "platform/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(gameObject()); }

}  // namespace eng
