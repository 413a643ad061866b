#pragma once
// Test remote configuration: active values the test sets, and fetches that answer as scripted,
// one script per fetch in order (an unscripted fetch succeeds without new values). Answers of
// fetch and activation go through Callbacks(); while a fetch is held, Info() reports Pending.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/async/CallbackRunner.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"

namespace eng {

/// How one fetch ends: the task's outcome and what Info() reports afterwards.
struct FetchScript {
    TaskStatus taskStatus = TaskStatus::Completed;
    std::optional<std::string> error;
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTicks = 0;
    /// Values fetched (activated by the next activation); none: nothing new.
    std::optional<std::map<std::string, std::string>> values;

    /// Completes with these values.
    static FetchScript Succeeds(std::map<std::string, std::string> values);
    /// Faults with a message (or none); Info: Failure, Error.
    static FetchScript Fails(std::optional<std::string> message);
    /// Faults; Info: Failure, Throttled until the UTC ticks.
    static FetchScript Throttled(int64_t untilUtcTicks);
    /// Completes while Info still reports Pending.
    static FetchScript Pending();
    /// The task is canceled; Info: Failure, Invalid.
    static FetchScript Canceled();
};

class FakeRemoteConfig final : public RemoteConfigService {
public:
    FakeRemoteConfig();

    std::vector<std::string> Keys() override;
    ConfigValue GetValue(std::string_view key) override;
    AsyncAction FetchAsync(std::chrono::seconds cacheExpiration) override;
    AsyncTask<bool> ActivateAsync() override;
    FetchInfo Info() override;
    void WaitIdle() override { callbacks_.WaitIdle(); }

    /// Replaces the active values (for example, values kept from an earlier launch).
    void SetActiveValues(std::map<std::string, std::string> values);
    /// Queues how the next fetch ends.
    void ScriptFetch(FetchScript script);
    /// Makes Keys() throw std::runtime_error with this message (none: stop).
    void SetKeysError(std::optional<std::string> message);
    /// How answers are delivered (Immediate by default).
    CallbackRunner& Callbacks() { return callbacks_; }

    int FetchCount() const;
    int ActivateCount() const;
    /// The cache expiration of every fetch, in order.
    std::vector<std::chrono::seconds> CacheExpirations() const;
    /// Keys passed to GetValue, in order.
    std::vector<std::string> ValueReads() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;
    std::deque<FetchScript> scripts_;
    std::optional<std::string> keysError_;
    FetchInfo info_;
    int fetches_ = 0;
    int activations_ = 0;
    std::vector<std::chrono::seconds> expirations_;
    std::vector<std::string> reads_;
    CallbackRunner callbacks_;
};

}  // namespace eng
