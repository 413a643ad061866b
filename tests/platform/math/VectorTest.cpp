/*
 * Checks the two-, three- and four-component vectors against values worked out by hand. EXPECT_EQ
 * goes through the vectors' own ==, which accepts differences of about a millionth, so results
 * that look exact still pass after float rounding; Near and EXPECT_NEAR take looser results. The
 * tests share no state, and only the damping test carries values from one call to the next.
 */
#include <gtest/gtest.h>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "tests/platform/math/MathExpect.h"

namespace eng {
namespace {

using test::Near;

TEST(VectorTest, FirstSteps) {
    Vector3 p(1, 2, 3);
    p += Vector3::Up() * 2.0f;
    EXPECT_EQ(p, Vector3(1, 4, 3));
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    EXPECT_TRUE(Near(Vector3(3, 4, 0).Normalized(), {0.6f, 0.8f, 0.0f}));
}

TEST(VectorTest, CrossIsLeftHanded) {
    // Forward is +z, so x cross y gives +z, and swapping the operands turns the result round.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
}

TEST(VectorTest, EqualityIsApproximate) {
    // The tolerance lies between the two offsets used here: a difference of 1e-6 still counts as
    // equal, 1e-4 does not.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1.0001f, 2));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000001f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.0001f));
}

TEST(VectorTest, NormalizeOfTinyVectorIsZero) {
    // A length of 1e-6 is too short to hold a direction, so the result is zero and not a unit
    // vector along x.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(0, 1e-6f).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).Normalized(), Vector4::Zero());
    Vector3 v(0, 0, 5);
    v.Normalize();
    EXPECT_EQ(v, Vector3::Forward());
}

TEST(VectorTest, AnglesBetweenDirections) {
    // Angle has no sign, while SignedAngle takes its sign from the axis: Left is 90 from Forward,
    // but -90 about Up. A zero vector has no direction and must give 0, not NaN.
    struct Row { Vector3 from, to; float angle, signedAboutUp; };
    const Row rows[] = {
        {Vector3::Forward(), Vector3::Right(), 90, 90},
        {Vector3::Forward(), Vector3::Left(), 90, -90},
        {Vector3::Forward(), Vector3(1, 0, 1), 45, 45},
        {Vector3::Forward(), Vector3::Back(), 180, 180},
        {Vector3::Forward(), Vector3::Zero(), 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(Vector3::Angle(r.from, r.to), r.angle, 1e-3f) << r.to.x << "," << r.to.z;
        EXPECT_NEAR(Vector3::SignedAngle(r.from, r.to, Vector3::Up()), r.signedAboutUp, 1e-3f)
            << r.to.x << "," << r.to.z;
    }
    // In two dimensions counter-clockwise is positive, so Right to Up is +90.
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90, 1e-3f);
}

TEST(VectorTest, ProjectionsAndReflection) {
    // The length of the second vector drops out: the dot product 2 over the squared length 4
    // scales (2, 0, 0) to (1, 0, 0). A zero vector projects to zero, and a zero plane normal
    // leaves the input as it was.
    EXPECT_EQ(Vector3::Project({1, 1, 0}, {2, 0, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Project({1, 1, 0}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 0}, {0, 3, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::Zero()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up()), Vector2(1, 1));
    EXPECT_EQ(Vector4::Project({1, 1, 0, 0}, {2, 0, 0, 0}), Vector4(1, 0, 0, 0));
}

TEST(VectorTest, DistancesAndLimits) {
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 2}, {4, 6}), 5.0f);
    // A length of 5 is halved to fit 2.5, while a limit of 10 changes nothing.
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10), Vector3(3, 4, 0));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 2.5f), Vector2(1.5f, 2));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 3), Vector3(3, 0, 0));
    // A step longer than the way left ends on the target, not beyond it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 30), Vector3(10, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero(), {0, 10}, 3), Vector2(0, 3));
    EXPECT_EQ(Vector4::MoveTowards(Vector4::Zero(), {0, 0, 0, 10}, 3), Vector4(0, 0, 0, 3));
}

TEST(VectorTest, InterpolationAndComponentWiseHelpers) {
    const Vector3 a(0, 0, 0), b(10, 20, 30);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, 10, 15));
    // Lerp holds the factor within 0 and 1, so 2 gives b and -1 below gives the start;
    // LerpUnclamped runs on to twice b.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, 40, 60));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, -1.0f), Vector2(0, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 6}), Vector3(1, 4, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 4, 6}), Vector3(2, 5, 6));
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
}

TEST(VectorTest, ConversionsBetweenSizes) {
    // Copy-initialisation compiles only while the conversions stay implicit. Widening fills with
    // 0, narrowing drops the last components.
    const Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo, Vector3(1, 2, 0));
    const Vector2 fromThree = Vector3(1, 2, 3);
    EXPECT_EQ(fromThree, Vector2(1, 2));
    const Vector4 fromThree4 = Vector3(1, 2, 3);
    EXPECT_EQ(fromThree4, Vector4(1, 2, 3, 0));
    const Vector3 fromFour = Vector4(1, 2, 3, 4);
    EXPECT_EQ(fromFour, Vector3(1, 2, 3));
    const Vector2 twoFromFour = Vector4(1, 2, 3, 4);
    EXPECT_EQ(twoFromFour, Vector2(1, 2));
}

TEST(VectorTest, SmoothDampVectorsConverge) {
    Vector3 p = Vector3::Zero();
    Vector3 v = Vector3::Zero();
    const Vector3 target(3, -4, 12);
    for (int i = 0; i < 600; ++i) {
        p = Vector3::SmoothDamp(p, target, v, 0.25f, FloatMath::Infinity, 1.0f / 60.0f);
        // The path starts at zero, so target is also the direction of travel, and a positive dot
        // product means p has gone past it. The velocity v is updated by each call and must be
        // handed to the next.
        ASSERT_LE(Vector3::Dot(p - target, target), 1e-4f) << "overshoot at step " << i;
    }
    EXPECT_TRUE(Near(p, target, 1e-3f));

    // maxSpeed 1 for one second covers about one unit.
    Vector2 q = Vector2::Zero();
    Vector2 w = Vector2::Zero();
    for (int i = 0; i < 60; ++i) q = Vector2::SmoothDamp(q, {100, 0}, w, 0.1f, 1.0f, 1.0f / 60.0f);
    EXPECT_GT(q.x, 0.75f);
    EXPECT_LT(q.x, 1.05f);
}

} // namespace
} // namespace eng
