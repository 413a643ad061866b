/*
 * Measures real time from two marks: start_ for the total and now_ for the current lap. Started at
 * 10, Duration gives 2 at 12 and 3 at 15, while Total gives 5.
 */
#include "sdk/foundation/dispatch/RealtimeTimer.h"

#include "platform/engine/time/Time.h"

namespace Quorvin::SDK::Utilities {

RealtimeTimer::RealtimeTimer() : start_(Now()), now_(start_) {}

RealtimeTimer RealtimeTimer::Start() { return RealtimeTimer(); }

float RealtimeTimer::Now() { return static_cast<float>(eng::Time::RealtimeSinceStartup()); }

float RealtimeTimer::Reset() {
    const float now = Now();
    const float elapsed = now - start_;
    start_ = now;
    now_ = now;
    lastDuration_ = 0;
    return elapsed;
}

float RealtimeTimer::Total() const { return Now() - start_; }

float RealtimeTimer::Duration() {
    const float d = Now() - now_;
    // Advancing by d instead of reading the clock again leaves no gap between laps.
    now_ += d;
    lastDuration_ = d;
    return d;
}

void RealtimeTimer::InitDuration() { now_ = Now(); }

}  // namespace Quorvin::SDK::Utilities
