/*
 * Checks how one configuration text reads as a string, an integer, a double and a boolean. A table
 * row holds the text and the expected result for each type, and a parameterized test runs once per
 * row. A separate test covers the value built without any text.
 */
#include "platform/services/remoteconfig/ConfigValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using eng::ConfigValue;
using eng::ValueSource;

namespace {

// An empty optional means the text cannot be read as that type, which is different from reading as
// 0 or false.
struct Reading {
    const char* name;
    const char* text;
    std::optional<int64_t> asLong;
    std::optional<double> asDouble;
    std::optional<bool> asBool;
};

// Blanks around a number are ignored, but anything else left over makes it unreadable. Integers
// are read strictly: "1e3" is 1000 only as a double, and 9223372036854775808 is one more than the
// largest int64_t, so it too is only a double. For booleans the case of letters is ignored, "1"
// and "0" count but "42" does not, and the empty text is false.
const Reading kReadings[] = {
    {"Word", "abc", std::nullopt, std::nullopt, std::nullopt},
    {"Integer", "42", 42, 42.0, std::nullopt},
    {"One", "1", 1, 1.0, true},
    {"Zero", "0", 0, 0.0, false},
    {"Negative", "-7", -7, -7.0, std::nullopt},
    {"PlusSign", "+5", 5, 5.0, std::nullopt},
    {"TwoPow32Plus1", "4294967297", 4294967297LL, 4294967297.0, std::nullopt},
    {"TwoPow31", "2147483648", 2147483648LL, 2147483648.0, std::nullopt},
    {"BeyondInt64", "9223372036854775808", std::nullopt, 9223372036854775808.0, std::nullopt},
    {"Fraction", "0.1", std::nullopt, 0.1, std::nullopt},
    {"Exponent", "1e3", std::nullopt, 1000.0, std::nullopt},
    {"Blanks", "  12 ", 12, 12.0, std::nullopt},
    {"Empty", "", std::nullopt, std::nullopt, false},
    {"DoubleSign", "+-1", std::nullopt, std::nullopt, std::nullopt},
    {"TrailingText", "12abc", std::nullopt, std::nullopt, std::nullopt},
    {"Infinity", "inf", std::nullopt, std::nullopt, std::nullopt},
    {"NotANumber", "nan", std::nullopt, std::nullopt, std::nullopt},
    {"Overflow", "1e400", std::nullopt, std::nullopt, std::nullopt},
    {"Hex", "0x10", std::nullopt, std::nullopt, std::nullopt},
    {"TrueWord", "TRUE", std::nullopt, std::nullopt, true},
    {"Yes", "yes", std::nullopt, std::nullopt, true},
    {"On", "On", std::nullopt, std::nullopt, true},
    {"FalseWord", "false", std::nullopt, std::nullopt, false},
    {"Off", "off", std::nullopt, std::nullopt, false},
    {"Maybe", "yes?", std::nullopt, std::nullopt, std::nullopt},
    {"JsonNull", "null", std::nullopt, std::nullopt, std::nullopt},
};

class ConfigValueReadings : public ::testing::TestWithParam<Reading> {};

}  // namespace

TEST_P(ConfigValueReadings, ReadAsEachType) {
    const Reading& r = GetParam();
    ConfigValue v(r.text, ValueSource::Remote);
    // The string keeps the text untouched, including the blanks of "  12 " that the number
    // readings skip.
    EXPECT_EQ(v.StringValue(), r.text);
    EXPECT_EQ(v.LongValue(), r.asLong);
    EXPECT_EQ(v.DoubleValue(), r.asDouble);
    EXPECT_EQ(v.BooleanValue(), r.asBool);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Table, ConfigValueReadings, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigValueTest, StaticValueIsEmptyText) {
    ConfigValue v;
    EXPECT_EQ(v.Source(), ValueSource::Static);
    EXPECT_EQ(v.StringValue(), "");
    EXPECT_FALSE(v.LongValue());
}
