#pragma once
// A date and time of day in 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian), with a
// kind (unspecified, UTC, local), with its binary form, file time,
// arithmetic and text forms in the invariant culture. Local values use the C library's zone.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/time/TimeSpan.h"

namespace eng {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3155378975999999999;
    /// Ticks of 1601-01-01, the start of the file-time count.
    static constexpr int64_t FileTimeOffset = 504911232000000000;
    /// Ticks of 1970-01-01.
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    /// 0001-01-01 00:00, unspecified.
    constexpr DateTime() = default;
    /// Throws ArgumentOutOfRangeException for ticks outside 0..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws ArgumentOutOfRangeException for a date or time that does not exist.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// 0001-01-01 00:00 and 9999-12-31 23:59:59.9999999, unspecified.
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// The injectable wall clock (WallClock) as a UTC value.
    static DateTime UtcNow();
    /// UtcNow in the local zone.
    static DateTime Now();
    /// The date part of Now.
    static DateTime Today();

    /// Gregorian leap year; throws ArgumentOutOfRangeException outside 1..9999.
    static bool IsLeapYear(int year);
    /// Throws ArgumentOutOfRangeException for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);
    /// Same ticks, new kind.
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    /// The 64-bit binary form: the kind in bits 63-62, ticks below; a local value stores its UTC
    /// ticks (plus 2^62 when negative) with bit 63 set.
    int64_t ToBinary() const;
    /// Reads the binary form; a local value is put into the current zone. Throws
    /// ArgumentException when the ticks fall outside the valid range.
    static DateTime FromBinary(int64_t dateData);
    /// The decimal text of ToBinary(), the stored form of dates.
    std::string ToDateText() const;
    /// Reads the stored form: FormatException "Unable to Parse date string: <text>" for text
    /// that is not an integer, OverflowException beyond 64 bits, ArgumentException for bad ticks.
    static DateTime FromDateText(std::string_view text);

    /// 100-ns ticks since 1601-01-01 UTC; a local value is converted first, an unspecified one
    /// is taken as UTC. Throws ArgumentOutOfRangeException before 1601.
    int64_t ToFileTimeUtc() const;
    /// Like ToFileTimeUtc, but an unspecified value is taken as local.
    int64_t ToFileTime() const;
    /// A UTC value; throws ArgumentOutOfRangeException for a negative or too large count.
    static DateTime FromFileTimeUtc(int64_t fileTime);
    /// FromFileTimeUtc in the local zone.
    static DateTime FromFileTime(int64_t fileTime);

    /// UTC value; local and unspecified values are converted with the local zone (clamped).
    DateTime ToUniversalTime() const;
    /// Local value; UTC and unspecified values are converted with the local zone (clamped).
    DateTime ToLocalTime() const;

    /// Ticks of the wall-clock value (local ticks for a local value).
    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    /// Calendar and clock parts.
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    eng::DayOfWeek DayOfWeek() const;
    /// Midnight of the same day, same kind.
    DateTime Date() const;
    /// Time since midnight.
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    /// Each Add keeps the kind; a result outside the valid range throws ArgumentOutOfRangeException.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    /// Whole ticks.
    DateTime AddTicks(int64_t value) const;
    /// The fractional adds round to whole milliseconds (halves away from zero).
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    /// Calendar months; the day is clamped to the new month's length.
    DateTime AddMonths(int months) const;
    /// Calendar years (29 February becomes 28 February in a common year).
    DateTime AddYears(int years) const;
    /// Difference of the tick counts (kinds ignored).
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    /// Earlier value; throws ArgumentOutOfRangeException outside the range.
    DateTime Subtract(TimeSpan value) const;

    /// Operators for Add and Subtract.
    DateTime operator+(TimeSpan t) const { return Add(t); }
    DateTime operator-(TimeSpan t) const { return Subtract(t); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    /// Comparison by ticks alone (kinds ignored), as stored dates expect.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    /// The invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    /// A standard form (d D f F g G M o R s t T u U Y) or a custom pattern (yyyy MM dd HH mm ss
    /// fff tt K zzz, quotes and backslash escapes). Throws FormatException for a bad format.
    std::string ToString(std::string_view format) const;
    /// Reads ISO 8601 text (yyyy-MM-dd[Thh:mm[:ss[.fffffff]]][Z|+hh:mm]) or the invariant
    /// "MM/dd/yyyy[ HH:mm[:ss]]". "Z" gives a UTC value, an offset a local value converted to the
    /// current zone, neither an unspecified one. Throws FormatException.
    static DateTime Parse(std::string_view text);
    /// Parse without the error; false leaves result unchanged.
    static bool TryParse(std::string_view text, DateTime& result);

private:
    DateTime(int64_t ticks, DateTimeKind kind, bool ambiguousDaylight);
    static int64_t DateToTicks(int year, int month, int day);
    static int64_t TimeToTicks(int hour, int minute, int second);
    DateTime AddScaled(double value, int64_t msPerUnit) const;
    /// The offset of the local zone that applies to this value's wall-clock time.
    int64_t LocalOffset() const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    // A local time in the repeated hour that means its first (daylight) reading.
    bool ambiguousDaylight_ = false;
};

}  // namespace eng
