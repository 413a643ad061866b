#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace eng {

/// A 4x4 matrix stored column by column; mRC is row R, column C. Points are columns
/// (M * v), so TRS(t, r, s) scales, then rotates, then translates.
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    /// A matrix from its four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
          m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    /// The identity matrix.
    static constexpr Matrix4x4 Identity() {
        return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    }
    /// The all-zero matrix.
    static constexpr Matrix4x4 Zero() { return {}; }

    /// Element at row, column (each 0..3; others are a programming error).
    float& operator()(int row, int col) { return this->*kElements[Index(row, col)]; }
    /// Element at row, column.
    float operator()(int row, int col) const { return this->*kElements[Index(row, col)]; }
    /// Element by column-major index (row + col * 4).
    float& operator[](int index) { return this->*kElements[index & 15]; }
    /// Element by column-major index (row + col * 4).
    float operator[](int index) const { return this->*kElements[index & 15]; }

    /// Column i (0..3).
    Vector4 GetColumn(int i) const;
    /// Row i (0..3).
    Vector4 GetRow(int i) const;
    /// Replaces column i.
    void SetColumn(int i, const Vector4& c);
    /// Replaces row i.
    void SetRow(int i, const Vector4& r);

    /// Translation, then rotation, then scale composed: a point is scaled, rotated, moved.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    /// A translation matrix.
    static Matrix4x4 Translate(const Vector3& v);
    /// A rotation matrix.
    static Matrix4x4 Rotate(const Quaternion& q);
    /// A scaling matrix.
    static Matrix4x4 Scale(const Vector3& v);
    /// Perspective projection: fov is the vertical field of view in degrees. Camera space looks
    /// down -z; clip depth runs from -1 at near to 1 at far (OpenGL style).
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// Orthographic projection onto clip space [-1, 1]^3, camera space looking down -z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Object-to-world matrix of an object at from whose forward points at to.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    /// The inverse of m; a singular matrix gives the zero matrix.
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
    /// The transpose of m.
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.Transpose(); }

    /// The inverse of this matrix; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    /// The transpose of this matrix.
    Matrix4x4 Transpose() const;
    /// The determinant.
    float Determinant() const;

    /// point transformed with the perspective divide.
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// point transformed as an affine matrix (bottom row ignored).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// vector transformed without translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    /// Matrix product.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    /// Matrix times column vector.
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    /// Approximate equality of every column (as Vector4 ==).
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

private:
    static constexpr int Index(int row, int col) { return (row & 3) + (col & 3) * 4; }
    static constexpr float Matrix4x4::* kElements[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
        &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
        &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
};

} // namespace eng
