#include "platform/engine/time/LocalTimeZone.h"

#include <ctime>
#include <initializer_list>

namespace eng {
namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = 864000000000;
constexpr int64_t kUnixEpochTicks = 621355968000000000;

struct ZoneInfo {
    int64_t offset;
    bool daylight;
};

ZoneInfo InfoAtUtc(int64_t utcTicks) {
    int64_t rel = utcTicks - kUnixEpochTicks;
    int64_t secs = rel / kTicksPerSecond;
    if (rel % kTicksPerSecond < 0) --secs;
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return {0, false};
    return {static_cast<int64_t>(tm.tm_gmtoff) * kTicksPerSecond, tm.tm_isdst > 0};
}

// The offsets that map back onto the local time (0, 1 or 2 of them), plus the standard offset
// around it. Zone changes are assumed to be more than a day apart.
struct LocalMatch {
    int count = 0;
    ZoneInfo valid[2]{};
    int64_t standard = 0;
};

LocalMatch Match(int64_t localTicks) {
    ZoneInfo before = InfoAtUtc(localTicks - kTicksPerDay);
    ZoneInfo after = InfoAtUtc(localTicks + kTicksPerDay);
    LocalMatch m;
    for (const ZoneInfo& c : {before, after}) {
        if (m.count == 1 && m.valid[0].offset == c.offset) continue;
        if (InfoAtUtc(localTicks - c.offset).offset == c.offset) m.valid[m.count++] = c;
    }
    if (!before.daylight && after.daylight) m.standard = before.offset;
    else if (before.daylight && !after.daylight) m.standard = after.offset;
    else m.standard = before.offset < after.offset ? before.offset : after.offset;
    return m;
}

}  // namespace

int64_t LocalTimeZone::OffsetAtUtc(int64_t utcTicks) { return InfoAtUtc(utcTicks).offset; }

int64_t LocalTimeZone::OffsetAtLocal(int64_t localTicks, bool preferDaylight) {
    LocalMatch m = Match(localTicks);
    if (m.count == 1) return m.valid[0].offset;
    if (m.count == 0) return m.standard;
    const ZoneInfo& a = m.valid[0];
    const ZoneInfo& b = m.valid[1];
    // Of the two readings, "daylight" is the one flagged so, or else the larger offset.
    bool aIsDaylight = a.daylight != b.daylight ? a.daylight : a.offset > b.offset;
    const ZoneInfo& daylight = aIsDaylight ? a : b;
    const ZoneInfo& standard = aIsDaylight ? b : a;
    return preferDaylight ? daylight.offset : standard.offset;
}

bool LocalTimeZone::IsAmbiguous(int64_t localTicks) { return Match(localTicks).count == 2; }

}  // namespace eng
