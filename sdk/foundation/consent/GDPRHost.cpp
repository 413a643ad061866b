/*
 * Forwards the consent code's calls to whichever host is current at that moment. Nothing is cached
 * here, so a host or adapter that appears later is picked up by the next call, while earlier calls
 * are dropped.
 */
#include "sdk/foundation/consent/GDPRHost.h"

#include "sdk/foundation/dispatch/IHostAdapter.h"
#include "sdk/foundation/dispatch/SdkHost.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

namespace Quorvin::SDK::GDPR {

IHostAdapter* GDPRHost::Helper() { return SdkHost::Adapter(); }

void GDPRHost::SendAnalyticsEvent(std::string_view eventName, const Analytics::AnalyticsParams& parameters) {
    if (IHostAdapter* helper = Helper()) helper->SendAnalyticsEvent(eventName, parameters, false);
}

void GDPRHost::LogException(std::string_view message, const std::exception& error) {
    if (IHostAdapter* helper = Helper()) helper->LogException(message, error, nullptr);
}

void GDPRHost::SetBusyPanel(bool isOn) {
    if (IHostAdapter* helper = Helper()) helper->SetBusyPanel(isOn);
}

bool GDPRHost::IsFirstRun() {
    IHostAdapter* helper = Helper();
    return helper && helper->IsFirstRun();
}

EUStat GDPRHost::UserEUStatus() {
    ISdkHost* host = SdkHost::Current();
    // Waiting, rather than No, keeps a missing host apart from a real answer that the player is
    // outside the EU.
    return host ? host->UserEUStatus() : EUStat::Waiting;
}

bool GDPRHost::IsNonEuPrivacyConsentRequired() { return FirebaseHelper::GetBool("GDPRAsEU", false); }

}  // namespace Quorvin::SDK::GDPR
