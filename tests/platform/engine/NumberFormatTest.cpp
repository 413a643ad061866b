/*
 * Fixes the exact text that NumberFormat produces for doubles, floats and integers under standard
 * specifiers and custom patterns. Tables pair a value and a format with the expected string, and
 * the double tables share one checking helper. Rounding differs by route: standard forms of
 * doubles round the exact binary value, while custom patterns first cut it to a set number of
 * significant digits. One test feeds the text back through NumberParse, and the last covers
 * refused specifiers.
 */
#include "platform/engine/text/NumberFormat.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/text/NumberParse.h"

using eng::NumberFormat;

namespace {

struct DoubleRow {
    double value;
    const char* format;
    const char* text;
};

// Takes the rows as a braced list so each test is just its table; the trace names the value and
// format of a failing row.
void ExpectDoubles(std::initializer_list<DoubleRow> rows) {
    for (const DoubleRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.value << " \"" << r.format << "\"");
        EXPECT_EQ(NumberFormat::Format(r.value, r.format), r.text);
    }
}

// The shortest digits that read back are used. The switch to an exponent depends on digits as well
// as size: 1e15 becomes 1E+15, yet 9007199254740992 is larger and stays plain. On the small side
// 0.0001 is plain and 0.00001 becomes 1E-05. Infinity ignores the format given.
TEST(NumberFormatRoundTrip, ShortestTextOfDoubles) {
    ExpectDoubles({
        {0.1, "", "0.1"},
        {1e15, "", "1E+15"},
        {123456789.123, "", "123456789.123"},
        {0.0, "", "0"},
        {-0.0, "", "-0"},
        {100, "", "100"},
        {-6, "", "-6"},
        {999950, "", "999950"},
        {1e14, "", "100000000000000"},
        {123456789012345.0, "", "123456789012345"},
        {9007199254740992.0, "", "9007199254740992"},  // 16 digits stay plain
        {1e16, "", "1E+16"},
        {123456789012345680.0, "", "1.2345678901234568E+17"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1.0 / 3, "", "0.3333333333333333"},
        {-1.5e-300, "", "-1.5E-300"},
        {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "", "5E-324"},
        {1e15, "R", "1E+15"},
        {0.1, "G", "0.1"},
        {std::nan(""), "", "NaN"},
        {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "0.00", "-Infinity"},
    });
}

TEST(NumberFormatRoundTrip, EveryShortestTextReadsBack) {
    // The last value carries subtraction error, so its text needs many more digits than 1.4 would.
    for (double v : {0.1, 1e15, 123456789.123, 1.0 / 3, 2.0 / 3e200, 5e-324, 1.7976931348623157e308, 1000.4 - 999}) {
        std::string text = NumberFormat::Format(v);
        SCOPED_TRACE(text);
        // Exact equality is intended: one wrong final digit would give a neighbouring double.
        EXPECT_EQ(eng::NumberParse::ParseDouble(text), v);
    }
}

TEST(NumberFormatRoundTrip, ShortestTextOfFloats) {
    struct Row {
        // Must stay a float: the type decides how many digits are shown, as the widened 1.1f below
        // makes plain.
        float value;
        const char* format;
        const char* text;
    } rows[] = {
        {0.1f, "", "0.1"},
        {12.5f, "", "12.5"},
        {-3.0f, "", "-3"},
        {1.1f, "", "1.1"},
        {16777216.0f, "", "16777216"},
        {1e7f, "", "1E+07"},
        {1234567.0f, "", "1234567"},
        {0.3333333f, "", "0.3333333"},
        {1.5f, "F2", "1.50"},
        {59.7f, "00", "60"},
        {1.1f, "0.0000000000", "1.1000000000"},  // 7 significant digits before the pattern
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(NumberFormat::Format(r.value, r.format), r.text);
    }
    // A float widened to double shows its binary value.
    EXPECT_EQ(NumberFormat::Format(static_cast<double>(1.1f)), "1.100000023841858");
}

// 0.125 and 0.375 are exact in binary, so they are true halves and go to the even digit, 0.12 and
// 0.38. The minus sign survives rounding to zero, as in -0.0000. Exponents have at least three
// digits under E but two under G: E+003 against E+03.
TEST(NumberFormatStandard, FixedAndNumberRoundCorrectlyWithHalvesToEven) {
    ExpectDoubles({
        {2.5, "F4", "2.5000"},
        {-0.00005, "F4", "-0.0001"},
        {-0.00001, "F4", "-0.0000"},
        {-0.0, "F2", "-0.00"},
        {2.5, "F0", "2"},
        {3.5, "F0", "4"},
        {0.5, "F0", "0"},
        {0.125, "F2", "0.12"},
        {0.375, "F2", "0.38"},
        {2.675, "F2", "2.67"},  // just below the half in binary
        {1.05, "F0", "1"},
        {12.3456789, "F4", "12.3457"},
        {60.0, "F2", "60.00"},
        {1234.5, "F", "1234.50"},
        {0.1, "F20", "0.10000000000000000555"},
        {1e20, "F1", "100000000000000000000.0"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N0", "-1,234"},
        {999.999, "N2", "1,000.00"},
        {0.5, "N", "0.50"},
        {1234.5678, "E", "1.234568E+003"},
        {1234.5678, "e2", "1.23e+003"},
        {0.0, "E1", "0.0E+000"},
        {1234.5678, "G3", "1.23E+03"},
        {0.00001234, "G2", "1.2E-05"},
        {1234.5678, "G6", "1234.57"},
        {0.1234, "P1", "12.3 %"},
        {-0.5, "P0", "-50 %"},
    });
}

// Halves go away from zero here, so 2.5 with "0" gives 3 where F0 gives 2. Each comma after the
// last digit place divides by a thousand: 1234567 with "#,##0," is 1234.567, shown as 1,235. With
// sections, the negative one supplies its own sign, so -3 becomes (3), and -0.001 rounds to
// nothing and takes the zero section, though a single pattern keeps the minus.
TEST(NumberFormatCustom, PatternsRoundHalfAwayAfterFifteenDigits) {
    ExpectDoubles({
        {0.99, "0.00000", "0.99000"},
        {1.234565, "0.00000", "1.23457"},  // 1.2345649999... read as 1.23456500000000 first
        {5, "00", "05"},
        {123, "00", "123"},
        {7.4, "00", "07"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {-0.001, "0.00", "-0.00"},
        {-0.05, "0.0", "-0.1"},
        {1234567.891, "#,##0", "1,234,568"},
        {0, "#,##0", "0"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {123, "#,##0", "123"},
        {1234567, "0,,", "1"},
        {1234567, "#,##0,", "1,235"},
        {0, "#.##", ""},
        {12.3456, "#.##", "12.35"},
        {12, "0.##", "12"},
        {0.5, "0%", "50%"},
        {1234.5, "0.0E+00", "1.2E+03"},
        {0.00012, "0.0e0", "1.2e-4"},
        {3, "0.#;(0.#);zero", "3"},
        {-3, "0.#;(0.#);zero", "(3)"},
        {0, "0.#;(0.#);zero", "zero"},
        {-0.001, "0.0;(0.0);zero", "zero"},
        {42, "'#'0 \"pts\"", "#42 pts"},
        {42, "\\#0", "#42"},
        {42, "[0]", "[42]"},
    });
}

TEST(NumberFormatIntegers, StandardAndCustomForms) {
    struct Row {
        // Rows go through the 64-bit form, which is why -1 in hexadecimal has sixteen digits.
        // Padding under D counts digits without the sign: -5 with D3 is -005.
        int64_t value;
        const char* format;
        const char* text;
    } rows[] = {
        {0, "", "0"},
        {-42, "", "-42"},
        {5, "D3", "005"},
        {-5, "D3", "-005"},
        {1234, "N0", "1,234"},
        {-1234567, "N2", "-1,234,567.00"},
        {5, "F2", "5.00"},
        {12345, "G2", "1.2E+04"},
        {12355, "G3", "1.24E+04"},  // integers round half away
        {12345, "E2", "1.23E+004"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {5, "00", "05"},
        {-5, "00", "-05"},
        {1234567, "#,##0", "1,234,567"},
        {0, "0.#;(0.#);zero", "zero"},
        {7, "P0", "700 %"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        EXPECT_EQ(NumberFormat::Format(r.value, r.format), r.text);
    }
    // Hexadecimal shows the two's complement at the width of the argument's type: eight digits for
    // an int, four for an int16_t.
    EXPECT_EQ(NumberFormat::Format(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::Format(static_cast<int16_t>(-1), "X"), "FFFF");
    // This value has no positive counterpart in int64_t, so simply negating it before writing the
    // digits would overflow.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // Above the signed range, so it must be handled as unsigned; read as signed, the same bits
    // would be -1.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(NumberFormat::Format(7u, "D2"), "07");
}

TEST(NumberFormatErrors, BadSpecifiers) {
    // D and X exist for integers only, so a double with either is refused just like an unknown
    // letter.
    for (const char* bad : {"K", "D2", "X"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(NumberFormat::Format(1.5, bad), eng::FormatException);
    }
    // The reverse case: R is accepted for doubles above but not for an integer.
    EXPECT_THROW(NumberFormat::Format(5, "R"), eng::FormatException);
    EXPECT_THROW(NumberFormat::Format(5, "Q"), eng::FormatException);
    // A precision this large is rejected as a bad format instead of producing a billion decimals.
    EXPECT_THROW(NumberFormat::Format(5, "F1000000000"), eng::FormatException);
}

}  // namespace
