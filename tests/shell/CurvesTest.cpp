/*
 * Checks how Curves turns elapsed time into interpolated numbers, vectors, colours and angles
 * through curves looked up by id. Most tests first build a registry of simple linear curves whose
 * results can be worked out by hand, and the last one loads the registry from content. The static
 * calls go through whichever registry is active, so the first test, which builds none, sees the
 * fallback behaviour.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "shell/ui/Curves.h"
#include "content/templates/shell/ShellPanels.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace {

class CurvesTest : public testing_support::EngineFixture {
protected:
    // The object is inactive while the list is filled, so by the time it is activated all three
    // entries are present, including the duplicate id whose later entry must win.
    Curves* MakeRegistry() {
        auto* object = eng::SceneObject::Create("Curves");
        object->SetActive(false);
        auto* c = object->AddComponent<Curves>();
        c->curves.push_back({"Up", eng::AnimationCurve::Linear(0, 0, 1, 2)});
        c->curves.push_back({"Over", eng::AnimationCurve::Linear(0, 0, 1, 1.5f)});
        c->curves.push_back({"Up", eng::AnimationCurve::Linear(0, 0, 1, 1)});  // replaces the first "Up"
        object->SetActive(true);
        return c;
    }
};

TEST_F(CurvesTest, WithoutARegistryTheFallbackAndTheTargetAreUsed) {
    EXPECT_FLOAT_EQ(Curves::Interpolate(0.3f, "Up", 7), 7.0f);
    EXPECT_FLOAT_EQ(Curves::Apply(2.0f, 4.0f, 0.1f, 1.0f, "Up"), 4.0f);
    EXPECT_EQ(Curves::Apply(eng::Vector3(0, 0, 0), eng::Vector3(1, 2, 3), 0.1f, 1.0f, "Up"), eng::Vector3(1, 2, 3));
}

TEST_F(CurvesTest, ApplyFollowsTheCurveAndMayOvershoot) {
    MakeRegistry();
    EXPECT_FLOAT_EQ(Curves::Interpolate(0.5f, "Up", 9), 0.5f);
    // The curve ends at 1.5, so the result is 10 + (20 - 10) * 1.5 = 25, beyond the target.
    EXPECT_FLOAT_EQ(Curves::Apply(10.0f, 20.0f, 1.0f, 1.0f, "Over"), 25.0f);
    EXPECT_FLOAT_EQ(Curves::Apply(10.0f, 20.0f, 5.0f, 2.0f, "Up"), 20.0f);  // time clamped to the duration
    eng::Vector2 v = Curves::Apply(eng::Vector2(0, 10), eng::Vector2(10, 0), 0.25f, 1.0f, "Up");
    EXPECT_FLOAT_EQ(v.x, 2.5f);
    EXPECT_FLOAT_EQ(v.y, 7.5f);
    eng::Color c = Curves::Apply(eng::Color(0, 0, 0, 0), eng::Color(1, 1, 1, 1), 0.5f, 1.0f, "Over");
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    EXPECT_FLOAT_EQ(Curves::Apply(1.0f, 3.0f, 0.0f, 0.0f, "Up"), 3.0f);  // no division by a zero duration
}

TEST_F(CurvesTest, UnknownIdIsLoggedOnceAndReadAsLinear) {
    MakeRegistry();
    // With a registry present an unknown id gives the input back, 0.3, and not the fallback 9.
    EXPECT_FLOAT_EQ(Curves::Interpolate(0.3f, "Nope", 9), 0.3f);
    EXPECT_FLOAT_EQ(Curves::Apply(0.0f, 10.0f, 0.5f, 1.0f, "Nope"), 5.0f);
    int lines = 0;
    for (const auto& e : eng::Log::Captured())
        if (e.level == eng::LogLevel::Error && e.message.find("'Nope'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(CurvesTest, ApplyAngleTakesTheShortWayRound) {
    MakeRegistry();
    // From 350 to 10 the short way is +20 degrees, so halfway may come out as 0 or 360, and fmod
    // accepts both. From 10 to 350 it is -20, which gives 0.
    eng::Vector3 half = Curves::ApplyAngle({350, 10, 0}, {10, 350, 180}, 0.5f, 1.0f, "Up");
    EXPECT_FLOAT_EQ(std::fmod(half.x, 360.0f), 0.0f);  // through 0, not 180
    EXPECT_FLOAT_EQ(half.y, 0.0f);
    EXPECT_FLOAT_EQ(half.z, 90.0f);
    // The curve value is clamped to 0..1 for angles.
    EXPECT_FLOAT_EQ(Curves::ApplyAngle({0, 0, 0}, {90, 0, 0}, 1.0f, 1.0f, "Over").x, 90.0f);
}

TEST_F(CurvesTest, ContentRegistryHoldsTheAuthoredCurves) {
    eng::Instantiate(content::kCurvesTemplate);
    ASSERT_NE(Curves::Instance(), nullptr);
    EXPECT_NEAR(Curves::Interpolate(0.25f, "Linear", -1), 0.25f, 1e-5f);
    EXPECT_NEAR(Curves::Interpolate(0.5f, "EaseInOut", -1), 0.5f, 1e-5f);
    // A linear curve would also give 0.5 at the middle, so only this early sample tells the ease
    // from a straight line.
    EXPECT_LT(Curves::Interpolate(0.1f, "EaseInOut", -1), 0.1f);
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Error, "Curves"));
}

}  // namespace
