/*
 * Builds, inverts and applies 4x4 matrices that act on column vectors, with translation in the
 * last column. Most builders rely on a new Matrix4x4 being all zeros and write just the other
 * elements. LookAt passes a rotation from Quaternion::LookRotation to TRS, which starts from
 * Rotate. Determinant and Inverse widen the elements to double, share Adjugate and narrow at the
 * end.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace eng {

Vector4 Matrix4x4::GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
}

Vector4 Matrix4x4::GetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
}

void Matrix4x4::SetColumn(int i, const Vector4& c) {
    (*this)(0, i) = c.x;
    (*this)(1, i) = c.y;
    (*this)(2, i) = c.z;
    (*this)(3, i) = c.w;
}

void Matrix4x4::SetRow(int i, const Vector4& r) {
    (*this)(i, 0) = r.x;
    (*this)(i, 1) = r.y;
    (*this)(i, 2) = r.z;
    (*this)(i, 3) = r.w;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    Matrix4x4 m = Rotate(q);
    // Scaling whole columns gives rotation * scale, so s acts along the object's own axes before
    // the turn. After a quarter turn about z, s.x = 2 changes column 0 from (0, 1, 0) to (0, 2,
    // 0).
    m.m00 *= s.x; m.m10 *= s.x; m.m20 *= s.x;
    m.m01 *= s.y; m.m11 *= s.y; m.m21 *= s.y;
    m.m02 *= s.z; m.m12 *= s.z; m.m22 *= s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m = Identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

// q must have unit length; nothing here normalizes it. For q = (0, 0, 0.7071, 0.7071), zz and wz
// are both 1, so m00 = 0, m01 = -1 and m10 = 1: +x turns to +y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz); m.m01 = xy - wz;          m.m02 = xz + wy;
    m.m10 = xy + wz;          m.m11 = 1.0f - (xx + zz); m.m12 = yz - wx;
    m.m20 = xz - wy;          m.m21 = yz + wx;          m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const double cotangent = 1.0 / std::tan(static_cast<double>(fov) * FloatMath::Deg2Rad * 0.5);
    // Negative when zNear < zFar. With 1 and 3 it is -2, so m22 = -2 and m23 = -3; z = -1 then
    // gives depth -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    const double deltaZ = static_cast<double>(zNear) - zFar;
    Matrix4x4 m;
    m.m00 = static_cast<float>(cotangent / aspect);
    m.m11 = static_cast<float>(cotangent);
    m.m22 = static_cast<float>((static_cast<double>(zFar) + zNear) / deltaZ);
    m.m23 = static_cast<float>(2.0 * zNear * zFar / deltaZ);
    // Puts -z into w, so the later divide shrinks points by their distance in front of the camera.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Opposite bounds must differ, as each difference is a divisor. With left = 0 and right = 10,
    // m00 = 0.2 and m03 = -1, so x = 0 maps to -1 and x = 10 to 1.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    const Quaternion q = Quaternion::LookRotation(to - from, up);
    return TRS(from, q, Vector3::One());
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
    return t;
}

namespace {

// Cofactor expansion in double; a[r][c] holds the matrix.
struct Wide {
    double a[4][4];
};

Wide Widen(const Matrix4x4& m) {
    Wide w{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) w.a[r][c] = m(r, c);
    return w;
}

// The adjugate (transposed cofactors) of w and its determinant.
double Adjugate(const Wide& w, double adj[4][4]) {
    const auto& a = w.a;
    // s0 to s5 are the 2x2 determinants of rows 0 and 1 over column pairs 01, 02, 03, 12, 13, 23;
    // c0 to c5 cover the same pairs in rows 2 and 3.
    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    // adj[r][c] is the signed cofactor of element (c, r). The swap is made here, so Inverse must
    // not transpose again.
    adj[0][0] = a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3;
    adj[0][1] = -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3;
    adj[0][2] = a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3;
    adj[0][3] = -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3;
    adj[1][0] = -a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1;
    adj[1][1] = a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1;
    adj[1][2] = -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1;
    adj[1][3] = a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1;
    adj[2][0] = a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0;
    adj[2][1] = -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0;
    adj[2][2] = a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0;
    adj[2][3] = -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0;
    adj[3][0] = -a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0;
    adj[3][1] = a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0;
    adj[3][2] = -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0;
    adj[3][3] = a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0;
    // Pairs each s with the c of the two other columns. For Scale(2, 3, 4) only s0 = 6 and c5 = 4
    // count, giving 24.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

} // namespace

float Matrix4x4::Determinant() const {
    double adj[4][4];
    return static_cast<float>(Adjugate(Widen(*this), adj));
}

Matrix4x4 Matrix4x4::Inverse() const {
    double adj[4][4];
    const double det = Adjugate(Widen(*this), adj);
    // Only an exact zero in double counts as singular. A scale of 1e-20 on each axis has
    // determinant 1e-60, which Determinant() narrows to 0, yet it inverts here. NaN or infinite
    // elements also end in the zero matrix.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inv(r, c) = static_cast<float>(adj[r][c] / det);
    return inv;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    // A bottom row of (0, 0, 0, 1) makes this 1, and the result then equals MultiplyPoint3x4.
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    return {x * w, y * w, z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

// b acts first on a vector, then a, so swapping the operands generally changes the result.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
    return m;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
           a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
}

} // namespace eng
