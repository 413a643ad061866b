#pragma once
// The app's advertising developer overlay, built from the "AdManagerUI" template under canvasRef:
// the dummy advert panel "DebugAdPanel" (label "Info", buttons "CloseButton", "SkipButton",
// "FailButton"), "TestSuitePanel" (button "CloseButton"), "AdBackupClose" (button "CloseBtn"),
// and the dummy banners "DummyBannerTop" and "DummyBannerBottom". Main thread.
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "sdk/ads/manager/AdManagerDebugUI.h"

namespace Quorvin::SDK::Ads {

class AppAdManagerDebugUI : public AdManagerDebugUI {
public:
    /// Resource path of the overlay's template.
    static constexpr const char* kTemplatePath = "AdManagerUI";

    /// The overlay is built.
    bool isReady = false;
    /// The canvas under which the overlay is built (set before the manager is created).
    eng::Ref<eng::Transform> canvasRef;
    eng::Ref<eng::SceneObject> AdManagerUI, DebugAdPanel, TestSuitePanel, AdBackupClosePanel, DummyBanner;

    /// The last overlay built, or none.
    static AppAdManagerDebugUI* Instance() { return S().instance_.Get(); }

    using AdManagerDebugUI::Initialize;
    void SetDummyBannerVisibility(bool isVisible, float height) override;
    void ShowDummyAd(const std::string& info, Action onClose, Action onSkip, Action onFail) override;
    void HideAdBackupClosePanel() override;
    void SetTestSuiteMode(bool isOn) override;
    bool IsTestSuiteModeOn() override;
    /// The backup-close button: "AdBackupClose" without parameters.
    void OnAdBackupClose();

    /// Forgets the instance.
    static void ResetForTests() { S().instance_.Reset(); }

protected:
    void Initialize() override;
    std::string TypeName() const override { return "AppAdManagerDebugUI"; }

private:
    void SizeDummyBanner(float height);
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<AppAdManagerDebugUI> instance_;
    };
    static Statics& S();
};

}  // namespace Quorvin::SDK::Ads
