/*
 * Moves values through three stages: a fetch on the worker thread fills fetched_, an activation on
 * the same worker moves them into active_ and writes them to disk, and Keys and GetValue read
 * active_ alone. The kept file is loaded on the first call that needs it. mutex_ guards the maps,
 * the fetch facts and the task lists; file writes, downloads and task completion happen outside
 * it, so a callback can call back into this object.
 */
#include "platform/services/remoteconfig/DesktopRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/WallClock.h"
#include "platform/services/remoteconfig/RemoteConfigSource.h"
#include "platform/services/registry/ServiceSettings.h"
#include "platform/services/files/TextFile.h"

namespace eng {
namespace {

// Ten million ticks to the second, so one tick is 100 ns.
constexpr int64_t kTicksPerSecond = 10000000;

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig() : worker_("RemoteConfig") {}

// abort_ is raised first so that a running download can stop. The lists are swapped out under the
// lock and canceled after it is released, because std::mutex is not recursive and a callback may
// need it.
DesktopRemoteConfig::~DesktopRemoteConfig() {
    abort_ = true;
    std::vector<AsyncAction> fetches;
    std::vector<AsyncTask<bool>> activations;
    {
        std::lock_guard lock(mutex_);
        fetches.swap(fetches_);
        activations.swap(activations_);
    }
    for (auto& t : fetches) t.SetCanceled();
    for (auto& t : activations) t.SetCanceled();
}

// The caller must hold mutex_. loaded_ is set before the read, so a missing or damaged file is not
// tried again on each call. activePath_ is set even when there is no file, since ActivateAsync
// writes to it later.
void DesktopRemoteConfig::EnsureLoadedLocked() {
    if (loaded_) return;
    loaded_ = true;
    activePath_ = Application::DataFolder() + "/" + kActiveFileName;
    auto text = TextFile::Read(activePath_);
    if (!text) return;
    RemoteConfigValues kept = RemoteConfigSource::Parse(*text);
    if (!kept.ok) {
        const std::string aside = TextFile::MoveAside(activePath_);
        if (aside.empty())
            Log::Warningf("RemoteConfig: ignoring the kept values in {}: {}", activePath_, kept.error);
        else
            Log::Warningf("RemoteConfig: the kept values in {} are damaged ({}); moved aside to {}", activePath_,
                          kept.error, aside);
        return;
    }
    active_ = std::move(kept.values);
}

std::vector<std::string> DesktopRemoteConfig::Keys() {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    std::vector<std::string> keys;
    keys.reserve(active_.size());
    for (auto& [key, value] : active_) keys.push_back(key);
    return keys;
}

// Returns a copy, so a later activation does not change a value already handed out. Values loaded
// from the kept file also count as Remote, and fetched values stay invisible here until activated.
ConfigValue DesktopRemoteConfig::GetValue(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    auto it = active_.find(std::string(key));
    if (it == active_.end()) return ConfigValue();
    return ConfigValue(it->second, ValueSource::Remote);
}

// Settings are read on the calling thread and copied into the job, so the worker never touches
// ServiceSettings and a later change affects only later fetches.
AsyncAction DesktopRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    const ServiceSettings& settings = ServiceSettings::Current();
    std::string source = settings.remoteConfigSource.empty() ? RemoteConfigSource::DefaultPath()
                                                             : settings.remoteConfigSource;
    AsyncAction task;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        // Finished tasks are dropped here to keep the list short. The new one is listed before it
        // is posted, so the destructor can cancel it even if its job never runs.
        std::erase_if(fetches_, [](const AsyncAction& t) { return t.IsDone(); });
        fetches_.push_back(task);
        // Set before posting: afterwards, a quick worker could finish first and Pending would
        // overwrite its outcome.
        info_.lastFetchStatus = LastFetchStatus::Pending;
        info_.lastFetchFailureReason = FetchFailureReason::Invalid;
    }
    worker_.Post([this, task, source, latency = settings.remoteConfigLatencySeconds,
                  timeout = settings.remoteConfigTimeoutSeconds, cacheExpiration] {
        RunFetch(task, source, latency, timeout, cacheExpiration);
    });
    return task;
}

// Runs on the worker. On success and failure info_ is updated before the task completes, so a
// callback that asks Info() sees this fetch's outcome.
void DesktopRemoteConfig::RunFetch(AsyncAction task, std::string source, double latency, double timeout,
                                   std::chrono::seconds cacheExpiration) {
    bool fromCache = false;
    {
        std::lock_guard lock(mutex_);
        int64_t age = 0;
        int64_t expiry = 0;
        // With an expiration of 60 s the limit is 600,000,000 ticks, so a fetch made 30 s ago
        // (300,000,000) is served from the cache. An expiration of 0 always loads, as does an age
        // that overflows or is negative because the clock was set back. haveFetched_ starts false,
        // so the first fetch of a process loads even when kept values exist.
        fromCache = haveFetched_ && !__builtin_sub_overflow(WallClock::UtcTicks(), info_.fetchTimeTicks, &age) &&
                    !__builtin_mul_overflow(static_cast<int64_t>(cacheExpiration.count()), kTicksPerSecond, &expiry) &&
                    age >= 0 && age < expiry;
        if (fromCache) {
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::Invalid;
        }
    }
    if (fromCache) {
        Log::Debug("RemoteConfig: fetch served from the cache");
        task.SetResult({});
        return;
    }
    if (latency > 0 && !worker_.SleepFor(std::chrono::duration<double>(latency))) {
        task.SetCanceled();
        return;
    }
    RemoteConfigValues fetched = RemoteConfigSource::Load(source, timeout, &abort_);
    // Tested before fetched.ok, so a download cut short by the destructor ends as canceled and not
    // as a failure.
    if (abort_) {
        task.SetCanceled();
        return;
    }
    if (!fetched.ok) {
        Log::Warningf("RemoteConfig: fetch failed: {}", fetched.error);
        {
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
        }
        task.SetFaulted(fetched.error);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Replaces any earlier values still waiting for activation; the two sets are not merged.
        fetched_ = std::move(fetched.values);
        haveFetched_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::Invalid;
        info_.fetchTimeTicks = WallClock::UtcTicks();
    }
    Log::Debug("RemoteConfig: fetched from " + source);
    task.SetResult({});
}

AsyncTask<bool> DesktopRemoteConfig::ActivateAsync() {
    AsyncTask<bool> task;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        std::erase_if(activations_, [](const AsyncTask<bool>& t) { return t.IsDone(); });
        activations_.push_back(task);
    }
    worker_.Post([this, task]() mutable {
        std::string text;
        std::string path;
        {
            std::lock_guard lock(mutex_);
            if (fetched_) {
                // The whole map is replaced, so a key absent from the fetched set loses its active
                // value.
                active_ = std::move(*fetched_);
                // A moved-from optional still holds a value; without the reset, a second
                // activation would install an emptied map and report true.
                fetched_.reset();
                // Both are ordered by key, so the file lists the keys as the map does.
                nlohmann::json doc = nlohmann::json::object();
                for (auto& [key, value] : active_) doc.emplace(key, value);
                // The replace handler substitutes invalid UTF-8, where the default one would throw
                // on the worker thread.
                text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
                path = activePath_;
            }
        }
        // path is filled only when there was something to activate, so an empty one means no new
        // values.
        if (path.empty()) {
            task.SetResult(false);
            return;
        }
        // Written without the lock, so readers are not held up by the disk, and before the task
        // completes.
        TextFile::WriteAtomically(path, text);
        task.SetResult(true);
    });
    return task;
}

FetchInfo DesktopRemoteConfig::Info() {
    std::lock_guard lock(mutex_);
    return info_;
}

void DesktopRemoteConfig::WaitIdle() { worker_.WaitIdle(); }

}  // namespace eng
