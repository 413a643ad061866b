#pragma once
// ISO-8601 text of tick counts (100 ns since 0001-01-01), as the stand-ins write them to disk.
#include <cstdint>
#include <string>

namespace eng {

class IsoTime {
public:
    /// "2024-01-01T00:00:00.000Z" for UTC ticks.
    static std::string Utc(int64_t utcTicks);
    /// The wall clock's now (WallClock::UtcTicks, so a pinned clock is respected).
    static std::string UtcNow();
    /// "2024-03-05T18:12:00" for ticks of a civil time without zone (a local fire time).
    static std::string Civil(int64_t ticks);
};

}  // namespace eng
