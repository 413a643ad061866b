#pragma once

#include <cmath>
#include <limits>
#include <span>
#include <type_traits>

namespace eng {

/// Scalar maths with the engine's rules. Transcendental functions compute in double and round
/// to float, so results match the engine's bit for bit where it does the same.
struct FloatMath {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    /// The smallest positive float (a denormal), as the engine's Epsilon on desktop.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// value limited to [min, max] (min wins when min > max).
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    /// Integer Clamp.
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    /// value limited to [0, 1].
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// a + (b - a) * t with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// a + (b - a) * t without clamping t.
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Lerp between angles in degrees along the shorter way round.
    static float LerpAngle(float a, float b, float t);
    /// Shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// current moved towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    /// MoveTowards for angles in degrees, going the shorter way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// The engine's critically damped spring; currentVelocity is updated in place.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    /// SmoothDamp for angles in degrees.
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float maxSpeed, float deltaTime);
    /// Hermite interpolation between from and to, t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    /// t wrapped into [0, length].
    static float Repeat(float t, float length);
    /// t bounced back and forth in [0, length].
    static float PingPong(float t, float length);
    /// The engine's approximate equality: relative 1e-6, absolute 8 * Epsilon.
    static bool Approximately(float a, float b);

    /// Nearest whole number; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f);
    /// Round to int. NaN and out-of-range values give INT_MIN, as the engine's x86 conversion.
    static int RoundToInt(float f);
    /// Floor to int (NaN and out-of-range give INT_MIN).
    static int FloorToInt(float f);
    /// Ceil to int (NaN and out-of-range give INT_MIN).
    static int CeilToInt(float f);
    /// Largest whole number not above f.
    static float Floor(float f) { return static_cast<float>(std::floor(static_cast<double>(f))); }
    /// Smallest whole number not below f.
    static float Ceil(float f) { return static_cast<float>(std::ceil(static_cast<double>(f))); }

    /// 1 for positive values and zero, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    /// Absolute value.
    static float Abs(float f) { return std::fabs(f); }
    /// Absolute value of an int; INT_MIN has none and is returned unchanged.
    static constexpr int Abs(int v) { return v < 0 && v != std::numeric_limits<int>::min() ? -v : v; }

    /// Smallest argument: two values compare as a < b ? a : b; more scan left to right.
    template <typename T, typename... Rest>
        requires(std::is_arithmetic_v<T> && (std::is_arithmetic_v<Rest> && ...))
    static constexpr std::common_type_t<T, Rest...> Min(T first, Rest... rest) {
        using R = std::common_type_t<T, Rest...>;
        if constexpr (sizeof...(Rest) == 0) {
            return first;
        } else if constexpr (sizeof...(Rest) == 1) {
            const R a = first;
            const R b = static_cast<R>((rest, ...));
            return a < b ? a : b;
        } else {
            R m = first;
            ((m = static_cast<R>(rest) < m ? static_cast<R>(rest) : m), ...);
            return m;
        }
    }
    /// Largest argument: two values compare as a > b ? a : b; more scan left to right.
    template <typename T, typename... Rest>
        requires(std::is_arithmetic_v<T> && (std::is_arithmetic_v<Rest> && ...))
    static constexpr std::common_type_t<T, Rest...> Max(T first, Rest... rest) {
        using R = std::common_type_t<T, Rest...>;
        if constexpr (sizeof...(Rest) == 0) {
            return first;
        } else if constexpr (sizeof...(Rest) == 1) {
            const R a = first;
            const R b = static_cast<R>((rest, ...));
            return a > b ? a : b;
        } else {
            R m = first;
            ((m = static_cast<R>(rest) > m ? static_cast<R>(rest) : m), ...);
            return m;
        }
    }
    /// Smallest of a list; 0 for an empty list.
    static float Min(std::span<const float> values);
    /// Largest of a list; 0 for an empty list.
    static float Max(std::span<const float> values);
    /// Smallest of a list; 0 for an empty list.
    static int Min(std::span<const int> values);
    /// Largest of a list; 0 for an empty list.
    static int Max(std::span<const int> values);

    /// f raised to p.
    static float Pow(float f, float p) { return Narrow(std::pow(Wide(f), Wide(p))); }
    /// Square root (NaN for negative input).
    static float Sqrt(float f) { return Narrow(std::sqrt(Wide(f))); }
    /// Sine of an angle in radians.
    static float Sin(float f) { return Narrow(std::sin(Wide(f))); }
    /// Cosine of an angle in radians.
    static float Cos(float f) { return Narrow(std::cos(Wide(f))); }
    /// Tangent of an angle in radians.
    static float Tan(float f) { return Narrow(std::tan(Wide(f))); }
    /// Arc sine in radians.
    static float Asin(float f) { return Narrow(std::asin(Wide(f))); }
    /// Arc cosine in radians.
    static float Acos(float f) { return Narrow(std::acos(Wide(f))); }
    /// Arc tangent in radians.
    static float Atan(float f) { return Narrow(std::atan(Wide(f))); }
    /// Angle in radians of the point (x, y): note y comes first.
    static float Atan2(float y, float x) { return Narrow(std::atan2(Wide(y), Wide(x))); }
    /// Natural logarithm.
    static float Log(float f) { return Narrow(std::log(Wide(f))); }
    /// Logarithm in the given base.
    static float Log(float f, float base) { return Narrow(std::log(Wide(f)) / std::log(Wide(base))); }
    /// Base-10 logarithm.
    static float Log10(float f) { return Narrow(std::log10(Wide(f))); }
    /// e raised to power.
    static float Exp(float power) { return Narrow(std::exp(Wide(power))); }

private:
    static constexpr double Wide(float f) { return static_cast<double>(f); }
    static constexpr float Narrow(double d) { return static_cast<float>(d); }
};

} // namespace eng
