/*
 * Fixes the conventions of Matrix4x4 that other code depends on: column-major storage, column
 * vectors multiplied on the right, and projections that look down negative z. Transforms are built
 * with the static factories, applied to points or directions, and compared through Near, which
 * reports the first element or vector that differs. Small hand-computed inputs are used so that a
 * wrong order or sign gives a clearly different result.
 */
#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "tests/platform/math/MathExpect.h"

namespace eng {
namespace {

using test::Near;

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    // The translation fills the top of column 3, which the named fields, the (row, column)
    // operator and the flat index all have to read from the same storage.
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(m.m03, 1.0f);
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_EQ(m[14], 3.0f); // row 2 + column 3 * 4
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
    // The call operator returns a reference, so writing through it changes the field m30.
    m(3, 0) = 7.0f;
    EXPECT_EQ(m.m30, 7.0f);
    m.SetRow(2, {9, 8, 7, 6});
    EXPECT_EQ(m.m21, 8.0f);
    m.SetColumn(1, {5, 4, 3, 2});
    EXPECT_EQ(m.m31, 2.0f);
    EXPECT_EQ(m.Transpose().m13, m.m31);
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Forward (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by (1,
    // 2, 3) to (3, 2, 3).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Forward()), {3, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Forward()), {3, 2, 3}));
    // A direction has no position, so the translation is left out.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), {2, 0, 0}));
    const Matrix4x4 composed = Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                               Matrix4x4::Scale({2, 2, 2});
    EXPECT_TRUE(Near(m, composed));
}

TEST(Matrix4x4Test, TrsInverseRoundTrip) {
    struct Row { Vector3 t; Vector3 euler; Vector3 s; };
    // The last row mirrors x and so has a negative determinant, which the inverse must handle as
    // well.
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {30, 45, 60}, {2, 3, 4}},
        {{-5, 0.5f, 100}, {350, 10, 200}, {0.5f, 0.5f, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
    };
    for (const Row& r : rows) {
        const Matrix4x4 m = Matrix4x4::TRS(r.t, Quaternion::Euler(r.euler), r.s);
        const Matrix4x4 inv = m.Inverse();
        // Both orders are checked, with a looser tolerance because translations of up to 100
        // enlarge the rounding errors.
        EXPECT_TRUE(Near(m * inv, Matrix4x4::Identity(), 1e-4f)) << r.t.x << " " << r.euler.x;
        EXPECT_TRUE(Near(inv * m, Matrix4x4::Identity(), 1e-4f)) << r.t.x << " " << r.euler.x;
        const Vector3 p(0.25f, -7, 3);
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f)) << r.t.x;
        EXPECT_TRUE(Near(inv.MultiplyVector(m.MultiplyVector(p)), p, 1e-4f)) << r.t.x;
    }
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    // A zero scale on y makes the determinant 0. Inverse signals this with an all-zero matrix, so
    // callers must test for it themselves.
    EXPECT_TRUE(Near(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero(), 0.0f));
    // Reciprocals of powers of two are exact in binary, which allows a tolerance of 0.
    EXPECT_TRUE(Near(Matrix4x4::Scale({2, 4, 8}).Inverse(), Matrix4x4::Scale({0.5f, 0.25f, 0.125f}), 0.0f));
    EXPECT_TRUE(Matrix4x4::Identity() == Matrix4x4::Scale({1, 1, 1.000001f}));
    EXPECT_TRUE(Matrix4x4::Identity() != Matrix4x4::Scale({1, 1, 1.001f}));
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Identity().Determinant(), 1.0f);
}

TEST(Matrix4x4Test, PerspectiveProjectsToOpenGlClipSpace) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 100);
    // With near 1 and far 100, m22 is -(100 + 1) / (100 - 1) and m23 is -2 * 100 * 1 / (100 - 1).
    // The -1 in m32 copies the negated view z into w.
    EXPECT_NEAR(p.m22, -101.0f / 99.0f, 1e-6f);
    EXPECT_NEAR(p.m23, -200.0f / 99.0f, 1e-6f);
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
    struct Row { Vector3 view; Vector3 ndc; };
    const Row rows[] = {
        {{0, 0, -1}, {0, 0, -1}},          // near plane
        {{0, 0, -100}, {0, 0, 1}},         // far plane
        {{1, 1, -2}, {0.5f, 0.5f, 1.0f / 99.0f}},
        {{-3, 6, -6}, {-0.5f, 1, 406.0f / 594.0f}}, // z: (606 - 200) / 99 / 6
    };
    // MultiplyPoint divides by w. For (1, 1, -2), clip z is (202 - 200) / 99 and w is 2, which
    // gives x = 0.5 and z = 1/99.
    for (const Row& r : rows) EXPECT_TRUE(Near(p.MultiplyPoint(r.view), r.ndc, 1e-5f)) << r.view.z;

    // Multiplying a Vector4 stops before that division, so w is still visible.
    const Vector4 clip = p * Vector4(1, 1, -2, 1);
    EXPECT_FLOAT_EQ(clip.w, 2.0f);
    // Aspect divides x; a 60 degree field of view scales by cot(30).
    const Matrix4x4 wide = Matrix4x4::Perspective(60, 2, 0.3f, 1000);
    EXPECT_NEAR(wide.m11, 1.7320508f, 1e-6f);
    EXPECT_NEAR(wide.m00, 1.7320508f / 2, 1e-6f);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToClipCube) {
    // Near and far are positive distances along -z: z = -0.1 maps to -1, z = -10 to 1, and the
    // midpoint -5.05 to 0.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(2, 1, -10)), {1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-2, -1, -0.1f)), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0, 0, -5.05f)), {0, 0, 0}));
}

TEST(Matrix4x4Test, LookAtPlacesAnObject) {
    // The result takes local space to world space with +z facing the target, here along +x; it is
    // not a view matrix.
    const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {5, 2, 3}, Vector3::Up());
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Zero()), {1, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Up()), Vector3::Up()));
}

TEST(Matrix4x4Test, ProductOrderAppliesRightFirst) {
    const Matrix4x4 m = Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 3, 4});
    // Scaling first gives (2, 3, 4), then the move gives (3, 3, 4). The reverse order below moves
    // to (2, 1, 1) before scaling, which gives (4, 3, 4).
    EXPECT_TRUE(Near(m.MultiplyPoint({1, 1, 1}), {3, 3, 4}));
    const Matrix4x4 n = Matrix4x4::Scale({2, 3, 4}) * Matrix4x4::Translate({1, 0, 0});
    EXPECT_TRUE(Near(n.MultiplyPoint({1, 1, 1}), {4, 3, 4}));
}

} // namespace
} // namespace eng
