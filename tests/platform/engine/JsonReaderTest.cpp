/*
 * Checks that bracket nesting is measured from raw text and that over-deep documents are refused
 * with a reason. NestingDepth is tried alone first, then Parse is fed text built by Nested on both
 * sides of the limit.
 */
#include "platform/engine/text/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

using eng::JsonReader;

namespace {

std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonReaderTest, NestingDepthCountsBracketsOutsideStrings) {
    struct Row {
        const char* name;
        std::string text;
        int depth;
    };
    // The count is the deepest point reached, so leading closers do not pull it down: "]]][["
    // still gives 2.
    const Row rows[] = {
        {"Scalar", "12", 0},
        {"FlatObject", R"({"a": 1, "b": [1, 2]})", 2},
        {"BracketsInAString", R"({"a": "[[[{{{"})", 1},
        {"EscapedQuoteInAString", R"({"a": "\"[[[", "b": [0]})", 2},
        {"EscapedBackslashEndsTheString", R"(["\\", [[0]]])", 3},
        {"Unbalanced", "]]][[", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JsonReader::NestingDepth(row.text), row.depth);
    }
}

TEST(JsonReaderTest, ADocumentPastTheDepthLimitIsRefusedWithItsReason) {
    std::string why;
    nlohmann::json ok = JsonReader::Parse(Nested(JsonReader::kMaxDepth), &why);
    ASSERT_FALSE(ok.is_discarded()) << why;
    // The dump has 128 openers, 128 closers and the digit, 257 characters, so no level was lost.
    EXPECT_EQ(ok.dump().size(), 2u * JsonReader::kMaxDepth + 1);

    // The second text never closes its brackets, yet the depth reason is the one reported.
    for (const std::string& text : {Nested(JsonReader::kMaxDepth + 1), "{\"a\":" + std::string(100000, '[') + "}"}) {
        why.clear();
        EXPECT_TRUE(JsonReader::Parse(text, &why).is_discarded());
        EXPECT_NE(why.find("nested deeper than 128 levels"), std::string::npos) << why;
    }
    EXPECT_TRUE(JsonReader::Parse<nlohmann::ordered_json>(Nested(100000)).is_discarded());

    why.clear();
    EXPECT_TRUE(JsonReader::Parse("{\"a\": ", &why).is_discarded());
    EXPECT_EQ(why, "not valid JSON");
}

}  // namespace
