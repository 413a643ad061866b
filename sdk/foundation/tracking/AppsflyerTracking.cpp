/*
 * Configures the attribution SDK on construction and starts it behind an id check and the COPPA
 * test. The constructor hands over debug mode and ids first, then goes straight on to Start if
 * asked; otherwise the owner calls Start later. Start may run again: its checks, privacy switches
 * and init event repeat, while isStarted_ limits StartSDK to one call.
 */
#include "sdk/foundation/tracking/AppsflyerTracking.h"

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/dispatch/IHostAdapter.h"
#include "sdk/foundation/dispatch/SdkHost.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "platform/engine/text/Text.h"

namespace Quorvin::SDK::Tracking {
namespace {


IHostAdapter& Host() {
    // Without an adapter the child status cannot be known, so Start ends here by exception, before
    // StartSDK.
    IHostAdapter* host = SdkHost::Adapter();
    if (!host) throw NullReferenceException("AppsflyerTracking: no host adapter (AdManager::Helper)");
    return *host;
}

}  // namespace

AppsflyerTracking::AppsflyerTracking(std::string appId, std::string devKey, bool, bool start)
    : appId_(std::move(appId)), devKey_(std::move(devKey)) {
    eng::AttributionClient& sdk = eng::Services::Attribution();
    sdk.SetIsDebug(DEBUG_APPSFLYER_NETWORK);
    sdk.InitSDK(devKey_, appId_);
    if (start) Start();
}

void AppsflyerTracking::ValidateIds() const {
    if (appId_.empty()) throw Exception("AppsflyerTracking: ios application id is missing!");
    if (devKey_.empty()) throw Exception("AppsflyerTracking: devkey field is missing!");
}

void AppsflyerTracking::Start() {
    ValidateIds();
    IHostAdapter& host = Host();
    bool child = host.IsCoppaChild();
    eng::AttributionClient& sdk = eng::Services::Attribution();
    // The switches must be set before StartSDK so the SDK starts with them in place. A blank
    // AFShareFilter sets no partner filter, but advertising identifiers are still disabled.
    if (child) {
        std::string partner = eng::Text::Trim(FirebaseHelper::GetString("AFShareFilter", ""));
        if (!partner.empty()) sdk.SetSharingFilterForPartners({partner});
        sdk.SetDisableAdvertisingIdentifiers(true);
    }
    host.SendAnalyticsEvent("AppsflyerInit", {{"mtr", child ? 0 : 1}});
    if (isStarted_) return;
    eng::Log::Info(eng::Format("AppsflyerTracking: Start: mtr={0}", !child));
    sdk.StartSDK();
    isStarted_ = true;
    if (DEBUG_APPSFLYER_NETWORK) host.ShowDevAlert("Appsflyer debug is on");
}

}  // namespace Quorvin::SDK::Tracking
