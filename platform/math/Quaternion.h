#pragma once

#include "platform/math/Vector3.h"

namespace eng {

/// A rotation. Angles are in degrees; Euler angles apply z, then x, then y (each about the
/// fixed axes), and a positive angle turns clockwise when looking along the axis.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// The rotation that turns nothing.
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    /// Euler with the angles in a vector.
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Rotation by angle degrees about axis (identity for a zero axis).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    /// Rotation whose forward is forward and whose up is as close to upwards as possible.
    /// A zero forward gives identity; an up parallel to forward turns forward the shortest way.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
    /// The shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// The inverse rotation.
    static Quaternion Inverse(const Quaternion& q);
    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Spherical interpolation without clamping t.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation without clamping t.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// from turned towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Four-component dot product.
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// q scaled to unit length (identity when q is near zero).
    static Quaternion Normalize(const Quaternion& q);

    /// Scales this quaternion to unit length.
    void Normalize() { *this = Normalize(*this); }
    /// This quaternion at unit length.
    Quaternion Normalized() const { return Normalize(*this); }
    /// The Euler angles of this rotation, each in [0, 360); x comes from [-90, 90].
    Vector3 EulerAngles() const;
    /// Sets this rotation from Euler angles.
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    /// Sets this rotation from LookRotation(view, up).
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::Up()) {
        *this = LookRotation(view, up);
    }
    /// Sets this rotation from FromToRotation(from, to).
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

    /// Composition: the result applies rhs first, then lhs.
    friend Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs);
    /// point rotated by q.
    friend Vector3 operator*(const Quaternion& q, const Vector3& point);
    /// Equal when the rotations match (dot above 1 - 1e-6); q and -q compare unequal, as in the engine.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return Dot(a, b) > 1.0f - kEpsilon;
    }
};

} // namespace eng
