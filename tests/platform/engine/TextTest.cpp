// The shared ASCII text helpers: only ASCII blanks and letters are touched, whatever the bytes
// around them.
#include <gtest/gtest.h>

#include <regex>

#include "platform/engine/text/Text.h"

namespace {

using namespace eng::Text;

TEST(TextTest, TrimsAsciiBlanksOnly) {
    struct Row {
        const char* in;
        const char* out;
    };
    for (const Row& row : {Row{"  a b \t", "a b"}, Row{"\n\v\f\r x \r\n", "x"}, Row{"", ""}, Row{" \t ", ""},
                           Row{"\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0"}}) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(Trim(row.in), row.out);
        EXPECT_EQ(TrimView(row.in), row.out);
    }
}

TEST(TextTest, FoldsAndComparesAsciiLettersOnly) {
    EXPECT_EQ(Lower("MiXeD 42_Z"), "mixed 42_z");
    EXPECT_EQ(Lower("\xc3\x89T\xc3\x89"), "\xc3\x89t\xc3\x89");  // "ÉTÉ": the accented letters stay
    EXPECT_TRUE(EqualsIgnoreCase("QuadEaseIn", "quadeasein"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
    EXPECT_FALSE(EqualsIgnoreCase("a[", "A{"));  // '[' and '{' are not one letter in two cases
}

TEST(TextTest, UtcStampIsCompact) {
    EXPECT_TRUE(std::regex_match(UtcStamp(), std::regex(R"(\d{8}T\d{6}Z)")));
}

}  // namespace
