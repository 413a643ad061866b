#include "platform/engine/time/WallClock.h"
#include "platform/engine/core/StaticReset.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/engine/time/DateTime.h"

namespace eng {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
// The process's clock, pinned at launch by the runner or the test and read on the services'
// worker threads too (hence atomic, and no run's).
std::atomic<bool> pinned{false};
std::atomic<int64_t> pinnedTicks{0};

int64_t SystemTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

}  // namespace

int64_t WallClock::UtcTicks() { return pinned ? pinnedTicks.load() : SystemTicks(); }

void WallClock::Pin(int64_t utcTicks) {
    pinnedTicks = utcTicks;
    pinned = true;
}

void WallClock::Advance(double seconds) {
    if (!pinned) Pin(SystemTicks());
    if (std::isnan(seconds)) return;
    // Saturates at the ends of the date range instead of wrapping.
    constexpr int64_t kMax = DateTime::MaxTicks;
    const double delta = seconds * 1e7;
    const int64_t now = pinnedTicks.load();
    int64_t moved = 0;
    if (delta >= static_cast<double>(kMax)) moved = kMax;
    else if (delta <= -static_cast<double>(kMax)) moved = 0;
    else if (__builtin_add_overflow(now, static_cast<int64_t>(delta), &moved)) moved = delta > 0 ? kMax : 0;
    pinnedTicks = std::clamp<int64_t>(moved, 0, kMax);
}

void WallClock::AdvanceTicks(int64_t ticks) {
    if (!pinned) Pin(SystemTicks());
    int64_t moved = 0;
    if (__builtin_add_overflow(pinnedTicks.load(), ticks, &moved)) moved = ticks > 0 ? DateTime::MaxTicks : 0;
    pinnedTicks = std::clamp<int64_t>(moved, 0, DateTime::MaxTicks);
}

void WallClock::Release() { pinned = false; }

bool WallClock::IsPinned() { return pinned; }

}  // namespace eng

// Tests pin and move the clock, which the process keeps: back to the system clock between tests.
static const eng::StaticReset kStaticReset(&eng::WallClock::Release, eng::StaticReset::Platform);
