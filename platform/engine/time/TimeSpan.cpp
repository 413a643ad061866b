/*
 * Builds, combines and prints durations held as a signed 64-bit tick count. Factories and scaling
 * by a double pass through one range check, and sums and differences use checked integer
 * arithmetic, so a result that does not fit throws instead of wrapping. For text, the count is
 * split into a sign and unsigned parts, which ToString either prints in a standard form or hands
 * to the custom formatter, token by token.
 */
#include "platform/engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/text/Exceptions.h"

namespace eng {
namespace {

const char* const kTooLong = "TimeSpan overflowed because the duration is too long.";
const char* const kBadFormat = "Input string was not in a correct format.";

// The range is tested before the cast, because converting a double that does not fit into int64_t
// is undefined. The cast drops any fraction of a tick.
TimeSpan FromDoubleTicks(double ticks) {
    // 2^63 as a double; anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // The bounds differ on purpose: -2^63 is a valid tick count, 2^63 is not.
    if (std::isnan(ticks) || ticks >= kLimit || ticks < -kLimit) throw OverflowException(kTooLong);
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan Interval(double value, int64_t ticksPerUnit) {
    // Tested here so that NaN reports a bad argument; FromDoubleTicks would call it an overflow.
    // Infinity does end as an overflow.
    if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    return FromDoubleTicks(value * static_cast<double>(ticksPerUnit));
}

// The numbers hold the magnitude, and the sign is kept apart in negative.
struct Parts {
    bool negative;
    int64_t days;
    int hours, minutes, seconds;
    int fraction;  // ticks below one second
};

Parts Split(int64_t ticks) {
    Parts p{};
    p.negative = ticks < 0;
    // Work on the magnitude without negating INT64_MIN.
    uint64_t mag = p.negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    p.days = static_cast<int64_t>(mag / TimeSpan::TicksPerDay);
    uint64_t time = mag % TimeSpan::TicksPerDay;
    p.hours = static_cast<int>(time / TimeSpan::TicksPerHour);
    p.minutes = static_cast<int>(time / TimeSpan::TicksPerMinute % 60);
    p.seconds = static_cast<int>(time / TimeSpan::TicksPerSecond % 60);
    p.fraction = static_cast<int>(time % TimeSpan::TicksPerSecond);
    return p;
}

int RepeatCount(std::string_view f, size_t pos) {
    size_t end = pos;
    while (end < f.size() && f[end] == f[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Cuts the seven-digit fraction to the given digits, then strips trailing zeros while keeping
// leading ones: 500000 at 7 digits becomes 5 at width 2, "05". A zero fraction gives an empty
// string.
std::string FractionTrimmed(int fraction, int digits) {
    int value = fraction;
    for (int i = digits; i < 7; ++i) value /= 10;
    int effective = digits;
    while (effective > 0 && value % 10 == 0) {
        value /= 10;
        --effective;
    }
    return effective > 0 ? fmt::format("{:0{}d}", value, effective) : std::string();
}

// Declared early because FormatOne calls it for the percent sign, and it calls FormatOne for each
// token.
void FormatCustom(const Parts& p, std::string_view f, std::string& out);

// Handles the token at f[i] and moves i past it. Every branch must advance i or throw, or the loop
// in FormatCustom would not end.
void FormatOne(const Parts& p, std::string_view f, size_t& i, std::string& out) {
    char ch = f[i];
    int len = RepeatCount(f, i);
    switch (ch) {
    case 'h':
    case 'm':
    case 's': {
        if (len > 2) throw FormatException(kBadFormat);
        int v = ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds;
        out += fmt::format("{:0{}d}", v, len);
        i += len;
        return;
    }
    case 'd':
        if (len > 8) throw FormatException(kBadFormat);
        // Whole days, padded to the run length but not cut when longer.
        out += fmt::format("{:0{}d}", p.days, len);
        i += len;
        return;
    case 'f': {
        if (len > 7) throw FormatException(kBadFormat);
        int v = p.fraction;
        for (int k = len; k < 7; ++k) v /= 10;
        out += fmt::format("{:0{}d}", v, len);
        i += len;
        return;
    }
    case 'F':
        if (len > 7) throw FormatException(kBadFormat);
        out += FractionTrimmed(p.fraction, len);
        i += len;
        return;
    case '\'':
    case '"': {
        // A backslash between the quotes is plain text here and does not escape the closing quote.
        size_t end = f.find(ch, i + 1);
        if (end == std::string_view::npos) throw FormatException(kBadFormat);
        out.append(f.substr(i + 1, end - i - 1));
        i = end + 1;
        return;
    }
    case '%':
        if (i + 1 >= f.size() || f[i + 1] == '%') throw FormatException(kBadFormat);
        // Passing the single letter to FormatCustom keeps it from being read as a standard form.
        FormatCustom(p, f.substr(i + 1, 1), out);
        i += 2;
        return;
    case '\\':
        if (i + 1 >= f.size()) throw FormatException(kBadFormat);
        out += f[i + 1];
        i += 2;
        return;
    // Separators must be quoted or escaped, so a bare colon between hh and mm throws.
    default:
        throw FormatException(kBadFormat);
    }
}

void FormatCustom(const Parts& p, std::string_view f, std::string& out) {
    size_t i = 0;
    while (i < f.size()) FormatOne(p, f, i, out);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widened to 64 bits before multiplying; three int arguments cannot overflow the sum.
    int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
    // Compares against the limit divided by the unit, so the test itself cannot overflow.
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond)
        throw ArgumentOutOfRangeException(kTooLong);
    ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    int64_t totalMs = (int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                      milliseconds;
    if (totalMs > INT64_MAX / TicksPerMillisecond || totalMs < INT64_MIN / TicksPerMillisecond)
        throw ArgumentOutOfRangeException(kTooLong);
    ticks_ = totalMs * TicksPerMillisecond;
}

// These factories keep fractions of the unit down to a tick: 1.5 seconds gives 15000000 ticks.
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return Interval(value, TicksPerDay); }

double TimeSpan::TotalMilliseconds() const {
    double ms = static_cast<double>(ticks_) / TicksPerMillisecond;
    // The limits are whole milliseconds, so the largest span reports 922337203685477 without its
    // fraction.
    constexpr double kMax = static_cast<double>(INT64_MAX / TicksPerMillisecond);
    constexpr double kMin = static_cast<double>(INT64_MIN / TicksPerMillisecond);
    return ms > kMax ? kMax : ms < kMin ? kMin : ms;
}

TimeSpan TimeSpan::Duration() const {
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (ticks_ == INT64_MIN) throw OverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    int64_t result = 0;
    // Signed overflow is undefined in C++, so the builtin detects it and reports it as an
    // exception.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator*(double factor) const {
    if (std::isnan(factor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "factor");
    // Rounds to a whole tick, halves to even in the default rounding mode, so 5 ticks times 0.5
    // gives 2. The factories truncate instead.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks_) * factor));
}

TimeSpan TimeSpan::operator/(double divisor) const {
    if (std::isnan(divisor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "divisor");
    // Division by zero yields infinity, or NaN for a zero span, and both throw OverflowException.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks_) / divisor));
}

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view format) const {
    Parts p = Split(ticks_);
    std::string out;
    if (format.empty()) format = "c";
    if (format.size() == 1) {
        switch (format[0]) {
        // The constant form omits zero days and a zero fraction: 26 hours print as "1.02:00:00",
        // and half a second more adds ".5000000".
        case 'c':
        case 't':
        case 'T':
            if (p.negative) out += '-';
            if (p.days != 0) out += fmt::format("{}.", p.days);
            out += fmt::format("{:02d}:{:02d}:{:02d}", p.hours, p.minutes, p.seconds);
            if (p.fraction != 0) out += fmt::format(".{:07d}", p.fraction);
            return out;
        // The short form leaves hours unpadded and trims the fraction: 26 hours and half a second
        // print as "1:2:00:00.5".
        case 'g': {
            if (p.negative) out += '-';
            if (p.days != 0) out += fmt::format("{}:", p.days);
            out += fmt::format("{}:{:02d}:{:02d}", p.hours, p.minutes, p.seconds);
            std::string frac = FractionTrimmed(p.fraction, 7);
            if (!frac.empty()) out += "." + frac;
            return out;
        }
        // The long form prints days and all seven fraction digits even when zero: one hour is
        // "0:01:00:00.0000000".
        case 'G':
            if (p.negative) out += '-';
            out += fmt::format("{}:{:02d}:{:02d}:{:02d}.{:07d}", p.days, p.hours, p.minutes, p.seconds, p.fraction);
            return out;
        default:
            throw FormatException(kBadFormat);
        }
    }
    // Custom patterns print no sign, so minus one hour with "hh" gives "01"; a caller that needs
    // the sign must add it.
    FormatCustom(p, format, out);
    return out;
}

}  // namespace eng
