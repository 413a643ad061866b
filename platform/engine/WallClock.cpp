/*
 * Gives UTC time in 100-nanosecond ticks, from the system clock or from a pinned value that moves
 * only when told to.
 */
#include "platform/engine/WallClock.h"

#include <atomic>
#include <chrono>

namespace eng {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
std::atomic<bool> pinned{false};
std::atomic<int64_t> pinnedTicks{0};

int64_t SystemTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

}  // namespace

int64_t WallClock::UtcTicks() { return pinned ? pinnedTicks.load() : SystemTicks(); }

void WallClock::Pin(int64_t utcTicks) {
    // Stored before the flag, so a reader that sees pinned set also sees these ticks.
    pinnedTicks = utcTicks;
    pinned = true;
}

void WallClock::Advance(double seconds) {
    if (!pinned) Pin(SystemTicks());
    // 1.5 seconds adds 15,000,000 ticks.
    pinnedTicks += static_cast<int64_t>(seconds * 1e7);
}

void WallClock::Release() { pinned = false; }

bool WallClock::IsPinned() { return pinned; }

}  // namespace eng
