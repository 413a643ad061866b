/*
 * Owns the attribution client and filters which events reach it. OnCreate registers the single
 * instance, Init builds the client and fills the event sets, and StartMMP starts the client later
 * if Init did not. TrackEvent is static and works from the two run-state sets: one decides whether
 * an event is tracked at all, the other whether it goes to the attribution SDK. A permission
 * answer passes through ConfirmAuthenticationStatus, which reports it, stores it and notifies
 * listeners.
 */
#include "sdk/foundation/tracking/TrackingManager.h"

#include "platform/engine/text/Format.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/components/INotificationProvider.h"
#include "sdk/foundation/dispatch/IHostAdapter.h"
#include "sdk/foundation/dispatch/SdkHost.h"
#include "sdk/foundation/tracking/DebugTrackingRequestPanel.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Tracking {
namespace {

// The unchanging base list; the run-state set starts as a copy, so Init can add names and
// ResetForTests can restore the original.
const std::set<std::string>& AllowList() {
    static const std::set<std::string> list = {"GachaBuy5",   "AdShowInterstitial", "AdShowRewarded",
                                               "AdShowBanner", "AdShowInterstitial20d1", "FirstInit",
                                               "ad_revenue",  "ad_target"};
    return list;
}

struct TrackingAppsflyerEvents {
    std::set<std::string> events = AllowList();
};
std::set<std::string>& MutableEventsAppsflyer() { return eng::RunState<TrackingAppsflyerEvents>().events; }

struct TrackingAllEvents {
    std::set<std::string> events;
};
std::set<std::string>& MutableEventsAll() { return eng::RunState<TrackingAllEvents>().events; }

// The crash-log line is optional: without a host adapter it is dropped and the caller carries on.
void CrashLog(std::string_view line) {
    if (IHostAdapter* host = SdkHost::Adapter()) host->SendToCrashAnalyticsLog(line);
}

// A value no configuration of "TrackingRequestStage" uses.
constexpr const char* kStageSentinel = "\x01TrackingRequestStage-unset";

}  // namespace
TrackingManager::Statics& TrackingManager::S() { return eng::RunState<Statics>(); }


const std::set<std::string>& TrackingManager::EventsAppsflyer() { return MutableEventsAppsflyer(); }

const std::set<std::string>& TrackingManager::EventsAll() { return MutableEventsAll(); }

IHostAdapter* TrackingManager::AdHelper() { return SdkHost::Adapter(); }

void TrackingManager::OnCreate() {
    // Only another live tracker is a duplicate. Once the earlier one is gone, or when this one
    // registers again, the assignment goes ahead.
    TrackingManager* live = S().instance_.Get();
    if (live && live != this) throw InvalidOperationException("Duplicate TrackingManager instance found");
    S().instance_ = this;
}

void TrackingManager::Init(bool start, const std::set<std::string>& extraEvents) {
    if (isInitialized_) throw InvalidOperationException("Duplicate TrackingManager.Init() calls");
    CrashLog("Init tracking manager");
    // With start true this may throw on an empty id or a missing host adapter. It comes before the
    // sets and listeners are touched, so such a failure leaves nothing registered and Init can be
    // called again.
    appsflyer_ = std::make_unique<AppsflyerTracking>(IOSAppId, AndroidDevKey, false, start);
    MutableEventsAppsflyer().insert(extraEvents.begin(), extraEvents.end());
    // Runs after the extras are inserted, so every forwarded name is also a tracked name. With the
    // extra "LevelUp", both sets gain it beside the eight base names.
    MutableEventsAll().insert(MutableEventsAppsflyer().begin(), MutableEventsAppsflyer().end());
    FirebaseHelper::RemoteConfigUpdateAction().Add([] { UpdateTrackingConfig(false); });
    // The callback holds a reference, not a bare this, because it may outlive the tracker; an
    // answer arriving after that is ignored.
    eng::Ref<TrackingManager> self = this;
    Utilities::DebugTrackingRequestPanel::Initialize([self](int status) {
        if (TrackingManager* tracker = self.Get()) tracker->ConfirmAuthenticationStatus(status);
    });
    isInitialized_ = true;
}

void TrackingManager::StartMMP() {
    if (!isInitialized_) {
        eng::Log::Error("StartMMP called before initialization");
        return;
    }
    appsflyer_->Start();
}

void TrackingManager::TrackEvent(std::string_view eventName, std::string_view, double price,
                                 std::string_view currency, const TrackingEventData& eventExtraData) {
    std::string name(eventName);
    // The tracked set is empty until Init fills it, so events sent earlier are dropped without a
    // log line.
    if (!MutableEventsAll().contains(name)) return;
    CrashLog("Tracking event " + name);
    eng::Log::Info("Sending tracking event: " + name);
    eng::AttributionClient& sdk = eng::Services::Attribution();
    // Both log lines are already written here, so a stopped SDK still leaves a trace of the event.
    if (sdk.IsSDKStopped() || !MutableEventsAppsflyer().contains(name)) return;

    eng::AttributionValues values;
    // Values are kept in a list to preserve their order, so uniqueness has to be checked by a
    // search before each insert.
    auto add = [&values](const std::string& key, const std::string& value) {
        for (const auto& entry : values)
            if (entry.first == key)
                throw ArgumentException("An item with the same key has already been added. Key: " + key);
        values.emplace_back(key, value);
    };
    // The currency decides whether this is a revenue event; without one the price is ignored. A
    // price of 4.99 with "USD" gives af_revenue "4.99000" and af_quantity "1".
    if (!currency.empty()) {
        sdk.SetCurrencyCode(currency);
        add("af_revenue", eng::Format("{0:0.00000}", price));
        add("af_quantity", "1");
    }
    // Extras come after the revenue fields, so an extra named "af_revenue" throws when a currency
    // was given, and SendEvent is not reached.
    for (const auto& [key, value] : eventExtraData) add(key, value);
    sdk.SendEvent(name, values);
}

void TrackingManager::UpdateTrackingConfig(bool) { CrashLog("Update tracking config"); }

bool TrackingManager::RequestTrackingForStage(RequestStage stage) {
    CrashLog(eng::Format("Tracking request for stage: {0}", ToString(stage)));
    IHostAdapter* host = SdkHost::Adapter();
    INotificationProvider* provider = host ? host->NotificationProvider() : nullptr;
    if (!provider) {
        eng::Log::Warning("TrackingManager: no notification provider; no tracking request for stage " + ToString(stage));
        return false;
    }
    RequestStage configured = provider->GetRequestStage(kTrackingRequestStageKey, provider->GetDefaultRequestStage());
    // The disabled stage blocks everything. Otherwise the configured stage passes, and so does the
    // provider's last stage, whichever one is configured. With GateClose configured, a call for
    // GateClose gets through.
    if (configured != provider->GetDisabledStage() &&
        (stage == configured || stage == provider->GetLastStageForTracking()))
        RequestTracking();
    return false;
}

bool TrackingManager::RequestTracking() {
    IsTrackingStatusDetermined();
    return false;
}

bool TrackingManager::IsTrackingStatusDetermined() {
    // Without a system prompt the status is settled whatever the configured stage says.
    [[maybe_unused]] bool disabled = FirebaseHelper::GetString(kTrackingRequestStageKey, "GateClose") == "Disabled";
    return true;
}

TrackingManager::TrackingAuthStatus TrackingManager::GetTrackingAuthStatus() { return TrackingAuthStatus::Authorized; }

bool TrackingManager::IsTrackingRemoteConfigLoaded() {
    // The sentinel is passed as the default, so getting it back means the key has no configured
    // value. Any other text, even "Disabled", counts as loaded.
    return FirebaseHelper::GetString(kTrackingRequestStageKey, kStageSentinel) != kStageSentinel;
}

void TrackingManager::ConfirmAuthenticationStatus(int status) {
    // Checked before the cast so that only enum members are reported and stored: 3 becomes
    // Authorized, 7 becomes Error.
    auto value = Data::IsDefined(status) ? static_cast<TrackingAuthStatus>(status) : TrackingAuthStatus::Error;
    SendAuthStatusAnalytics(value);
    UpdateTrackingConfig(false);
    SetTrackingAuthStatus(value);
}

void TrackingManager::SetTrackingAuthStatus(TrackingAuthStatus status) {
    // Stored before the event is raised, so a listener that reads the preference finds the new
    // status.
    eng::Preferences::SetInt(kTrackingAuthKey, static_cast<int>(status));
    TrackingStatusDetermined.Invoke(status);
}

void TrackingManager::SendAuthStatusAnalytics(TrackingAuthStatus status) {
    CrashLog(eng::Format("Tracking auth handler, status: {0}", Data::ToString(status)));
    IHostAdapter* host = SdkHost::Adapter();
    if (!host) return;
    host->SendAnalyticsEvent("TrackingAuth", {{"status", Data::ToString(status)}});
    // An approval sends two events, the general one with its status and this one without
    // parameters.
    if (status == TrackingAuthStatus::Authorized) host->SendAnalyticsEvent("TrackingAuthApproved");
}

std::string TrackingManager::GetTrackerClickLink(std::string_view tracker, std::string_view campaign,
                                                 std::string_view adGroup, std::string_view creative) const {
    std::string link = TrackerClickLinkBase + std::string(tracker) + "?";
    std::string query;
    // Adds the separator only between parts that are present. Tracker "abc" with campaign "c1", no
    // ad group and creative "x" gives "abc?campaign=c1&creative=x" after the base; with no parts
    // the link ends in "?".
    auto part = [&query](std::string_view text) {
        if (text.empty()) return;
        if (!query.empty()) query += "&";
        query += text;
    };
    if (!campaign.empty()) part("campaign=" + std::string(campaign));
    if (!adGroup.empty()) part("adgroup=" + std::string(adGroup));
    if (!creative.empty()) part("creative=" + std::string(creative));
    part(adIdString_);
    return link + query;
}

eng::Task TrackingManager::TrackAppsflyerClick(std::string url) {
    eng::Log::Info("WebRequest sending, URL: " + url);
    std::shared_ptr<eng::HttpRequest> request = eng::Services::Http().Get(url, 10.0);
    // Polls every 0.2 seconds and yields between checks, so the main thread is not blocked. The
    // url is taken by value and the request is a shared pointer, so both stay alive across the
    // waits.
    while (!request->IsDone()) {
        eng::Log::Info(eng::Format("WebRequest downloading, progress: {0}", request->DownloadProgress()));
        co_await eng::WaitSeconds(0.2);
    }
    std::string error = request->Error();
    if (!error.empty() && request->StatusCode() == 0)
        eng::Log::Warning("WebRequest Error: " + error);
    else
        eng::Log::Info("WebRequest complete without errors");
}

void TrackingManager::DeferredDeeplinkCallback(std::string_view) {}

void TrackingManager::onOpenStoreLinkGenerated(const std::string& link) {
    if (!eng::Services::Browser().OpenURL(link)) eng::Log::Warning("TrackingManager: the store link was not opened: " + link);
}

void TrackingManager::onInviteLinkGenerated(std::string_view) {
    throw Exception("The method or operation is not implemented.");
}

void TrackingManager::onInviteLinkGeneratedFailure(std::string_view) {
    throw Exception("The method or operation is not implemented.");
}

void TrackingManager::ResetForTests() {
    S().instance_.Reset();
    // Restores the base list, while the tracked set goes back to empty, as it is before Init.
    MutableEventsAppsflyer() = AllowList();
    MutableEventsAll().clear();
}

}  // namespace Quorvin::SDK::Tracking
