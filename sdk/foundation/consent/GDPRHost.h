#pragma once
// How the consent and gate code reaches the application: the host adapter on the advertising
// manager's object (analytics, busy panel, first-run flag, caught errors) and the manager's EU
// status. Without a manager or host the calls do nothing and the answers are the neutral ones
// given below. Main thread, except LogException, which the consent read may call from the
// consent platform's thread.
#include <exception>
#include <string_view>

#include "sdk/ads/AdManager.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"

namespace Quorvin::SDK::GDPR {

class GDPRHost {
public:
    /// The host adapter, or none.
    static Ads::ApplicationHelperBase* Helper();
    /// Sends an analytics event through the host adapter (count flag off).
    static void SendAnalyticsEvent(std::string_view eventName, const Analytics::AnalyticsParams& parameters = {});
    /// Reports a caught error through the host adapter when there is one.
    static void LogException(std::string_view message, const std::exception& error);
    /// Shows (true) or hides the busy panel through the host adapter.
    static void SetBusyPanel(bool isOn);
    /// The host adapter's first-run flag; false without one.
    static bool IsFirstRun();
    /// The advertising manager's EU status; Waiting without a manager.
    static AdManager::EUStat UserEUStatus();
};

}  // namespace Quorvin::SDK::GDPR
