#pragma once
// Penner's easing equations over normalised time: f(0) = 0 and f(1) = 1 for every curve
// (back and elastic overshoot in between).
#include <string_view>

#include "platform/math/Vector3.h"

namespace eng {

enum class Ease {
    Linear,
    QuadEaseIn, QuadEaseOut, QuadEaseInOut,
    CubicEaseIn, CubicEaseOut, CubicEaseInOut,
    QuartEaseIn, QuartEaseOut, QuartEaseInOut,
    QuintEaseIn, QuintEaseOut, QuintEaseInOut,
    SineEaseIn, SineEaseOut, SineEaseInOut,
    ExpoEaseIn, ExpoEaseOut, ExpoEaseInOut,
    CircEaseIn, CircEaseOut, CircEaseInOut,
    BackEaseIn, BackEaseOut, BackEaseInOut,
    ElasticEaseIn, ElasticEaseOut, ElasticEaseInOut,
    BounceEaseIn, BounceEaseOut, BounceEaseInOut,
};

class Easing {
public:
    /// Number of members of Ease.
    static constexpr int kCount = static_cast<int>(Ease::BounceEaseInOut) + 1;

    /// The eased fraction f(t) of normalised time t, t clamped to [0, 1].
    static float Evaluate(Ease ease, float t);
    /// Penner's form b + c * f(t / d), t clamped to [0, d]; d <= 0 gives b + c.
    static float Evaluate(Ease ease, float t, float b, float c, float d);
    /// from + (to - from) * f(clamp(t, 0, d) / d); d <= 0 gives to.
    static float Interpolate(Ease ease, float from, float to, float t, float d);
    /// Component-wise Interpolate of two vectors.
    static Vector3 Interpolate(Ease ease, const Vector3& from, const Vector3& to, float t, float d);

    /// The member's name as spelled in the enum ("SineEaseOut").
    static const char* Name(Ease ease);
    /// Reads a member's name, ignoring case; false (out unchanged) when unknown.
    static bool Parse(std::string_view name, Ease& out);
};

}  // namespace eng
