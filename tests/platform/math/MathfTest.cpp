/*
 * Holds Mathf to the same inputs and expected results that FloatMathTest.cpp uses for FloatMath,
 * so a change of behaviour in one class shows up as a difference from the other. The tests run
 * from rounding and integer conversion through angles, interpolation and comparison to damped
 * motion. They don't depend on each other; within the SmoothDamp tests, however, the steps must
 * run in order because value and velocity feed the next call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"

namespace eng {
namespace {

TEST(MathfTest, RoundGoesHalfToEven) {
    struct Row { float in; float want; };
    // Negative ties follow the even rule as well: -2.5 gives -2 and -3.5 gives -4. The values 1e9
    // and 8388609 have no fraction bits left in a float and must pass through unchanged.
    const Row rows[] = {{2.5f, 2.0f},  {3.5f, 4.0f},  {-2.5f, -2.0f}, {-3.5f, -4.0f}, {0.5f, 0.0f},
                        {1.5f, 2.0f},  {2.4f, 2.0f},  {2.6f, 3.0f},   {-2.6f, -3.0f}, {1e9f, 1e9f},
                        {8388609.0f, 8388609.0f}, {0.49999997f, 0.0f}};
    for (const Row& r : rows) {
        EXPECT_EQ(Mathf::Round(r.in), r.want) << "Round(" << r.in << ")";
        // The wanted float is cast to int, so the table must hold values that fit in int; NaN and
        // larger inputs are tested separately.
        EXPECT_EQ(Mathf::RoundToInt(r.in), static_cast<int>(r.want)) << "RoundToInt(" << r.in << ")";
    }
    EXPECT_TRUE(std::isnan(Mathf::Round(NAN)));
}

TEST(MathfTest, IntConversionsFloorCeilAndOutOfRange) {
    // Floor goes towards minus infinity, so -0.5 gives -1, where a plain cast to int would cut it
    // to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // NaN and values beyond int give INT_MIN (the engine's x86 result), without undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(NAN), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MIN);
}

TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
    struct Row { float current, target, want; };
    // Whole turns drop out first: 1080 to 0 is no difference at all, and -720 to 45 is 45. What
    // remains above 180 goes the other way round, as in 350 to 10, which is 20 and not -340.
    const Row rows[] = {{0, 90, 90},   {90, 0, -90},  {10, 350, -20}, {350, 10, 20},   {0, 180, 180},
                        {0, 540, 180}, {0, -180, 180}, {1080, 0, 0},  {0, 190, -170}, {-720, 45, 45}};
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(r.current, r.target), r.want) << r.current << " -> " << r.target;
}

TEST(MathfTest, RepeatPingPongAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 2), 0);
    // The value runs up to 2 and back down within a period of 4, so 5 is the same as 1, and 3 is
    // on the way down at 4 - 3 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    // The short way from 10 to 350 is -20, and half of it leads to 0; interpolating the raw
    // numbers would give 180, the opposite direction.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
    // The move goes up through 360 because the shortest difference is +20, although the target
    // number is smaller.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, InterpolationAndClamping) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    // Same inputs as the clamped call that stops at 10; here the factor 2 extrapolates to 20.
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
    // The two bounds coincide, so no fraction exists; 0 is returned even though 5 lies above both.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // A step of 3 would pass the target, so the result stops exactly on 10. In the next case the
    // step is given as a positive size and the direction comes from the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
}

TEST(MathfTest, SignAbsMinMax) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Zero of either sign counts as positive, so code that multiplies by Sign is not zeroed by it.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(Mathf::Min(3, 1, 2), 1);
    EXPECT_EQ(Mathf::Max(1.0f, 5.0f, 2.0f), 5.0f);
    // The mixed int and float arguments are compared as float.
    EXPECT_EQ(Mathf::Min(2.0f, 1), 1.0f);
    const std::vector<float> values{4.0f, -1.0f, 7.0f};
    EXPECT_EQ(Mathf::Min(values), -1.0f);
    EXPECT_EQ(Mathf::Max(values), 7.0f);
    // An empty range has no largest element; the defined answer is 0, which can't be told apart
    // from a real maximum of 0.
    EXPECT_EQ(Mathf::Max(std::span<const float>{}), 0.0f);
}

TEST(MathfTest, ApproximatelyUsesRelativeAndTinyAbsoluteTolerance) {
    struct Row { float a, b; bool want; };
    // The tolerance grows with the larger operand: a gap of 1e-5 fails next to 1, yet 0.5 passes
    // next to 1e6.
    const Row rows[] = {{1.0f, 1.0000001f, true}, {1.0f, 1.00001f, false},  {0.0f, 0.0f, true},
                        {0.0f, 1e-45f, true},      {0.0f, 1e-40f, false},    {1e6f, 1e6f + 0.5f, true},
                        {1e6f, 1e6f + 2.0f, false}, {-1.0f, 1.0f, false}};
    for (const Row& r : rows) EXPECT_EQ(Mathf::Approximately(r.a, r.b), r.want) << r.a << " ~ " << r.b;
}

TEST(MathfTest, SmoothDampFirstStepMatchesHandComputedValue) {
    // smoothTime 1, dt 0.1: omega 2, x 0.2, exp = 1 / 1.22108.
    float velocity = 0.0f;
    // Velocity is both input and output. It starts at 0 and must come back as about 3.2758 for the
    // next step to continue smoothly.
    const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(out, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // ASSERT ends the test at the first overshoot, so the message names the step where it
        // began.
        ASSERT_LE(value, 10.0f) << "overshoot at step " << i;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    // The target is 100 away and the smoothing time is short, so without the speed limit the value
    // would be almost there after a second.
    for (int i = 0; i < 60; ++i) value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LE(value, 2.05f);
    EXPECT_GT(value, 1.5f);
}

TEST(MathfTest, PausedFrameAtTargetKeepsVelocityFinite) {
    float velocity = 0.0f;
    // A time step of 0 stands for a paused frame: the value must stay put and the velocity must
    // remain usable.
    const float out = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f);
    EXPECT_EQ(out, 5.0f);
    EXPECT_FALSE(std::isnan(velocity));
    // The resumed frame starts from the velocity left by the paused one and has to move towards 8.
    const float next = Mathf::SmoothDamp(out, 8.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_FALSE(std::isnan(next));
    EXPECT_GT(next, 5.0f);
}

TEST(MathfTest, ConstantsAndDoublePrecisionFunctions) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, 0.0f), Mathf::PI / 2);
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_FLOAT_EQ(Mathf::Exp(0.0f), 1.0f);
}

} // namespace
} // namespace eng
