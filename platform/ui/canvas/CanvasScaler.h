#pragma once
// Sets the scale factor of the root canvas on its object.
//   ConstantPixelSize: scaleFactor as set.
//   ScaleWithScreenSize: relative to referenceResolution; MatchWidthOrHeight blends the width
//     and height ratios logarithmically (0 width, 1 height), Expand takes the smaller ratio and
//     Shrink the larger.
// Ignored on world-space canvases (factor 1) and on nested canvases.
#include "platform/engine/scene/Component.h"
#include "platform/math/Vector2.h"

namespace eng {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScaleMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m) { scaleMode_ = m; Apply(); }
    /// The factor of ConstantPixelSize.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f; Apply(); }
    const Vector2& ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; Apply(); }
    ScaleMatchMode GetScaleMatchMode() const { return matchMode_; }
    void SetScaleMatchMode(ScaleMatchMode m) { matchMode_ = m; Apply(); }
    /// 0 matches the width, 1 the height; clamped to [0, 1] when used.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; Apply(); }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; Apply(); }

    /// The factor for a canvas covering pixelSize pixels (1 for a degenerate reference).
    float ComputeScaleFactor(const Vector2& pixelSize) const;

    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }

private:
    void Apply();

    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.f;
    Vector2 referenceResolution_{800.f, 600.f};
    ScaleMatchMode matchMode_ = ScaleMatchMode::MatchWidthOrHeight;
    float match_ = 0.f;
    float referencePixelsPerUnit_ = 100.f;
};

}  // namespace eng
