/*
 * Pins how a currency amount is split, rounded, displayed, stored and compared. An amount has two
 * parts that add up to its value, an int for the first 999 or 1000 and a double for the rest, so a
 * change to the split reaches arithmetic, display and stored text alike. The display rounds and
 * adds a suffix, while the stored text must parse back to the value. The log capture and the
 * process locale are shared state, which the tests using them reset before they end.
 */
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "progress/player/GameCurrencyType.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberParse.h"

namespace {

struct WorkedValue {
    const char* name;
    GameCurrencyType amount;
    int32_t perciseValue;
    double val;
    float displayNumber;
    const char* displayLetters;
    const char* oneDecimal;
    const char* noDecimals;
    const char* stored;
};

TEST(GameCurrencyTypeTest, WorkedValues) {
    // Up to 1000 the floored amount sits in the int (999.5 gives 999, -5.5 gives -6); above that
    // the int stays at 999 and the double takes the rest, as in 12345 = 999 + 11346. The display
    // rounds up to one decimal, so 12.345 shows 12.4K, and 999950 is 999.95K, which rounds up to
    // 1000K and so moves on to 1M. Without decimals halves go up: 2.5M prints 3M.
    const WorkedValue rows[] = {
        {"double 0", GameCurrencyType(0.0), 0, 0, 0, "", "0", "0", "0"},
        {"double 100", GameCurrencyType(100.0), 100, 0, 100, "", "100", "100", "100"},
        {"double 999.5", GameCurrencyType(999.5), 999, 0, 999, "", "999", "999", "999"},
        {"double 1000", GameCurrencyType(1000.0), 1000, 0, 1, "K", "1K", "1K", "1000"},
        {"double 1001", GameCurrencyType(1001.0), 999, 2, 1.1f, "K", "1.1K", "1K", "1001"},
        {"double 1500", GameCurrencyType(1500.0), 999, 501, 1.5f, "K", "1.5K", "2K", "1500"},
        {"double 9999", GameCurrencyType(9999.0), 999, 9000, 10, "K", "10K", "10K", "9999"},
        {"double 12345", GameCurrencyType(12345.0), 999, 11346, 12.4f, "K", "12.4K", "12K", "12345"},
        {"double 999950", GameCurrencyType(999950.0), 999, 998951, 1, "M", "1M", "1M", "999950"},
        {"double 1234567", GameCurrencyType(1234567.0), 999, 1233568, 1.3f, "M", "1.3M", "1M", "1234567"},
        {"double 2500000", GameCurrencyType(2500000.0), 999, 2499001, 2.5f, "M", "2.5M", "3M", "2500000"},
        {"double 10^15", GameCurrencyType(1e15), 999, 1e15 - 999, 1, "AA", "1AA", "1AA", "1E+15"},
        {"double -5.5", GameCurrencyType(-5.5), -6, 0, -6, "", "-6", "-6", "-6"},
        {"int 1001", GameCurrencyType(1001), 999, 2, 1.1f, "K", "1.1K", "1K", "1001"},
        {"display 1.5 with K", GameCurrencyType(1.5f, "K"), 999, 501, 1.5f, "K", "1.5K", "2K", "1500"},
    };
    for (const WorkedValue& row : rows) {
        SCOPED_TRACE(row.name);
        const GameCurrencyType& a = row.amount;
        EXPECT_EQ(a.perciseValue(), row.perciseValue);
        EXPECT_EQ(a.val(), row.val);
        EXPECT_EQ(a.displayNumber(), row.displayNumber);
        EXPECT_EQ(a.displayLetters(), row.displayLetters);
        EXPECT_EQ(a.ToString(1), row.oneDecimal);
        EXPECT_EQ(a.ToString(), row.oneDecimal);
        EXPECT_EQ(a.ToString(0), row.noDecimals);
        EXPECT_EQ(a.GetStringRepresentation(), row.stored);
        // Saving must lose nothing, so the text has to parse back to exactly the same double, not
        // to a close one.
        EXPECT_EQ(eng::NumberParse::ParseDouble(a.GetStringRepresentation()), a.Val());
    }
}

TEST(GameCurrencyTypeTest, SuffixTable) {
    const auto& letters = GameCurrencyType::CurrencyLetters();
    // Four suffixes come before AA, then three blocks of 26 pairs: 4 + 78 = 82. The power of 1000
    // follows from the position, so inserting an entry would rescale those after it.
    ASSERT_EQ(letters.size(), 82u);
    EXPECT_EQ(letters[0], "K");
    EXPECT_EQ(letters[3], "T");
    EXPECT_EQ(letters[4], "AA");
    EXPECT_EQ(letters[5], "AB");
    EXPECT_EQ(letters[29], "AZ");
    EXPECT_EQ(letters[30], "BA");
    EXPECT_EQ(letters[81], "CZ");
    // Each suffix stands for 1000^(position + 1).
    EXPECT_EQ(GameCurrencyType(1e18).displayLetters(), "AB");
    EXPECT_EQ(GameCurrencyType(1e246).displayLetters(), "CZ");
    EXPECT_EQ(GameCurrencyType(2.0f, "AA").Val(), 2e15);
}

TEST(GameCurrencyTypeTest, SplitAndArithmeticNormalise) {
    const GameCurrencyType split(1000.4);
    EXPECT_EQ(split.perciseValue(), 999);
    // 1000.4 has no exact binary form, so taking 999 off leaves a tiny error that the check allows
    // for.
    EXPECT_NEAR(split.val(), 1.4, 1e-9);

    // 0.5 as an amount is already floored to 0; fractions survive only in amounts above 1000.
    EXPECT_EQ((GameCurrencyType(10.0) + 0.5).Val(), 10);
    // The 0.5 becomes an amount before it is added and is floored to 0 there, although 1500 could
    // carry a fraction. 1000.5 is kept as 999 + 1.5, so its half survives in the next sum.
    EXPECT_EQ((GameCurrencyType(1500.0) + 0.5).Val(), 1500);
    EXPECT_EQ((GameCurrencyType(1500.0) + GameCurrencyType(1000.5)).Val(), 2500.5);
    // A factor is not turned into an amount first: 1.5 stays 1.5.
    EXPECT_EQ((GameCurrencyType(1001.0) * 1.5).Val(), 1501.5);
    EXPECT_EQ((GameCurrencyType(400.0) + GameCurrencyType(1000.5)).Val(), 1400.5);
    EXPECT_EQ(GameCurrencyType(999.7).Val(), 999);
    EXPECT_EQ((GameCurrencyType(1500.0) * 2.0).Val(), 3000);
    EXPECT_EQ((0.5 * GameCurrencyType(3000.0)).Val(), 1500);
    EXPECT_EQ((GameCurrencyType(2000.0) - GameCurrencyType(500.0)).Val(), 1500);

    const GameCurrencyType negative = GameCurrencyType(5.0) - GameCurrencyType(10.0);
    EXPECT_EQ(negative.Val(), -5);
    EXPECT_EQ(negative.ToString(), "-5");
    // Negative amounts get no suffix and print in full.
    EXPECT_EQ((-GameCurrencyType(1500.0)).ToString(), "-1500");

    // Letters that are not a suffix: the number is a plain amount.
    EXPECT_EQ(GameCurrencyType(1.5f, "XX").Val(), 1);
    EXPECT_EQ(GameCurrencyType(250.0f, "").Val(), 250);
}

TEST(GameCurrencyTypeTest, ComparisonsWorkOnTheValue) {
    EXPECT_TRUE(GameCurrencyType(1500.0) > GameCurrencyType(1000.0));
    EXPECT_TRUE(GameCurrencyType(10.0) < 11.0);
    EXPECT_TRUE(GameCurrencyType(1000) == GameCurrencyType(1.0f, "K"));
    // Both show as 1.1K, so equality has to look at the value and not at the display.
    EXPECT_TRUE(GameCurrencyType(1001.0) != GameCurrencyType(1099.0));
    EXPECT_EQ(GameCurrencyType::Max(GameCurrencyType(5.0), GameCurrencyType(7.0)).Val(), 7);
    EXPECT_EQ(GameCurrencyType::Min(GameCurrencyType(5.0), GameCurrencyType(7.0)).Val(), 5);
    EXPECT_TRUE(GameCurrencyType(1001).Equals(GameCurrencyType(1001.0)));
    EXPECT_FALSE(GameCurrencyType(1001).Equals(GameCurrencyType(1002.0)));
}

TEST(GameCurrencyTypeTest, CompareByWhatTheDisplayShows) {
    struct Row {
        double a, b;
        int digits, expected;
    };
    // The suffix position decides first and the number only within one suffix: 1AA beats 999T
    // although 1 is below 999, and comparing the texts would put AA before T.
    const Row rows[] = {
        {1001, 1099, 1, 0},      // both 1.1K
        {999, 1000, 1, -1},      // no suffix before K
        {1000, 999, 1, 1},
        {999950, 1000000, 1, 0},  // both 1M
        {1100, 1200, 1, -1},     // 1.1K against 1.2K
        {1500, 2400, 0, 0},      // 1.5K and 2.4K both show 2K without decimals
        {1e15, 999e12, 1, 1},    // AA after T
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.a) + " vs " + std::to_string(row.b));
        EXPECT_EQ(GameCurrencyType::CompareByStringRepresentation(GameCurrencyType(row.a), GameCurrencyType(row.b),
                                                                  row.digits),
                  row.expected);
    }
}

TEST(GameCurrencyTypeTest, Lerp) {
    struct Row {
        const char* name;
        double from, to;
        float t;
        double expected;
    };
    // With small ends the result is cut to a whole number: 10 down to 0 at 0.55 is 10 - 5.5 = 4.5,
    // giving 4, whereas cutting the step to 5 first would give 5. t is held to 0..1; NaN needs its
    // own care because it is neither below 0 nor above 1.
    const Row rows[] = {
        {"whole steps", 0, 10, 0.55f, 5},
        {"t above 1", 0, 10, 1.7f, 10},
        {"t below 0", 0, 10, -1.0f, 0},
        {"downwards truncates toward zero", 10, 0, 0.55f, 4},
        {"double path", 0, 5000, 0.5f, 2500},
        {"double path from below 1000", 500, 2000, 0.5f, 1250},
        {"NaN t stays at the start", 3, 9, std::numeric_limits<float>::quiet_NaN(), 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GameCurrencyType::Lerp(GameCurrencyType(row.from), GameCurrencyType(row.to), row.t).Val(),
                  row.expected);
    }
}

TEST(GameCurrencyTypeTest, NonFiniteValuesReadAsZero) {
    eng::Log::SetCapture(true);
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        SCOPED_TRACE(v);
        const GameCurrencyType a(v);
        EXPECT_EQ(a.Val(), 0);
        EXPECT_EQ(a.ToString(), "0");
        EXPECT_EQ(a.GetStringRepresentation(), "0");
    }
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "not a finite number"));
    EXPECT_EQ((GameCurrencyType(1500.0) * std::numeric_limits<double>::infinity()).Val(), 0);
    EXPECT_EQ(GameCurrencyType(std::numeric_limits<float>::infinity(), "K").Val(), 0);
    eng::Log::Reset();
}

TEST(GameCurrencyTypeTest, BeyondCzKeepsCz) {
    const GameCurrencyType atLimit(9.9995e248);  // rounds up to 1000 CZ: no next suffix
    EXPECT_EQ(atLimit.displayLetters(), "CZ");
    EXPECT_EQ(atLimit.displayNumber(), 1000);
    EXPECT_EQ(atLimit.ToString(), "1000CZ");

    const double huge[] = {1e250, 1e300, std::numeric_limits<double>::max()};
    for (double v : huge) {
        SCOPED_TRACE(v);
        const GameCurrencyType a(v);
        EXPECT_EQ(a.displayLetters(), "CZ");
        // 1e300 / 1e246 is 1e54, beyond the float limit of about 3.4e38, so a plain conversion
        // would not stay finite.
        EXPECT_TRUE(std::isfinite(a.displayNumber()));
        EXPECT_GE(a.displayNumber(), 1000);
        const std::string text = a.ToString();
        EXPECT_EQ(text.substr(text.size() - 2), "CZ");
    }
    // The most negative amounts stay in the whole part without overflow.
    const GameCurrencyType low(-1e300);
    // -1e300 does not fit an int32_t, and converting it directly is undefined in C++, so the
    // amount has to stop at the smallest int.
    EXPECT_EQ(low.perciseValue(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(low.displayLetters(), "");
}

TEST(GameCurrencyTypeTest, TextIgnoresTheMachineLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A later setlocale may overwrite the returned text, so it is copied before the switch.
    const std::string saved = previous ? previous : "C";
    const char* locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    bool switched = false;
    for (const char* name : locales) switched = switched || std::setlocale(LC_ALL, name) != nullptr;
    const GameCurrencyType a(1500.5);
    const std::string stored = a.GetStringRepresentation();
    const std::string shown = GameCurrencyType(1234567.0).ToString();
    // Restored before the skip below, which leaves the test early; later tests would otherwise run
    // with the switched locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(stored, "1500.5");
    EXPECT_EQ(shown, "1.3M");
    if (!switched) GTEST_SKIP() << "no comma-decimal locale installed; checked under the current locale only";
}

}  // namespace
