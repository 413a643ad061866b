#pragma once
// The remote-configuration part of the analytics / remote-configuration / crash-report service
// SDK: a set of active values, a fetch of new values (kept apart until activated), activation,
// and facts about the last fetch. Fetch and activation complete on the SDK's thread.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/async/AsyncTask.h"
#include "platform/services/remoteconfig/ConfigValue.h"

namespace eng {

enum class LastFetchStatus { Success, Failure, Pending };
/// Why the last fetch failed; Invalid when it did not fail.
enum class FetchFailureReason { Invalid, Throttled, Error };

const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

/// What the SDK knows about its last fetch. Times are UTC ticks (WallClock), 0 when unknown.
struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t fetchTimeTicks = 0;      ///< time of the last successful fetch
    int64_t throttledEndTicks = 0;   ///< when throttled: the time a fetch is allowed again
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    /// Every key with an active value, sorted. May throw on a backend error.
    virtual std::vector<std::string> Keys() = 0;
    /// The active value of a key; the static value (empty, source Static) when it has none.
    virtual ConfigValue GetValue(std::string_view key) = 0;
    /// Fetches new values unless the last successful fetch is younger than `cacheExpiration`
    /// (then it completes from the cache). Completes, faults or is canceled on the SDK's thread;
    /// Info() tells the outcome in detail.
    virtual AsyncAction FetchAsync(std::chrono::seconds cacheExpiration) = 0;
    /// Makes the last fetched values the active ones; true when anything was activated.
    virtual AsyncTask<bool> ActivateAsync() = 0;
    /// Facts about the last fetch.
    virtual FetchInfo Info() = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng
