/*
 * Pins the numeric behaviour of FloatMath, mostly at the edges where a plain formula would differ:
 * ties, NaN, overflow, wrapped angles, empty ranges and zero time steps. Tables of inputs and
 * wanted results drive several tests, and the failure message prints the inputs of the row.
 * FloatMath is called through static functions; the one state carried from call to call is the
 * velocity that SmoothDamp updates through its argument.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/math/FloatMath.h"

namespace eng {
namespace {

TEST(FloatMathTest, RoundGoesHalfToEven) {
    struct Row { float in; float want; };
    // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The last two rows rule out
    // floor(x + 0.5): in float, 8388609 + 0.5 rounds to 8388610 and 0.49999997 + 0.5 rounds to 1.
    const Row rows[] = {{2.5f, 2.0f},  {3.5f, 4.0f},  {-2.5f, -2.0f}, {-3.5f, -4.0f}, {0.5f, 0.0f},
                        {1.5f, 2.0f},  {2.4f, 2.0f},  {2.6f, 3.0f},   {-2.6f, -3.0f}, {1e9f, 1e9f},
                        {8388609.0f, 8388609.0f}, {0.49999997f, 0.0f}};
    for (const Row& r : rows) {
        EXPECT_EQ(FloatMath::Round(r.in), r.want) << "Round(" << r.in << ")";
        EXPECT_EQ(FloatMath::RoundToInt(r.in), static_cast<int>(r.want)) << "RoundToInt(" << r.in << ")";
    }
    // NaN compares unequal even to itself, so it can't be a row in the table above.
    EXPECT_TRUE(std::isnan(FloatMath::Round(NAN)));
}

TEST(FloatMathTest, IntConversionsFloorCeilAndOutOfRange) {
    EXPECT_EQ(FloatMath::FloorToInt(-0.5f), -1);
    EXPECT_EQ(FloatMath::CeilToInt(-0.5f), 0);
    EXPECT_EQ(FloatMath::FloorToInt(2.999f), 2);
    EXPECT_EQ(FloatMath::CeilToInt(2.001f), 3);
    // NaN and values beyond int give INT_MIN (the engine's x86 result), without undefined behaviour.
    EXPECT_EQ(FloatMath::RoundToInt(NAN), INT_MIN);
    EXPECT_EQ(FloatMath::RoundToInt(3e9f), INT_MIN);
    EXPECT_EQ(FloatMath::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(FloatMath::CeilToInt(FloatMath::Infinity), INT_MIN);
}

TEST(FloatMathTest, DeltaAngleIsShortestSignedDifference) {
    struct Row { float current, target, want; };
    // The difference is wrapped into (-180, 180]. From 10 to 350 it is 340 - 360 = -20, and from 0
    // to 190 it is -170. An exact half turn comes out as +180, even for a target of -180.
    const Row rows[] = {{0, 90, 90},   {90, 0, -90},  {10, 350, -20}, {350, 10, 20},   {0, 180, 180},
                        {0, 540, 180}, {0, -180, 180}, {1080, 0, 0},  {0, 190, -170}, {-720, 45, 45}};
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(FloatMath::DeltaAngle(r.current, r.target), r.want) << r.current << " -> " << r.target;
}

TEST(FloatMathTest, RepeatPingPongAndAngles) {
    EXPECT_FLOAT_EQ(FloatMath::Repeat(370, 360), 10);
    // Negative input wraps upwards, -10 + 360 = 350, where fmod would keep the sign and return
    // -10.
    EXPECT_FLOAT_EQ(FloatMath::Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(FloatMath::Repeat(5.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(FloatMath::PingPong(1, 2), 1);
    EXPECT_FLOAT_EQ(FloatMath::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(FloatMath::PingPong(4, 2), 0);
    EXPECT_FLOAT_EQ(FloatMath::PingPong(5, 2), 1);
    // The result is the start plus a share of the shortest difference and isn't wrapped
    // afterwards: 350 + 20 * 0.5 = 360, not 0.
    EXPECT_FLOAT_EQ(FloatMath::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(FloatMath::LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(FloatMath::MoveTowardsAngle(350, 10, 5), 355);
    // The step of 30 exceeds the gap of 20, so the result is the target as it was passed, 10,
    // rather than the equivalent 370.
    EXPECT_FLOAT_EQ(FloatMath::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(FloatMathTest, InterpolationAndClamping) {
    EXPECT_FLOAT_EQ(FloatMath::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(FloatMath::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(FloatMath::Clamp(7, 1, 3), 3);
    EXPECT_FLOAT_EQ(FloatMath::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(FloatMath::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(FloatMath::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(FloatMath::InverseLerp(0, 10, 5), 0.5f);
    // Descending bounds work too: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(FloatMath::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(FloatMath::InverseLerp(0, 10, 20), 1.0f);
    // Equal bounds would divide by zero; the answer is defined as 0.
    EXPECT_FLOAT_EQ(FloatMath::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(FloatMath::SmoothStep(0, 10, 0.5f), 5);
    // The weight is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(FloatMath::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(FloatMath::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(FloatMath::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(FloatMath::MoveTowards(0, -10, 3), -3);
}

TEST(FloatMathTest, SignAbsMinMax) {
    EXPECT_EQ(FloatMath::Sign(0.0f), 1.0f);
    EXPECT_EQ(FloatMath::Sign(-0.0f), 1.0f);
    EXPECT_EQ(FloatMath::Sign(-2.0f), -1.0f);
    EXPECT_EQ(FloatMath::Abs(-3), 3);
    // INT_MIN has no positive counterpart in int, so it comes back unchanged and callers can't
    // assume a result of at least zero.
    EXPECT_EQ(FloatMath::Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(FloatMath::Min(3, 1, 2), 1);
    EXPECT_EQ(FloatMath::Max(1.0f, 5.0f, 2.0f), 5.0f);
    EXPECT_EQ(FloatMath::Min(2.0f, 1), 1.0f);
    const std::vector<float> values{4.0f, -1.0f, 7.0f};
    EXPECT_EQ(FloatMath::Min(values), -1.0f);
    EXPECT_EQ(FloatMath::Max(values), 7.0f);
    EXPECT_EQ(FloatMath::Max(std::span<const float>{}), 0.0f);
}

TEST(FloatMathTest, ApproximatelyUsesRelativeAndTinyAbsoluteTolerance) {
    struct Row { float a, b; bool want; };
    // The rows bracket the tolerance: around 1e6 a gap of 0.5 passes and 2 fails, while next to
    // zero only a minute difference such as 1e-45 is let through.
    const Row rows[] = {{1.0f, 1.0000001f, true}, {1.0f, 1.00001f, false},  {0.0f, 0.0f, true},
                        {0.0f, 1e-45f, true},      {0.0f, 1e-40f, false},    {1e6f, 1e6f + 0.5f, true},
                        {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false}};
    for (const Row& r : rows) EXPECT_EQ(FloatMath::Approximately(r.a, r.b), r.want) << r.a << " ~ " << r.b;
}

TEST(FloatMathTest, SmoothDampFirstStepMatchesHandComputedValue) {
    // smoothTime 1, dt 0.1: omega 2, x 0.2, exp = 1 / 1.22108.
    float velocity = 0.0f;
    // By hand: the offset is -10 and the velocity term (0 + 2 * -10) * 0.1 = -2. The new velocity
    // is (0 + 2 * 2) / 1.22108 = 3.27579, and the value is 10 + (-10 - 2) / 1.22108 = 0.17263.
    const float out = FloatMath::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, FloatMath::Infinity, 0.1f);
    EXPECT_NEAR(out, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
}

TEST(FloatMathTest, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    // 600 steps of 1/60 make ten seconds, over thirty smoothing times. The same velocity variable
    // must go into each step, since it carries the motion onwards.
    for (int i = 0; i < 600; ++i) {
        value = FloatMath::SmoothDamp(value, 10.0f, velocity, 0.3f, FloatMath::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f) << "overshoot at step " << i;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(FloatMathTest, SmoothDampRespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    // One second at a top speed of 2 covers about 2 units. The upper bound leaves a little slack,
    // and the lower one proves that the value really moves.
    for (int i = 0; i < 60; ++i) value = FloatMath::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LE(value, 2.05f);
    EXPECT_GT(value, 1.5f);
}

TEST(FloatMathTest, PausedFrameAtTargetKeepsVelocityFinite) {
    float velocity = 0.0f;
    // With no elapsed time and no distance left, a velocity worked out as distance over time would
    // be 0 / 0, which is NaN.
    const float out = FloatMath::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, FloatMath::Infinity, 0.0f);
    EXPECT_EQ(out, 5.0f);
    EXPECT_FALSE(std::isnan(velocity));
    // The velocity is fed back in, so a NaN from the paused frame would spoil this and later
    // frames.
    const float next = FloatMath::SmoothDamp(out, 8.0f, velocity, 0.3f, FloatMath::Infinity, 1.0f / 60.0f);
    EXPECT_FALSE(std::isnan(next));
    EXPECT_GT(next, 5.0f);
}

TEST(FloatMathTest, ConstantsAndDoublePrecisionFunctions) {
    EXPECT_FLOAT_EQ(180.0f * FloatMath::Deg2Rad, FloatMath::PI);
    EXPECT_FLOAT_EQ(FloatMath::PI * FloatMath::Rad2Deg, 180.0f);
    EXPECT_GT(FloatMath::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(FloatMath::Atan2(1.0f, 0.0f), FloatMath::PI / 2);
    EXPECT_FLOAT_EQ(FloatMath::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(FloatMath::Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_FLOAT_EQ(FloatMath::Exp(0.0f), 1.0f);
}

} // namespace
} // namespace eng
