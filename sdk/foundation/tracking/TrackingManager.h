#pragma once
// Attribution tracking: a behaviour of the application scene that creates the attribution client
// when the application root starts, starts it once the player has passed the age and privacy
// gate, and forwards only allow-listed events (with revenue fields) to it. It also holds the
// tracking-permission stages of platforms with a system tracking prompt; here the status is
// always Authorized and no request is ever made. Main thread.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"
#include "sdk/foundation/tracking/AppsflyerTracking.h"
#include "sdk/foundation/tracking/RequestStage.h"
#include "sdk/foundation/tracking/TrackingAuthStatus.h"
#include "sdk/foundation/tracking/TrackingEventData.h"

namespace Quorvin::SDK {
class IHostAdapter;
}

namespace Quorvin::SDK::Tracking {

class TrackingManager : public eng::GameBehaviour {
public:
    using TrackingAuthStatus = Data::TrackingAuthStatus;

    /// The explanation shown by the tracking prompt.
    static constexpr const char* IOS_TRACKING_REQUEST_MESSAGE =
        "This will allow us to optimize content to better suit your interests.";
    /// Analytics would wait for the tracking answer; off in this system.
    static constexpr bool DELAY_ANALYTICS_UNTIL_TRACKING = false;
    /// Preference key of the last confirmed tracking status (an int).
    static constexpr const char* kTrackingAuthKey = "TrackingAuth";
    /// Remote key of the stage at which the tracking prompt would be shown.
    static constexpr const char* kTrackingRequestStageKey = "TrackingRequestStage";

    /// The attribution SDK's application id and developer keys (set in the scene).
    std::string IOSAppId;
    std::string IOSDevKey;
    std::string AndroidDevKey;
    /// Base (scheme and host) of the outside attribution service's click links.
    std::string TrackerClickLinkBase = "https://click.quorvin.example/";
    /// Raised when a tracking status was settled.
    eng::Event<TrackingAuthStatus> TrackingStatusDetermined;

    /// The one tracker, or none.
    static TrackingManager* Instance() { return S().instance_.Get(); }
    /// Events forwarded to the attribution client (the allow-list plus Init's extras).
    static const std::set<std::string>& EventsAppsflyer();
    /// Every event tracked at all; empty until Init.
    static const std::set<std::string>& EventsAll();
    /// The host adapter (AdManager::Helper, through the SDK host), or none.
    static IHostAdapter* AdHelper();

    /// Becomes the instance; a second live tracker raises InvalidOperationException
    /// "Duplicate TrackingManager instance found".
    void OnCreate() override;

    /// Creates the attribution client (started at once when start: the gate was passed in an
    /// earlier launch), adds the extra event names, listens to remote-configuration updates and
    /// hides the tracking prompt imitation. A second call raises InvalidOperationException
    /// "Duplicate TrackingManager.Init() calls".
    void Init(bool start, const std::set<std::string>& extraEvents = {});
    /// Starts the attribution client; before Init only logs "StartMMP called before initialization".
    void StartMMP();
    /// Init has run.
    bool IsInitialized() const { return isInitialized_; }
    /// The attribution client, or none before Init.
    AppsflyerTracking* Appsflyer() const { return appsflyer_.get(); }

    /// Tracks an event: nothing for a name that is not tracked; otherwise the crash-log and log
    /// lines, and for an allow-listed name while the attribution SDK runs, the event with
    /// "af_revenue" (five decimals) and "af_quantity" when a currency is given, then the extras
    /// in order (a key already present raises ArgumentException and nothing is sent). The
    /// transaction id is not used.
    static void TrackEvent(std::string_view eventName, std::string_view transactionId, double price,
                           std::string_view currency, const TrackingEventData& eventExtraData = {});
    /// Writes "Update tracking config" to the crash-report log.
    static void UpdateTrackingConfig(bool forceInitIfUnavailable);

    /// Asks for tracking permission at a stage when the provider's configuration says so; a
    /// request never happens here, so the answer is always false.
    bool RequestTrackingForStage(RequestStage stage);
    /// False (there is no system prompt).
    bool RequestTracking();
    /// True: the status needs no prompt.
    static bool IsTrackingStatusDetermined();
    /// Authorized.
    static TrackingAuthStatus GetTrackingAuthStatus();
    /// Remote configuration holds "TrackingRequestStage".
    static bool IsTrackingRemoteConfigLoaded();

    /// The answer of the prompt imitation: an unknown number becomes Error; sends the analytics,
    /// updates the tracking configuration and stores the status.
    void ConfirmAuthenticationStatus(int status);
    /// Stores the status under "TrackingAuth" and raises TrackingStatusDetermined.
    void SetTrackingAuthStatus(TrackingAuthStatus status);
    /// Crash-log line and "TrackingAuth" {status}; "TrackingAuthApproved" when Authorized.
    static void SendAuthStatusAnalytics(TrackingAuthStatus status);
    /// AndroidDevKey.
    const std::string& GetAppsflyerDevKey() const { return AndroidDevKey; }

    /// TrackerClickLinkBase + tracker + "?" + the present parts among campaign, adgroup,
    /// creative and the extra query part, joined with "&".
    std::string GetTrackerClickLink(std::string_view tracker, std::string_view campaign, std::string_view adGroup,
                                    std::string_view creative) const;
    /// A task that sends an HTTP GET to the url and logs its progress and end.
    static eng::Task TrackAppsflyerClick(std::string url);
    /// Attribution SDK callbacks: a deferred deep link (nothing), a generated store link (opened
    /// in the system browser), invite links (raise not-implemented errors).
    void DeferredDeeplinkCallback(std::string_view link);
    void onOpenStoreLinkGenerated(const std::string& link);
    void onInviteLinkGenerated(std::string_view link);
    void onInviteLinkGeneratedFailure(std::string_view error);

    /// Forgets the instance and the event sets (back to the allow-list).
    static void ResetForTests();

private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<TrackingManager> instance_;
    };
    static Statics& S();
    bool isInitialized_ = false;
    std::unique_ptr<AppsflyerTracking> appsflyer_;
    std::string adIdString_;
};

}  // namespace Quorvin::SDK::Tracking
