#pragma once

#include "platform/math/FloatMath.h"

namespace eng {

/// A 2D vector or point.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    /// Named constants (zero, one and the unit directions where the type has them).
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 PositiveInfinity() { return {FloatMath::Infinity, FloatMath::Infinity}; }
    static constexpr Vector2 NegativeInfinity() { return {FloatMath::NegativeInfinity, FloatMath::NegativeInfinity}; }

    /// Component by index (0 = x, 1 = y); other indexes are a programming error.
    float& operator[](int i) { return i == 0 ? x : y; }
    /// Component by index (0 = x, 1 = y).
    float operator[](int i) const { return i == 0 ? x : y; }

    /// Length of the vector.
    float Magnitude() const { return FloatMath::Sqrt(x * x + y * y); }
    /// Squared length (no square root).
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// This vector scaled to length 1, or zero when it is shorter than kEpsilon.
    Vector2 Normalized() const;
    /// Scales this vector to length 1 (or to zero when it is too short).
    void Normalize() { *this = Normalized(); }
    /// Sets both components.
    void Set(float newX, float newY) { x = newX; y = newY; }
    /// Multiplies this vector component-wise by scale.
    void Scale(const Vector2& scale) { x *= scale.x; y *= scale.y; }

    /// Dot product.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    /// Linear interpolation with t clamped to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    /// Linear interpolation without clamping t.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Distance between two points.
    static float Distance(const Vector2& a, const Vector2& b);
    /// Unsigned angle in degrees between two directions (0 when either is near zero).
    static float Angle(const Vector2& from, const Vector2& to);
    /// Angle in degrees from one direction to another, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    /// current moved towards target by at most maxDistanceDelta.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// vector shortened to maxLength if it is longer.
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    /// inDirection reflected off the line with normal inNormal.
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    /// The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    /// Component-wise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise minimum.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {FloatMath::Min(a.x, b.x), FloatMath::Min(a.y, b.y)};
    }
    /// Component-wise maximum.
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {FloatMath::Max(a.x, b.x), FloatMath::Max(a.y, b.y)};
    }
    /// The engine's critically damped spring towards target; currentVelocity is updated.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    /// Arithmetic, component by component; scalars scale every component.
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    /// Component-wise product, as the engine's Vector2 * Vector2.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise quotient, as the engine's Vector2 / Vector2.
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    /// Approximate equality: squared distance below 1e-10.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
};

} // namespace eng
