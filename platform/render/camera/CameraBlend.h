#pragma once
// How the camera brain moves from one live virtual camera to the next.
#include <string>

namespace eng {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    /// Seconds of scaled time; 0 or less cuts.
    float time = 2.0f;

    /// True when the change is immediate.
    bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
    /// The weight of the incoming camera at a fraction t of the blend (t clamped to [0, 1]):
    /// EaseInOut 3t^2 - 2t^3, EaseIn t^2, EaseOut 1 - (1 - t)^2, Linear t, Cut 1.
    float Weight(float t) const;
};

/// A blend for one pair of cameras (by object name; "*" matches any camera).
struct CameraCustomBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

}  // namespace eng
