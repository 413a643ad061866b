/*
 * Creates, combines and interpolates rotations held as quaternions, and converts them to and from
 * Euler angles. LookRotation builds an orthonormal basis for FromBasis, or falls back to
 * FromToRotation when there is no usable up direction. RotateTowards measures with Angle and steps
 * with SlerpUnclamped, which hands nearly equal rotations to LerpUnclamped. Euler and EulerAngles
 * must keep the same y * x * z order to undo each other.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Rotation whose matrix has the orthonormal columns x, y, z.
Quaternion FromBasis(const Vector3& x, const Vector3& y, const Vector3& z) {
    const double m00 = x.x, m10 = x.y, m20 = x.z;
    const double m01 = y.x, m11 = y.y, m21 = y.z;
    const double m02 = z.x, m12 = z.y, m22 = z.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch divides by s, four times the component it takes from the diagonal. The tests
    // choose one of at least 0.5, so s stays at 2 or more. A half turn about x has diagonal (1,
    // -1, -1): the trace is -1, and the second branch gives s = 4 and qx = 1, where the first
    // would divide by zero.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion::Normalize(Quaternion(static_cast<float>(qx), static_cast<float>(qy),
                                            static_cast<float>(qz), static_cast<float>(qw)));
}

// Degrees wrapped into [0, 360).
float MakePositive(double degrees) {
    float a = static_cast<float>(std::fmod(degrees, 360.0));
    // fmod keeps the sign, so -30 stays -30 and becomes 330 here.
    if (a < 0.0f) a += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in float; this brings it back
    // to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const double hx = static_cast<double>(xDeg) * FloatMath::Deg2Rad * 0.5;
    const double hy = static_cast<double>(yDeg) * FloatMath::Deg2Rad * 0.5;
    const double hz = static_cast<double>(zDeg) * FloatMath::Deg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz: z is applied first, then x, then y.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    // An axis without direction gives no rotation, whatever the angle.
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const double half = static_cast<double>(angle) * FloatMath::Deg2Rad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 z = forward.Normalized();
    if (z.SqrMagnitude() == 0.0f) return Identity();
    Vector3 x = Vector3::Cross(upwards, z);
    // Happens when upwards is zero, very short or parallel to forward. Roll is then undefined, so
    // the shortest turn from Forward is used.
    if (x.Magnitude() <= Vector3::kEpsilon) return FromToRotation(Vector3::Forward(), z);
    x.Normalize();
    // Already unit length, as z and x are perpendicular unit vectors. Rebuilding y keeps z exactly
    // on forward and makes upwards only a hint.
    const Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - kEpsilon) return Identity();
    if (d <= -1.0f + kEpsilon) {
        // Half a turn about an axis perpendicular to from: cross with its smallest component's axis.
        const float ax = FloatMath::Abs(a.x), ay = FloatMath::Abs(a.y), az = FloatMath::Abs(a.z);
        Vector3 e;
        if (ax < ay) e = ax < az ? Vector3::Right() : Vector3::Forward();
        else e = ay < az ? Vector3::Up() : Vector3::Forward();
        // The smallest component of a unit vector is at most 0.577, so this cross product is at
        // least about 0.816 long before it is normalized.
        const Vector3 axis = Vector3::Cross(a, e).Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // d is the cosine of the angle, so s is twice the cosine of half of it, and c / s has the sine
    // of the half angle as its length. At 90 degrees d = 0, s = 1.414, and both c / s and w come
    // to 0.7071. Near 180 degrees s nears 0, hence the branch above.
    const float s = FloatMath::Sqrt((1.0f + d) * 2.0f);
    return Normalize({c.x / s, c.y / s, c.z / s, s * 0.5f});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return q;
    // Dividing by the squared length makes this a true inverse for non-unit q too: (0, 0, 0, 2)
    // has n = 4 and gives w = 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, FloatMath::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double dot = Dot(a, b);
    Quaternion end = b;
    // q and -q are the same rotation; flipping one end makes the path take the shorter way.
    if (dot < 0.0) {
        dot = -dot;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    // Near 1 the division by sin(angle) loses precision, and a dot rounded above 1 would make acos
    // NaN.
    if (dot > 0.9995) return LerpUnclamped(a, end, t);
    const double angle = std::acos(dot);
    const double inv = 1.0 / std::sin(angle);
    const double wa = std::sin((1.0 - t) * angle) * inv;
    const double wb = std::sin(t * angle) * inv;
    return Normalize({static_cast<float>(a.x * wa + end.x * wb), static_cast<float>(a.y * wa + end.y * wb),
                      static_cast<float>(a.z * wa + end.z * wb), static_cast<float>(a.w * wa + end.w * wb)});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, FloatMath::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    // Blends along the straight line and normalizes back to unit length, so the turning speed is
    // not quite even over t.
    return Normalize({a.x + t * (s * b.x - a.x), a.y + t * (s * b.y - a.y), a.z + t * (s * b.z - a.z),
                      a.w + t * (s * b.w - a.w)});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDegreesDelta = 30, t is 1/3. The cap at 1 prevents overshoot; a
    // negative delta turns away from to.
    return SlerpUnclamped(from, to, FloatMath::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Abs treats q and -q as equal, and Min keeps rounding from pushing acos out of its domain.
    const float dot = FloatMath::Min(FloatMath::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : FloatMath::Acos(dot) * 2.0f * FloatMath::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = FloatMath::Sqrt(Dot(q, q));
    // Epsilon is the smallest positive float, so only a length of exactly zero gets here.
    if (mag < FloatMath::Epsilon) return Identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n == 0.0) return Vector3::Zero();
    qx /= n; qy /= n; qz /= n; qw /= n;
    // The rotation matrix is Ry * Rx * Rz; m12 = -sin(x).
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    // asin limits x to -90..90 degrees, so other angles come back in an equivalent form:
    // Euler(100, 0, 0) reads as about (80, 180, 180).
    const double ex = std::asin(sinX);
    double ey, ez;
    if (std::fabs(sinX) < 0.999999) {
        const double m02 = 2.0 * (qx * qz + qw * qy);
        const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        const double m10 = 2.0 * (qx * qy + qw * qz);
        const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        // m02 and m22 are the sine and cosine of y, both times cos(x), which is positive here and
        // cancels out in atan2.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        const double m20 = 2.0 * (qx * qz - qw * qy);
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        // At x = 90 only y - z can be recovered: y = 30 and z = 10 come back as y = 20, z = 0.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {MakePositive(ex * kToDeg), MakePositive(ey * kToDeg), MakePositive(ez * kToDeg)};
}

// r is applied first, then l. The result is not normalized, so rounding can build up over long
// chains.
Quaternion operator*(const Quaternion& l, const Quaternion& r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

// Applies the same matrix as Matrix4x4::Rotate without storing it, so the two must stay in step; q
// must be unit length here too.
Vector3 operator*(const Quaternion& q, const Vector3& p) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

} // namespace eng
