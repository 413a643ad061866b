/*
 * Checks float colours, their conversion to and from bytes, and the HSV round trip. Float channels
 * are not limited to 0..1, so arithmetic can leave that range; clamping happens on conversion to
 * bytes or where a function does it itself. Comparing float colours allows a small tolerance, and
 * the expected values here depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Color.h"
#include "platform/math/Color32.h"

namespace eng {
namespace {

TEST(ColorTest, NamedColoursAndOperators) {
    EXPECT_EQ(Color::White(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::Clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    // Alpha is added like the other channels and not clamped, so two opaque colours give 2.
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::White() / 2.0f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Lerp limits the factor to 1; LerpUnclamped below goes past the end, to 0.1 * 2 = 0.2.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color(0.1f, 0.1f, 0.1f, 0.1f), 2.0f), Color(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1) == Color(0.5f, 0.5f, 0.500001f, 1));
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_EQ(static_cast<Vector4>(Color(1, 2, 3, 4)), Vector4(1, 2, 3, 4));
}

TEST(ColorTest, Color32ConversionRoundsAndClamps) {
    struct Row { Color in; Color32 want; };
    const Row rows[] = {
        {{1, 0, 0.5f, 0.25f}, {255, 0, 128, 64}},    // 127.5 -> 128 (even), 63.75 -> 64
        {{-1, 2, 0.2f, 0.999f}, {0, 255, 51, 255}},  // clamped; 0.999 * 255 = 254.745
        {{0.002f, 0.998f, 0.1f, NAN}, {1, 254, 26, 0}}, // 0.51 -> 1, 254.49 -> 254, 25.5 -> 26, NaN -> 0
    };
    for (const Row& r : rows) {
        // Conversion is implicit in both directions, so a plain assignment rounds and clamps.
        const Color32 got = r.in;
        EXPECT_EQ(got, r.want) << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
    const Color back = Color32(255, 128, 0, 51);
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_FLOAT_EQ(back.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(back.a, 0.2f);
    // Unlike the conversion, this drops the fraction: 127.5 becomes 127 and 1.5 becomes 1.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 10, 3, 100}, 0.5f), Color32(127, 5, 1, 50)); // truncates
}

TEST(ColorTest, HsvConversions) {
    struct Row { Color rgb; float h, s, v; };
    // Hue runs from 0 to 1 around the circle. For (0.2, 0.4, 0.1) the value is 0.4, the saturation
    // 0.3 / 0.4 = 0.75 and the hue (2 + (0.1 - 0.2) / 0.3) / 6, about 0.278. Greys have no hue and
    // report 0.
    const Row rows[] = {
        {Color::Red(), 0, 1, 1},          {Color::Green(), 1.0f / 3, 1, 1}, {Color::Blue(), 2.0f / 3, 1, 1},
        {Color::Magenta(), 5.0f / 6, 1, 1}, {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f}, {Color::Black(), 0, 0, 0},
        {Color(0.5f, 1, 1), 0.5f, 0.5f, 1}, {Color(0.2f, 0.4f, 0.1f), 0.2777778f, 0.75f, 0.4f},
    };
    for (const Row& r : rows) {
        // Starts at -1, outside every expected result, so an output left unwritten fails.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(r.rgb, h, s, v);
        EXPECT_NEAR(h, r.h, 1e-5f) << r.rgb.r << "," << r.rgb.g << "," << r.rgb.b;
        EXPECT_NEAR(s, r.s, 1e-5f) << r.rgb.r << "," << r.rgb.g << "," << r.rgb.b;
        EXPECT_NEAR(v, r.v, 1e-5f) << r.rgb.r << "," << r.rgb.g << "," << r.rgb.b;
        EXPECT_EQ(Color::HSVToRGB(r.h, r.s, r.v), r.rgb) << r.h << "," << r.s << "," << r.v;
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::Red()); // hue 1 wraps to red
    // A value above 1 is kept by default, for colours brighter than white; passing false clamps
    // it.
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2), Color(2, 0, 0));
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2, false), Color::Red());
}

} // namespace
} // namespace eng
