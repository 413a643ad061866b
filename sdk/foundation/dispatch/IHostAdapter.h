#pragma once
// What the SDK foundation asks of the application's host adapter: its analytics route and error
// reports, a few facts about the player and the run, the busy panel and the crash-report log.
// The advertising layer's host adapter implements it. Operations in slot order. Main thread.
#include <string_view>

#include "sdk/foundation/tracking/IAnalyticsService.h"

namespace Quorvin::SDK {

class INotificationProvider;

class IHostAdapter : public Analytics::IAnalyticsService {
public:
    /// The application's first launch happened in this run.
    virtual bool IsFirstRun() const = 0;
    /// The gate's COPPA test.
    virtual bool IsCoppaChild() const = 0;
    /// The notifications manager, or none when there is none (valid during the call).
    virtual INotificationProvider* NotificationProvider() const = 0;
    /// Shows (true) or hides the busy panel.
    virtual void SetBusyPanel(bool isOn) = 0;
    /// Writes a line to the crash-report log.
    virtual void SendToCrashAnalyticsLog(std::string_view message) = 0;
    /// Raises a developer alert.
    virtual void ShowDevAlert(std::string_view alertType) = 0;
};

}  // namespace Quorvin::SDK
