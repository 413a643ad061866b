/*
 * Checks which texts NumberParse accepts as integers and reals, and the value or failure that each
 * gives. Integer rows run through both TryParseInt32, which reports a bool, and ParseInt32, which
 * throws, so the two must agree. Reals are read under the Any style, the default style and
 * Integer, then at the limits of precision and range. The last test changes the process locale for
 * a moment to show that the result does not depend on it.
 */
#include "platform/engine/text/NumberParse.h"

#include <clocale>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/text/Exceptions.h"

using eng::NumberParse;
using eng::NumberStyles;

namespace {

// Keeps the two failures apart: malformed text and a well-formed number out of range lead to
// different exceptions.
enum class Outcome { Ok, Format, Overflow };

// White space around the number is allowed but not between sign and digits, so "- 1" fails.
// Leading zeros do not count towards overflow: 000000000042 is 42.
TEST(NumberParseInteger, Int32Rules) {
    struct Row {
        const char* text;
        Outcome outcome;
        int32_t value;
    } rows[] = {
        {" -12 ", Outcome::Ok, -12},
        {"7", Outcome::Ok, 7},
        {"+7", Outcome::Ok, 7},
        {"\t\n13\r", Outcome::Ok, 13},
        {"-0", Outcome::Ok, 0},
        {"000000000042", Outcome::Ok, 42},
        {"2147483647", Outcome::Ok, 2147483647},
        {"-2147483648", Outcome::Ok, INT32_MIN},
        {"2147483648", Outcome::Overflow, 0},
        {"-2147483649", Outcome::Overflow, 0},
        {"99999999999", Outcome::Overflow, 0},
        {"99999999999x", Outcome::Format, 0},  // a format fault wins over overflow
        {"", Outcome::Format, 0},
        {"   ", Outcome::Format, 0},
        {"-", Outcome::Format, 0},
        {"- 1", Outcome::Format, 0},
        {"1.5", Outcome::Format, 0},
        {"1,000", Outcome::Format, 0},
        {"1e3", Outcome::Format, 0},
        {"x", Outcome::Format, 0},
        {"--1", Outcome::Format, 0},
        {"1-", Outcome::Format, 0},
        {"0x10", Outcome::Format, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Starts at a value that no row expects, so the check below proves that a failed parse
        // writes 0 and does not leave the variable alone.
        int32_t out = -1;
        EXPECT_EQ(NumberParse::TryParseInt32(r.text, out), r.outcome == Outcome::Ok);
        EXPECT_EQ(out, r.value);
        // The throwing form must sort the same text into the same outcome as the table.
        switch (r.outcome) {
        case Outcome::Ok: EXPECT_EQ(NumberParse::ParseInt32(r.text), r.value); break;
        case Outcome::Format: EXPECT_THROW(NumberParse::ParseInt32(r.text), eng::FormatException); break;
        case Outcome::Overflow: EXPECT_THROW(NumberParse::ParseInt32(r.text), eng::OverflowException); break;
        }
    }
    try {
        NumberParse::ParseInt32("abc");
    } catch (const eng::FormatException& e) {
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
    }
    try {
        NumberParse::ParseInt32("3000000000");
    } catch (const eng::OverflowException& e) {
        // The overflow message names the target type, unlike the format message.
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
    }
}

TEST(NumberParseInteger, Int64Range) {
    EXPECT_EQ(NumberParse::ParseInt64("9223372036854775807"), INT64_MAX);
    // The negative range reaches one further than the positive: 9223372036854775808 is valid only
    // with the minus sign.
    EXPECT_EQ(NumberParse::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(NumberParse::ParseInt64("9223372036854775808"), eng::OverflowException);
    EXPECT_THROW(NumberParse::ParseInt64("-9223372036854775809"), eng::OverflowException);
    // The length of 3 keeps the NUL in the string; built from the literal alone it would end after
    // "12".
    std::string withNul("12\0", 3);
    EXPECT_EQ(NumberParse::ParseInt64(withNul), 12);  // trailing NULs are ignored
}

// Parentheses or a trailing minus make the number negative, but not together with another sign, so
// "(-3)" fails. Group separators are dropped without checking their spacing, which turns 1,5 into
// 15, though one may not come before the first digit. A point needs a digit on at least one side.
TEST(NumberParseReal, StyleAnyAcceptsEveryPart) {
    struct Row {
        const char* text;
        bool ok;
        float value;
    } rows[] = {
        {"1,5", true, 15.0f},  // ',' is the group separator, never a decimal point
        {"(3)", true, -3.0f},
        {"3-", true, -3.0f},
        {"+3", true, 3.0f},
        {" 2.5 ", true, 2.5f},
        {"1e2", true, 100.0f},
        {"1.5E-1", true, 0.15f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"\xC2\xA4" "5", true, 5.0f},
        {"5\xC2\xA4", true, 5.0f},
        {"1,000.25", true, 1000.25f},
        {"0", true, 0.0f},
        {"", false, 0.0f},
        {"abc", false, 0.0f},
        {",5", false, 0.0f},
        {".", false, 0.0f},
        {"(3", false, 0.0f},
        {"- 3", false, 0.0f},
        {"3 -", true, -3.0f},  // white space may come before a trailing sign
        {"1.5.2", false, 0.0f},
        {"1e", false, 0.0f},
        {"--3", false, 0.0f},
        {"(-3)", false, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Seeded with -1 so that rows which fail also prove that the output is set to 0.
        float out = -1;
        EXPECT_EQ(NumberParse::TryParseSingle(r.text, out, NumberStyles::Any), r.ok);
        EXPECT_EQ(out, r.value);
    }
}

TEST(NumberParseReal, DefaultStyleIsFloatWithGroups) {
    EXPECT_EQ(NumberParse::ParseDouble("12.5"), 12.5);
    EXPECT_EQ(NumberParse::ParseDouble("-3"), -3.0);
    EXPECT_EQ(NumberParse::ParseDouble("1,234.5"), 1234.5);
    EXPECT_EQ(NumberParse::ParseDouble("1E+15"), 1e15);
    EXPECT_EQ(NumberParse::ParseDouble("123456789.123"), 123456789.123);
    // Parentheses, a trailing sign and the currency sign are accepted under Any but refused by
    // default.
    EXPECT_THROW(NumberParse::ParseDouble("(3)"), eng::FormatException);
    EXPECT_THROW(NumberParse::ParseDouble("3-"), eng::FormatException);
    // The literal is split because a hex escape takes in any hex digits that follow it, and the 3
    // would become part of it.
    EXPECT_THROW(NumberParse::ParseDouble("\xC2\xA4" "3"), eng::FormatException);
    // An explicit style replaces the default, and Integer leaves no room for a decimal point.
    EXPECT_THROW(NumberParse::ParseDouble("1.5", NumberStyles::Integer), eng::FormatException);
    // A plain comparison cannot tell -0 from 0, hence the sign bit.
    EXPECT_TRUE(std::signbit(NumberParse::ParseDouble("-0")));
}

TEST(NumberParseReal, CorrectRoundingRangeAndSymbols) {
    // The nearest double to a long decimal, and halfway cases between floats.
    EXPECT_EQ(NumberParse::ParseDouble("0.1000000000000000055511151231257827"), 0.1);
    EXPECT_EQ(NumberParse::ParseDouble("9007199254740993"), 9007199254740992.0);  // halfway: to even
    // 16777217 lies halfway between the floats 16777216 and 16777218 and goes to the one with the
    // even significand.
    EXPECT_EQ(NumberParse::ParseSingle("16777217"), 16777216.0f);
    EXPECT_EQ(NumberParse::ParseSingle("0.1"), 0.1f);
    // Out-of-range reals do not throw, unlike integers: too small becomes 0, too large becomes
    // infinity with the sign kept.
    EXPECT_EQ(NumberParse::ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(NumberParse::ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberParse::ParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    // Fits a double easily, but is above the largest float, about 3.4e38.
    EXPECT_EQ(NumberParse::ParseSingle("1e39"), std::numeric_limits<float>::infinity());
    // The exponent itself does not fit in 32 bits, so it must not wrap round to a small or
    // negative one while being read.
    EXPECT_EQ(NumberParse::ParseDouble("1e99999999999"), std::numeric_limits<double>::infinity());
    // The symbols allow surrounding white space and any letter case, but nothing extra after the
    // name.
    EXPECT_EQ(NumberParse::ParseDouble(" Infinity "), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberParse::ParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(NumberParse::ParseDouble("NaN")));
    EXPECT_TRUE(std::isnan(NumberParse::ParseSingle("-nan")));
    EXPECT_THROW(NumberParse::ParseDouble("Infinityx"), eng::FormatException);
}

TEST(NumberParseReal, IndependentOfTheProcessLocale) {
    // A null argument only asks for the current locale and changes nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    // A failed call leaves the locale as it was, so skipping here needs no restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
    EXPECT_EQ(NumberParse::ParseDouble("1.5"), 1.5);
    // The comma is the decimal mark in this locale, yet it must still be read as a group
    // separator, giving 15 and not 1.5.
    EXPECT_EQ(NumberParse::ParseDouble("1,5"), 15.0);
    // The locale belongs to the whole process, so tests run afterwards would otherwise inherit it.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
