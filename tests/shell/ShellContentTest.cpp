/*
 * Drives the shell's settings, rate, debug overlay and cheat menu panels, mostly through pointer
 * events, and checks what their buttons change. A test brings the application root up, builds a
 * panel from its content template, shows it, steps a frame and presses children by name. Press
 * finds the child, Tap turns its rect into a down and an up event, and the engine steps deliver
 * them to the handlers. Results are read back from preferences, singletons, fakes and the captured
 * log. Two sweeps go over many buttons at once, one for layout and one for click sounds.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/shell/ShellServicesUI.h"
#include "games/flight/scene/CanonGameManager.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/AudioMusicToggles.h"
#include "shell/audio/ButtonSound.h"
#include "shell/audio/MusicManager.h"
#include "shell/debug/DebugMenuScreen.h"
#include "shell/debug/DebugPanel.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/ui/ModalPanel.h"
#include "shell/ui/RatePopup.h"
#include "shell/ui/SettingsPopup.h"
#include "tests/shell/ShellServicesFixture.h"

namespace shell_tests {
namespace {

using eng::Preferences;
using Quorvin::SDK::AdManager;
using Quorvin::SDK::Components::Common::GateManager;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// Kept as minimum and maximum corners rather than origin and size, so containment is four
// comparisons and the middle is a plain average.
struct ScreenRect {
    float xMin, yMin, xMax, yMax;
    // The slack widens this rect on all four sides to absorb rounding in the layout. With the
    // default 0.5 and an outer xMin of 10, an inner xMin of 9.6 passes and 9.4 fails.
    bool Contains(const ScreenRect& o, float slack = 0.5f) const {
        return o.xMin >= xMin - slack && o.yMin >= yMin - slack && o.xMax <= xMax + slack && o.yMax <= yMax + slack;
    }
};

ScreenRect RectOf(eng::SceneObject* object) {
    // Corners 0 and 2 are diagonal opposites, taken here as the minimum and the maximum. The
    // static cast is unchecked, so the object must be a UI object with a RectTransform.
    const auto c = static_cast<eng::RectTransform*>(object->GetTransform())->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class ShellContentTest : public ShellServicesFixture {
protected:
    void SetUp() override {
        ShellServicesFixture::SetUp();
        // Runs after the base fixture has installed its fakes and before the test body, so the
        // templates are known by the time a test instantiates them.
        content::RegisterShellServicesUI();
    }

    void AddAudio() {
        // A failed ASSERT leaves only the helper it stands in, here as in Tap and Press; the test
        // body carries on after it.
        ASSERT_TRUE(eng::Instantiate("Managers/AudioManager"));
        ASSERT_TRUE(eng::Instantiate("Managers/MusicManager"));
        // One frame lets both new managers start before a test reads them through Instance().
        Step(1);
    }

    /// The settings popup as the common-UI scene builds it: a full-screen overlay popup with
    /// its content, a modal panel and the behaviour, inactive.
    SettingsPopup* MakeSettings() {
        eng::SceneObject* canvas = OverlayCanvas("CommonUICanvas");
        eng::SceneObject* object = eng::CreateUIObject("SettingsPopup", canvas->GetTransform());
        Fill(object);
        // The content goes in before the behaviours, so the children already exist when ModalPanel
        // and SettingsPopup are added.
        eng::Instantiate(content::kSettingsPopupContent, object->GetTransform());
        object->AddComponent<ModalPanel>();
        auto* popup = object->AddComponent<SettingsPopup>();
        object->SetActive(false);
        return popup;
    }

    // Built in the same order as the settings popup but without a modal panel. It also starts
    // inactive, so a test has to open it with SetIsActive(true).
    RatePopup* MakeRate() {
        eng::SceneObject* canvas = OverlayCanvas("RateCanvas");
        eng::SceneObject* object = eng::CreateUIObject("RatePopup", canvas->GetTransform());
        Fill(object);
        eng::Instantiate(content::kRatePopupContent, object->GetTransform());
        auto* popup = object->AddComponent<RatePopup>();
        object->SetActive(false);
        return popup;
    }

    static eng::SceneObject* OverlayCanvas(const char* name) {
        eng::SceneObject* object = eng::CreateUIObject(name);
        auto* canvas = object->AddComponent<eng::Canvas>();
        // In overlay mode world corners are screen pixels. Tap relies on this when it pushes the
        // middle of a world rect as a pointer position.
        canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
        return object;
    }

    // Anchors on opposite corners of the parent with zero offsets make the rect equal to the
    // parent's at any size, so under a 1080 by 1920 canvas it spans 0,0 to 1080,1920.
    static void Fill(eng::SceneObject* object) {
        auto* rt = object->GetComponent<eng::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }

    static eng::SceneObject* Child(eng::SceneObject* root, const std::string& name) {
        // The search goes below the direct children. A missing name has to be handled by the
        // caller: Press asserts on it, and the layout test skips its caption check.
        return GameUtils::DeepChild(root, name);
    }

    /// A press and a release at the middle of the object's rect, through the event system.
    void Tap(eng::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        const ScreenRect r = RectOf(object);
        // A rect from 100 to 300 across and 40 to 80 up is tapped at 200, 60. Whatever lies on top
        // at that point takes the event, so a covered button fails its test.
        const float x = (r.xMin + r.xMax) * 0.5f, y = (r.yMin + r.yMax) * 0.5f;
        auto& input = engine->GetSystem<eng::InputQueue>();
        input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, x, y});
        // The press gets a frame of its own, so it is handled as held before the release arrives.
        Step();
        input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, x, y});
        Step();
    }

    void Press(eng::SceneObject* root, const std::string& name) {
        eng::SceneObject* object = Child(root, name);
        // The name goes into the failure message because tests press many buttons through this one
        // line.
        ASSERT_NE(object, nullptr) << name;
        Tap(object);
    }
};

TEST_F(ShellContentTest, SettingsButtonsSwitchMusicAndSoundAndShowRefreshesTheMarkers) {
    ReadyRoot();
    AddAudio();
    // Set before the popup exists, so the marker checked below can only be right if the popup
    // reads the stored volume.
    MusicManager::Instance()->SetVolume(0);  // stored off from an earlier launch
    SettingsPopup* popup = MakeSettings();
    eng::SceneObject* object = popup->Owner();
    ASSERT_NE(object->GetComponent<AudioMusicToggles>(), nullptr);
    popup->Show();
    Step();
    EXPECT_TRUE(Child(object, "MusicOff")->ActiveSelf()) << "Show refreshes the toggles";
    // Sound was left on, so its marker stays hidden. This shows that the two markers follow
    // separate volumes.
    EXPECT_FALSE(Child(object, "SFXOff")->ActiveSelf());

    // Music goes from off to on here and sound from on to off below, so between them the toggles
    // cover both directions.
    Press(object, "MusicToggle");
    EXPECT_FLOAT_EQ(MusicManager::Instance()->Volume(), 1.0f);
    EXPECT_FALSE(Child(object, "MusicOff")->ActiveSelf());
    Press(object, "SFXToggle");
    EXPECT_FLOAT_EQ(AudioManager::Instance()->Volume(), 0.0f);
    EXPECT_TRUE(Child(object, "SFXOff")->ActiveSelf());
    EXPECT_EQ(EventCount("ToggleMusic"), 1);
    EXPECT_EQ(EventCount("ToggleSFX"), 1);
    auto params = SdkParams("ToggleSFX");
    ASSERT_TRUE(params);
    // The event names the screen it was raised from, so the same toggle on another screen can be
    // told apart.
    EXPECT_EQ(std::get<std::string>((*params)["screen"]), "SettingsPopup");

    Press(object, "CloseButton");
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(ShellContentTest, SettingsButtonsReachEveryHandler) {
    device->SetUniqueIdentifier("device-9");
    // The remote values and the device id are set before start-up runs. ReadyRoot also clears the
    // analytics events, so the counts below hold only what the buttons raise.
    ReadyRoot({{"SeniorAge", "18"}, {"RequireRDP", "true"}});
    auto* gate = AppManager::Instance()->Owner()->AddComponent<GateManager>();
    gate->DEBUG_GATE_PANEL = GateManager::GateMode::None;
    gate->PrivacyPolicyLink = "https://example.test/privacy";
    gate->TermsLink = "https://example.test/terms";
    // Against a SeniorAge of 18, a birth year of 1980 is well past the limit, which makes the
    // adverts toggle visible below.
    Preferences::SetInt(GateManager::kBirthYearKey, 1980);
    eng::SceneObject::Create("RatingHelper")->AddComponent<RatingHelper>();
    SettingsPopup* popup = MakeSettings();
    eng::SceneObject* object = popup->Owner();
    popup->Show();
    Step();

    ASSERT_TRUE(Child(object, "PersonalizedAdsToggle")->ActiveSelf()) << "a senior sees the adverts toggle";
    Press(object, "PersonalizedAdsToggle");
    // The default of -1 is neither stored state, so a key that was never written cannot pass for 0
    // or 1.
    EXPECT_EQ(Preferences::GetInt(AdManager::kIsAskedRDPKey, -1), 1);
    EXPECT_TRUE(Child(object, "Block")->ActiveSelf());
    Press(object, "PersonalizedAdsToggle");
    EXPECT_EQ(Preferences::GetInt(AdManager::kIsAskedRDPKey, -1), 0) << "two presses return to the first value";
    EXPECT_FALSE(Child(object, "Block")->ActiveSelf());

    Press(object, "HapticToggle");
    EXPECT_EQ(EventCount("ToggleHaptic"), 1);
    Press(object, "PrivacyButton");
    Press(object, "TermsButton");
    Press(object, "RateButton");
    // Two more frames give the last press time to finish its work before the events and opened
    // links are counted.
    Step(2);
    EXPECT_EQ(EventCount("RatingTapInSettings"), 1);
    EXPECT_GE(browser->OpenedLinks().size(), 3u) << "two policies and the store page";

    eng::SceneObject* id = Child(object, "DeviceId");
    auto& input = engine->GetSystem<eng::InputQueue>();
    const ScreenRect r = RectOf(id);
    const float x = (r.xMin + r.xMax) * 0.5f, y = (r.yMin + r.yMax) * 0.5f;
    // Down and up share one frame here, and each frame lasts 0.1 s, so the three taps fall within
    // about 0.3 s. The spacing is set explicitly because the copy depends on the taps being quick.
    for (int i = 0; i < 3; ++i) {
        input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, x, y});
        input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, x, y});
        Step(1, 0.1f);
    }
    EXPECT_EQ(device->ClipboardText(), "device-9") << "three quick taps on the id copy it";
}

TEST_F(ShellContentTest, RatePopupButtonsRateAndClose) {
    ReadyRoot();
    eng::SceneObject::Create("RatingHelper")->AddComponent<RatingHelper>();
    RatePopup* popup = MakeRate();
    popup->SetIsActive(true);
    Step();
    Press(popup->Owner(), "LaterButton");
    EXPECT_FALSE(popup->IsActive());

    // The popup is opened again because LaterButton closed it. The same instance has to work a
    // second time.
    popup->SetIsActive(true);
    Step();
    Press(popup->Owner(), "RateButton");
    EXPECT_TRUE(popup->IsRating());
    // 150 frames of 1/60 s are 2.5 s of engine time. The popup stays in its rating state first and
    // closes by itself within that span.
    Step(150, 1.0f / 60);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_TRUE(RatePopup::RatingDone());
    // A single event shows that the earlier LaterButton press was not counted as a rating.
    EXPECT_EQ(EventCount("RatingTap"), 1);
}

TEST_F(ShellContentTest, OverlayButtonsOpenTheInformationTheMenuAndHoldSkip) {
    device->SetUniqueIdentifier("abc");
    // The overlay stays active because the device's id is in this remote list. The id is set
    // first, since ReadyRoot runs the start-up.
    ReadyRoot({{"DebugDevices", "abc"}});
    eng::SceneObject* overlay = eng::Instantiate(content::kDebugPanelTemplate, AppManager::Instance()->GetTransform());
    eng::SceneObject* menu = eng::Instantiate(content::kDebugMenuTemplate, AppManager::Instance()->GetTransform());
    ASSERT_TRUE(overlay && menu);
    Step();
    ASSERT_TRUE(overlay->ActiveSelf());

    eng::SceneObject* info = Child(overlay, "DebugInfoPanel");
    EXPECT_FALSE(info->ActiveSelf());
    Press(overlay, "OpenButton");
    EXPECT_TRUE(info->ActiveSelf()) << "DBG opens the information panel";
    Press(overlay, "OpenButton");
    EXPECT_FALSE(info->ActiveSelf()) << "and closes it";

    eng::SceneObject* skip = Child(overlay, "SkipButton");
    // Tap would release the button again, so the down and up events are pushed by hand with the
    // check between them.
    const ScreenRect r = RectOf(skip);
    const float x = (r.xMin + r.xMax) * 0.5f, y = (r.yMin + r.yMax) * 0.5f;
    auto& input = engine->GetSystem<eng::InputQueue>();
    input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, x, y});
    Step();
    EXPECT_TRUE(DebugPanel::SkipPressed()) << "held while pressed";
    input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, x, y});
    Step();
    EXPECT_FALSE(DebugPanel::SkipPressed());

    // The second OpenButton press above left the information panel closed, so it is opened again
    // before MenuButton is pressed.
    Press(overlay, "OpenButton");
    Press(overlay, "MenuButton");
    EXPECT_TRUE(menu->ActiveSelf()) << "Cheats opens the cheat menu";
    Press(menu, "btnClose");
    EXPECT_FALSE(menu->ActiveSelf());
}

TEST_F(ShellContentTest, CheatMenuButtonsRunTheirCheatsAndTheBoardHooks) {
    ReadyRoot();
    eng::SceneObject* menu = eng::Instantiate(content::kDebugMenuTemplate, AppManager::Instance()->GetTransform());
    ASSERT_TRUE(menu);
    std::vector<std::string> calls;
    // Each hook appends one word, so the vector records both which hooks ran and in what order.
    // The hooks hold the local vector by reference and must not be called once this test has
    // ended.
    DebugMenuScreen::Board().tryIncreaseLevel = [&calls](GameElementType t) {
        calls.push_back(t == GameElementType::Creature ? "creature" : t == GameElementType::Vehicle ? "vehicle" : "wings");
    };
    DebugMenuScreen::Board().openSlot = [&calls] { calls.push_back("open"); };
    DebugMenuScreen::Board().unlockAllSlots = [&calls] { calls.push_back("unlock"); };
    DebugMenuScreen::Board().loadPendingBoxes = [&calls] { calls.push_back("boxes"); };
    DebugMenuScreen::Instance()->Show();
    Step();
    // The five names are in the order of the expected words below. The boxes hook is left out
    // here, so a stray call to it would break the comparison.
    for (const char* name : {"btnLevelCreature", "btnLevelVehicle", "btnLevelWings", "btnOpenSlot", "btnUnlockSlots"})
        Press(menu, name);
    EXPECT_EQ(calls, (std::vector<std::string>{"creature", "vehicle", "wings", "open", "unlock"}));

    // The balance is raised first so that the reset has something to clear; otherwise zero coins
    // would prove nothing.
    UserData::AddCoins(GameCurrencyType(500), "other", false);
    Press(menu, "btnResetCoins");
    EXPECT_TRUE(UserData::Coins() == GameCurrencyType(0));
    Press(menu, "btnFinishTerrain");
    EXPECT_TRUE(UserData::IsDebugFinishTerrain());
    // The caption is searched from its button, since a search for "Text" from the menu could find
    // another button's caption.
    EXPECT_EQ(Child(Child(menu, "btnFinishTerrain"), "Text")->GetComponent<eng::Label>()->Text(), "Finish Terrain: ON");
    Press(menu, "btnSpawnGapDebug");
    // The true argument includes inactive children, so a caption can be read whether or not its
    // object is showing.
    EXPECT_EQ(Child(menu, "btnSpawnGapDebug")->GetComponentInChildren<eng::Label>(true)->Text(), "Debug Spawn: On");

    // The flight's switches need no flight scene.
    Press(menu, "btnDebugCanonGame");
    EXPECT_TRUE(CanonGameManager::S().IsDebugParamsOn);
    EXPECT_EQ(Child(menu, "btnDebugCanonGame")->GetComponentInChildren<eng::Label>(true)->Text(), "Debug Flight: On");
    // The flag lives on a shared manager. A second press proves that the switch works both ways
    // and leaves the flag off for the steps that follow.
    Press(menu, "btnDebugCanonGame");
    EXPECT_FALSE(CanonGameManager::S().IsDebugParamsOn);

    Press(menu, "btnMoneyBox");
    EXPECT_EQ(UserData::PendingBoxes(), 1);
    EXPECT_EQ(calls.back(), "boxes");
    EXPECT_FALSE(menu->ActiveSelf()) << "the money box closes the menu";

    // Simulation mode flies in the test world; the menu closes while the flight opens.
    DebugMenuScreen::Instance()->Show();
    Press(menu, "btnFlightSimulation");
    EXPECT_TRUE(CanonGameManager::S().IsSimulationMode);
    EXPECT_TRUE(CanonGameManager::S().IsTestWorld);
    EXPECT_FALSE(menu->ActiveSelf());
    // The first press closed the menu, so it has to be shown again before the button can be hit.
    // The second press must clear both flags, not just the simulation one.
    DebugMenuScreen::Instance()->Show();
    Press(menu, "btnFlightSimulation");
    EXPECT_FALSE(CanonGameManager::S().IsSimulationMode);
    EXPECT_FALSE(CanonGameManager::S().IsTestWorld);
    EXPECT_EQ(Child(menu, "btnFlightSimulation")->GetComponentInChildren<eng::Label>(true)->Text(), "Simulate Flight: Off");
}

TEST_F(ShellContentTest, CameraViewListsEveryCameraAndHideDropsTheCopies) {
    ReadyRoot();
    eng::SceneObject* menu = eng::Instantiate(content::kDebugMenuTemplate, AppManager::Instance()->GetTransform());
    ASSERT_TRUE(menu);
    // An inactive camera is missed by a search over active objects only, so this one shows that
    // the listing includes them.
    eng::SceneObject* off = eng::SceneObject::Create("OffCam");
    off->AddComponent<eng::Camera>();
    off->SetActive(false);
    DebugMenuScreen* screen = DebugMenuScreen::Instance();
    screen->Show();
    // Read after Show but before ShowCameras, so the later check for 0 proves that opening the
    // menu lists nothing by itself.
    const size_t cameras = screen->cameraDic().size();
    screen->ShowCameras();
    const size_t listed = screen->cameraDic().size();
    EXPECT_GE(listed, 3u) << "BaseCam, SplashCam and the inactive OffCam";
    EXPECT_EQ(cameras, 0u);
    // Only copies of the template row are kept in the set: with 3 cameras listed it holds 2 rows.
    EXPECT_EQ(screen->rowsSet().size(), listed - 1) << "the first camera uses the template row";
    screen->ShowCameras();
    Step();
    EXPECT_EQ(screen->rowsSet().size(), listed - 1) << "a second listing replaces the rows";

    // The row of the inactive camera says so, and its button turns it on.
    eng::SceneObject* row = nullptr;
    // Rows are told apart by the camera name in their label. The null check on CamName is left
    // out, so each object named CamDebugRow must have that child.
    for (eng::Transform* t : menu->GetComponentsInChildren<eng::Transform>(true)) {
        eng::SceneObject* r = t->Owner();
        if (r->Name() == "CamDebugRow" && Child(r, "CamName")->GetComponent<eng::Label>()->Text() == "OffCam") row = r;
    }
    ASSERT_NE(row, nullptr);
    // The label is kept across the press, so the second caption check also shows that the row is
    // updated in place rather than rebuilt.
    eng::Label* caption = Child(row, "btnCamStatus")->GetComponentInChildren<eng::Label>(true);
    EXPECT_EQ(caption->Text(), "Turned Off");
    // Calls the button component directly, so neither the row's place on screen nor the event
    // system matters here.
    Child(row, "btnCamStatus")->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_EQ(caption->Text(), "Turned On");
    EXPECT_TRUE(eng::Log::Contains(">>> camera OffCam is turned On"));

    screen->Hide();
    // The frame lets the dropped copies leave the hierarchy before the rows are counted by name.
    Step();
    EXPECT_TRUE(screen->rowsSet().empty());
    int rows = 0;
    // The comparison adds 1 for a match and 0 otherwise. Inactive objects are counted too, so a
    // hidden leftover copy would show up.
    for (eng::Transform* t : menu->GetComponentsInChildren<eng::Transform>(true)) rows += t->Owner()->Name() == "CamDebugRow";
    EXPECT_EQ(rows, 1) << "Hide keeps the template row only";
}

TEST_F(ShellContentTest, OverlayButtonsAndCaptionsStayInsideTheSafeArea) {
    struct Size {
        int w, h;
    };
    // The first three sizes share the 9:16 shape at different scales; 600 by 900 is the wider 2:3,
    // where a layout tuned only for tall screens would overflow.
    for (Size s : {Size{540, 960}, Size{1080, 1920}, Size{720, 1280}, Size{600, 900}}) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        // Each size gets a fresh engine. The first TearDown undoes the framework's own SetUp, and
        // the framework's final TearDown undoes the last SetUp here, so the calls stay paired.
        TearDown();
        SetUp();
        // The size is set before the root and the panels are built, so they are laid out for it
        // from the start.
        eng::Screen::SetSize(s.w, s.h);
        device->SetUniqueIdentifier("abc");
        ReadyRoot({{"DebugDevices", "abc"}});
        eng::SceneObject* overlay = eng::Instantiate(content::kDebugPanelTemplate, AppManager::Instance()->GetTransform());
        eng::SceneObject* menu = eng::Instantiate(content::kDebugMenuTemplate, AppManager::Instance()->GetTransform());
        DebugPanel::Instance()->Open();
        DebugMenuScreen::Instance()->Show();
        Step(2);
        const eng::Rect safe = eng::Screen::SafeArea();
        // Turns origin and size into corners: x 0 with width 540 becomes 0 to 540.
        const ScreenRect screen{safe.x, safe.y, safe.x + safe.width, safe.y + safe.height};
        for (eng::SceneObject* root : {overlay, menu}) {
            for (eng::Button* button : root->GetComponentsInChildren<eng::Button>(true)) {
                eng::SceneObject* object = button->Owner();
                // Buttons on closed panels are skipped, which is why both the overlay and the menu
                // are opened above.
                if (!object->ActiveInHierarchy()) continue;
                SCOPED_TRACE(object->Name());
                const ScreenRect r = RectOf(object);
                EXPECT_TRUE(screen.Contains(r)) << r.xMin << "," << r.yMin << " " << r.xMax << "," << r.yMax;
                // Buttons without a child named Text have no caption to check and pass on their
                // own rect alone.
                if (eng::SceneObject* text = Child(object, "Text")) {
                    EXPECT_TRUE(r.Contains(RectOf(text))) << "the caption leaves its button";
                }
            }
        }
    }
}

TEST_F(ShellContentTest, EveryButtonOfTheShellScenesClicks) {
    // Buttons whose behaviour plays its own sound, and touch blockers.
    const std::set<std::string> ownSound = {"MusicToggle", "QuitMusicToggle", "SFXToggle", "PrevButton", "NextButton"};
    const std::set<std::string> blockers = {"BusyPanel", "ContinueOverlay", "DeviceId"};
    // Runs the real start-up instead of ReadyRoot, because the buttons to check are those of the
    // scenes it loads. The common UI scene is then added, and its callback tells when it can be
    // searched.
    AppManager::Init(nullptr);
    ASSERT_TRUE(StepUntil([] { return AppManager::LateReady(); }, 900));
    bool commonUI = false;
    AppManager::AddScene(CommonUIManager::kSceneName, [&commonUI] { commonUI = true; });
    ASSERT_TRUE(StepUntil([&commonUI] { return commonUI; }, 120));
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Warning, "DebugTrackingRequestPanel"))
        << "the tracking prompt imitation is under the front canvas";

    int buttons = 0;
    for (eng::Scene* scene : eng::SceneManager::LoadedScenes())
        for (eng::SceneObject* root : scene->GetRootSceneObjects())
            for (eng::Button* button : root->GetComponentsInChildren<eng::Button>(true)) {
                // Exceptions are matched by object name alone, so renaming a button in either set
                // moves it into the group that must have a click sound.
                const std::string name = button->Owner()->Name();
                // The advertising layer's cross-promotion UI is the SDK's, not the shell's.
                if (GameUtils::ObjectPath(button->Owner()).find("CrossProCanvas") != std::string::npos) continue;
                // Only the presence of a ButtonSound on the button's own object is checked;
                // nothing is pressed or played.
                const bool clicks = button->Owner()->GetComponent<ButtonSound>() != nullptr;
                ++buttons;
                if (ownSound.count(name) || blockers.count(name))
                    EXPECT_FALSE(clicks) << GameUtils::ObjectPath(button->Owner()) << " would sound twice";
                else
                    EXPECT_TRUE(clicks) << GameUtils::ObjectPath(button->Owner()) << " has no click sound";
            }
    // Without a floor the test would pass when no scene is loaded, since the loops would check
    // nothing.
    EXPECT_GT(buttons, 40);
}

}  // namespace
}  // namespace shell_tests
