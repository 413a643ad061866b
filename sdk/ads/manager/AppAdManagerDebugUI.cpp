/*
 * Builds the developer overlay from its template once and then works on the parts found in it by
 * name. Initialize finds the panels, hides them and wires the fixed buttons, and the other methods
 * show, fill or hide what it stored. A part missing from the template gives a null that the
 * helpers pass over, so the rest of the overlay goes on working. The buttons of the dummy advert
 * are wired again at each show, because their actions belong to that advert.
 */
#include "sdk/ads/manager/AppAdManagerDebugUI.h"

#include "platform/engine/resources/Resources.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Ads {

namespace {

namespace GU = Utilities::GameUtils;

// A null root gives null, so lookups can be chained without a test at each step.
eng::SceneObject* Child(eng::SceneObject* root, const char* name) {
    return root ? GU::FindDeepChild(root, name) : nullptr;
}

eng::Button* ButtonIn(eng::SceneObject* root, const char* name) {
    eng::SceneObject* object = Child(root, name);
    return object ? object->GetComponent<eng::Button>() : nullptr;
}

void SetOnly(eng::Button* button, std::function<void()> action) {
    if (!button) return;
    // Earlier listeners are removed first, or a button would also run the actions of previous
    // adverts. An empty action leaves the button doing nothing.
    button->onClick.Clear();
    if (action) button->onClick.Add(std::move(action));
}

void Hide(eng::SceneObject* object) {
    if (object) object->SetActive(false);
}

}  // namespace
AppAdManagerDebugUI::Statics& AppAdManagerDebugUI::S() { return eng::RunState<Statics>(); }


void AppAdManagerDebugUI::Initialize() {
    if (isReady) return;
    // The instance is set before the template is built, so it is known even when the build fails.
    // In that case isReady stays false and a later call tries again.
    S().instance_ = this;
    eng::SceneObject* ui = eng::Instantiate(kTemplatePath, canvasRef.Get());
    if (!ui) return;  // Instantiate logged the missing template
    ui->SetActive(true);
    AdManagerUI = ui;
    DebugAdPanel = Child(ui, "DebugAdPanel");
    Hide(DebugAdPanel.Get());
    TestSuitePanel = Child(ui, "TestSuitePanel");
    Hide(TestSuitePanel.Get());
    // The listeners belong to the buttons and may outlast this object, so they go through a
    // checked reference.
    eng::Ref<AppAdManagerDebugUI> self(this);
    SetOnly(ButtonIn(TestSuitePanel.Get(), "CloseButton"), [self] {
        if (AppAdManagerDebugUI* me = self.Get()) me->SetTestSuiteMode(false);
    });
    AdBackupClosePanel = Child(ui, "AdBackupClose");
    Hide(AdBackupClosePanel.Get());
    SetOnly(ButtonIn(AdBackupClosePanel.Get(), "CloseBtn"), [self] {
        if (AppAdManagerDebugUI* me = self.Get()) me->OnAdBackupClose();
    });
    Hide(Child(ui, "DummyBannerTop"));
    Hide(Child(ui, "DummyBannerBottom"));
    isReady = true;
}

void AppAdManagerDebugUI::OnAdBackupClose() {
    if (Analytics::IAnalyticsService* service = AnalyticsService()) service->SendAnalyticsEvent("AdBackupClose", {}, false);
}

// A press runs the given action and nothing more. The panel is not hidden here, so that is left to
// the actions.
void AppAdManagerDebugUI::ShowDummyAd(const std::string& info, Action onClose, Action onSkip, Action onFail) {
    eng::SceneObject* panel = DebugAdPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (eng::SceneObject* label = Child(panel, "Info"))
        if (auto* text = label->GetComponent<eng::Label>()) text->SetText(info);
    SetOnly(ButtonIn(panel, "CloseButton"), std::move(onClose));
    eng::Button* skip = ButtonIn(panel, "SkipButton");
    // This test must come before the move on the next line, after which onSkip can no longer be
    // relied on. Without a skip action the button is hidden.
    if (skip) skip->Owner()->SetActive(static_cast<bool>(onSkip));
    SetOnly(skip, std::move(onSkip));
    SetOnly(ButtonIn(panel, "FailButton"), std::move(onFail));
}

void AppAdManagerDebugUI::SizeDummyBanner(float height) {
    const bool bottom = AdManager::GetBannerPosition() == Enums::BannerPosition::Bottom;
    // The banner is looked up at each sizing because the position setting may have changed since
    // the last one.
    DummyBanner = Child(AdManagerUI.Get(), bottom ? "DummyBannerBottom" : "DummyBannerTop");
    eng::SceneObject* banner = DummyBanner.Get();
    if (!banner) return;
    auto* rect = dynamic_cast<eng::RectTransform*>(banner->GetTransform());
    if (!rect) return;
    const float width = static_cast<float>(eng::Screen::Width());
    // The height is scaled to a layout 600 units wide. On a screen 1200 wide a height of 100 gives
    // a scale of 0.5, so the banner is 50 high and 320 wide, or 1200 wide when adaptive. A width
    // of 0 gives a scale of 0 instead of a division by zero.
    const float scale = width > 0.0f ? 600.0f / width : 0.0f;
    rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, scale * height);
    rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                    AdManager::IsBannerAdaptive() ? width : scale * height * 6.4f);
}

void AppAdManagerDebugUI::SetDummyBannerVisibility(bool isVisible, float height) {
    if (isVisible) SizeDummyBanner(height);
    // Hiding acts on the banner chosen at the last sizing, and does nothing if none was shown yet.
    if (eng::SceneObject* banner = DummyBanner.Get()) banner->SetActive(isVisible);
}

void AppAdManagerDebugUI::HideAdBackupClosePanel() { Hide(AdBackupClosePanel.Get()); }

void AppAdManagerDebugUI::SetTestSuiteMode(bool isOn) {
    if (eng::SceneObject* panel = TestSuitePanel.Get()) panel->SetActive(isOn);
}

bool AppAdManagerDebugUI::IsTestSuiteModeOn() {
    eng::SceneObject* panel = TestSuitePanel.Get();
    // The panel counts as on only while its parents are active too, and as off when the overlay
    // was not built.
    return panel && panel->ActiveInHierarchy();
}

}  // namespace Quorvin::SDK::Ads
