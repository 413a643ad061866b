/*
 * Maps normalised time to an eased fraction and uses it to blend numbers and vectors. The public
 * functions clamp time to 0 to 1 before the formulas run, and several formulas depend on that
 * range. Durations that are not positive count as already finished. Names are converted through a
 * table indexed by the enum value.
 */
#include "platform/math/Easing.h"
#include "platform/engine/text/Text.h"

#include <cctype>
#include <cmath>

namespace eng {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Sets how far the back curves overshoot, about 10% of the range.
constexpr double kBack = 1.70158;

// Four parabolas share the coefficient 7.5625, which is 2.75 squared, so each meets its neighbour
// at exactly 1. The second is centred at 1.5 / 2.75 with its low point at 0.75; half its width is
// 0.5 / 2.75, which adds back 0.25. Later bounces are narrower and shallower.
double BounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double BounceIn(double t) { return 1 - BounceOut(1 - t); }

double ElasticIn(double t, double p) {
    // The ends are pinned because the 2^-10 factor would leave a small residue at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter-period shift puts the sine at -1 when t reaches the end, so the negated result
    // lands on 1.
    const double s = p / 4;
    t -= 1;
    return -(std::pow(2.0, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

double ElasticOut(double t, double p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double s = p / 4;
    // At t = 0 the shifted sine is -1, which cancels the + 1; the swing then decays around 1.
    return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// The formulas expect t in [0, 1]; outside it the circular ones would take the root of a negative
// number. In-out cases double t, run the in curve at half height, then shift t for the out half so
// both meet at 0.5.
double Apply(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::QuadEaseIn: return t * t;
        case Ease::QuadEaseOut: return -t * (t - 2);
        case Ease::QuadEaseInOut:
            t *= 2;
            if (t < 1) return 0.5 * t * t;
            t -= 1;
            // For t = 0.75 the shifted t is 0.5, giving -0.5 * (-0.75 - 1) = 0.875.
            return -0.5 * (t * (t - 2) - 1);
        case Ease::CubicEaseIn: return t * t * t;
        case Ease::CubicEaseOut: t -= 1; return t * t * t + 1;
        case Ease::CubicEaseInOut:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t + 2);
        case Ease::QuartEaseIn: return t * t * t * t;
        case Ease::QuartEaseOut: t -= 1; return -(t * t * t * t - 1);
        case Ease::QuartEaseInOut:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t;
            t -= 2;
            // An even power loses the sign of the shifted t, so the result is negated here, unlike
            // the cubic and quintic cases.
            return -0.5 * (t * t * t * t - 2);
        case Ease::QuintEaseIn: return t * t * t * t * t;
        case Ease::QuintEaseOut: t -= 1; return t * t * t * t * t + 1;
        case Ease::QuintEaseInOut:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t * t * t + 2);
        case Ease::SineEaseIn: return t >= 1 ? 1 : 1 - std::cos(t * (kPi / 2));
        case Ease::SineEaseOut: return std::sin(t * (kPi / 2));
        case Ease::SineEaseInOut: return -0.5 * (std::cos(kPi * t) - 1);
        // Pinned at 0 because 2^-10 would start the curve near 0.001.
        case Ease::ExpoEaseIn: return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Ease::ExpoEaseOut: return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
        case Ease::ExpoEaseInOut:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            t *= 2;
            if (t < 1) return 0.5 * std::pow(2.0, 10 * (t - 1));
            return 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
        case Ease::CircEaseIn: return -(std::sqrt(1 - t * t) - 1);
        case Ease::CircEaseOut: t -= 1; return std::sqrt(1 - t * t);
        case Ease::CircEaseInOut:
            t *= 2;
            if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5 * (std::sqrt(1 - t * t) + 1);
        // Dips below zero before rising: t = 0.5 gives about -0.088.
        case Ease::BackEaseIn: return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackEaseOut: t -= 1; return t * t * ((kBack + 1) * t + kBack) + 1;
        case Ease::BackEaseInOut: {
            // The larger constant makes up for the halved height, keeping the overshoot near 10%.
            const double s = kBack * 1.525;
            t *= 2;
            if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5 * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::ElasticEaseIn: return ElasticIn(t, 0.3);
        case Ease::ElasticEaseOut: return ElasticOut(t, 0.3);
        case Ease::ElasticEaseInOut: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            const double p = 0.3 * 1.5;
            const double s = p / 4;
            // Time now runs from -1 to 1, and both branches approach 0.5 at the middle.
            t = t * 2 - 1;
            if (t < 0) return -0.5 * (std::pow(2.0, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
            return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5 + 1;
        }
        case Ease::BounceEaseIn: return BounceIn(t);
        case Ease::BounceEaseOut: return BounceOut(t);
        case Ease::BounceEaseInOut:
            if (t < 0.5) return BounceIn(t * 2) * 0.5;
            return BounceOut(t * 2 - 1) * 0.5 + 0.5;
    }
    // Reached only by values outside the enum, which behave as Linear.
    return t;
}

// The order must match Ease, since Name and Parse use the position as the enum value. A missing
// entry would leave a null pointer at the end.
constexpr const char* kNames[Easing::kCount] = {
    "Linear",
    "QuadEaseIn", "QuadEaseOut", "QuadEaseInOut",
    "CubicEaseIn", "CubicEaseOut", "CubicEaseInOut",
    "QuartEaseIn", "QuartEaseOut", "QuartEaseInOut",
    "QuintEaseIn", "QuintEaseOut", "QuintEaseInOut",
    "SineEaseIn", "SineEaseOut", "SineEaseInOut",
    "ExpoEaseIn", "ExpoEaseOut", "ExpoEaseInOut",
    "CircEaseIn", "CircEaseOut", "CircEaseInOut",
    "BackEaseIn", "BackEaseOut", "BackEaseInOut",
    "ElasticEaseIn", "ElasticEaseOut", "ElasticEaseInOut",
    "BounceEaseIn", "BounceEaseOut", "BounceEaseInOut",
};


}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0)) t = 0;  // NaN reads as the start
    if (t > 1) t = 1;
    return static_cast<float>(Apply(ease, t));
}

float Easing::Evaluate(Ease ease, float t, float b, float c, float d) {
    if (!(d > 0)) return b + c;
    // Here c is the change, not the end value: b = 10, c = 20 halfway through a linear ease gives
    // 20.
    return b + c * Evaluate(ease, t / d);
}

float Easing::Interpolate(Ease ease, float from, float to, float t, float d) {
    if (!(d > 0)) return to;
    return from + (to - from) * Evaluate(ease, t / d);
}

Vector3 Easing::Interpolate(Ease ease, const Vector3& from, const Vector3& to, float t, float d) {
    if (!(d > 0)) return to;
    // One fraction serves all three components, so the point stays on the straight line through
    // from and to, even when overshooting.
    const float f = Evaluate(ease, t / d);
    return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f};
}

const char* Easing::Name(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

bool Easing::Parse(std::string_view name, Ease& out) {
    for (int i = 0; i < kCount; ++i)
        if (eng::Text::EqualsIgnoreCase(name, kNames[i])) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace eng
