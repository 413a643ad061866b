#pragma once

#include "platform/math/FloatMath.h"
#include "platform/math/Vector2.h"

namespace eng {

/// A 3D vector or point in the engine's left-handed, y-up space (z is forward).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// (x, y) with z = 0.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    /// From a Vector2, z = 0 (implicit, as in the engine).
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    /// To a Vector2, dropping z (implicit, as in the engine).
    constexpr operator Vector2() const { return {x, y}; }

    /// Named constants (zero, one and the unit directions where the type has them).
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 PositiveInfinity() {
        return {FloatMath::Infinity, FloatMath::Infinity, FloatMath::Infinity};
    }
    static constexpr Vector3 NegativeInfinity() {
        return {FloatMath::NegativeInfinity, FloatMath::NegativeInfinity, FloatMath::NegativeInfinity};
    }

    /// Component by index (0 = x, 1 = y, 2 = z); other indexes are a programming error.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    /// Component by index (0 = x, 1 = y, 2 = z).
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    /// Length of the vector.
    float Magnitude() const { return FloatMath::Sqrt(x * x + y * y + z * z); }
    /// Squared length (no square root).
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// This vector scaled to length 1, or zero when it is shorter than kEpsilon.
    Vector3 Normalized() const { return Normalize(*this); }
    /// Scales this vector to length 1 (or to zero when it is too short).
    void Normalize() { *this = Normalize(*this); }
    /// Sets all components.
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }
    /// Multiplies this vector component-wise by scale.
    void Scale(const Vector3& scale) { x *= scale.x; y *= scale.y; z *= scale.z; }

    /// value scaled to length 1, or zero when it is shorter than kEpsilon.
    static Vector3 Normalize(const Vector3& value);
    /// Dot product.
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    /// Cross product (left-handed: Cross(right, up) == forward).
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Linear interpolation with t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, FloatMath::Clamp01(t));
    }
    /// Linear interpolation without clamping t.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Distance between two points.
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    /// Magnitude of a vector.
    static float Magnitude(const Vector3& v) { return v.Magnitude(); }
    /// Squared magnitude of a vector.
    static constexpr float SqrMagnitude(const Vector3& v) { return v.SqrMagnitude(); }
    /// Unsigned angle in degrees between two directions (0 when either is near zero).
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle in degrees from one direction to another, signed by the side of axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// current moved towards target by at most maxDistanceDelta.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// vector shortened to maxLength if it is longer.
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    /// vector projected onto the line along onNormal (zero when onNormal is zero).
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    /// vector projected onto the plane with normal planeNormal.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    /// inDirection reflected off the plane with normal inNormal.
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    /// Component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// Component-wise minimum.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {FloatMath::Min(a.x, b.x), FloatMath::Min(a.y, b.y), FloatMath::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {FloatMath::Max(a.x, b.x), FloatMath::Max(a.y, b.y), FloatMath::Max(a.z, b.z)};
    }
    /// The engine's critically damped spring towards target; currentVelocity is updated.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    /// Arithmetic, component by component; scalars scale every component.
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    /// Approximate equality: squared distance below 1e-10.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
    }
};

} // namespace eng
