/*
 * Settles what the rotations of Quaternion mean: the axis order of Euler angles, the direction of
 * positive turns, and the answers for inputs that define no rotation. Most tests build a
 * quaternion, then either turn a known vector with it or compare it with a plain Euler rotation.
 * SameRotation is used where q and -q should count as equal, whereas direct component checks and
 * == also notice the sign. Angles are in degrees throughout.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "tests/platform/math/MathExpect.h"

namespace eng {
namespace {

using test::Near;
using test::SameRotation;

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Row { const char* name; Vector3 euler; Vector3 in; Vector3 want; };
    // The two-angle rows tell the orders apart. For "x before y", the pitch sends forward to down
    // and the yaw leaves it there; with yaw first it would end at right. For "z before x", the
    // roll sends right to up and the pitch then sends up to forward.
    const Row rows[] = {
        {"yaw turns forward right", {0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {"pitch turns forward down", {90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {"roll turns right up", {0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {"negative yaw turns forward left", {0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {"x before y", {90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {"z before y", {0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        {"z before x", {90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {"identity", {0, 0, 0}, Vector3(1, 2, 3), Vector3(1, 2, 3)},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(Near(Quaternion::Euler(r.euler) * r.in, r.want)) << r.name;
}

TEST(QuaternionTest, EulerEqualsProductOfAxisRotations) {
    // The rightmost factor acts first, so this is roll 10, pitch 20, yaw 30. Euler takes the same
    // angles in x, y, z order, and the components must agree in sign too.
    const Quaternion product = Quaternion::AngleAxis(30, Vector3::Up()) *
                               Quaternion::AngleAxis(20, Vector3::Right()) *
                               Quaternion::AngleAxis(10, Vector3::Forward());
    const Quaternion euler = Quaternion::Euler(20, 30, 10);
    EXPECT_NEAR(euler.x, product.x, 1e-6f);
    EXPECT_NEAR(euler.y, product.y, 1e-6f);
    EXPECT_NEAR(euler.z, product.z, 1e-6f);
    EXPECT_NEAR(euler.w, product.w, 1e-6f);
    EXPECT_NEAR(Quaternion::Dot(euler, euler), 1.0f, 1e-6f);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Row { Vector3 in; Vector3 want; };
    // Angles come back in [0, 360), so -30 becomes 330 and a full turn becomes 0. At the poles z
    // is returned as 0 and y takes over both turns: looking down it is 30 - 20 = 10, looking up 30
    // + 20 = 50.
    const Row rows[] = {
        {{20, 30, 10}, {20, 30, 10}},
        {{0, 0, 0}, {0, 0, 0}},
        {{45, 200, 330}, {45, 200, 330}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{80, 10, 20}, {80, 10, 20}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720 + 90, 0}, {0, 90, 0}},
        {{100, 0, 0}, {80, 180, 180}},       // x leaves [-90, 90]: the same rotation another way
        {{90, 30, 20}, {90, 10, 0}},         // looking down: y and z share an axis, all in y
        {{-90, 30, 20}, {270, 50, 0}},       // looking up
    };
    for (const Row& r : rows) {
        const Vector3 e = Quaternion::Euler(r.in).EulerAngles();
        // DeltaAngle measures the error around the circle, so 359.999 counts as close to 0.
        EXPECT_NEAR(FloatMath::DeltaAngle(e.x, r.want.x), 0, 2e-3f) << r.in.x << "," << r.in.y << "," << r.in.z;
        EXPECT_NEAR(FloatMath::DeltaAngle(e.y, r.want.y), 0, 2e-3f) << r.in.x << "," << r.in.y << "," << r.in.z;
        EXPECT_NEAR(FloatMath::DeltaAngle(e.z, r.want.z), 0, 2e-3f) << r.in.x << "," << r.in.y << "," << r.in.z;
    }
}

TEST(QuaternionTest, EulerAnglesStayInRangeAndDescribeTheSameRotation) {
    for (float x = -720; x <= 720; x += 37.5f)
        for (float y = -720; y <= 720; y += 41.25f)
            for (float z = -360; z <= 360; z += 90.5f) {
                // The sweep covers negative angles and several full turns, about eleven thousand
                // combinations. The checks inside use ASSERT so that a fault stops at its first
                // case instead of flooding the log.
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                for (float c : {e.x, e.y, e.z}) {
                    ASSERT_GE(c, 0.0f) << x << "," << y << "," << z;
                    // The bound excludes 360 itself: a tiny negative angle plus 360 rounds to
                    // exactly 360 in float and still has to come out below it.
                    ASSERT_LT(c, 360.0f) << x << "," << y << "," << z;
                }
                // Several angle triples name one rotation, so the rebuilt rotation is compared
                // rather than the angles.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << x << "," << y << "," << z;
            }
    // Exactly on the poles.
    for (float x : {90.0f, -90.0f, 270.0f}) {
        const Quaternion q = Quaternion::Euler(x, 45, 0);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q)) << x;
    }
}

TEST(QuaternionTest, LookRotation) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    // The direction has length √2, so it needn't be normalised by the caller.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 1}), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0)));
    // The view stays forward while up is turned onto right, which is a pure roll of -90, or 270.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()),
                             Quaternion::Euler(0, 0, 270)));
    const Quaternion q = Quaternion::LookRotation({1, 2, 3}, Vector3::Up());
    EXPECT_TRUE(Near(q * Vector3::Forward(), Vector3(1, 2, 3).Normalized()));
    EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f); // no roll
    // An upside-down result would also have a level right axis and pass the line above; this rules
    // it out.
    EXPECT_GT((q * Vector3::Up()).y, 0.0f);
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
    // A zero direction gives no view to turn to, so the answer is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // up parallel to forward: turn forward onto the view the shortest way.
    const Quaternion q = Quaternion::LookRotation(Vector3::Up());
    EXPECT_TRUE(Near(q * Vector3::Forward(), Vector3::Up()));
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(-90, 0, 0)));
}

TEST(QuaternionTest, FromToRotation) {
    struct Row { Vector3 from, to; };
    // Opposite pairs have a zero cross product, so they yield no axis and one has to be chosen;
    // the tests accept whichever half turn results. The last pair differs in length alone and
    // needs no turn.
    const Row rows[] = {
        {Vector3::Forward(), Vector3::Right()}, {Vector3::Up(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Back()},  {Vector3::Up(), Vector3::Down()},
        {Vector3::Right(), Vector3::Left()},    {{1, 2, 3}, {-1, -2, -3}},
        {{1, 2, 3}, {3, -1, 0.5f}},             {{0, 0, 5}, {0, 0, 2}},
    };
    for (const Row& r : rows) {
        const Quaternion q = Quaternion::FromToRotation(r.from, r.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // A rotation keeps length, so both vectors are normalised before they are compared.
        EXPECT_TRUE(Near(q * r.from.Normalized(), r.to.Normalized(), 1e-5f))
            << r.from.x << "," << r.from.y << "," << r.from.z << " -> " << r.to.x << "," << r.to.y << "," << r.to.z;
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                             Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Right(), Vector3::Right()), Quaternion::Identity());
    // A zero vector has no direction to turn from.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Right()), Quaternion::Identity());
}

TEST(QuaternionTest, SlerpAndLerp) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    // At the halfway point a normalised lerp meets slerp by symmetry, so both give 45 degrees
    // here.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    // The factor is clamped to 1 and stops at b, while the unclamped form below carries on to 180
    // degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0), 1e-2f));
    // Constant angular speed: a quarter of 170 degrees is 42.5 (a normalised lerp would differ).
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 170, 0), 0.25f),
                             Quaternion::Euler(0, 42.5f, 0), 1e-2f));
    // The shorter arc is taken even when b is given with the opposite sign.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // Without the sign change the path would run the long way round and its midpoint would be a
    // yaw of -135.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
}

TEST(QuaternionTest, AngleRotateTowardsAndInverse) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 90.0f, 1e-3f);
    // The negated quaternion is the same rotation, so the angle must be exactly 0.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), q, 30), Quaternion::Euler(0, 30, 0)));
    // The allowed step of 200 degrees exceeds the 90 that remain, so the result stops at q.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), q, 200), q);

    const Quaternion r = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(r * Quaternion::Inverse(r), Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(r) * (r * Vector3(1, 2, 3)), Vector3(1, 2, 3)));
    // Composition applies the right-hand rotation first.
    EXPECT_TRUE(Near((Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)) * Vector3::Forward(),
                     Vector3::Down()));
}

TEST(QuaternionTest, NormalizeAndEquality) {
    // Dividing by a length of 0 is impossible; the identity stands in for it.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::Identity());
    const Quaternion n = Quaternion(0, 2, 0, 2).Normalized();
    EXPECT_NEAR(n.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(n.w, 0.70710678f, 1e-6f);
    // An axis of zero length gives no turn whatever the angle. In the next check the axis length 5
    // must not scale the angle.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0)));
    // The engine's == compares by dot product, so q and -q differ.
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    // The dot product of this pair is -1. Use Angle to ask whether two quaternions turn alike.
    EXPECT_TRUE(q != Quaternion(-q.x, -q.y, -q.z, -q.w));
}

} // namespace
} // namespace eng
