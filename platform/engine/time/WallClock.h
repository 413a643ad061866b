#pragma once
// The injectable wall clock behind DateTime::UtcNow and Now.
#include <cstdint>

namespace eng {

class WallClock {
public:
    /// 100-ns ticks since 0001-01-01 UTC: the system clock, or the pinned value plus moves.
    static int64_t UtcTicks();
    /// Pins the clock at a UTC tick count (tests and scripts).
    static void Pin(int64_t utcTicks);
    /// Moves the clock forward (or back) by seconds; pins it first if it runs free. The clock
    /// stops at the ends of the date range (0001-01-01, 9999-12-31) rather than wrap.
    static void Advance(double seconds);
    /// Advance by a whole number of ticks, exactly.
    static void AdvanceTicks(int64_t ticks);
    /// Back to the system clock.
    static void Release();
    static bool IsPinned();
};

}  // namespace eng
