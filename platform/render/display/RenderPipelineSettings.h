#pragma once
// Process-wide settings of the render pipeline: the resolution scale of the 3D pass.
namespace eng {

class RenderPipelineSettings {
public:
    static constexpr float kMinRenderScale = 0.1f;
    static constexpr float kMaxRenderScale = 2.0f;

    /// The 3D pass renders at this fraction of the screen size, default 1.
    static float RenderScale();
    /// Sets the scale, clamped to [0.1, 2] (a value that is not a number is ignored).
    static void SetRenderScale(float scale);

    /// Back to the defaults (tests).
    static void Reset();
};

}  // namespace eng
