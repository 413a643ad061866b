#pragma once
// Shrinks its UI rectangle on wide screens, once, on creation: with the screen ratio r (the main
// camera's pixel width over its height) above 0.6, s = 1 - (r - 0.6) x factor, the local scale
// becomes (s x, s y, z) of the recorded one and, with modifySize, the width the recorded width
// / s; otherwise the recorded scale and size return. s is kept at kMinScale or more, so a
// landscape or square screen never divides by zero or mirrors the rectangle; a ratio that is not
// a positive number (a zero-size view) changes nothing. Not a ResizerBase: FixAll does not
// reach it.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {
class RectTransform;
}

class SimpleFixByRatio : public eng::GameBehaviour {
public:
    /// The smallest shrink factor.
    static constexpr float kMinScale = 0.1f;

    // Scene-set fields.
    float factor = 2.0f;
    bool modifySize = true;

    /// Records the rectangle's scale and size, then fits.
    void OnCreate() override;
    /// Applies the fit from the recorded values.
    void Fix();

    const eng::Vector3& localScaleOrig() const { return localScaleOrig_; }
    const eng::Vector2& sizeDeltaOrig() const { return sizeDeltaOrig_; }

private:
    eng::Ref<eng::RectTransform> rectTransform_;
    eng::Vector3 localScaleOrig_{1, 1, 1};
    eng::Vector2 sizeDeltaOrig_;
};
