#pragma once
// The advertising developer overlay: a dummy full-screen advert, a dummy banner, a test-suite
// panel and a backup-close panel. The manager gets one on its creation (InitializeDebugUI).
// Main thread.
#include <functional>
#include <string>

#include "platform/engine/scene/GameBehaviour.h"
#include "sdk/foundation/tracking/IAnalyticsService.h"

namespace Quorvin::SDK {
class AdManager;
}

namespace Quorvin::SDK::Ads {

class AdManagerDebugUI : public eng::GameBehaviour {
public:
    using Action = std::function<void()>;

    /// Shows (with the banner height in pixels) or hides the dummy banner.
    virtual void SetDummyBannerVisibility(bool isVisible, float height) = 0;
    /// Shows the dummy advert panel with the text; close, skip (shown only when given) and fail.
    virtual void ShowDummyAd(const std::string& info, Action onClose, Action onSkip, Action onFail) = 0;
    /// Hides the backup-close panel.
    virtual void HideAdBackupClosePanel() = 0;
    /// Shows or hides the test-suite panel.
    virtual void SetTestSuiteMode(bool isOn) = 0;
    /// The test-suite panel is shown.
    virtual bool IsTestSuiteModeOn() = 0;

    /// First call only: logs "InitializingAdManagerDebugUI: type=<class>", keeps the service and
    /// runs the subclass's set-up.
    void Initialize(Analytics::IAnalyticsService* helper);

protected:
    /// The subclass's set-up.
    virtual void Initialize() = 0;
    /// The class name for the set-up log line.
    virtual std::string TypeName() const = 0;
    /// The service events go through (none before Initialize).
    Analytics::IAnalyticsService* AnalyticsService() const { return helper_; }

private:
    Analytics::IAnalyticsService* helper_ = nullptr;
};

/// The debug UI on the manager's object, adding a do-nothing one when there is none; initialised
/// with the helper.
AdManagerDebugUI* InitializeDebugUI(AdManager& manager, Analytics::IAnalyticsService* helper);

}  // namespace Quorvin::SDK::Ads
