#pragma once
// Switches analytics collection on, with the ad-personalisation user property derived from the
// age gate (through the host adapter's COPPA test), and logs the SDK's plain events. Main thread.
#include <string_view>

namespace Quorvin::SDK::Configuration {

class FirebaseAnalyticsHelper {
public:
    /// Sets the ad-personalisation property ("false" for a COPPA child, "true" otherwise),
    /// switches collection on and marks analytics started. Without a host adapter the error is
    /// logged and the user counts as a child.
    static void StartAnalytics();
    /// Logs the SDK's standard login event without parameters.
    static void LogEventLogin();
    /// Logs the named event without parameters.
    static void LogEvent(std::string_view eventName);
    /// Analytics collection was switched on by StartAnalytics.
    static bool IsStarted() { return S().isStarted_; }

    /// Back to not started.
    static void ResetForTests() { S().isStarted_ = false; }

private:
    // State of the run (see eng::RunState).
    struct Statics {
        bool isStarted_ = false;
    };
    static Statics& S();
};

}  // namespace Quorvin::SDK::Configuration
