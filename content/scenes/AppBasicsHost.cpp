/*
 * Passes the SDK's questions on to the application root or the gate, looking the instance up
 * afresh on each call, so no state is kept here. The first-run, child and senior questions have a
 * fallback for a missing instance. Analytics, log lines and the busy panel go through static
 * functions of the root instead.
 */
#include "content/scenes/AppBasicsHost.h"

#include "app/shell/AppManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "sdk/foundation/GateManager.h"
#include "sdk/foundation/IAnalyticsService.h"

namespace content {

using Quorvin::SDK::Components::Common::GateManager;

bool AppBasicsHost::IsFirstRun() const {
    AppManager* app = AppManager::Instance();
    return app && app->IsFirstRun();
}

// Without the root the answer is the current time, so it moves forward from call to call.
eng::DateTime AppBasicsHost::FirstRunTime() const {
    AppManager* app = AppManager::Instance();
    return app ? app->FirstRunTime() : eng::DateTime::UtcNow();
}

std::string AppBasicsHost::GDPRPublisherId() const { return "pub-0000000000000000"; }

// With no gate this is true while IsSenior is false, so a missing gate gives the younger answer to
// both.
bool AppBasicsHost::IsCoppaChild() const {
    GateManager* gate = GateManager::Instance();
    return !gate || gate->IsCoppaChild();
}

bool AppBasicsHost::IsSenior() const {
    GateManager* gate = GateManager::Instance();
    return gate && gate->IsSenior();
}

void AppBasicsHost::ShowNotificationNoInternet() { eng::Log::Info("AppBasicsHost: no internet connection"); }

std::string AppBasicsHost::PackageName() const { return eng::Application::identifier(); }

AppBasicsHost::NetworkPtr AppBasicsHost::GetStandardAdNetwork(bool) {
    eng::Log::Error("AppBasicsHost: the application scene has no advert network");
    return nullptr;
}

void AppBasicsHost::SetBusyPanel(bool isOn) {
    if (isOn)
        AppManager::BusyPanelShow(true);
    else
        AppManager::BusyPanelHide();
}

bool AppBasicsHost::IsGDPRPersonalizationApproved() { return GateManager::IsGDPRPersonalizationApproved(); }

void AppBasicsHost::SendToCrashAnalyticsLog(std::string_view message) { AppManager::CrashlyticsLog(message); }

void AppBasicsHost::LogException(std::string_view message, const std::exception& error, const eng::Object* context) {
    AppManager::LogException(message, &error, context);
}

// Ok means the event was handed to the root; it says nothing about delivery.
int AppBasicsHost::OnAnalyticsEvent(std::string_view eventName, const AnalyticsParams& eventData, bool sendCountEvent,
                                    std::optional<float> valueToSum) {
    AppManager::AnalyticsEvent(eventName, eventData, sendCountEvent, valueToSum);
    return static_cast<int>(Quorvin::SDK::Analytics::AnalyticsResult::Ok);
}

}  // namespace content
