#pragma once
// Changes the reference resolution of the canvas scaler on its object by a curve of the screen
// ratio r (the main camera's pixel width over its height): p = the curve at r (1 without a curve
// registry; 0.00001 for 0) and, with the match m recorded when started,
//   reference = (recorded x / (p + (1 - p) clamp01(m)), recorded y / (p + (1 - p) clamp01(1 - m))).
// p = 1 keeps the recorded resolution; a smaller p shrinks the canvas content. Every fit starts
// from the values recorded when started. Guards: without a canvas scaler, for a screen ratio
// that is not a positive number (a zero-size view) and for a divisor that is not positive (a
// negative curve value) nothing changes and a line is logged.
#include <string>

#include "shell/fitting/ResizerBase.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector2.h"

namespace eng {
class CanvasScaler;
}

class ResizeCanvasByRatio : public ResizerBase {
public:
    /// The curve used when CurveName is empty.
    static constexpr const char* kDefaultCurveName = "CanvasScaleCurve";

    // Scene-set field.
    /// The curve of the Curves registry; empty means "CanvasScaleCurve".
    std::string CurveName;

    /// Takes the scaler on its object, records its reference resolution and match, then fits.
    void Start() override;
    /// Fits now (nothing before Start).
    void Fix() override;

    bool ready() const { return ready_; }
    const eng::Vector2& referenceResolution() const { return referenceResolution_; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }

private:
    bool ready_ = false;
    eng::Vector2 referenceResolution_;
    float matchWidthOrHeight_ = 0;
    eng::Ref<eng::CanvasScaler> scaler_;
};
