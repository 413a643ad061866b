/*
 * Pins down the order of CultureCompare, which ranks names by character class and letter rather
 * than by byte value. Pairs are checked in both directions through Compare and Less, and then a
 * whole list is sorted with Less.
 */
#include "platform/engine/text/CultureCompare.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using eng::CultureCompare;

TEST(CultureCompare, OrdersNamesAsTheCultureAwareComparison) {
    struct Row {
        const char* name;
        const char* before;
        const char* after;
    };
    // The last literal is split in two because "\x01b" would be read as a single hex escape.
    const Row rows[] = {
        {"letters before their case", "apple", "Banana"},
        {"lower case first when only the case differs", "a", "A"},
        {"the first case difference decides", "aB", "Ab"},
        {"the hyphen is left out", "ab", "a-c"},
        {"a text without the hyphen first when the rest ties", "coop", "co-op"},
        {"the apostrophe is left out", "its", "it's"},
        {"punctuation before digits", "file_2", "file1"},
        {"white space before punctuation", "a b", "a_b"},
        {"digits before letters", "9z", "a1"},
        {"digits one by one", "10", "9"},
        {"a shorter text first", "img", "img1"},
        {"characters beyond ASCII after the letters", "z", "\xC3\xA9"},
        {"a control character weighs nothing: the bytes decide", "a\x01" "b", "ab"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_LT(CultureCompare::Compare(r.before, r.after), 0);
        // The swapped check catches a comparison that is not antisymmetric, which std::sort cannot
        // work with.
        EXPECT_GT(CultureCompare::Compare(r.after, r.before), 0);
        EXPECT_TRUE(CultureCompare::Less(r.before, r.after));
        EXPECT_FALSE(CultureCompare::Less(r.after, r.before));
    }
    // "\xFF" is not valid UTF-8, yet it must still equal itself.
    for (const char* same : {"", "04-create-desc", "A", "\xFF"}) EXPECT_EQ(CultureCompare::Compare(same, same), 0) << same;
}

TEST(CultureCompare, SortsCreativeNamesUnlikeTheBytes) {
    std::vector<std::string> names = {"02-Banner", "01-b", "01_a", "01-B", "01a", "1-z"};
    std::sort(names.begin(), names.end(), CultureCompare::Less);
    // Without hyphens "01-b" ranks as "01b", after "01a". By bytes "01-B" would come first, since
    // '-' is below '_' and the letters.
    EXPECT_EQ(names, (std::vector<std::string>{"01_a", "01a", "01-b", "01-B", "02-Banner", "1-z"}));
}

}  // namespace
