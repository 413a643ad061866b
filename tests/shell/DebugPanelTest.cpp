/*
 * Checks when the debug overlay is visible, what its labels report and how the cheat menu reacts
 * to its buttons. Most tests set the fake device's id, start the app root with remote values and
 * only then create the panel, because visibility is decided from the id, the DebugDevices list and
 * alerts already raised. Frames are stepped by hand so that the frame rate can be calculated. The
 * last test repeats the main lookups on the real content templates instead of the hand-built
 * objects.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/debug/DebugMenuScreen.h"
#include "shell/debug/DebugPanel.h"
#include "shell/ui/SettingsPopup.h"
#include "content/templates/shell/ShellServicesUI.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "tests/shell/ShellServicesFixture.h"

namespace shell_tests {
namespace {

class DebugPanelTest : public ShellServicesFixture {
protected:
    /// The overlay "DebugPanel" under the root, with its children and the alert line.
    DebugPanel* MakePanel() {
        // The children are created before DebugPanel is added, so they can be found by name as
        // soon as the component starts. The names have to match the ones that the tests and the
        // panel look up.
        eng::SceneObject* object = eng::SceneObject::Create("DebugPanel", AppManager::Instance()->GetTransform());
        eng::SceneObject* info = eng::SceneObject::Create("DebugInfoPanel", object->GetTransform());
        for (const char* name : {"FPSLabel", "MEMLabel", "TierLabel", "TimeLabel"})
            eng::SceneObject::Create(name, info->GetTransform())->AddComponent<eng::Label>();
        eng::SceneObject::Create("AppAgeText", object->GetTransform())->AddComponent<eng::Label>();
        eng::SceneObject::Create("OpenButton", object->GetTransform())->AddComponent<eng::CanvasGroup>();
        eng::SceneObject* alert = eng::SceneObject::Create("DebugAlert", object->GetTransform());
        eng::SceneObject::Create("AlertLabel", alert->GetTransform())->AddComponent<eng::Label>();
        alert->SetActive(false);
        return object->AddComponent<DebugPanel>();
    }

    // Searches below the app root, so the root must exist. The label may sit on the named object
    // or beneath it and may be inactive, which is why asking for "DebugAlert" returns the text of
    // its AlertLabel child.
    static std::string LabelText(const char* name) {
        auto* object = Quorvin::SDK::Utilities::GameUtils::DeepChild(AppManager::Instance()->Owner(), name);
        return object ? object->GetComponentInChildren<eng::Label>(true)->Text() : "<none>";
    }

    void RemoteUpdate(std::map<std::string, std::string> values) {
        remoteConfig->SetActiveValues(std::move(values));
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
        StepUntil([] { return false; }, 5);
        Quorvin::SDK::FirebaseHelper::RemoteConfigUpdateAction().Invoke();
    }
};

TEST_F(DebugPanelTest, OverlayShowsForListedDevicesAndAlertsOnly) {
    struct Case {
        const char* id;
        const char* devices;
        bool shown;
    };
    // The id is matched against the entries of a comma-separated list: "abc" is found in
    // "xx,abc,yy" but not in "xyz".
    const std::vector<Case> cases = {
        {"abc", "", false}, {"abc", "xx,abc,yy", true}, {"abc", "xyz", false}, {"", "xyz", false}, {"", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("id '") + c.id + "' in '" + c.devices + "'");
        // The fixture is rebuilt for each row, so that no root, panel or alert from the previous
        // row affects visibility. The id is set before ReadyRoot because the new panel is judged
        // by it.
        TearDown();
        SetUp();
        device->SetUniqueIdentifier(c.id);
        ReadyRoot({{"DebugDevices", c.devices}});
        DebugPanel* panel = MakePanel();
        EXPECT_EQ(panel->IsActive(), c.shown);
        // Readiness does not depend on visibility: a panel that hides itself must still report
        // that it is ready.
        EXPECT_TRUE(panel->IsReady());
    }
}

TEST_F(DebugPanelTest, ASwipeOutlastsRemoteUpdatesButNotAnAlert) {
    device->SetUniqueIdentifier("abc");
    ReadyRoot({{"DebugDevices", "abc"}});
    DebugPanel* panel = MakePanel();
    ASSERT_TRUE(panel->IsActive());
    panel->OnSwipeUp();
    EXPECT_FALSE(panel->IsActive());
    // The device is still listed, so an update that simply applied the list again would bring the
    // overlay back. The swipe has to take precedence.
    Quorvin::SDK::FirebaseHelper::RemoteConfigUpdateAction().Invoke();
    EXPECT_FALSE(panel->IsActive());
    // Alerts accumulate in the order they were raised, joined by a comma, and the first one is
    // enough to undo the swipe.
    DebugPanel::ShowDevAlert("A");
    DebugPanel::ShowDevAlert("B");
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(LabelText("DebugAlert"), "ALERT: A, B");
    panel->Show(false);
    EXPECT_TRUE(panel->IsActive()) << "a raised alert keeps it shown";
}

TEST_F(DebugPanelTest, AnAlertRaisedBeforeTheOverlayIsShownWhenItStarts) {
    DebugPanel::ShowDevAlert("DEBUG_GATE_PANEL");  // no root yet
    // No device list is passed, so the stored alert is the only reason for the panel to show.
    ReadyRoot();
    DebugPanel* panel = MakePanel();
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(LabelText("DebugAlert"), "ALERT: DEBUG_GATE_PANEL");
}

TEST_F(DebugPanelTest, StatisticsAverageTheFrameRateAndSurviveAStoppedClock) {
    device->SetUniqueIdentifier("abc");
    // 3 MB plus 512 KB is 3.5 MB, counted in units of 1024 * 1024 bytes, hence "3.50" below.
    device->SetUsedMemoryBytes(3 * 1024 * 1024 + 512 * 1024);
    ReadyRoot({{"DebugDevices", "abc"}});
    DebugPanel* panel = MakePanel();
    panel->Open();
    Step(1, 0.1f);
    Step(4, 0.1f);  // 0.5 s at 10 fps
    EXPECT_EQ(LabelText("FPSLabel"), "FPS: 10.00");
    EXPECT_EQ(LabelText("MEMLabel"), "MB: 3.50");
    EXPECT_EQ(LabelText("TierLabel"), DebugPanel::kGraphicsTier);

    // At time scale 0 the scaled frame time is 0, and a rate worked out from it would divide by
    // zero. One NaN added to the running total would spoil every later average, so such frames
    // must not be counted.
    eng::Time::SetTimeScale(0);
    Step(30, 0.1f);
    EXPECT_EQ(panel->frames(), 0) << "a stopped clock measures nothing";
    EXPECT_FALSE(std::isnan(panel->totalFPS()));
    eng::Time::SetTimeScale(1);
    // Ten frames of 0.05 s make 0.5 s at 20 fps. The earlier 10 fps samples must not be mixed into
    // this average.
    Step(5, 0.05f);
    Step(5, 0.05f);
    EXPECT_EQ(LabelText("FPSLabel"), "FPS: 20.00");
    panel->Close();
    Step(20, 0.1f);
    EXPECT_EQ(panel->frames(), 0) << "nothing measured while collapsed";
}

TEST_F(DebugPanelTest, VisibilityFlipsTheOpenButtonAndCollapses) {
    device->SetUniqueIdentifier("abc");
    ReadyRoot({{"DebugDevices", "abc"}});
    DebugPanel* panel = MakePanel();
    auto* button = Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::CanvasGroup>(panel->Owner(), "OpenButton");
    // The panel is opened first so that the toggle has something to collapse: hiding has to fade
    // the button and also close the info panel.
    panel->Open();
    panel->ToggleVisibility();
    EXPECT_FLOAT_EQ(button->Alpha(), 0.0f);
    EXPECT_FALSE(Quorvin::SDK::Utilities::GameUtils::DeepChild(panel->Owner(), "DebugInfoPanel")->ActiveSelf());
    panel->ToggleVisibility();
    EXPECT_FLOAT_EQ(button->Alpha(), 1.0f);
}

TEST_F(DebugPanelTest, CheatMenuStartsHiddenAndBoardActionsNeedTheBoard) {
    ReadyRoot();
    eng::SceneObject* object = eng::SceneObject::Create("DebugMenuScreen");
    eng::SceneObject* finish = eng::SceneObject::Create("btnFinishTerrain", object->GetTransform());
    eng::SceneObject::Create("Text", finish->GetTransform())->AddComponent<eng::Label>();
    // Adding the component is what hides the object, so the menu needs an explicit Show before it
    // can be seen. The button and its label exist by then and can be found.
    auto* menu = object->AddComponent<DebugMenuScreen>();
    EXPECT_FALSE(object->ActiveSelf());
    menu->Show();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(finish->GetComponentInChildren<eng::Label>(true)->Text(), "Finish Terrain: OFF");
    menu->SwitchFinishTerrain();
    EXPECT_EQ(finish->GetComponentInChildren<eng::Label>(true)->Text(), "Finish Terrain: ON");

    // The board callback has not been set yet, so this press has to pass without effect. Once the
    // callback is set below, only the Wings press is recorded.
    menu->IncreaseLevelCreature();  // no board: nothing
    std::vector<GameElementType> raised;
    DebugMenuScreen::Board().tryIncreaseLevel = [&raised](GameElementType t) { raised.push_back(t); };
    menu->IncreaseLevelWings();
    EXPECT_EQ(raised, std::vector<GameElementType>{GameElementType::Wings});
    // Adding a box does two things: it puts one box among the pending ones and closes the menu.
    menu->AddMoneyBox();
    EXPECT_EQ(UserData::PendingBoxes(), 1);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(DebugPanelTest, ContentTemplatesCarryTheChildrenTheBehavioursLookUp) {
    device->SetUniqueIdentifier("abc");
    ReadyRoot({{"DebugDevices", "abc"}});
    // The templates must be registered before they are instantiated below.
    content::RegisterShellServicesUI();
    eng::SceneObject* overlay = eng::Instantiate(content::kDebugPanelTemplate, AppManager::Instance()->GetTransform());
    ASSERT_TRUE(overlay);
    ASSERT_EQ(DebugPanel::Instance(), overlay->GetComponent<DebugPanel>());
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(LabelText("TierLabel"), DebugPanel::kGraphicsTier);
    DebugPanel::ShowDevAlert("X");
    EXPECT_EQ(LabelText("DebugAlert"), "ALERT: X");

    eng::SceneObject* menu = eng::Instantiate(content::kDebugMenuTemplate, AppManager::Instance()->GetTransform());
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->ActiveSelf());
    // The menu is inactive at this point, so the panel has to be able to reach it in that state.
    DebugPanel::Instance()->OpenDebugMenuScreen();
    EXPECT_TRUE(menu->ActiveSelf());

    eng::SceneObject* popup = eng::SceneObject::Create("SettingsPopup");
    // The content is placed under the popup before SettingsPopup is added, so its labels and
    // toggles are there when the component looks for them.
    ASSERT_TRUE(eng::Instantiate(content::kSettingsPopupContent, popup->GetTransform()));
    popup->AddComponent<SettingsPopup>()->Show();
    namespace GU = Quorvin::SDK::Utilities::GameUtils;
    EXPECT_EQ(GU::DeepChild<eng::Label>(popup, "DeviceId")->Text(), "abc");
    // A result of 0 from rfind with start 0 means that the text begins with the prefix. The
    // version number itself is left open.
    EXPECT_EQ(GU::DeepChild<eng::Label>(popup, "VerNumText")->Text().rfind("Version: ", 0), 0u);
    for (const char* name : {"PopupInner", "PersonalizedAdsToggle", "Block", "HapticToggle", "HapticOff"})
        EXPECT_TRUE(GU::DeepChild(popup, name)) << name;
}

}  // namespace
}  // namespace shell_tests
