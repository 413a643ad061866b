/*
 * Simulates remote configuration in two stages: a fetch stores its values aside, and an activation
 * then makes them the ones that Keys and GetValue see. Each fetch takes the next queued script,
 * which decides the task's outcome, the reported fetch info and the new values. Both operations
 * deliver through the callback runner, so their effects appear when the callback runs, not when
 * the call is made. One mutex guards the shared state and is released before a callback is run or
 * a task completed.
 */
#include "support/fakes/FakeRemoteConfig.h"

#include <stdexcept>

#include "platform/engine/time/WallClock.h"

namespace eng {

FetchScript FetchScript::Succeeds(std::map<std::string, std::string> values) {
    FetchScript s;
    s.values = std::move(values);
    return s;
}

FetchScript FetchScript::Fails(std::optional<std::string> message) {
    FetchScript s;
    s.taskStatus = TaskStatus::Faulted;
    s.error = std::move(message);
    s.lastFetchStatus = LastFetchStatus::Failure;
    s.failureReason = FetchFailureReason::Error;
    return s;
}

FetchScript FetchScript::Throttled(int64_t untilUtcTicks) {
    FetchScript s;
    s.taskStatus = TaskStatus::Faulted;
    s.error = "Fetch throttled";
    s.lastFetchStatus = LastFetchStatus::Failure;
    s.failureReason = FetchFailureReason::Throttled;
    s.throttledEndTicks = untilUtcTicks;
    return s;
}

FetchScript FetchScript::Pending() {
    FetchScript s;
    // taskStatus stays Completed, so the task succeeds although the info never leaves Pending.
    s.lastFetchStatus = LastFetchStatus::Pending;
    return s;
}

FetchScript FetchScript::Canceled() {
    FetchScript s;
    s.taskStatus = TaskStatus::Canceled;
    s.lastFetchStatus = LastFetchStatus::Failure;
    return s;
}

FakeRemoteConfig::FakeRemoteConfig() : callbacks_("FakeRemoteConfig") {}

std::vector<std::string> FakeRemoteConfig::Keys() {
    std::lock_guard lock(mutex_);
    if (keysError_) throw std::runtime_error(*keysError_);
    std::vector<std::string> keys;
    for (auto& [key, value] : active_) keys.push_back(key);
    return keys;
}

ConfigValue FakeRemoteConfig::GetValue(std::string_view key) {
    std::lock_guard lock(mutex_);
    // Reads are logged before the lookup, so missing keys and repeated reads are recorded too.
    reads_.emplace_back(key);
    auto it = active_.find(std::string(key));
    return it == active_.end() ? ConfigValue() : ConfigValue(it->second, ValueSource::Remote);
}

AsyncAction FakeRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    AsyncAction task;
    FetchScript script;
    {
        std::lock_guard lock(mutex_);
        ++fetches_;
        expirations_.push_back(cacheExpiration);
        // With no script queued, the default one applies: the task completes, the status is
        // Success and there are no values.
        if (!scripts_.empty()) {
            script = std::move(scripts_.front());
            scripts_.pop_front();
        }
        // Set before the callback is handed over, so a held fetch shows as Pending. The throttle
        // end and fetch time keep their previous values until delivery.
        info_.lastFetchStatus = LastFetchStatus::Pending;
        info_.lastFetchFailureReason = FetchFailureReason::Invalid;
    }
    // The lock must be free here, since the callback locks the mutex again and may run inside this
    // call.
    callbacks_.Run([this, task, script = std::move(script)]() mutable {
        {
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = script.lastFetchStatus;
            info_.lastFetchFailureReason = script.failureReason;
            // Overwritten by every delivered script, so a fetch after a throttled one resets the
            // end to 0 unless its script sets it.
            info_.throttledEndTicks = script.throttledEndTicks;
            // Other outcomes leave the time of the last successful fetch in place.
            if (script.lastFetchStatus == LastFetchStatus::Success) info_.fetchTimeTicks = WallClock::UtcTicks();
            // New values replace an unactivated set as a whole. A script without values leaves
            // that set waiting, so it can still be activated.
            if (script.values) fetched_ = std::move(script.values);
        }
        switch (script.taskStatus) {
            case TaskStatus::Faulted: task.SetFaulted(script.error); break;
            case TaskStatus::Canceled: task.SetCanceled(); break;
            default: task.SetResult({}); break;
        }
    });
    return task;
}

AsyncTask<bool> FakeRemoteConfig::ActivateAsync() {
    AsyncTask<bool> task;
    {
        std::lock_guard lock(mutex_);
        ++activations_;
    }
    // Whether there is anything to activate is decided on delivery, so a fetch delivered between
    // this call and its callback still counts.
    callbacks_.Run([this, task]() mutable {
        bool activated = false;
        {
            std::lock_guard lock(mutex_);
            if (fetched_) {
                // The whole map is replaced, not merged: with a and b active, activating only b
                // removes a.
                active_ = std::move(*fetched_);
                // Moving out the map leaves the optional engaged, so without the reset a second
                // activation would report true again.
                fetched_.reset();
                activated = true;
            }
        }
        task.SetResult(activated);
    });
    return task;
}

FetchInfo FakeRemoteConfig::Info() {
    std::lock_guard lock(mutex_);
    return info_;
}

void FakeRemoteConfig::SetActiveValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(mutex_);
    active_ = std::move(values);
}

void FakeRemoteConfig::ScriptFetch(FetchScript script) {
    std::lock_guard lock(mutex_);
    scripts_.push_back(std::move(script));
}

void FakeRemoteConfig::SetKeysError(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    keysError_ = std::move(message);
}

int FakeRemoteConfig::FetchCount() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

int FakeRemoteConfig::ActivateCount() const {
    std::lock_guard lock(mutex_);
    return activations_;
}

std::vector<std::chrono::seconds> FakeRemoteConfig::CacheExpirations() const {
    std::lock_guard lock(mutex_);
    return expirations_;
}

std::vector<std::string> FakeRemoteConfig::ValueReads() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

}  // namespace eng
