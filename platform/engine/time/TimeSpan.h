#pragma once
// A signed duration in 100-ns ticks, with its arithmetic and text forms (the "c" form and custom patterns).
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMinute = 600000000;
    static constexpr int64_t TicksPerHour = 36000000000;
    static constexpr int64_t TicksPerDay = 864000000000;

    /// Zero.
    constexpr TimeSpan() = default;
    /// A span of 100-ns ticks.
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    /// Throws ArgumentOutOfRangeException when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    /// Zero, and the extremes of the tick count.
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    /// Same as the tick constructor.
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    /// value × unit, truncated to whole ticks; NaN throws ArgumentException, overflow OverflowException.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    /// The signed tick count.
    constexpr int64_t Ticks() const { return ticks_; }
    /// Components, truncated toward zero (negative for a negative span).
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    /// The whole span in a unit, as a double.
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    /// Clamped to the range of whole milliseconds.
    double TotalMilliseconds() const;

    /// Absolute value; MinValue throws OverflowException.
    TimeSpan Duration() const;
    /// Negation; MinValue throws OverflowException.
    TimeSpan Negate() const;
    /// Sum; throws OverflowException when it does not fit.
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;

    /// Operators with the same overflow checks.
    TimeSpan operator+(TimeSpan o) const { return Add(o); }
    TimeSpan operator-(TimeSpan o) const { return Subtract(o); }
    TimeSpan operator-() const { return Negate(); }
    /// Ticks × factor rounded to the nearest tick (halves to even).
    TimeSpan operator*(double factor) const;
    /// Ticks / divisor rounded to the nearest tick (halves to even).
    TimeSpan operator/(double divisor) const;
    /// Ratio of two spans.
    double operator/(TimeSpan other) const { return static_cast<double>(ticks_) / static_cast<double>(other.ticks_); }

    /// Ordered by ticks.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// The constant form "c": [-][d.]hh:mm:ss[.fffffff].
    std::string ToString() const;
    /// Standard forms "c"/"t"/"T", "g", "G", or a custom form such as "mm\:ss" or "hh\:mm\:ss";
    /// throws FormatException for a bad format.
    std::string ToString(std::string_view format) const;

private:
    int64_t ticks_ = 0;
};

/// factor × span.
inline TimeSpan operator*(double factor, TimeSpan t) { return t * factor; }

}  // namespace eng
