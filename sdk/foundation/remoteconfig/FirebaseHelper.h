#pragma once
// The remote-configuration service: starts the analytics / remote-configuration SDK (its
// dependency check), runs the fetch-and-activate cycle at start and on every resume, keeps the
// set of keys the SDK knows, and answers typed reads with the caller's default whenever a key is
// absent or its value cannot be read as the wanted type. RemoteConfigUpdateAction is raised
// after every completed fetch attempt, whatever its outcome. Main thread; the SDK's answers are
// handed to the main thread through the MainThreadDispatcher.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/tasks/Task.h"
#include "platform/services/analytics/AnalyticsService.h"

namespace Quorvin::SDK {

class FirebaseHelper {
public:
    /// Preference keys: the local time of the last completed fetch attempt, and 1 once fetched
    /// values were activated.
    static constexpr const char* _fetchTimeKey = "RemoteConfigFetchTime";
    static constexpr const char* _fetchSuccessKey = "RemoteConfigFetchSuccess";
    static constexpr const char* _editorValidationsKey = "EditorValidations";
    /// Values fetched less than this long ago are served from the SDK's cache.
    static constexpr int kCacheExpirationSeconds = 60;

    /// The one instance, created on first use (creation does nothing else).
    static FirebaseHelper& Instance();

    /// Reads the keys, starts analytics unless the predicate says no, and starts the dependency
    /// check as a frame-stepped task of the advertising manager. When the check succeeds the
    /// service is initialised, the login event is logged, the first fetch starts and
    /// onInitialized runs. Without an advertising manager the error is logged and nothing starts.
    void Initialize(std::function<bool()> startAnalyticsVerification = {}, std::function<void()> onInitialized = {});

    /// Starts a fetch; false (and nothing else) before initialisation or while one runs.
    static bool StartRemoteConfigFetch();

    /// Typed reads: the caller's default when the key is not in the key set or its value cannot
    /// be read as the type. GetInt takes the low 32 bits of the 64-bit reading; GetFloat rounds
    /// the double reading to single precision.
    static std::string GetString(std::string_view key, const std::string& defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    /// GetInt for a value that enters arithmetic: a value outside min..max reads as the default,
    /// with one warning per key and value.
    static int GetInt(std::string_view key, int defaultValue, int min, int max);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    /// The stored local time of the last completed fetch attempt; none when absent or unreadable.
    static std::optional<eng::DateTime> GetFetchTime();
    /// Fetched values were activated in this or an earlier launch.
    static bool WasFetchedOnce();
    /// The developer switch of the editor diagnostics, stored under "EditorValidations".
    static bool EditorValidations();
    static void SetEditorValidations(bool on);

    /// Raised after every completed fetch attempt. Listeners add themselves once and never leave.
    static eng::Event<>& RemoteConfigUpdateAction();
    /// The SDK's dependency check succeeded.
    static bool IsInitialized() { return S().isInitialized_; }
    /// At least one fetch attempt completed in this run; never goes back to false.
    static bool IsRemoteConfigReady() { return S().isRemoteConfigReady_; }
    /// A fetch or activation is running.
    static bool IsRemoteConfigUpdateInProgress() { return S().isRemoteConfigUpdateInProgress_; }
    /// The keys the SDK knew at the last read.
    static const std::set<std::string>& RemoteConfigKeys() { return S().remoteConfigKeys_; }
    /// The result of the dependency check (UnavailableOther until it completed).
    eng::DependencyStatus DependencyStatus() const { return dependencyStatus_; }

    /// Back to the start state: no instance, no keys, flags false, no listeners; answers of
    /// fetches started before are dropped.
    static void ResetForTests();

private:
    FirebaseHelper() = default;

    static eng::Task RunInitialization(unsigned generation, std::function<void()> onInitialized);
    static void ReadKeys();
    static void FetchComplete(const eng::AsyncAction& fetch);
    static void UpdateRemoteData();
    static void LogHostException(std::string_view message, const std::exception& error);
    static void PostToMainThread(std::function<void()> action);

    // Only counted and compared: each run's state takes the next number.
    inline static unsigned runs_ = 0;
    // State of the run (see eng::RunState).
    struct Statics {
        std::set<std::string> remoteConfigKeys_;
        bool isInitialized_ = false;
        bool isRemoteConfigReady_ = false;
        bool isRemoteConfigUpdateInProgress_ = false;
        unsigned generation_ = ++runs_;  // a completion of another run's work finds another number
        std::set<std::string> reportedOutOfRange_;  // "key=value" already warned about
    };
    static Statics& S();

    eng::DependencyStatus dependencyStatus_ = eng::DependencyStatus::UnavailableOther;
};

}  // namespace Quorvin::SDK
