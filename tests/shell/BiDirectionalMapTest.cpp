/*
 * Exercises a map that keeps a set of values for each key and a single key for each value. The
 * tests cover lookups in both directions, removal, a value added under two keys, and views that
 * follow later changes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/ui/BiDirectionalMap.h"

namespace {

// Copies and sorts a view, so that comparisons do not depend on its iteration order.
template <class View> std::vector<std::string> Sorted(const View& view) {
    std::vector<std::string> out(view.begin(), view.end());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(BiDirectionalMapTest, FindsValuesOfAKeyAndTheKeyOfAValue) {
    BiDirectionalMap<int, std::string> map;
    map.Add(1, "a");
    map.Add(1, "b");
    map.Add(2, "c");
    ASSERT_NE(map.GetValues(1), nullptr);
    EXPECT_EQ(map.GetValues(1)->size(), 2u);
    EXPECT_EQ(map.GetKey("b"), 1);
    EXPECT_EQ(map.GetKey("c"), 2);
    // An unknown value yields a default key, here 0, so a caller cannot tell it from a real key 0.
    // An unknown key yields a null set instead.
    EXPECT_EQ(map.GetKey("missing"), 0);
    EXPECT_EQ(map.GetValues(9), nullptr);
}

TEST(BiDirectionalMapTest, RemovingTheLastValueDropsTheKey) {
    BiDirectionalMap<int, std::string> map;
    map.Add(1, "a");
    // Both the key and the value have to match: a wrong value or an unknown key returns false and
    // leaves the pair in place.
    EXPECT_FALSE(map.Remove(1, "zzz"));
    EXPECT_FALSE(map.Remove(5, "a"));
    EXPECT_TRUE(map.Remove(1, "a"));
    EXPECT_EQ(map.GetValues(1), nullptr);
    EXPECT_TRUE(std::ranges::empty(map.Keys()));
    EXPECT_TRUE(std::ranges::empty(map.Values()));
    EXPECT_FALSE(map.Remove(1, "a"));
}

TEST(BiDirectionalMapTest, ValueUnderASecondKeyStaysInTheFirstSet) {
    BiDirectionalMap<std::string, int> map;
    map.Add("bar1", 7);
    map.Add("bar2", 7);
    EXPECT_EQ(map.GetValues("bar1")->count(7), 1u);
    EXPECT_EQ(map.GetValues("bar2")->count(7), 1u);
    // The later Add overwrites the reverse entry, while both forward sets keep the value.
    EXPECT_EQ(map.GetKey(7), "bar2");
    // A removal under either key deletes the one reverse entry.
    EXPECT_TRUE(map.Remove("bar1", 7));
    EXPECT_EQ(map.GetKey(7), "");
    EXPECT_EQ(map.GetValues("bar2")->count(7), 1u);
    EXPECT_TRUE(std::ranges::empty(map.Values()));
}

TEST(BiDirectionalMapTest, ViewsAndSetsAreLive) {
    BiDirectionalMap<std::string, std::string> map;
    map.Add("k", "v");
    // Adding the same pair again changes nothing, as the single "v" below shows.
    map.Add("k", "v");
    const auto* set = map.GetValues("k");
    auto keys = map.Keys();
    auto values = map.Values();
    EXPECT_EQ(Sorted(values), std::vector<std::string>{"v"});
    map.Add("k", "w");
    map.Add("j", "x");
    // The set pointer and both views were taken before "w" and "x" were added, yet they show them
    // without being fetched again.
    EXPECT_EQ(set->size(), 2u);
    EXPECT_EQ(Sorted(keys), (std::vector<std::string>{"j", "k"}));
    EXPECT_EQ(Sorted(values), (std::vector<std::string>{"v", "w", "x"}));
}

TEST(BiDirectionalMapTest, ClearEmptiesBothSides) {
    BiDirectionalMap<int, int> map;
    map.Add(1, 10);
    map.Add(2, 20);
    map.Clear();
    EXPECT_TRUE(std::ranges::empty(map.Keys()));
    EXPECT_TRUE(std::ranges::empty(map.Values()));
    EXPECT_EQ(map.GetKey(10), 0);
}

}  // namespace
