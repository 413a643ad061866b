#pragma once
// The filter of the SDK's analytics route that drops repeated advert-failure events: an
// "AdNotReady" or "AdNotAllowed" event is sent the first time for a "flow" value, and repeats of
// it for that value are dropped until an event of another name with the same "flow" value
// passes. Entries live as long as the process. Main thread.
#include <string_view>

#include "sdk/foundation/tracking/AnalyticsParams.h"

namespace Quorvin::SDK::Ads::Utilities {

class HandleDuplicatedEvent {
public:
    /// Seconds of game time between two "Skipped duplicate Analytics Event: " lines of one pair.
    static constexpr double kSkipLogIntervalSeconds = 10.0;

    /// True when the event must be dropped; records or clears the entries of its "flow" value.
    static bool Perform(std::string_view eventName, const Analytics::AnalyticsParams& parameters);
    /// Number of (name, flow) entries held (tests).
    static int EntryCount();
    /// Forgets every entry.
    static void ResetForTests();
};

}  // namespace Quorvin::SDK::Ads::Utilities
