/*
 * Drives remote configuration from start-up to typed reads. Initialize reads the known keys and
 * starts RunInitialization on the host's task runner; once the dependency check succeeds, that
 * task starts the first fetch. A fetch ends in FetchComplete, which activates the values on
 * success and otherwise goes straight on; both ways lead to UpdateRemoteData, which refreshes the
 * keys, raises the event and frees the service for the next fetch. Work that finishes later
 * carries the generation number it started with and is dropped when a reset has changed it.
 */
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/dispatch/IHostAdapter.h"
#include "sdk/foundation/dispatch/SdkHost.h"
#include "sdk/foundation/tracking/FirebaseAnalyticsHelper.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/components/PrefsUtils.h"
#include "sdk/foundation/remoteconfig/RemoteConfigValueExtensions.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK {
namespace {

struct FirebaseHelperInstance {
    std::unique_ptr<FirebaseHelper> instance;
};
std::unique_ptr<FirebaseHelper>& InstanceSlot() { return eng::RunState<FirebaseHelperInstance>().instance; }

struct FirebaseHelperUpdates {
    eng::Event<> event;
};
eng::Event<>& UpdateEvent() { return eng::RunState<FirebaseHelperUpdates>().event; }

}  // namespace
FirebaseHelper::Statics& FirebaseHelper::S() { return eng::RunState<Statics>(); }


FirebaseHelper& FirebaseHelper::Instance() {
    auto& slot = InstanceSlot();
    // The constructor is private, so std::make_unique could not call it; new works here because
    // this is a member.
    if (!slot) slot.reset(new FirebaseHelper());
    return *slot;
}

eng::Event<>& FirebaseHelper::RemoteConfigUpdateAction() { return UpdateEvent(); }

void FirebaseHelper::Initialize(std::function<bool()> startAnalyticsVerification, std::function<void()> onInitialized) {
    // Keys the SDK already knows become readable here, before the first fetch; with an empty key
    // set typed reads give their default.
    ReadKeys();
    if (!startAnalyticsVerification || startAnalyticsVerification())
        Configuration::FirebaseAnalyticsHelper::StartAnalytics();
    ISdkHost* host = SdkHost::Current();
    if (!host) {
        eng::Log::Error("FirebaseHelper::Initialize: no AdManager to host the initialisation; the service stays uninitialised");
        return;
    }
    host->TaskRunner().StartTask(RunInitialization(S().generation_, std::move(onInitialized)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it. The
// generation is compared again after each wait, since a reset can happen while the task is
// suspended.
eng::Task FirebaseHelper::RunInitialization(unsigned generation, std::function<void()> onInitialized) {
    co_await eng::NextFrame();
    if (generation != S().generation_) co_return;
    eng::AsyncTask<eng::DependencyStatus> check = eng::Services::Analytics().CheckAndFixDependenciesAsync();
    while (!check.IsDone()) co_await eng::NextFrame();
    if (generation != S().generation_) co_return;

    FirebaseHelper& self = Instance();
    bool completed = check.Status() == eng::TaskStatus::Completed;
    if (completed) self.dependencyStatus_ = check.Result();
    // A check that did not complete leaves dependencyStatus_ as it was, UnavailableOther on a new
    // instance, so the logged line still names a status. On a first run the task ends with
    // isInitialized_ still false, and fetches stay refused.
    if (!completed || self.dependencyStatus_ != eng::DependencyStatus::Available) {
        std::string line = std::string("FirebaseHelper: Could not resolve all dependencies: ") +
                           eng::ToString(self.dependencyStatus_);
        if (check.Status() == eng::TaskStatus::Faulted) line += " (" + check.Error().value_or("no message") + ")";
        eng::Log::Error(line);
        co_return;
    }
    // Must come before StartRemoteConfigFetch, which refuses to start while this is false.
    S().isInitialized_ = true;
    Configuration::FirebaseAnalyticsHelper::LogEventLogin();
    StartRemoteConfigFetch();
    if (onInitialized) onInitialized();
    eng::Log::Info("FirebaseHelper: initialized");
}

bool FirebaseHelper::StartRemoteConfigFetch() {
    if (!S().isInitialized_ || S().isRemoteConfigUpdateInProgress_) return false;
    eng::Log::Info("StartingRemoteConfigurationFetch");
    // Held from here until UpdateRemoteData ends, so it covers activation as well as the fetch and
    // no second cycle overlaps the first.
    S().isRemoteConfigUpdateInProgress_ = true;
    unsigned generation = S().generation_;
    eng::AsyncAction fetch =
        eng::Services::RemoteConfig().FetchAsync(std::chrono::seconds(kCacheExpirationSeconds));
    fetch.ContinueWith([generation](const eng::AsyncAction& done) {
        // The copy keeps the finished action for the posted lambda, which may run after the
        // reference is gone. The generation is compared inside that lambda, not here, because a
        // reset may come between the two.
        eng::AsyncAction finished = done;
        PostToMainThread([generation, finished] {
            if (generation == S().generation_) FetchComplete(finished);
        });
    });
    return true;
}

void FirebaseHelper::FetchComplete(const eng::AsyncAction& fetch) {
    // This switch only logs. The next step is chosen below from the service's own fetch info, so a
    // cancelled or failed fetch does not end the cycle early.
    switch (fetch.Status()) {
        case eng::TaskStatus::Canceled: eng::Log::Info("RemoteConfig:  Fetch canceled."); break;
        case eng::TaskStatus::Faulted:
            eng::Log::Warning("RemoteConfig:  Fetch encountered an error: " + fetch.Error().value_or("no message"));
            break;
        default: eng::Log::Info("RemoteConfig:  Fetch completed successfully!"); break;
    }

    // A failure to store the time is only logged; if the exception left this method, the
    // in-progress flag would stay set and later fetches would be refused.
    try {
        Utilities::PrefsUtils::SetDateTime(_fetchTimeKey, eng::DateTime::Now());
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("cant save fetch time. ") + e.what());
    }

    eng::FetchInfo info = eng::Services::RemoteConfig().Info();
    switch (info.lastFetchStatus) {
        case eng::LastFetchStatus::Pending:
            eng::Log::Info("RemoteConfig:  Latest Fetch call still pending.");
            break;
        case eng::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == eng::FetchFailureReason::Throttled) {
                try {
                    eng::Log::Warning("RemoteConfig:  Fetch throttled until " +
                                      eng::DateTime(info.throttledEndTicks, eng::DateTimeKind::Utc).ToString());
                } catch (const std::exception& e) {
                    LogHostException("Caught Exception in FirebaseHelper.FetchComplete", e);
                }
            } else if (info.lastFetchFailureReason == eng::FetchFailureReason::Error) {
                eng::Log::Warning("RemoteConfig:  Fetch failed for unknown reason");
            }
            break;
        case eng::LastFetchStatus::Success: {
            eng::Log::Info("RemoteConfig:  Remote data loaded and ready");
            unsigned generation = S().generation_;
            eng::Services::RemoteConfig().ActivateAsync().ContinueWith([generation](const eng::AsyncTask<bool>&) {
                PostToMainThread([generation] {
                    if (generation != S().generation_) return;
                    UpdateRemoteData();
                    eng::Preferences::SetInt(_fetchSuccessKey, 1);
                });
            });
            // Leaves before the UpdateRemoteData call below, because the keys are to be read after
            // activation; the posted continuation makes that call instead.
            return;
        }
    }
    UpdateRemoteData();
}

void FirebaseHelper::UpdateRemoteData() {
    ReadKeys();
    S().isRemoteConfigReady_ = true;
    // A listener that throws must not leave every later fetch refused.
    struct ClearInProgress {
        ~ClearInProgress() { S().isRemoteConfigUpdateInProgress_ = false; }
    } clear;
    // The in-progress flag is still set while listeners run, so a StartRemoteConfigFetch from a
    // listener returns false.
    if (!UpdateEvent().IsEmpty()) UpdateEvent().Invoke();
}

void FirebaseHelper::ReadKeys() {
    try {
        std::vector<std::string> keys = eng::Services::RemoteConfig().Keys();
        // Replaced as a whole after Keys() has returned; if Keys() throws, the earlier set stays
        // in use.
        S().remoteConfigKeys_ = std::set<std::string>(keys.begin(), keys.end());
    } catch (const std::exception& e) {
        LogHostException("Caught Exception in FirebaseHelper.Readkeys", e);
    }
}

void FirebaseHelper::LogHostException(std::string_view message, const std::exception& error) {
    if (IHostAdapter* host = SdkHost::Adapter())
        host->LogException(message, error, nullptr);
    else
        eng::Log::Error(std::string(message) + ": " + error.what());
}

void FirebaseHelper::PostToMainThread(std::function<void()> action) {
    MainThreadDispatcher::RunOnMainThread(std::move(action));
}

std::string FirebaseHelper::GetString(std::string_view key, const std::string& defaultValue) {
    return Extensions::RemoteConfigValueExtensions::GetValue<std::string>(S().remoteConfigKeys_, key, defaultValue);
}

int FirebaseHelper::GetInt(std::string_view key, int defaultValue) {
    return Extensions::RemoteConfigValueExtensions::GetValue<int>(S().remoteConfigKeys_, key, defaultValue);
}

int FirebaseHelper::GetInt(std::string_view key, int defaultValue, int min, int max) {
    const int value = GetInt(key, defaultValue);
    if (value >= min && value <= max) return value;
    // The insert reports whether the pair is new. With a range of 1 to 10, a value of 50 for key k
    // stores "k=50" and warns; later reads of 50 are silent, while 60 warns again. They all return
    // the default.
    if (S().reportedOutOfRange_.insert(std::string(key) + "=" + std::to_string(value)).second)
        eng::Log::Warningf("FirebaseHelper: remote value {} of '{}' is outside {}..{}; using the default {}", value, key,
                           min, max, defaultValue);
    return defaultValue;
}

float FirebaseHelper::GetFloat(std::string_view key, float defaultValue) {
    return Extensions::RemoteConfigValueExtensions::GetValue<float>(S().remoteConfigKeys_, key, defaultValue);
}

bool FirebaseHelper::GetBool(std::string_view key, bool defaultValue) {
    return Extensions::RemoteConfigValueExtensions::GetValue<bool>(S().remoteConfigKeys_, key, defaultValue);
}

std::optional<eng::DateTime> FirebaseHelper::GetFetchTime() {
    if (!eng::Preferences::HasKey(_fetchTimeKey)) return std::nullopt;
    try {
        return Utilities::PrefsUtils::GetDateTime(_fetchTimeKey);
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("FirebaseHelper: the stored fetch time is not a date: ") + e.what());
        return std::nullopt;
    }
}

bool FirebaseHelper::WasFetchedOnce() { return eng::Preferences::GetInt(_fetchSuccessKey, 0) > 0; }

bool FirebaseHelper::EditorValidations() { return eng::Preferences::GetInt(_editorValidationsKey, 0) > 0; }

void FirebaseHelper::SetEditorValidations(bool on) { eng::Preferences::SetInt(_editorValidationsKey, on ? 1 : 0); }

void FirebaseHelper::ResetForTests() {
    // Taking a new number makes waiting tasks and posted completions of earlier work see a
    // mismatch and stop, so they cannot touch the cleared state.
    S().generation_ = ++runs_;
    InstanceSlot().reset();
    S().remoteConfigKeys_.clear();
    S().isInitialized_ = false;
    S().isRemoteConfigReady_ = false;
    S().isRemoteConfigUpdateInProgress_ = false;
    S().reportedOutOfRange_.clear();
    UpdateEvent().Clear();
}

}  // namespace Quorvin::SDK
