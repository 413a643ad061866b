/*
 * Formats tick counts as date and time text. Utc and Civil share Format and differ only in the
 * milliseconds and the Z; no time zone is converted, so the ticks must already be in the zone
 * meant.
 */
#include "platform/services/files/IsoTime.h"

#include <chrono>

#include <fmt/format.h>

#include "platform/engine/time/WallClock.h"

namespace eng {
namespace {

constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kTicksPerDay = 864000000000LL;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = 719162;

std::string Format(int64_t ticks, bool zone) {
    using namespace std::chrono;
    // Negative ticks are shown as the start of 0001-01-01.
    if (ticks < 0) ticks = 0;
    int64_t dayNumber = ticks / kTicksPerDay;
    int64_t inDay = ticks % kTicksPerDay;
    // Day number 719162 gives sys_days 0, which is 1970-01-01.
    year_month_day ymd{sys_days{days{dayNumber - kEpochDays}}};
    // Ticks below a millisecond are cut off, not rounded. For 65520000 ms the lines below give
    // 18:12:00.
    int64_t ms = inDay / kTicksPerMillisecond;
    int h = static_cast<int>(ms / 3600000);
    int m = static_cast<int>(ms / 60000 % 60);
    int s = static_cast<int>(ms / 1000 % 60);
    int y = static_cast<int>(ymd.year());
    unsigned mo = static_cast<unsigned>(ymd.month());
    unsigned d = static_cast<unsigned>(ymd.day());
    if (zone) return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", y, mo, d, h, m, s, ms % 1000);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, mo, d, h, m, s);
}

}  // namespace

std::string IsoTime::Utc(int64_t utcTicks) { return Format(utcTicks, true); }
std::string IsoTime::UtcNow() { return Utc(WallClock::UtcTicks()); }
std::string IsoTime::Civil(int64_t ticks) { return Format(ticks, false); }

}  // namespace eng
