/*
 * Checks the angle, easing, vector, rectangle, transform and colour helpers against worked
 * numbers. Scalar results are compared within a small tolerance, because float arithmetic rounds,
 * while bad input is checked for NaN or for the exception type. Only the tests that need real
 * transforms run on the engine fixture.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/math/FloatMath.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/data/GameUtilsColors.h"
#include "sdk/foundation/utilities/data/GameUtilsMaths.h"
#include "support/EngineFixture.h"

using eng::Color;
using eng::Rect;
using eng::Vector2;
using eng::Vector3;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// Angle works in degrees from the positive y axis towards positive x, so (1, 0) is 90 and (-1, 0)
// is 270 rather than -90. SafeAtan2 answers in radians, and gives 0 when its inputs are small
// against the third argument.
TEST(GameUtilsMaths, WorkedValues) {
    struct Row {
        const char* name;
        float actual;
        float expected;
    };
    // ClampAngle brings -400 to -40 before clamping, but leaves 200 as it is: turned into -160 it
    // would clamp to -90, not 90. EasePower(0.25, 2) is 0.0625 / (0.0625 + 0.5625) = 0.1, and
    // inputs outside 0 to 1 are held at the ends.
    const Row rows[] = {
        {"Angle(0, 1)", GameUtils::Angle(0, 1), 0},
        {"Angle(1, 0)", GameUtils::Angle(1, 0), 90},
        {"Angle(0, -1)", GameUtils::Angle(0, -1), 180},
        {"Angle(-1, 0)", GameUtils::Angle(-1, 0), 270},
        {"Angle(-1, 1)", GameUtils::Angle(-1, 1), 315},
        {"StandardizeAngle(-30)", GameUtils::StandardizeAngle(-30), 330},
        {"StandardizeAngle(720)", GameUtils::StandardizeAngle(720), 0},
        {"StandardizeAngle(359)", GameUtils::StandardizeAngle(359), 359},
        {"StandardizeAngle(-1e9)", GameUtils::StandardizeAngle(-1e9f), GameUtils::StandardizeAngle(std::fmod(-1e9f, 360.0f))},
        {"ClampAngle(-400, -90, 90)", GameUtils::ClampAngle(-400, -90, 90), -40},
        {"ClampAngle(200, -90, 90)", GameUtils::ClampAngle(200, -90, 90), 90},
        {"ClampAngle(400, 0, 90)", GameUtils::ClampAngle(400, 0, 90), 40},
        {"Mod(-1, 360)", GameUtils::Mod(-1, 360), 359},
        {"Mod(370, 360)", GameUtils::Mod(370, 360), 10},
        {"Mod(-720, 360)", GameUtils::Mod(-720, 360), 0},
        {"SafeAtan2(0.01, 0.01, 1)", GameUtils::SafeAtan2(0.01f, 0.01f, 1), 0},
        {"SafeAtan2(1, 1, 1)", GameUtils::SafeAtan2(1, 1, 1), eng::FloatMath::PI / 4},
        {"EasePower(0.5, 2.2)", GameUtils::EasePower(0.5f, 2.2f), 0.5f},
        {"EasePower(1.2, 2.2)", GameUtils::EasePower(1.2f, 2.2f), 1},
        {"EasePower(-0.3, 2.2)", GameUtils::EasePower(-0.3f, 2.2f), 0},
        {"EasePower(0.25, 2)", GameUtils::EasePower(0.25f, 2), 0.1f},
        {"EaseSigmoid(0, 8)", GameUtils::EaseSigmoid(0, 8), 0},
        {"EaseSigmoid(1, 8)", GameUtils::EaseSigmoid(1, 8), 1},
        {"EaseSigmoid(1, -3, 0.2)", GameUtils::EaseSigmoid(1, -3, 0.2f), 1},
        {"EaseSigmoid(0.5, 8)", GameUtils::EaseSigmoid(0.5f, 8), 0.5f},
    };
    for (const Row& row : rows) EXPECT_NEAR(row.actual, row.expected, 1e-5f) << row.name;

    // A zero divisor or zero steepness gives NaN rather than an exception, so callers must rule it
    // out themselves.
    EXPECT_TRUE(std::isnan(GameUtils::Mod(5, 0)));
    EXPECT_TRUE(std::isnan(GameUtils::EaseSigmoid(0.3f, 0)));
    // The second value must pass the threshold on the other side of zero: -0.05 is within 0.1 and
    // does not count, -0.5 does. A first value of zero has no sign to differ from.
    EXPECT_FALSE(GameUtils::IsDiffSign(1, -0.05f, 0.1f));
    EXPECT_TRUE(GameUtils::IsDiffSign(1, -0.5f, 0.1f));
    EXPECT_TRUE(GameUtils::IsDiffSign(-1, 0.5f, 0.1f));
    EXPECT_FALSE(GameUtils::IsDiffSign(0, -0.5f, 0.1f));
    EXPECT_FALSE(GameUtils::IsDiffSign(2, 0.5f, 0.1f));
}

TEST(GameUtilsMaths, VectorsAndRectangles) {
    // An empty optional keeps the old component, which lets a caller set y without knowing x.
    EXPECT_EQ(GameUtils::SetV3xyz({1, 2, 3}, std::nullopt, 9.0f), Vector3(1, 9, 3));
    EXPECT_EQ(GameUtils::SetV3xyz({1, 2, 3}, 7.0f, std::nullopt, 8.0f), Vector3(7, 2, 8));
    EXPECT_EQ(GameUtils::SetV2xy({1, 2}, std::nullopt, 5.0f), Vector2(1, 5));
    EXPECT_EQ(GameUtils::V3RadialClamp({10, 0, 0}, Vector3::Zero(), 5), Vector3(5, 0, 0));
    EXPECT_EQ(GameUtils::V3RadialClamp({3, 0, 0}, Vector3::Zero(), 5), Vector3(3, 0, 0));
    // The clamp is measured from the centre (1, 0, 1): the offset (0, 10, 0) is cut to length 2
    // and added back.
    EXPECT_EQ(GameUtils::V3RadialClamp({1, 10, 1}, {1, 0, 1}, 2), Vector3(1, 2, 1));

    // Scaling keeps the centre, here (5, 10): a width of 20 puts x at 5 - 10 = -5, and a height of
    // 40 puts y at 10 - 20 = -10.
    EXPECT_EQ(GameUtils::ScaleRect({0, 0, 10, 20}, 2), Rect(-5, -10, 20, 40));
    EXPECT_EQ(GameUtils::ScaleRect({0, 0, 10, 20}, 2, 0.5f), Rect(-5, 5, 20, 10));
    // The corners may come in any order; the result holds the lowest corner and then the size, 5 -
    // 1 = 4 by 5 - 2 = 3.
    EXPECT_EQ(GameUtils::MinMaxRect({5, 5}, {1, 2}), Rect(1, 2, 4, 3));
    EXPECT_EQ(GameUtils::MinMaxRect({1, 5}, {5, 2}), Rect(1, 2, 4, 3));
    EXPECT_EQ(GameUtils::Union({0, 0, 1, 1}, {2, -1, 1, 1}), Rect(0, -1, 3, 2));
}

class GameUtilsNodeMaths : public testing_support::EngineFixture {};

TEST_F(GameUtilsNodeMaths, PositionSettersReplaceOnlyGivenComponents) {
    eng::SceneObject* parent = eng::SceneObject::Create("P");
    // The parent's offset of 10 makes local and world positions differ, so mixing up the two
    // setters would show.
    parent->GetTransform()->SetPosition({10, 0, 0});
    eng::SceneObject* child = eng::SceneObject::Create("C", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({1, 2, 3});

    GameUtils::SetLocalPosVals(child->GetTransform(), std::nullopt, 5.0f);
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(1, 5, 3));
    GameUtils::SetWorldPosVals(child->GetTransform(), 0.0f);
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(0, 5, 3));
    // World x 0 under a parent at 10 is local x -10; y and z stay as they were.
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(-10, 5, 3));
    EXPECT_THROW(GameUtils::SetLocalPosVals(nullptr, 1.0f), Quorvin::SDK::NullReferenceException);

    parent->GetTransform()->SetLocalScale({2, 2, 2});
    // The corner (1, 1) doubles to (2, 2) and moves by 10 to (12, 2), and the size doubles to (4,
    // 6).
    EXPECT_EQ(GameUtils::TransformRect(parent->GetTransform(), {1, 1, 2, 3}), Rect(12, 2, 4, 6));
}

TEST(GameUtilsColors, HexTexts) {
    struct Row {
        const char* text;
        Color expected;
    };
    // Six digits imply full alpha. Three digits are not shorthand: "FFF" is read as the number
    // 000FFF, giving red 0, green 15 and blue 255.
    const Row rows[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {"FF8000", {1, 128 / 255.0f, 0, 1}},
        {"ff800080", {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#00000000", {0, 0, 0, 0}},
        {"FFF", {0, 0, 15 / 255.0f, 1}},
    };
    for (const Row& row : rows) EXPECT_EQ(GameUtils::HexToColor(row.text), row.expected) << row.text;
    EXPECT_THROW(GameUtils::HexToColor("#GG8000"), Quorvin::SDK::FormatException);
    EXPECT_THROW(GameUtils::HexToColor(""), Quorvin::SDK::FormatException);
    EXPECT_THROW(GameUtils::HexToColor("#"), Quorvin::SDK::FormatException);
    // Nine digits do not fit 32 bits, which raises a different exception from text that is not
    // hexadecimal.
    EXPECT_THROW(GameUtils::HexToColor("123456789"), Quorvin::SDK::OverflowException);
}

TEST(GameUtilsColors, HueSaturationValueAndLightness) {
    float h, s, l;
    GameUtils::RGBToHSL(Color::Red(), h, s, l);
    EXPECT_FLOAT_EQ(h, 0);
    EXPECT_FLOAT_EQ(s, 1);
    EXPECT_FLOAT_EQ(l, 0.5f);
    GameUtils::RGBToHSL(Color::White(), h, s, l);
    EXPECT_FLOAT_EQ(s, 0);
    EXPECT_FLOAT_EQ(l, 1);
    GameUtils::RGBToHSL(Color::Black(), h, s, l);
    EXPECT_FLOAT_EQ(l, 0);
    // The highest and lowest channels are 0.5 and 0.25, so l = 0.75 / 2 = 0.375 and s = 0.25 /
    // 0.75 = 1/3.
    GameUtils::RGBToHSL(Color(0.5f, 0.25f, 0.25f), h, s, l);  // dark red: l below 0.5
    EXPECT_NEAR(l, 0.375f, 1e-6f);
    EXPECT_NEAR(s, 1.0f / 3.0f, 1e-6f);

    // Hue is a fraction of the full circle, so blue at 240 degrees is 2/3.
    EXPECT_NEAR(GameUtils::GetColorHue(Color::Blue()), 2.0f / 3.0f, 1e-6f);
    auto hsv = GameUtils::GetColorHSV(Color(0, 0.5f, 0.5f));
    EXPECT_NEAR(hsv[0], 0.5f, 1e-6f);
    EXPECT_NEAR(hsv[1], 1.0f, 1e-6f);
    EXPECT_NEAR(hsv[2], 0.5f, 1e-6f);
    EXPECT_EQ(GameUtils::GetVector3ColorHSV(Color(0, 0.5f, 0.5f)), eng::Vector4(0.5f, 1, 0.5f, 0));
}

}  // namespace
