#include "sdk/foundation/consent/GDPRHost.h"


namespace Quorvin::SDK::GDPR {

Ads::ApplicationHelperBase* GDPRHost::Helper() { return AdManager::Helper(); }

void GDPRHost::SendAnalyticsEvent(std::string_view eventName, const Analytics::AnalyticsParams& parameters) {
    if (Ads::ApplicationHelperBase* helper = Helper()) helper->SendAnalyticsEvent(eventName, parameters, false);
}

void GDPRHost::LogException(std::string_view message, const std::exception& error) {
    if (Ads::ApplicationHelperBase* helper = Helper()) helper->LogException(message, error, nullptr);
}

void GDPRHost::SetBusyPanel(bool isOn) {
    if (Ads::ApplicationHelperBase* helper = Helper()) helper->SetBusyPanel(isOn);
}

bool GDPRHost::IsFirstRun() {
    Ads::ApplicationHelperBase* helper = Helper();
    return helper && helper->IsFirstRun();
}

AdManager::EUStat GDPRHost::UserEUStatus() {
    AdManager* manager = AdManager::Instance();
    return manager ? manager->GetUserEUStatus() : AdManager::EUStat::Waiting;
}

}  // namespace Quorvin::SDK::GDPR
