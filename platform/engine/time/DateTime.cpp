/*
 * Represents a date and time as ticks since the start of year 1, with a kind and a flag that picks
 * the offset of a repeated local time. Calendar constructors turn their parts into ticks through
 * DateToTicks and TimeToTicks, and the calendar getters go back through ToCivil. Conversions
 * between local time and UTC take their offsets from LocalTimeZone, so their results depend on the
 * machine's zone. Arithmetic checks the range first and returns a new value with the same kind and
 * flag.
 */
#include "platform/engine/time/DateTime.h"

#include <cmath>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/time/LocalTimeZone.h"
#include "platform/engine/text/NumberParse.h"
#include "platform/engine/time/WallClock.h"

namespace eng {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// In the binary form bit 63 marks a local value and the low 62 bits hold ticks; kTicksCeiling,
// 2^62, is the modulus by which negative ticks wrap into those bits.
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
// Years 1 to 9999 have 3652059 days, so a longer shift can't land in range from anywhere.
constexpr int64_t kMaxMillis = 3652059LL * 86400000LL;

// Days before each month, with the year's length at the end; month m has entry[m] - entry[m - 1]
// days.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const char* const kDateArithmetic = "The added or subtracted value results in an un-representable DateTime.";
const char* const kBadBinary =
    "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.";
const char* const kBadFileTime = "Not a valid Win32 FileTime.";

struct CivilDate {
    int year, month, day, dayOfYear;
};

// Peels off cycles of 400, 100, 4 and 1 years from the day number; the remainder is the zero-based
// day of the year. Ticks must not be negative.
CivilDate ToCivil(int64_t ticks) {
    int n = static_cast<int>(ticks / kTicksPerDay);
    int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year cycle is day 146096, and 146096 / 36524 gives 4, though it still
    // belongs to the fourth century. The same happens below on the last day of a leap year, where
    // 1460 / 365 gives 4.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    CivilDate c{};
    c.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    c.dayOfYear = n + 1;
    // The fourth year of a group is leap unless it closes a century that doesn't close a 400-year
    // cycle: 1900 has y4 = 24 and y100 = 2 and is common, 2000 has y100 = 3 and is leap.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 never guesses a month too late, so the loop only needs to step forward. Day
    // 59 of a common year starts at month 2, moves to 3 and gives 1 March.
    int m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    c.month = m;
    c.day = n - days[m - 1] + 1;
    return c;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : DateTime(ticks, kind, false) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.",
                                          "ticks");
}

// Does no range check: callers must pass ticks from 0 to MaxTicks or check afterwards. The flag is
// dropped for kinds other than Local.
DateTime::DateTime(int64_t ticks, DateTimeKind kind, bool ambiguousDaylight)
    : ticks_(ticks), kind_(kind), ambiguousDaylight_(kind == DateTimeKind::Local && ambiguousDaylight) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day), kind, false) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second), kind, false) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second), kind, false) {
    if (millisecond < 0 || millisecond >= 1000)
        throw ArgumentOutOfRangeException("Valid values are between 0 and 999, inclusive.", "millisecond");
    ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

int64_t DateTime::DateToTicks(int year, int month, int day) {
    if (year >= 1 && year <= 9999 && month >= 1 && month <= 12) {
        const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
        if (day >= 1 && day <= days[month] - days[month - 1]) {
            int64_t y = year - 1;
            // Whole days before the date, counting leap days in the years already past. For 1
            // March 2000, y is 1999: 729635 + 499 - 19 + 4 + 60 + 1 - 1 = 730179.
            int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
            return n * kTicksPerDay;
        }
    }
    throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
}

int64_t DateTime::TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    return (int64_t{hour} * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() { return DateTime(WallClock::UtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("Year must be between 1 and 9999.", "year");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.", "month");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// Relabels the same clock reading without shifting it; ToLocalTime and ToUniversalTime are the
// ones that convert.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind, false); }

int64_t DateTime::LocalOffset() const { return LocalTimeZone::OffsetAtLocal(ticks_, ambiguousDaylight_); }

// A local value is stored as its UTC moment, so reading it back in another zone gives the same
// moment with a different clock reading.
int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        int64_t stored = ticks_ - LocalOffset();
        // Near the start of year 1 a zone ahead of UTC gives negative ticks: midnight of the first
        // day at +2 hours is stored as 2^62 minus two hours.
        if (stored < 0) stored += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
    }
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(int64_t dateData) {
    if ((static_cast<uint64_t>(dateData) & kLocalMask) != 0) {
        int64_t ticks = dateData & kTicksMask;
        // Undoes the wrap made by ToBinary: values in the last day below 2^62 stand for negative
        // ticks.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        // Clamped just for the offset lookup; the local time is computed from the unclamped ticks,
        // so a wrapped value returns to its original reading.
        int64_t utc = ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
        int64_t offset = LocalTimeZone::OffsetAtUtc(utc);
        int64_t local = ticks + offset;
        bool ambiguous = false;
        // When a local time occurs twice, the flag records that this moment's offset differs from
        // the one LocalTimeZone gives by default, so a later ToBinary finds the same moment again.
        if (ticks >= 0 && ticks <= MaxTicks && LocalTimeZone::IsAmbiguous(local))
            ambiguous = offset != LocalTimeZone::OffsetAtLocal(local, false);
        // A moment that falls before year 1 in this zone moves up one day, which keeps its time of
        // day.
        if (local < 0) local += kTicksPerDay;
        if (local < 0 || local > MaxTicks) throw ArgumentException(kBadBinary, "dateData");
        return DateTime(local, DateTimeKind::Local, ambiguous);
    }
    int64_t ticks = dateData & kTicksMask;
    if (ticks > MaxTicks) throw ArgumentException(kBadBinary, "dateData");
    return DateTime(ticks, static_cast<DateTimeKind>(static_cast<uint64_t>(dateData) >> 62), false);
}

// Local values come out as negative numbers, because their top bit is set.
std::string DateTime::ToDateText() const { return std::to_string(ToBinary()); }

DateTime DateTime::FromDateText(std::string_view text) {
    int64_t data = 0;
    try {
        data = NumberParse::ParseInt64(text);
    } catch (const FormatException&) {
        throw FormatException("Unable to Parse date string: " + std::string(text));
    }
    // Outside the try block, so the ArgumentException for ticks out of range reaches the caller
    // unchanged.
    return FromBinary(data);
}

int64_t DateTime::ToFileTimeUtc() const {
    // An Unspecified value is taken as UTC here, whereas ToFileTime treats it as local, since
    // ToUniversalTime shifts everything that isn't Utc.
    int64_t ticks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    ticks -= FileTimeOffset;
    if (ticks < 0) throw ArgumentOutOfRangeException(kBadFileTime);
    return ticks;
}

int64_t DateTime::ToFileTime() const { return ToUniversalTime().ToFileTimeUtc(); }

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
    if (fileTime < 0 || fileTime > MaxTicks - FileTimeOffset) throw ArgumentOutOfRangeException(kBadFileTime, "fileTime");
    return DateTime(fileTime + FileTimeOffset, DateTimeKind::Utc, false);
}

DateTime DateTime::FromFileTime(int64_t fileTime) { return FromFileTimeUtc(fileTime).ToLocalTime(); }

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    int64_t utc = ticks_ - LocalOffset();
    if (utc < 0) utc = 0;
    if (utc > MaxTicks) utc = MaxTicks;
    return DateTime(utc, DateTimeKind::Utc, false);
}

// An Unspecified value is read as UTC, the opposite of ToUniversalTime, so calling both in turn on
// one shifts in different directions. Results outside the range are clamped to its ends.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    int64_t offset = LocalTimeZone::OffsetAtUtc(ticks_);
    int64_t local = ticks_ + offset;
    if (local > MaxTicks) return DateTime(MaxTicks, DateTimeKind::Local, false);
    if (local < 0) return DateTime(0, DateTimeKind::Local, false);
    bool ambiguous = LocalTimeZone::IsAmbiguous(local) && offset != LocalTimeZone::OffsetAtLocal(local, false);
    return DateTime(local, DateTimeKind::Local, ambiguous);
}

int DateTime::Year() const { return ToCivil(ticks_).year; }
int DateTime::Month() const { return ToCivil(ticks_).month; }
int DateTime::Day() const { return ToCivil(ticks_).day; }
int DateTime::DayOfYear() const { return ToCivil(ticks_).dayOfYear; }

eng::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0, 1 January of year 1, is a Monday and gives 1, so Sunday is 0.
    return static_cast<eng::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_, ambiguousDaylight_); }

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares with the room left on either side, since adding first could overflow.
    if (value > MaxTicks - ticks_ || value < -ticks_) throw ArgumentOutOfRangeException(kDateArithmetic, "value");
    return DateTime(ticks_ + value, kind_, ambiguousDaylight_);
}

DateTime DateTime::AddScaled(double value, int64_t msPerUnit) const {
    // Rounds to whole milliseconds, halves away from zero: 2.5 ms becomes 3.0 and is cut to 3,
    // -2.5 ms becomes -3.
    double millis = value * static_cast<double>(msPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated range test so that NaN, which fails both comparisons, throws too; the
    // cast below is undefined for NaN or huge values.
    if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
        throw ArgumentOutOfRangeException("Value to add was out of range.", "value");
    return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(value, 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(value, 60000); }
DateTime DateTime::AddHours(double value) const { return AddScaled(value, 3600000); }
DateTime DateTime::AddDays(double value) const { return AddScaled(value, 86400000); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeException("Months value must be between +/-120000.", "months");
    CivilDate c = ToCivil(ticks_);
    int y = c.year;
    int m = c.month;
    // Months counted from January of the current year, which may be negative.
    int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // C++ division truncates toward zero, hence the shifts: January minus one month has i =
        // -1, giving month 12 + 0 and year change -12 / 12 = -1.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) throw ArgumentOutOfRangeException(kDateArithmetic, "months");
    int d = c.day;
    int days = DaysInMonth(y, m);
    // 31 January plus one month becomes 28 or 29 February; the time of day is kept.
    if (d > days) d = days;
    return DateTime(DateToTicks(y, m, d) + ticks_ % kTicksPerDay, kind_, ambiguousDaylight_);
}

DateTime DateTime::AddYears(int years) const {
    // Checked before multiplying to rule out overflow; 10000 years is exactly the 120000 months
    // AddMonths accepts.
    if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException("Years value must be between +/-10000.", "years");
    return AddMonths(years * 12);
}

DateTime DateTime::Subtract(TimeSpan value) const {
    int64_t v = value.Ticks();
    // Both bounds are tested without computing ticks_ - v, which could overflow for an extreme
    // span; the second one catches a negative span that would pass MaxTicks.
    if (ticks_ < v || ticks_ - MaxTicks > v) throw ArgumentOutOfRangeException(kDateArithmetic, "value");
    return DateTime(ticks_ - v, kind_, ambiguousDaylight_);
}

}  // namespace eng
