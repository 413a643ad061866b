/*
 * Checks easing curves against known values. Each test calls the static functions of Easing
 * directly and shares no state with the others. The tests start with the bare curve on normalised
 * time, then cover the forms that add a start value, an amount or end value and a duration, and
 * finish with the mapping between Ease values and their names.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/math/Easing.h"

using eng::Ease;
using eng::Easing;

namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Casting the index to Ease relies on the enumerators running from 0 to kCount - 1 without
    // gaps; a new curve within that range is covered here without further edits.
    for (int i = 0; i < Easing::kCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(Easing::Name(ease));
        EXPECT_NEAR(Easing::Evaluate(ease, 0.f), 0.f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.f), 1.f, 1e-6f);
        // Time outside [0, 1] is clamped.
        EXPECT_NEAR(Easing::Evaluate(ease, -3.f), 0.f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(ease, 7.f), 1.f, 1e-6f);
    }
}

TEST(EasingTest, MidpointsMatchPennersEquations) {
    struct Row {
        Ease ease;
        float t;
        float want;
    };
    const Row rows[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::QuadEaseIn, 0.5f, 0.25f},
        {Ease::QuadEaseOut, 0.5f, 0.75f},
        {Ease::QuadEaseInOut, 0.25f, 0.125f},
        {Ease::QuadEaseInOut, 0.75f, 0.875f},
        {Ease::CubicEaseInOut, 0.25f, 0.0625f},
        {Ease::QuartEaseIn, 0.5f, 0.0625f},
        {Ease::QuartEaseOut, 0.5f, 0.9375f},
        {Ease::QuintEaseIn, 0.5f, 0.03125f},
        {Ease::SineEaseIn, 0.5f, 0.29289322f},
        {Ease::SineEaseOut, 0.5f, 0.70710678f},
        {Ease::SineEaseInOut, 0.25f, 0.14644661f},
        {Ease::ExpoEaseIn, 0.5f, 0.03125f},
        {Ease::ExpoEaseOut, 0.5f, 0.96875f},
        {Ease::CircEaseOut, 0.5f, 0.8660254f},
        {Ease::BackEaseIn, 0.5f, -0.0876975f},
        {Ease::BounceEaseOut, 0.5f, 0.765625f},
        {Ease::BounceEaseIn, 0.5f, 0.234375f},
        {Ease::ElasticEaseOut, 0.5f, 1.015625f},
        {Ease::ElasticEaseIn, 0.5f, -0.015625f},
    };
    // Some rows traced: BackEaseIn gives 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, so a curve
    // may leave [0, 1] between its ends. BounceEaseIn mirrors BounceEaseOut: 1 - 0.765625 =
    // 0.234375.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(Easing::Name(r.ease)) + " at " + std::to_string(r.t));
        EXPECT_NEAR(Easing::Evaluate(r.ease, r.t), r.want, 1e-5f);
    }
}

TEST(EasingTest, ClassicAndInterpolatedFormsScaleAndClampTime) {
    // b + c * f(t / d)
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::QuadEaseIn, 1.f, 10.f, 20.f, 2.f), 15.f);
    // Time 5 is past the duration 2, so it clamps to the end: 10 + 20 = 30. The 20 is the amount
    // of change, not the end value.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 5.f, 10.f, 20.f, 2.f), 30.f);
    // A zero duration counts as finished and gives b + c, with no division by zero.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 1.f, 10.f, 20.f, 0.f), 30.f);
    // from + (to - from) * f(clamp(t, 0, d) / d)
    EXPECT_NEAR(Easing::Interpolate(Ease::SineEaseOut, 2.f, 4.f, 0.5f, 1.f), 2.f + 2.f * 0.70710678f, 1e-5f);
    EXPECT_FLOAT_EQ(Easing::Interpolate(Ease::SineEaseIn, 1.f, 0.f, -1.f, 0.4f), 1.f);
    EXPECT_FLOAT_EQ(Easing::Interpolate(Ease::SineEaseIn, 1.f, 0.f, 9.f, 0.4f), 0.f);
    EXPECT_FLOAT_EQ(Easing::Interpolate(Ease::Linear, 1.f, 5.f, 0.f, 0.f), 5.f);
    // Half the time gives 0.25 on QuadEaseIn, and that one factor scales all three components.
    const eng::Vector3 v = Easing::Interpolate(Ease::QuadEaseIn, eng::Vector3(0, 0, 0), eng::Vector3(4, 8, -4), 1.f, 2.f);
    EXPECT_FLOAT_EQ(v.x, 1.f);
    EXPECT_FLOAT_EQ(v.y, 2.f);
    EXPECT_FLOAT_EQ(v.z, -1.f);
}

TEST(EasingTest, NamesRoundTripAndParseIgnoresCase) {
    for (int i = 0; i < Easing::kCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(Easing::Parse(Easing::Name(ease), parsed)) << Easing::Name(ease);
        EXPECT_EQ(parsed, ease);
    }
    Ease e = Ease::Linear;
    EXPECT_TRUE(Easing::Parse("sineeaseout", e));
    EXPECT_EQ(e, Ease::SineEaseOut);
    // A failed parse leaves the output alone: e still holds SineEaseOut from the call before.
    EXPECT_FALSE(Easing::Parse("SineEaseSideways", e));
    EXPECT_EQ(e, Ease::SineEaseOut);
}

}  // namespace
