/*
 * Derives a canvas scale factor from its pixel size on request; Apply computes nothing and only
 * asks the Canvas on the same object to lay out again.
 */
#include "platform/ui/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas/Canvas.h"

namespace eng {

float CanvasScaler::ComputeScaleFactor(const Vector2& pixelSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    const Vector2& ref = referenceResolution_;
    if (ref.x <= 0 || ref.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0) return 1.f;
    float rw = pixelSize.x / ref.x;
    float rh = pixelSize.y / ref.y;
    switch (matchMode_) {
        case ScaleMatchMode::Expand: return std::min(rw, rh);
        case ScaleMatchMode::Shrink: return std::max(rw, rh);
        case ScaleMatchMode::MatchWidthOrHeight: break;
    }
    float m = std::clamp(match_, 0.f, 1.f);
    // Equal and opposite ratios cancel: rw 2, rh 0.5 and m 0.5 give log 0 and factor 1, where a
    // linear blend would give 1.25.
    float logScale = std::log2(rw) + (std::log2(rh) - std::log2(rw)) * m;
    return std::exp2(logScale);
}

void CanvasScaler::Apply() {
    if (Canvas* c = GetComponent<Canvas>()) c->UpdateLayout();
}

}  // namespace eng
