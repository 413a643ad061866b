/*
 * Turns analytics collection on after recording whether ad personalisation is allowed, and passes
 * plain events straight to the analytics service. The started flag lives in run state and only
 * reports that StartAnalytics ran; the logging methods do not check it.
 */
#include "sdk/foundation/tracking/FirebaseAnalyticsHelper.h"

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/dispatch/IHostAdapter.h"
#include "sdk/foundation/dispatch/SdkHost.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Configuration {
FirebaseAnalyticsHelper::Statics& FirebaseAnalyticsHelper::S() { return eng::RunState<Statics>(); }


void FirebaseAnalyticsHelper::StartAnalytics() {
    // Starts from the stricter answer, so a missing adapter leads to personalisation being denied,
    // not allowed.
    bool child = true;
    if (IHostAdapter* host = SdkHost::Adapter())
        child = host->IsCoppaChild();
    else
        eng::Log::Error("FirebaseAnalyticsHelper::StartAnalytics: no host adapter; the user counts as a child");
    eng::Log::Info(eng::Format("FirebaseAnalyticsHelper::StartAnalytics: mtr={0}", !child));
    eng::AnalyticsService& analytics = eng::Services::Analytics();
    // The property is set before collection is enabled, so that collection does not begin without
    // the personalisation choice.
    analytics.SetUserProperty(eng::AnalyticsService::kUserPropertyAllowAdPersonalizationSignals,
                              child ? "false" : "true");
    analytics.SetAnalyticsCollectionEnabled(true);
    S().isStarted_ = true;
}

void FirebaseAnalyticsHelper::LogEventLogin() { eng::Services::Analytics().LogEvent(eng::AnalyticsService::kEventLogin); }

void FirebaseAnalyticsHelper::LogEvent(std::string_view eventName) { eng::Services::Analytics().LogEvent(eventName); }

}  // namespace Quorvin::SDK::Configuration
