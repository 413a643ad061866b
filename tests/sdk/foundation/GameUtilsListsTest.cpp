/*
 * Pins the parsing, list and random-draw helpers of GameUtils by exact values, error texts and
 * draw counts. The plain tests call the helpers directly, while those on the fixture use the
 * engine's global random generator, which is seeded before each test and reset after it. Random
 * outcomes are checked by what must hold for them, such as the set of items drawn, a range of wins
 * or the change in DrawCount, rather than by a fixed sequence.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/random/Random.h"
#include "sdk/foundation/components/CollectionUtils.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "sdk/foundation/utilities/data/GameUtilsRandom.h"
#include "sdk/foundation/components/ListExtensions.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Ints = std::vector<int>;
using Floats = std::vector<float>;

namespace {

// A piece must read as one whole int or it is dropped without an error, so "1.5", "1 2" and "0x10"
// vanish while " -4 " and "+5" survive.
TEST(GameUtilsLists, SplitToIntsDropsUnreadablePieces) {
    struct Row {
        const char* text;
        Ints expected;
    };
    // Values past either end of int are dropped, not clamped or wrapped. The lowest int is written
    // as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const Row rows[] = {
        {"7,8,9,10,11,12,13", {7, 8, 9, 10, 11, 12, 13}},
        {"", {}},
        {"1, ,2,,x,3", {1, 2, 3}},
        {"1.5,2", {2}},
        {" -4 ", {-4}},
        {"+5,1 2,0x10", {5}},
        {"99999999999", {}},
        {"2147483647,-2147483648,2147483648", {2147483647, -2147483647 - 1}},
        {"1,", {1}},
        {",,", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(GameUtils::SplitToInts(row.text), row.expected) << '"' << row.text << '"';
    // With ';' as delimiter the middle piece is "2,3", which is no integer, so only 1 and 4
    // remain.
    EXPECT_EQ(GameUtils::SplitToInts("1;2,3;4", ';'), (Ints{1, 4}));
}

TEST(GameUtilsLists, SplitToFloatsReadsEveryNumberStyleButKeepsTheCommaAsDelimiter) {
    struct Row {
        const char* text;
        Floats expected;
    };
    // Brackets and a trailing minus both mean negative, and a currency sign (U+00A4) before the
    // digits is skipped. 1e50 is beyond the largest float, so it is dropped along with NaN and the
    // infinities.
    const Row rows[] = {
        {"0,2,5,10", {0, 2, 5, 10}},
        {"1.5,abc,,2", {1.5f, 2}},
        {"1e2", {100}},
        {"(3)", {-3}},
        {"3-", {-3}},
        {" +0.25 ", {0.25f}},
        {"\xC2\xA4" "5", {5}},
        {"1,5", {1, 5}},          // never a decimal comma
        {"0.1", {0.1f}},
        {"NaN,Infinity,-Infinity,1e50,2", {2}},  // only finite numbers are kept
        {"", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(GameUtils::SplitToFloats(row.text), row.expected) << '"' << row.text << '"';
}

TEST(GameUtilsLists, ClampedAndMiddleReads) {
    const Ints table{10, 20, 30};
    const std::pair<int, int> reads[] = {{-1, 10}, {0, 10}, {1, 20}, {2, 30}, {3, 30}, {100, 30}};
    for (auto [index, expected] : reads) EXPECT_EQ(GameUtils::GetClamped(table, index), expected) << index;
    // With no item to clamp to, an empty or null list yields the zero value of its element type:
    // 0, 0.0f or a null pointer.
    EXPECT_EQ(GameUtils::GetClamped(Ints{}, 0), 0);
    EXPECT_EQ(GameUtils::GetClamped(GameUtils::SplitToFloats(""), 4), 0.0f);
    EXPECT_EQ(GameUtils::GetClamped(static_cast<const Ints*>(nullptr), 1), 0);
    EXPECT_EQ(GameUtils::GetClamped(std::vector<const char*>{}, 2), nullptr);

    const std::vector<std::string> letters{"a", "b", "c", "d"};
    // An even count takes the upper of the two middle items: 4 / 2 = 2, which is "c".
    EXPECT_EQ(GameUtils::GetMid(letters), "c");
    EXPECT_EQ(GameUtils::GetMid(std::vector<std::string>{"a"}), "a");
    EXPECT_EQ(GameUtils::GetMid(std::vector<std::string>{}), "");
    EXPECT_EQ(GameUtils::GetMid(static_cast<const Ints*>(nullptr)), 0);
}

TEST(GameUtilsLists, SmallListHelpers) {
    Ints list{1, 2};
    GameUtils::RemoveLast(list);
    EXPECT_EQ(list, Ints{1});
    GameUtils::RemoveLast(list);
    // The list is already empty here, so this call must do nothing.
    GameUtils::RemoveLast(list);
    EXPECT_TRUE(list.empty());

    int v = -1;
    GameUtils::DefIf(v, -1, 5);
    EXPECT_EQ(v, 5);
    // v is now 5 and no longer equals -1, so the second default must not replace it.
    GameUtils::DefIf(v, -1, 7);
    EXPECT_EQ(v, 5);

    EXPECT_TRUE(GameUtils::InArray(3, {1, 2, 3}));
    EXPECT_FALSE(GameUtils::InArray(4, Ints{1, 2, 3}));
    EXPECT_TRUE(GameUtils::InArray(std::string("b"), std::vector<std::string>{"a", "b"}));

    EXPECT_EQ(GameUtils::StringifyList(Ints{1, 2, 3}), "1, 2, 3");
    EXPECT_EQ(GameUtils::StringifyList(Ints{}), "");
    EXPECT_EQ(GameUtils::StringifyList(Floats{1.5f, 0.1f}), "1.5, 0.1");
    EXPECT_EQ(GameUtils::StringifyList(std::vector<std::string>{"x", "y"}), "x, y");
    const std::string item = "z";
    // One null item fails the whole call, even after a valid one.
    EXPECT_THROW(GameUtils::StringifyList(std::vector<const std::string*>{&item, nullptr}),
                 Quorvin::SDK::NullReferenceException);

    int sum = 0;
    // Multiplying by ten records the order of the visits: 1, 12, 123. A plain sum would not notice
    // a reversed walk.
    Quorvin::SDK::Utilities::CollectionUtils::ForEach(Ints{1, 2, 3}, [&](int x) { sum = sum * 10 + x; });
    EXPECT_EQ(sum, 123);

    std::vector<std::string> names;
    // Both calls must return the caller's own list by reference, not a copy, whether or not the
    // item was added.
    auto& first = Quorvin::SDK::Extensions::ListExtensions::AddIfMissing(names, std::string("a"));
    auto& second = Quorvin::SDK::Extensions::ListExtensions::AddIfMissing(names, std::string("a"));
    EXPECT_EQ(&first, &names);
    EXPECT_EQ(&second, &names);
    EXPECT_EQ(names, std::vector<std::string>{"a"});
}

class GameUtilsRandom : public ::testing::Test {
protected:
    // The fixed seed makes the draws below repeatable, and the reset keeps it from leaking into
    // other tests.
    void SetUp() override { eng::Random::InitState(1234); }
    void TearDown() override { eng::Random::Reset(); }
};

TEST_F(GameUtilsRandom, ShuffleDrawsOncePerItemButTheLastAndKeepsEveryItem) {
    for (int n : {0, 1, 2, 7}) {
        Ints list(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)] = i * 10;
        const uint64_t before = eng::Random::DrawCount();
        GameUtils::Shuffle(list);
        // The last item left has nothing to swap with, so 7 items cost 6 draws, and 0 or 1 item
        // costs none.
        EXPECT_EQ(eng::Random::DrawCount() - before, static_cast<uint64_t>(n > 0 ? n - 1 : 0)) << n;
        std::multiset<int> items(list.begin(), list.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(items.count(i * 10), 1u);
    }
    int array[] = {1, 2, 3};
    GameUtils::Shuffle(array);
    EXPECT_EQ(array[0] + array[1] + array[2], 6);
}

TEST_F(GameUtilsRandom, DrawsStayInTheirRanges) {
    const Ints items{4, 5, 6};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(GameUtils::RandomItem(items));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
    EXPECT_EQ(GameUtils::RandomItem(Ints{}), 0);
    EXPECT_EQ(GameUtils::RandomItem(std::vector<const char*>{}), nullptr);

    std::set<int> csv;
    for (int i = 0; i < 300; ++i) csv.insert(GameUtils::GetRandomIntFromCSV("7, 8,9"));
    EXPECT_EQ(csv, (std::set<int>{7, 8, 9}));
    EXPECT_EQ(GameUtils::GetRandomIntFromCSV("3"), 3);
    // Unlike SplitToInts, an unreadable or empty piece raises here instead of being dropped.
    EXPECT_THROW(GameUtils::GetRandomIntFromCSV("3,x"), Quorvin::SDK::FormatException);
    EXPECT_THROW(GameUtils::GetRandomIntFromCSV("3,"), Quorvin::SDK::FormatException);

    for (int i = 0; i < 500; ++i) EXPECT_TRUE(GameUtils::CastLotByChance(1.0f));
    const uint64_t before = eng::Random::DrawCount();
    // A chance of zero or less loses without a draw, so it does not shift the random sequence for
    // later callers.
    for (float chance : {0.0f, -1.0f}) EXPECT_FALSE(GameUtils::CastLotByChance(chance));
    EXPECT_EQ(eng::Random::DrawCount(), before);
    int wins = 0;
    for (int i = 0; i < 2000; ++i) wins += GameUtils::CastLotByChance(0.5f) ? 1 : 0;
    // 2000 even lots average 1000 wins with a standard deviation of about 22, so these bounds are
    // very loose.
    EXPECT_GT(wins, 800);
    EXPECT_LT(wins, 1200);
}

TEST_F(GameUtilsRandom, UniqueNumbersAndItemsOrTheirErrors) {
    // Drawing 3 numbers out of 3 must give each of 0, 1 and 2 once, which shows that the upper
    // limit is excluded.
    Ints perm = GameUtils::GetUniqueRandomNumbers(3, 3);
    EXPECT_EQ(std::set<int>(perm.begin(), perm.end()), (std::set<int>{0, 1, 2}));
    Ints some = GameUtils::GetUniqueRandomNumbers(2, 10);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_NE(some[0], some[1]);
    // The error is caught by hand so that its text can be compared; ADD_FAILURE covers the case
    // where nothing is raised.
    try {
        GameUtils::GetUniqueRandomNumbers(4, 3);
        ADD_FAILURE() << "no error";
    } catch (const Quorvin::SDK::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "M must be less than or equal to N for unique numbers.");
    }

    const std::vector<std::string> five{"a", "b", "c", "d", "e"};
    auto all = GameUtils::RandomItems(five, 5);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), std::set<std::string>(five.begin(), five.end()));
    EXPECT_EQ(GameUtils::RandomItems(five, 2).size(), 2u);
    const uint64_t before = eng::Random::DrawCount();
    EXPECT_TRUE(GameUtils::RandomItems(five, 0).empty());
    EXPECT_EQ(eng::Random::DrawCount(), before);
    try {
        GameUtils::RandomItems(five, 6);
        ADD_FAILURE() << "no error";
    } catch (const Quorvin::SDK::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "n cannot be greater than the number of elements in the source.");
    }
    try {
        // A negative count has its own exception type, which also carries the parameter name,
        // unlike a count that is too large.
        GameUtils::RandomItems(five, -1);
        ADD_FAILURE() << "no error";
    } catch (const Quorvin::SDK::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "n must be non-negative.");
        EXPECT_EQ(e.ParamName(), "n");
    }
}

}  // namespace
