/*
 * Checks how marked-up text is split into styled runs, reduced to plain text and read for colour
 * values. Parse yields runs that carry the colour and size in force, and Strip yields the
 * characters alone; the two must agree on what counts as markup.
 */
#include "platform/ui/graphics/RichText.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The renderer's runs: styles nest and close, and what is not markup is drawn as it stands.
TEST(RichTextTest, RunsCarryNestedColoursAndSizes) {
    // The half alpha shows that a six-digit colour tag replaces red, green and blue but keeps the
    // base alpha. Green tells the colours apart: 1 in the base, 0 in the tag.
    const Color base(1, 1, 1, 0.5f);
    auto runs = RichText::Parse("a<color=#FF0000>b<size=40>c</size></color>d", base);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_FLOAT_EQ(runs[1].color.g, 0.0f);
    EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].absoluteSize, 40);
    EXPECT_FLOAT_EQ(runs[2].color.g, 0.0f);
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_FLOAT_EQ(runs[3].color.g, 1.0f);
    // Zero means that no size tag applies.
    EXPECT_EQ(runs[3].absoluteSize, 0);
}

TEST(RichTextTest, DrawnTextMatchesThePlainText) {
    const char* texts[] = {"line<br>next", "<unknown> stays", "<b>bold</b> x", "</color>stray close",
                           "<color=#zzzzzz>bad colour</color>", "2 < 3"};
    for (const char* text : texts) {
        std::string drawn;
        for (const auto& run : RichText::Parse(text, Color::White())) drawn += run.text;
        EXPECT_EQ(drawn, RichText::Strip(text)) << text;
    }
    // Fixed results as well, since the loop would pass if both functions made the same mistake.
    EXPECT_EQ(RichText::Strip("line<br>next"), "line\nnext");
    EXPECT_EQ(RichText::Strip("<unknown> stays"), "<unknown> stays");
}

TEST(RichTextTest, ColourValues) {
    // Eight digits carry an alpha, so 80 in hex gives 128 / 255; six digits mean opaque.
    struct Row {
        const char* value;
        bool ok;
        float r, g, b, a;
    } rows[] = {
        {"red", true, 1, 0, 0, 1},         {"#00FF00", true, 0, 1, 0, 1}, {"#0000FF80", true, 0, 0, 1, 128 / 255.0f},
        {"#12345", false, 0, 0, 0, 0},     {"#GG0000", false, 0, 0, 0, 0}, {"", false, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        Color c = Color::Black();
        EXPECT_EQ(RichText::ParseColor(row.value, c), row.ok) << row.value;
        // After a refused value the output colour is not looked at.
        if (!row.ok) continue;
        EXPECT_FLOAT_EQ(c.r, row.r) << row.value;
        EXPECT_FLOAT_EQ(c.g, row.g) << row.value;
        EXPECT_FLOAT_EQ(c.b, row.b) << row.value;
        EXPECT_FLOAT_EQ(c.a, row.a) << row.value;
    }
}

}  // namespace
}  // namespace eng
