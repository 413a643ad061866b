#pragma once
// How the consent and gate code reaches the application: the host adapter (analytics, busy
// panel, first-run flag, caught errors) and the EU status, both through the SDK host the
// advertising manager provides. Without a host or adapter the calls do nothing and the answers
// are the neutral ones given below. Main thread, except LogException, which the consent read may
// call from the consent platform's thread.
#include <exception>
#include <string_view>

#include "sdk/foundation/consent/EUStat.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"

namespace Quorvin::SDK {
class IHostAdapter;
}

namespace Quorvin::SDK::GDPR {

class GDPRHost {
public:
    /// The host adapter, or none.
    static IHostAdapter* Helper();
    /// Sends an analytics event through the host adapter (count flag off).
    static void SendAnalyticsEvent(std::string_view eventName, const Analytics::AnalyticsParams& parameters = {});
    /// Reports a caught error through the host adapter when there is one.
    static void LogException(std::string_view message, const std::exception& error);
    /// Shows (true) or hides the busy panel through the host adapter.
    static void SetBusyPanel(bool isOn);
    /// The host adapter's first-run flag; false without one.
    static bool IsFirstRun();
    /// The advertising manager's EU status; Waiting without a host.
    static EUStat UserEUStatus();
    /// Remote "GDPRAsEU" (default false): players outside the EU are asked for consent too.
    static bool IsNonEuPrivacyConsentRequired();
};

}  // namespace Quorvin::SDK::GDPR
