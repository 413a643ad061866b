#pragma once
// The attribution client: initialises the attribution SDK with the developer key and the
// application id and starts it (once). For a COPPA child it shares no advertising identifiers
// and reports to one configured partner at most. A plain object owned by the TrackingManager.
// Main thread.
#include <string>

namespace Quorvin::SDK::Tracking {

class AppsflyerTracking {
public:
    /// The attribution SDK's debug logging; off in this system.
    static constexpr bool DEBUG_APPSFLYER_NETWORK = false;

    /// Initialises the attribution SDK and, when start is true, runs Start (which may raise the
    /// ValidateIds errors). isSKadNetworkEnabled is not used.
    AppsflyerTracking(std::string appId, std::string devKey, bool isSKadNetworkEnabled, bool start);

    /// Validates the ids, applies the child privacy switches, sends "AppsflyerInit" with "mtr"
    /// (every call) and starts the attribution SDK once.
    void Start();
    /// Raises "AppsflyerTracking: ios application id is missing!" or
    /// "AppsflyerTracking: devkey field is missing!" for an empty id.
    void ValidateIds() const;

    const std::string& IOSAppId() const { return appId_; }
    const std::string& DevKey() const { return devKey_; }
    bool IsStarted() const { return isStarted_; }

private:
    std::string appId_;
    std::string devKey_;
    bool isStarted_ = false;
};

}  // namespace Quorvin::SDK::Tracking
