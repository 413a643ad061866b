/*
 * Exercises the debug overlay that stands in for real adverts. A test builds either a manager
 * alone, which falls back to a do-nothing overlay, or a whole scene with the app's overlay under a
 * canvas. It then drives the overlay through its public calls and presses its buttons by node
 * name. Results are read back from recorded callbacks, the host's event log and the active state
 * of the panels.
 */
#include <gtest/gtest.h>

#include "content/templates/shell/AdManagerUITemplate.h"
#include "platform/engine/core/Log.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/ads/manager/AppAdManagerDebugUI.h"
#include "sdk/ads/manager/FakeAdManagerDebugUI.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "tests/sdk/ads/AdPolicyFixture.h"

namespace admanager_tests {
namespace {

using Quorvin::SDK::Ads::AppAdManagerDebugUI;
using Quorvin::SDK::Ads::Data::FakeAdManagerDebugUI;
namespace GU = Quorvin::SDK::Utilities::GameUtils;

// The canvas and ui pointers stay null until CreateWithAppUI runs. Find reads ui, so a test that
// calls Create instead must not use it.
class AdDebugUITest : public AdPolicyFixture {
protected:
    /// The root with the app's overlay under a canvas, the host and the manager.
    void CreateWithAppUI() {
        content::RegisterAdManagerUI();
        canvas = eng::CreateCanvas("FrontCanvas");
        eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
        ui = root->AddComponent<AppAdManagerDebugUI>();
        // Set before the manager component is added, because the overlay is already built when
        // this method returns: the tests check isReady and the parent canvas with no further call.
        ui->canvasRef = canvas->GetTransform();
        host = root->AddComponent<PolicyHost>();
        host->standard = standard;
        manager = root->AddComponent<AdManager>();
    }
    eng::SceneObject* Find(const char* name) { return GU::FindDeepChild(ui->AdManagerUI.Get(), name); }
    // Returns the button's own answer to the press. The named node must exist below the parent and
    // carry a Button, since both lookups are dereferenced directly.
    bool Press(eng::SceneObject* parent, const char* name) {
        return GU::FindDeepChild(parent, name)->GetComponent<eng::Button>()->Press();
    }

    eng::SceneObject* canvas = nullptr;
    AppAdManagerDebugUI* ui = nullptr;
};

TEST_F(AdDebugUITest, ManagerWithoutADebugUIGetsTheDoNothingOne) {
    eng::Log::SetCapture(true);
    Create();
    ASSERT_NE(manager->DebugUI(), nullptr);
    EXPECT_NE(dynamic_cast<FakeAdManagerDebugUI*>(manager->DebugUI()), nullptr);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "InitializingAdManagerDebugUI: type=FakeAdManagerDebugUI"));
    EXPECT_FALSE(manager->DebugUI()->IsTestSuiteModeOn());
}

TEST_F(AdDebugUITest, AppOverlayIsBuiltOnceAboveTheBusyPanelWithEveryPanelHidden) {
    CreateWithAppUI();
    ASSERT_EQ(manager->DebugUI(), ui);
    ASSERT_TRUE(ui->isReady);
    eng::SceneObject* overlay = ui->AdManagerUI.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetTransform()->Parent(), canvas->GetTransform());
    EXPECT_GT(overlay->GetComponent<eng::Canvas>()->SortingOrder(), 100);
    for (const char* name : {"DebugAdPanel", "TestSuitePanel", "AdBackupClose", "DummyBannerTop", "DummyBannerBottom"}) {
        ASSERT_NE(Find(name), nullptr) << name;
        EXPECT_FALSE(Find(name)->ActiveSelf()) << name;
    }
    // A second initialisation changes nothing.
    ui->Initialize(host);
    EXPECT_EQ(ui->AdManagerUI.Get(), overlay);
    // The same pointer alone would not reveal a second overlay left beside the first, so the child
    // count is checked too.
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 1);
}

TEST_F(AdDebugUITest, DummyAdvertButtonsRunOnlyTheLastCallbacks) {
    CreateWithAppUI();
    std::vector<std::string> calls;
    // Each recorder copies its name pointer but refers to the shared list, so callbacks write into
    // one sequence that also shows their order.
    auto rec = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    ui->ShowDummyAd("first", rec("old close"), rec("old skip"), rec("old fail"));
    // Replaces all three callbacks of the first call. The null skip callback has to hide
    // SkipButton, not leave "old skip" reachable.
    ui->ShowDummyAd("Rewarded ~ BuyCoins", rec("close"), nullptr, rec("fail"));
    eng::SceneObject* panel = ui->DebugAdPanel.Get();
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(GU::FindDeepChild(panel, "Info")->GetComponent<eng::Label>()->Text(), "Rewarded ~ BuyCoins");
    EXPECT_FALSE(GU::FindDeepChild(panel, "SkipButton")->ActiveSelf());
    EXPECT_TRUE(Press(panel, "CloseButton"));
    // Pressed straight after CloseButton, so a close must leave the fail callback in place.
    EXPECT_TRUE(Press(panel, "FailButton"));
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "fail"}));

    // A skip callback is given again, so the button hidden by the previous call must come back and
    // work.
    ui->ShowDummyAd("again", rec("close"), rec("skip"), rec("fail"));
    EXPECT_TRUE(Press(panel, "SkipButton"));
    EXPECT_EQ(calls.back(), "skip");
}

TEST_F(AdDebugUITest, TestSuiteBackupCloseAndDummyBanner) {
    CreateWithAppUI();
    ui->SetTestSuiteMode(true);
    EXPECT_TRUE(ui->IsTestSuiteModeOn());
    EXPECT_TRUE(Press(ui->TestSuitePanel.Get(), "CloseButton"));
    EXPECT_FALSE(ui->IsTestSuiteModeOn());

    eng::SceneObject* backup = ui->AdBackupClosePanel.Get();
    // Activated directly, which limits the check to the button: one press reports one
    // AdBackupClose to the host, and hiding is a separate call.
    backup->SetActive(true);
    EXPECT_TRUE(Press(backup, "CloseBtn"));
    EXPECT_EQ(host->Count("AdBackupClose"), 1);
    ui->HideAdBackupClosePanel();
    EXPECT_FALSE(backup->ActiveSelf());

    ui->SetDummyBannerVisibility(true, 90.0f);
    // With 90 as the second argument the bottom banner becomes the current one. DummyBanner still
    // points to it after hiding, which the last check relies on.
    ASSERT_EQ(ui->DummyBanner.Get(), Find("DummyBannerBottom"));
    EXPECT_TRUE(ui->DummyBanner->ActiveSelf());
    ui->SetDummyBannerVisibility(false, 0.0f);
    EXPECT_FALSE(ui->DummyBanner->ActiveSelf());
}

}  // namespace
}  // namespace admanager_tests
