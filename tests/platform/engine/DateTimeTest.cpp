/*
 * Covers DateTime as a tick count plus a kind: its stored 64-bit form, zone conversion, file
 * times, calendar parts, arithmetic, formatting and parsing. Results for local values depend on
 * the zone in force, so those tests set one through ZoneScope and may switch it midway to act as a
 * second machine. Comparisons are mostly made on Ticks(), because operator== ignores the kind; the
 * kind is checked separately where it matters. The current time is read through WallClock, which a
 * test can pin.
 */
#include "platform/engine/time/DateTime.h"

#include <gtest/gtest.h>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/time/WallClock.h"
#include "ZoneScope.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

namespace {

// A tick is 100 ns, counted from 0001-01-01 00:00.
constexpr int64_t kNewYear2024 = 638396640000000000;  // 2024-01-01 00:00 UTC

// The text is a signed 64-bit number with the ticks in the low 62 bits and the kind above them.
// UTC adds 2^62: 638396640000000000 + 4611686018427387904 = 5250082658427387904. An unspecified
// value adds nothing, so its text is the bare tick count.
TEST(DateTimeBinary, StoredTextOfWorkedValues) {
    struct Row {
        const char* name;
        DateTime value;
        const char* text;
    } rows[] = {
        {"2024-01-01 UTC", DateTime(2024, 1, 1, DateTimeKind::Utc), "5250082658427387904"},
        {"1 May 2018 unspecified", DateTime(2018, 5, 1), "636607296000000000"},
        {"min value", DateTime::MinValue(), "0"},
        {"max value UTC", DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "7767064994427387903"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.value.ToDateText(), r.text);
        DateTime back = DateTime::FromDateText(r.text);
        EXPECT_EQ(back.Ticks(), r.value.Ticks());
        EXPECT_EQ(back.Kind(), r.value.Kind());
    }
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc).Ticks(), kNewYear2024);
}

// Three stages of reading fail differently: text that is no integer is a format error, an integer
// too big for 64 bits is an overflow, and one that fits but holds too many ticks is an argument
// error.
TEST(DateTimeBinary, ReadingErrorsHaveTheirOwnKinds) {
    try {
        DateTime::FromDateText("abc");
        // Reached only if nothing was thrown, which would otherwise pass unnoticed.
        FAIL() << "no error";
    } catch (const eng::FormatException& e) {
        EXPECT_STREQ(e.what(), "Unable to Parse date string: abc");
    }
    try {
        DateTime::FromDateText("");
        FAIL() << "no error";
    } catch (const eng::FormatException& e) {
        EXPECT_STREQ(e.what(), "Unable to Parse date string: ");
    }
    EXPECT_THROW(DateTime::FromDateText("12.5"), eng::FormatException);
    // This is 2^63, one more than a signed 64-bit integer can hold.
    EXPECT_THROW(DateTime::FromDateText("9223372036854775808"), eng::OverflowException);
    // Ticks one past the maximum, as an unspecified and as a UTC value.
    EXPECT_THROW(DateTime::FromDateText("3155378976000000000"), eng::ArgumentException);
    // Less the UTC flag of 2^62 this leaves 3155378976000000000, the same tick count as in the
    // line above.
    EXPECT_THROW(DateTime::FromDateText("7767064994427387904"), eng::ArgumentException);
    try {
        // All 62 tick bits are set and both kind bits are clear, so this is an unspecified value
        // far above MaxTicks.
        DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL);
        FAIL() << "no error";
    } catch (const eng::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "dateData");
    }
    // White space and a sign are part of the integer syntax.
    EXPECT_EQ(DateTime::FromDateText(" 5250082658427387904 ").Ticks(), kNewYear2024);
    EXPECT_EQ(DateTime::FromDateText("+636607296000000000").Ticks(), 636607296000000000);
}

// A local value is stored as its UTC ticks plus the top bit. Berlin midnight is 23:00 UTC the day
// before, 638396604000000000 ticks, and adding -2^63 gives -8584975432854775808. New York, at
// UTC-5, reads that instant as 18:00 on the 31st.
TEST(DateTimeBinary, LocalValueWrittenInOneZoneReadsAsTheSameInstantInAnother) {
    ZoneScope zone("Europe/Berlin");
    struct Row {
        const char* name;
        DateTime local;
        const char* text;
        int nyHour;  // the same instant on a New York clock
        int nyDay;
    } rows[] = {
        {"winter", DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local), "-8584975432854775808", 18, 31},
        {"summer", DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local), nullptr, 6, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        zone.Set("Europe/Berlin");
        std::string text = r.local.ToDateText();
        // The summer row gives no fixed text and is checked by round trip only: 12:00 at UTC+2 is
        // 10:00 UTC, which is 06:00 in New York.
        if (r.text) {
            EXPECT_EQ(text, r.text);
        }
        EXPECT_EQ(text[0], '-');  // the local flag is the top bit
        DateTime sameZone = DateTime::FromDateText(text);
        EXPECT_EQ(sameZone.Kind(), DateTimeKind::Local);
        EXPECT_EQ(sameZone.Ticks(), r.local.Ticks());
        // Has to be taken before the zone changes, because the conversion uses the zone in force
        // at the time of the call.
        DateTime utc = r.local.ToUniversalTime();

        zone.Set("America/New_York");
        DateTime other = DateTime::FromDateText(text);
        EXPECT_EQ(other.Kind(), DateTimeKind::Local);
        EXPECT_EQ(other.Hour(), r.nyHour);
        EXPECT_EQ(other.Day(), r.nyDay);
        EXPECT_EQ(other.ToUniversalTime().Ticks(), utc.Ticks());
    }
}

TEST(DateTimeBinary, LocalValuesAtTheEdgesOfTheRange) {
    // Etc zone names carry the sign reversed, so GMT-2 is two hours ahead of UTC.
    ZoneScope zone("Etc/GMT-2");  // UTC+2 all year
    // The UTC instant of local 0001-01-01 00:00 is negative and is stored below 2^62.
    DateTime localMin(0, DateTimeKind::Local);
    // The UTC ticks are -72000000000. Adding 2^62 makes them fit the tick bits, and the local flag
    // of -2^63 then gives -4611686018427387904 - 72000000000.
    EXPECT_EQ(localMin.ToBinary(), -4611686090427387904LL);
    EXPECT_EQ(DateTime::FromBinary(localMin.ToBinary()).Ticks(), 0);

    zone.Set("Etc/GMT+5");  // UTC-5: UTC tick 0 is local -5 h, which wraps to 19:00 of the first day
    // Only the local flag is set here, so the stored UTC ticks are 0.
    DateTime wrapped = DateTime::FromBinary(INT64_MIN);
    EXPECT_EQ(wrapped.Kind(), DateTimeKind::Local);
    EXPECT_EQ(wrapped.Hour(), 19);
    EXPECT_EQ(wrapped.Day(), 1);
}

TEST(DateTimeZone, RepeatedAndSkippedHours) {
    ZoneScope zone("Europe/Berlin");
    // 2024-10-27: clocks go from 03:00 CEST back to 02:00 CET, so 02:30 happens twice.
    DateTime firstUtc(2024, 10, 27, 0, 30, 0, DateTimeKind::Utc);
    DateTime secondUtc(2024, 10, 27, 1, 30, 0, DateTimeKind::Utc);
    DateTime first = firstUtc.ToLocalTime();
    DateTime second = secondUtc.ToLocalTime();
    // Two instants an hour apart share one tick count, so ticks alone cannot tell them apart.
    EXPECT_EQ(first.Ticks(), second.Ticks());
    EXPECT_EQ(first.Hour(), 2);
    // Each local value remembers which reading it is, through conversion and the binary form.
    EXPECT_EQ(first.ToUniversalTime().Ticks(), firstUtc.Ticks());
    EXPECT_EQ(second.ToUniversalTime().Ticks(), secondUtc.Ticks());
    // The binary form holds UTC ticks, and reading it back must also restore which of the two
    // readings was meant.
    EXPECT_EQ(DateTime::FromBinary(first.ToBinary()).ToUniversalTime().Ticks(), firstUtc.Ticks());
    EXPECT_EQ(DateTime::FromBinary(second.ToBinary()).ToUniversalTime().Ticks(), secondUtc.Ticks());
    // A wall-clock value built from parts takes the standard reading.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).ToUniversalTime().Ticks(), secondUtc.Ticks());
    // 2024-03-31 02:30 does not exist; it is read with the standard offset (+1).
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 1);
}

// New York is at UTC-5 in January, so 12:00 becomes 17:00 when taken as local and 07:00 when taken
// as UTC.
TEST(DateTimeZone, ConversionsByKind) {
    ZoneScope zone("America/New_York");
    DateTime unspecified(2024, 1, 1, 12, 0, 0);
    // An unspecified value counts as local going to UTC and as UTC going to local.
    EXPECT_EQ(unspecified.ToUniversalTime().Hour(), 17);
    EXPECT_EQ(unspecified.ToLocalTime().Hour(), 7);
    DateTime utc(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    // A value that is already UTC must not be shifted a second time.
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
    // Conversions clamp at the ends of the range.
    EXPECT_EQ(DateTime(0, DateTimeKind::Utc).ToLocalTime().Ticks(), 0);
    // Five hours past the end are cut to MaxTicks, just as five hours before tick 0 stop at 0
    // above. FromBinary differs: it wraps tick 0 round to 19:00.
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Local).ToUniversalTime().Ticks(), DateTime::MaxTicks);
}

// A file time counts the same 100 ns ticks, but from 1601-01-01 UTC, so one second after that
// start is 10000000.
TEST(DateTimeFileTime, WorkedValuesAndRange) {
    DateTime newYear(2024, 1, 1, DateTimeKind::Utc);
    EXPECT_EQ(newYear.ToFileTimeUtc(), 133485408000000000);
    EXPECT_EQ(DateTime(1601, 1, 1, DateTimeKind::Utc).ToFileTimeUtc(), 0);
    EXPECT_EQ(DateTime(1601, 1, 1, 0, 0, 1, DateTimeKind::Utc).ToFileTimeUtc(), 10000000);
    DateTime back = DateTime::FromFileTimeUtc(133485408000000000);
    EXPECT_EQ(back.Ticks(), kNewYear2024);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // A date before 1601 would give a negative file time, which is refused in both directions.
    EXPECT_THROW(DateTime(1600, 12, 31, DateTimeKind::Utc).ToFileTimeUtc(), eng::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::FromFileTimeUtc(-1), eng::ArgumentOutOfRangeException);
    // MaxTicks - FileTimeOffset is the last file time that still fits a DateTime; this is one
    // more.
    EXPECT_THROW(DateTime::FromFileTimeUtc(DateTime::MaxTicks - DateTime::FileTimeOffset + 1),
                 eng::ArgumentOutOfRangeException);

    ZoneScope zone("Europe/Berlin");
    DateTime local = newYear.ToLocalTime();
    EXPECT_EQ(local.ToFileTimeUtc(), 133485408000000000);  // converted before counting
    // Midnight UTC is 01:00 in Berlin in winter.
    EXPECT_EQ(DateTime::FromFileTime(133485408000000000).Hour(), 1);
    // An unspecified value is UTC for ToFileTimeUtc and local for ToFileTime.
    DateTime unspecified = DateTime::SpecifyKind(newYear, DateTimeKind::Unspecified);
    EXPECT_EQ(unspecified.ToFileTimeUtc(), 133485408000000000);
    // Read as Berlin time, the same midnight lies an hour earlier in UTC, so the count is smaller
    // by TicksPerHour.
    EXPECT_EQ(unspecified.ToFileTime(), 133485408000000000 - TimeSpan::TicksPerHour);
}

TEST(DateTimeNow, ComesFromTheWallClock) {
    // With a fixed clock the checks below can be exact.
    eng::WallClock::Pin(kNewYear2024);
    ZoneScope zone("Europe/Berlin");
    EXPECT_EQ(DateTime::UtcNow().Ticks(), kNewYear2024);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Now().Hour(), 1);
    eng::WallClock::Advance(90);
    // Advance counts in seconds. The subtraction works on ticks, so the unspecified kind of the
    // right-hand value does no harm.
    EXPECT_EQ((DateTime::UtcNow() - DateTime(kNewYear2024)).TotalSeconds(), 90.0);
    // Berlin time is now 01:01:30, so an hour of 0 shows that Today drops the time of day.
    EXPECT_EQ(DateTime::Today().Hour(), 0);
    // The pin is set through static calls and is not tied to this test's scope. EXPECT checks do
    // not leave the test, so this line is reached even when one of them fails.
    eng::WallClock::Release();
}

TEST(DateTimeCalendar, PartsAndDays) {
    DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Hour(), 23);
    EXPECT_EQ(max.Millisecond(), 999);
    DateTime leap(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(leap.DayOfYear(), 60);
    EXPECT_EQ(leap.Minute(), 45);
    EXPECT_EQ(leap.Second(), 30);
    EXPECT_EQ(leap.Millisecond(), 250);
    EXPECT_EQ(leap.Date().Ticks(), DateTime(2024, 2, 29).Ticks());
    // The fraction is printed in ticks with seven digits: 250 ms are 2500000 ticks.
    EXPECT_EQ(leap.TimeOfDay().ToString(), "13:45:30.2500000");
    EXPECT_EQ(DateTime(2024, 1, 1).DayOfWeek(), eng::DayOfWeek::Monday);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), eng::DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfWeek(), eng::DayOfWeek::Sunday);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // A century is a leap year only when 400 divides it, so 1900 has 28 days here and 2000 has 29.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    // Parts out of range are refused instead of rolling over into the next month or day; hour 24
    // is no exception.
    EXPECT_THROW(DateTime(2023, 2, 29), eng::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), eng::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), eng::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), eng::ArgumentOutOfRangeException);
}

TEST(DateTimeArithmetic, AddsKeepKindAndRoundFractionsToMilliseconds) {
    // The 31st makes month steps run into shorter months: one month on ends at 29 February, two
    // months back at 30 November.
    DateTime start(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // Fractions go to the nearest whole millisecond, with halves away from zero: 0.4 ms adds
    // nothing, 0.5 ms adds 10000 ticks and -0.5 ms takes 10000 away.
    struct Row {
        const char* name;
        DateTime result;
        DateTime expected;
    } rows[] = {
        {"month end clamps", start.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0)},
        {"back a month", start.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0)},
        {"leap day plus a year", DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28)},
        {"days with a fraction", start.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0)},
        {"hours", start.AddHours(-10), DateTime(2024, 1, 31)},
        {"minutes", start.AddMinutes(90), DateTime(2024, 1, 31, 11, 30, 0)},
        {"seconds", start.AddSeconds(3600), DateTime(2024, 1, 31, 11, 0, 0)},
        {"0.4 ms rounds away", start.AddSeconds(0.0004), start},
        {"0.5 ms rounds up", start.AddSeconds(0.0005), start.AddTicks(10000)},
        {"minus 0.5 ms rounds down", start.AddMilliseconds(-0.5), start.AddTicks(-10000)},
        {"time span", start + TimeSpan(1, 0, 0), DateTime(2024, 1, 31, 11, 0, 0)},
        {"minus time span", start - TimeSpan::FromDays(31), DateTime(2023, 12, 31, 10, 0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Several expected values are unspecified while the results are UTC, so only ticks are
        // compared; the kind is checked below.
        EXPECT_EQ(r.result.Ticks(), r.expected.Ticks());
    }
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((DateTime(2024, 1, 2) - DateTime(2024, 1, 1)).TotalHours(), 24.0);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), eng::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), eng::ArgumentOutOfRangeException);
    // The product is far beyond 64 bits, so the range has to be checked while the value is still a
    // double.
    EXPECT_THROW(start.AddDays(1e300), eng::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), eng::ArgumentOutOfRangeException);
    // The result would fall in the year 10000.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), eng::ArgumentOutOfRangeException);
}

// The two values have equal ticks but, outside UTC, name different instants; they still compare
// equal.
TEST(DateTimeArithmetic, ComparisonIgnoresKind) {
    DateTime utc(kNewYear2024, DateTimeKind::Utc);
    DateTime local(kNewYear2024, DateTimeKind::Local);
    EXPECT_TRUE(utc == local);
    EXPECT_TRUE(utc < utc.AddTicks(1));
    EXPECT_TRUE(utc.AddTicks(1) >= local);
}

TEST(DateTimeText, StandardAndCustomForms) {
    DateTime utc(2024, 1, 2, 3, 4, 5, 678, DateTimeKind::Utc);
    DateTime unspecified = DateTime::SpecifyKind(utc, DateTimeKind::Unspecified);
    // A single letter picks a standard form, and an empty format acts as "G". A percent sign makes
    // one letter custom, so "%d" gives "2" where "d" gives the whole date. FFF drops trailing
    // zeros, and with no fraction left the point goes too.
    struct Row {
        DateTime value;
        const char* format;
        const char* text;
    } rows[] = {
        {utc, "", "01/02/2024 03:04:05"},
        {utc, "G", "01/02/2024 03:04:05"},
        {utc, "o", "2024-01-02T03:04:05.6780000Z"},
        {unspecified, "o", "2024-01-02T03:04:05.6780000"},
        {utc, "s", "2024-01-02T03:04:05"},
        {utc, "u", "2024-01-02 03:04:05Z"},
        {utc, "d", "01/02/2024"},
        {utc, "D", "Tuesday, 02 January 2024"},
        {utc, "t", "03:04"},
        {utc, "T", "03:04:05"},
        {utc, "R", "Tue, 02 Jan 2024 03:04:05 GMT"},
        {utc, "M", "January 02"},
        {utc, "Y", "2024 January"},
        {utc, "yyyy-MM-dd HH:mm:ss.fff", "2024-01-02 03:04:05.678"},
        {utc, "h:mm tt", "3:04 AM"},
        {utc.AddHours(12), "hh:mm t", "03:04 P"},
        {utc, "ddd, MMM d", "Tue, Jan 2"},
        {utc, "%d", "2"},
        {utc, "'Day' d\\!", "Day 2!"},
        {utc, "yy", "24"},
        {utc, "HH:mm:ss.FFF", "03:04:05.678"},
        {utc.Date(), "HH:mm:ss.FFF", "00:00:00"},
        {utc, "yyyyMMdd'T'HHmmssK", "20240102T030405Z"},
        {utc, "zzz", "+00:00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        EXPECT_EQ(r.value.ToString(r.format), r.text);
    }
    EXPECT_EQ(utc.ToString(), "01/02/2024 03:04:05");
    // In turn: an unknown standard letter, too many fraction digits, an unclosed quote, a percent
    // sign with nothing after it and a backslash with nothing to escape.
    for (const char* bad : {"x", "fffffffff", "'open", "%", "\\"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(utc.ToString(bad), eng::FormatException);
    }
}

TEST(DateTimeText, LocalOffsetInText) {
    ZoneScope zone("Europe/Berlin");
    DateTime local(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToString("o"), "2024-07-01T12:00:00.0000000+02:00");
    EXPECT_EQ(local.ToString("%z"), "+2");
    EXPECT_EQ(local.ToString("zz"), "+02");
    // "U" converts to UTC before printing, so 12:00 at +02:00 shows as 10:00.
    EXPECT_EQ(local.ToString("U"), "Monday, 01 July 2024 10:00:00");
}

// Text with an offset comes back as local time: 02:00+01:00 is 01:00 UTC, which is 02:00 in
// Berlin, two hours after kNewYear2024. "Z" keeps UTC, and text without a zone stays unspecified.
// Slashed dates are read month first.
TEST(DateTimeText, Parse) {
    ZoneScope zone("Europe/Berlin");
    struct Row {
        const char* text;
        int64_t ticks;
        DateTimeKind kind;
    } rows[] = {
        {"2024-01-01T00:00:00Z", kNewYear2024, DateTimeKind::Utc},
        {"2024-01-01T00:00:00.5", kNewYear2024 + 5000000, DateTimeKind::Unspecified},
        {" 2024-01-01 ", kNewYear2024, DateTimeKind::Unspecified},
        {"2024-01-01T02:00:00+01:00", kNewYear2024 + TimeSpan::TicksPerHour * 2, DateTimeKind::Local},
        {"2024-01-01T00:00:00-0100", kNewYear2024 + TimeSpan::TicksPerHour * 2, DateTimeKind::Local},
        {"01/02/2024 03:04:05", 638397614450000000, DateTimeKind::Unspecified},
        {"2024-01-02T03:04:05.6780000Z", 638397614456780000, DateTimeKind::Utc},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        DateTime value = DateTime::Parse(r.text);
        EXPECT_EQ(value.Ticks(), r.ticks);
        EXPECT_EQ(value.Kind(), r.kind);
    }
    DateTime utc(2024, 5, 6, 7, 8, 9, 10, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Parse(utc.ToString("o")).Ticks(), utc.Ticks());
    // Besides text that is no date, this has a month 13, a leap day in a common year, an hour 25
    // and extra text after the zone.
    for (const char* bad : {"", "abc", "2024-13-01", "2023-02-29", "2024-01-01T25:00", "2024-01-01Zx"}) {
        SCOPED_TRACE(bad);
        DateTime out;
        EXPECT_FALSE(DateTime::TryParse(bad, out));
    }
    try {
        DateTime::Parse("abc");
        FAIL() << "no error";
    } catch (const eng::FormatException& e) {
        EXPECT_STREQ(e.what(), "String 'abc' was not recognized as a valid DateTime.");
    }
}

}  // namespace
