/*
 * Pins down the behaviour of TimeSpan, a signed count of ticks with ten million to the second.
 * Each test builds its values on the spot and shares nothing with the others. One covers text made
 * from format strings, one the split into parts and totals, one the conversion from fractional
 * units, and the last arithmetic at and beyond the limits, where an exception is expected instead
 * of a wrapped result.
 */
#include "platform/engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/text/Exceptions.h"

using eng::TimeSpan;

namespace {

TEST(TimeSpanText, ConstantAndCustomForms) {
    // Five arguments are days, hours, minutes, seconds and milliseconds, three are hours, minutes
    // and seconds, and a single one is a raw tick count.
    TimeSpan dayAndMore = TimeSpan(1, 2, 3, 4, 500);
    TimeSpan hourFive(1, 5, 0);
    struct Row {
        const char* name;
        TimeSpan value;
        const char* format;
        const char* text;
    } rows[] = {
        {"zero", TimeSpan::Zero(), "c", "00:00:00"},
        {"days and fraction", dayAndMore, "c", "1.02:03:04.5000000"},
        {"negative", -dayAndMore, "c", "-1.02:03:04.5000000"},
        {"one tick", TimeSpan(1), "c", "00:00:00.0000001"},
        {"minutes and seconds hide hours", hourFive, "mm\\:ss", "05:00"},
        {"hours minutes seconds", TimeSpan(0, 7, 3), "hh\\:mm\\:ss", "00:07:03"},
        {"custom ignores the sign", TimeSpan::FromSeconds(-75), "mm\\:ss", "01:15"},
        {"days and literal", dayAndMore, "d'd 'h'h'", "1d 2h"},
        {"fractions", dayAndMore, "ss\\.fff", "04.500"},
        {"trimmed fraction", dayAndMore, "ss\\.FFF", "04.5"},
        {"single letter", hourFive, "%h", "1"},
        {"general short", dayAndMore, "g", "1:2:03:04.5"},
        {"general long", hourFive, "G", "0:01:05:00.0000000"},
        {"max", TimeSpan::MaxValue(), "c", "10675199.02:48:05.4775807"},
        {"min", TimeSpan::MinValue(), "c", "-10675199.02:48:05.4775808"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.value.ToString(r.format), r.text);
    }
    EXPECT_EQ(dayAndMore.ToString(), "1.02:03:04.5000000");
    // Seven ways to break a custom format, among them a letter run that is too long, a colon
    // without its backslash, a quote left open, and a percent sign or backslash with nothing after
    // it.
    for (const char* bad : {"x", "hhh", "mm:ss", "ffffffff", "'open", "%", "\\"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(hourFive.ToString(bad), eng::FormatException);
    }
}

TEST(TimeSpanValue, PartsAndTotals) {
    TimeSpan t(1, 2, 3, 4, 500);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 500);
    // Negating turns the sign of the parts too, so hours come out as -2 and not as 22 of an
    // earlier day.
    EXPECT_EQ((-t).Hours(), -2);
    // 86400 + 7200 + 180 + 4 + 0.5 seconds.
    EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.5);
    EXPECT_DOUBLE_EQ(t.TotalMinutes(), 93784.5 / 60);
    EXPECT_DOUBLE_EQ(t.TotalHours(), 93784.5 / 3600);
    EXPECT_DOUBLE_EQ(t.TotalDays(), 93784.5 / 86400);
    EXPECT_DOUBLE_EQ(t.TotalMilliseconds(), 93784500);
    EXPECT_EQ(TimeSpan(-5).Duration().Ticks(), 5);
}

TEST(TimeSpanValue, FromUnitsKeepTickPrecision) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00015).Ticks(), 1);  // truncated, not rounded to ms
    EXPECT_EQ(TimeSpan::FromMinutes(-2).Ticks(), -1200000000);
    EXPECT_EQ(TimeSpan::FromHours(1).Ticks(), TimeSpan::TicksPerHour);
    EXPECT_EQ(TimeSpan::FromDays(0.5).Ticks(), TimeSpan::TicksPerDay / 2);
    // Not-a-number is a bad argument, while infinity and values too large for the tick count are
    // overflows.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), eng::ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e300), eng::OverflowException);
    EXPECT_THROW(TimeSpan::FromDays(std::numeric_limits<double>::infinity()), eng::OverflowException);
}

TEST(TimeSpanValue, ArithmeticAndOverflow) {
    TimeSpan a = TimeSpan::FromSeconds(10);
    EXPECT_EQ((a + a).Ticks(), 200000000);
    EXPECT_EQ((a - a * 3).Ticks(), -200000000);
    EXPECT_EQ((TimeSpan(3) * 0.5).Ticks(), 2);  // 1.5 ticks, halves to even
    EXPECT_EQ((TimeSpan(5) * 0.5).Ticks(), 2);
    EXPECT_EQ((a / 4).Ticks(), 25000000);
    EXPECT_DOUBLE_EQ(a / TimeSpan::FromSeconds(4), 2.5);
    EXPECT_TRUE(a > TimeSpan::FromSeconds(9));
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), eng::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), eng::OverflowException);
    // The minimum reaches one tick further from zero than the maximum (final digits 808 against
    // 807), so it has no positive counterpart.
    EXPECT_THROW(-TimeSpan::MinValue(), eng::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), eng::OverflowException);
    EXPECT_THROW(a / 0.0, eng::OverflowException);
    EXPECT_THROW(TimeSpan(2000000000, 0, 0, 0), eng::ArgumentOutOfRangeException);
}

}  // namespace
