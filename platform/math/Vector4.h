#pragma once

#include "platform/math/FloatMath.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

/// A four-component vector (homogeneous points, matrix columns, colours as vectors).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// (x, y, z) with w = 0.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    /// (x, y) with z = w = 0.
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    /// From a Vector3, w = 0 (implicit, as in the engine).
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    /// From a Vector2, z = w = 0 (implicit, as in the engine).
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    /// To a Vector3, dropping w.
    constexpr operator Vector3() const { return {x, y, z}; }
    /// To a Vector2, dropping z and w.
    constexpr operator Vector2() const { return {x, y}; }

    /// Named constants (zero, one and the unit directions where the type has them).
    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 PositiveInfinity() {
        return {FloatMath::Infinity, FloatMath::Infinity, FloatMath::Infinity, FloatMath::Infinity};
    }
    static constexpr Vector4 NegativeInfinity() {
        return {FloatMath::NegativeInfinity, FloatMath::NegativeInfinity, FloatMath::NegativeInfinity,
                FloatMath::NegativeInfinity};
    }

    /// Component by index (0..3); other indexes are a programming error.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    /// Component by index (0..3).
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    /// Length of the vector.
    float Magnitude() const { return FloatMath::Sqrt(Dot(*this, *this)); }
    /// Squared length (no square root).
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    /// This vector scaled to length 1, or zero when it is shorter than kEpsilon.
    Vector4 Normalized() const { return Normalize(*this); }
    /// Scales this vector to length 1 (or to zero when it is too short).
    void Normalize() { *this = Normalize(*this); }
    /// Sets all components.
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
    /// Multiplies this vector component-wise by scale.
    void Scale(const Vector4& s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }

    /// value scaled to length 1, or zero when it is shorter than kEpsilon.
    static Vector4 Normalize(const Vector4& value) {
        const float mag = value.Magnitude();
        return mag > kEpsilon ? value / mag : Zero();
    }
    /// Dot product.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Linear interpolation with t clamped to [0, 1].
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, FloatMath::Clamp01(t));
    }
    /// Linear interpolation without clamping t.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    /// Distance between two points.
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    /// current moved towards target by at most maxDistanceDelta.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 to = target - current;
        const float sqDist = to.SqrMagnitude();
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float dist = FloatMath::Sqrt(sqDist);
        return current + to / dist * maxDistanceDelta;
    }
    /// a projected onto the line along b (zero when b is zero).
    static Vector4 Project(const Vector4& a, const Vector4& b) {
        const float sqr = Dot(b, b);
        return sqr < FloatMath::Epsilon ? Zero() : b * (Dot(a, b) / sqr);
    }
    /// Component-wise product.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    /// Component-wise minimum.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {FloatMath::Min(a.x, b.x), FloatMath::Min(a.y, b.y), FloatMath::Min(a.z, b.z), FloatMath::Min(a.w, b.w)};
    }
    /// Component-wise maximum.
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {FloatMath::Max(a.x, b.x), FloatMath::Max(a.y, b.y), FloatMath::Max(a.z, b.z), FloatMath::Max(a.w, b.w)};
    }

    /// Arithmetic, component by component; scalars scale every component.
    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
    constexpr Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    /// Approximate equality: squared distance below 1e-10.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        const Vector4 d = a - b;
        return Dot(d, d) < kEpsilon * kEpsilon;
    }
};

} // namespace eng
