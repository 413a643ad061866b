#pragma once
// The device's time zone, read from the C library (TZ and the zone database). Tests change it
// with setenv("TZ", ...) followed by tzset().
#include <cstdint>

namespace eng {

class LocalTimeZone {
public:
    /// Offset from UTC, in ticks, at a UTC instant.
    static int64_t OffsetAtUtc(int64_t utcTicks);
    /// Offset that applies to a local wall-clock time. A time that occurs twice takes the
    /// standard offset unless preferDaylight; a time skipped by a change takes the standard one.
    static int64_t OffsetAtLocal(int64_t localTicks, bool preferDaylight = false);
    /// True when the local wall-clock time occurs twice (the repeated hour when clocks go back).
    static bool IsAmbiguous(int64_t localTicks);
};

}  // namespace eng
