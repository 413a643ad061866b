#pragma once
// Base of the drawn UI elements: a colour and whether the element is a raycast target of the
// event system. A graphic lives on an object with a RectTransform inside a Canvas.
#include "platform/engine/scene/Component.h"
#include "platform/math/Color.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    /// Replaces only the alpha of the colour.
    void SetAlpha(float a) { color_.a = a; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    /// The object's RectTransform, or null when it has a plain transform.
    RectTransform* GetRectTransform() const;
    /// The nearest enabled canvas on the object or its parents, or null.
    Canvas* GetCanvas() const;
    /// The colour's alpha times the alphas of the canvas groups above.
    float EffectiveAlpha() const;

protected:
    Graphic() : Behaviour(ComponentRole::Graphic) {}

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace eng
