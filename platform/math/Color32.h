#pragma once

#include <cstdint>

#include "platform/math/Color.h"

namespace eng {

/// An RGBA colour with one byte per component.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    /// From a Color: each component clamped to [0, 1], times 255, rounded half to even.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    /// To a Color: each component divided by 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    /// Component-wise interpolation with t clamped to [0, 1]; results are truncated to bytes.
    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        return LerpUnclamped(x, y, FloatMath::Clamp01(t));
    }
    /// Component-wise interpolation without clamping t; results wrap to a byte, as the engine's cast.
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
    }

    /// Exact equality of all four bytes.
    friend constexpr bool operator==(const Color32&, const Color32&) = default;

private:
    static std::uint8_t ToByte(float f) {
        const float v = FloatMath::Round(FloatMath::Clamp01(f) * 255.0f);
        return v >= 0.0f && v <= 255.0f ? static_cast<std::uint8_t>(v) : 0; // NaN gives 0
    }
    static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
        const float v = static_cast<float>(from) + static_cast<float>(to - from) * t;
        // Truncate towards zero and keep the low byte without undefined behaviour.
        const int whole = FloatMath::Abs(v) < 2147483520.0f ? static_cast<int>(v) : 0;
        return static_cast<std::uint8_t>(whole & 0xFF);
    }
};

} // namespace eng
