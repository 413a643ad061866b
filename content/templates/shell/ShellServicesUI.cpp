/*
 * Builds the contents of the settings and rating popups, and the debug overlay with its cheat menu
 * and camera rows. The popup builders fill a popup they are given and return its inner card, while
 * the two debug builders each create a canvas. Buttons keep no pointer to their handler: a click
 * searches upwards from the button for the component it needs, so that component may be added
 * after its buttons. Objects carry fixed names, several taken from constants of the behaviours,
 * and those names have to stay in step with the behaviours.
 */
#include "content/templates/shell/ShellServicesUI.h"

#include <string>

#include "content/templates/shell/UiBuild.h"
#include "games/flight/scene/CanonGameManager.h"
#include "games/merge/board/MergeManager.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioMusicToggles.h"
#include "shell/audio/ButtonSound.h"
#include "shell/debug/DebugMenuScreen.h"
#include "shell/debug/DebugPanel.h"
#include "shell/debug/DebugSkipButton.h"
#include "shell/fitting/ResizeBySafeAreaTop.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/ui/RatePopup.h"
#include "shell/ui/SettingsPopup.h"

namespace content {
namespace {

const Color kCard{0.95f, 0.95f, 0.97f, 1};
const Color kButton{0.2f, 0.45f, 0.8f, 1};
const Color kOffMarker{0.8f, 0.1f, 0.1f, 1};
const Color kDebugButton{0.15f, 0.15f, 0.15f, 0.85f};

// Filled with designated initialisers, which must follow the order of these fields. Whatever a
// caller leaves out keeps its default: a bare spec gives a centred button of 360 by 56 with font
// size 26 and a click sound.
struct ButtonSpec {
    const char* name = "";
    std::string text = "";
    Vector2 position{0, 0};
    Vector2 size{360, 56};
    Vector2 anchor{0.5f, 0.5f};
    Color color = kButton;
    float fontSize = 26;
    /// A ButtonSound clicks; off for buttons whose handler plays its own sound.
    bool clickSound = true;
};

/// A button with its caption ("Text") filling it.
eng::Button* AddButton(Transform* parent, const ButtonSpec& spec) {
    SceneObject* object = AddBox(parent, {.name = spec.name, .position = spec.position, .size = spec.size, .anchor = spec.anchor});
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(spec.color);
    auto* button = object->AddComponent<eng::Button>();
    button->SetTargetGraphic(image);
    eng::Label* caption = AddLabel(object->GetTransform(), {.name = "Text", .text = spec.text, .size = spec.size,
                                                   .fontSize = spec.fontSize, .color = Color::White()});
    // The caption fills the button from here on, so it follows the button's size rather than the
    // size given above.
    Stretch(caption->Owner());
    if (spec.clickSound) object->AddComponent<ButtonSound>();
    return button;
}

/// A red "OFF" marker at the right end inside a button, hidden until its behaviour shows it.
void AddOffMarker(eng::Button* button, const char* name) {
    // Placed for the default width: the marker covers 108 to 172 from the centre, and a button of
    // 360 ends at 180. A narrower button would need another offset.
    SceneObject* marker = AddBox(button->GetTransform(), {.name = name, .position = {140, 0}, .size = {64, 36}});
    marker->AddComponent<eng::Image>()->SetColor(kOffMarker);
    // The marker takes no raycasts, so a tap on "OFF" still hits the button's own image.
    marker->GetComponent<eng::Image>()->SetRaycastTarget(false);
    Stretch(AddLabel(marker->GetTransform(), {.name = "Label", .text = "OFF", .size = {64, 36}, .fontSize = 20,
                                          .color = Color::White()})
                ->Owner());
    marker->SetActive(false);
}

/// Wires a click to a method of the T on the button's object or its parents, found at click time
/// (the scene adds the popup's behaviours after its content is built).
template <class T, class F>
void OnClick(eng::Button* button, F action) {
    // The handler holds a Ref to the button's object and returns early once that is gone.
    eng::Ref<SceneObject> object(button->Owner());
    button->onClick.Add([object, action] {
        if (!object) return;
        // The search includes inactive objects. When no parent carries a T the click does nothing
        // and reports nothing, so a button wired to the wrong type fails silently.
        if (T* target = object->GetComponentInParent<T>(true)) action(*target);
    });
}

// AudioMusicToggles is added to the popup itself, above the card, where the upward search from the
// music and sound buttons finds it. SettingsPopup is not added here, so the other buttons depend
// on the popup receiving it elsewhere. The rows run from 270 down to -150 in steps of 70, which
// leaves 14 units between buttons 56 high.
SceneObject* BuildSettings(Transform* popup) {
    popup->Owner()->AddComponent<AudioMusicToggles>();
    SceneObject* inner = AddBox(popup, {.name = "PopupInner", .size = {460, 800}});
    inner->AddComponent<eng::Image>()->SetColor(kCard);
    Transform* t = inner->GetTransform();
    AddLabel(t, {.name = "Heading", .text = "Settings", .position = {0, 350}, .size = {400, 56}, .fontSize = 36});

    eng::Button* music = AddButton(t, {.name = "MusicToggle", .text = "Music", .position = {0, 270}, .clickSound = false});
    // The marker is named with the component's own constant, so the builder and the component
    // cannot disagree about the name.
    AddOffMarker(music, AudioMusicToggles::kMusicOff);
    OnClick<AudioMusicToggles>(music, [](AudioMusicToggles& toggles) { toggles.OnToggleMusic(); });
    eng::Button* sfx = AddButton(t, {.name = "SFXToggle", .text = "Sound", .position = {0, 200}, .clickSound = false});
    AddOffMarker(sfx, AudioMusicToggles::kSFXOff);
    OnClick<AudioMusicToggles>(sfx, [](AudioMusicToggles& toggles) { toggles.OnToggleSFX(); });
    eng::Button* haptic = AddButton(t, {.name = SettingsPopup::kHapticToggle, .text = "Haptics", .position = {0, 130}});
    AddOffMarker(haptic, SettingsPopup::kHapticOff);
    OnClick<SettingsPopup>(haptic, [](SettingsPopup& p) { p.UpdateVibrations(); });
    eng::Button* ads = AddButton(t, {.name = SettingsPopup::kAdsToggle, .text = "Personalised ads", .position = {0, 60}});
    AddOffMarker(ads, SettingsPopup::kAdsBlock);
    OnClick<SettingsPopup>(ads, [](SettingsPopup& p) { p.OnPersonalizedAdsToggle(); });

    // The numbers match those of the gate's panels: 1 is the privacy policy and 2 the terms.
    OnClick<SettingsPopup>(AddButton(t, {.name = "PrivacyButton", .text = "Privacy policy", .position = {0, -10}}),
                           [](SettingsPopup& p) { p.OpenPolicy(1); });
    OnClick<SettingsPopup>(AddButton(t, {.name = "TermsButton", .text = "Terms of use", .position = {0, -80}}),
                           [](SettingsPopup& p) { p.OpenPolicy(2); });
    OnClick<SettingsPopup>(AddButton(t, {.name = "RateButton", .text = "Rate us", .position = {0, -150}}),
                           [](SettingsPopup& p) { p.OnRate(); });

    // Three quick taps on the id copy it.
    eng::Label* id = AddLabel(t, {.name = SettingsPopup::kDeviceId, .position = {0, -230}, .size = {420, 40}, .fontSize = 20});
    // The label is the only graphic on this object, so without raycasts the button added next
    // could not be hit.
    id->SetRaycastTarget(true);
    OnClick<SettingsPopup>(id->Owner()->AddComponent<eng::Button>(), [](SettingsPopup& p) { p.TapID(); });
    // Gets its name but no text here, like the device id above; the builder does not know either
    // value.
    AddLabel(t, {.name = SettingsPopup::kVerNumText, .position = {0, -280}, .size = {420, 40}, .fontSize = 22});

    OnClick<SettingsPopup>(PressedByBack(AddButton(t, {.name = "CloseButton", .text = "Close", .position = {0, -350}})),
                           [](SettingsPopup& p) { p.Hide(); });
    return inner;
}

// Like the settings content, this relies on a behaviour it does not add: both buttons look for a
// RatePopup on the popup or above it when they are clicked.
SceneObject* BuildRate(Transform* popup) {
    SceneObject* inner = AddBox(popup, {.name = "PopupInner", .size = {440, 360}});
    inner->AddComponent<eng::Image>()->SetColor(kCard);
    AddLabel(inner->GetTransform(), {.name = "Message", .text = "Do you like the game? Rate us!", .position = {0, 80},
                                     .size = {400, 40}, .fontSize = 26});
    OnClick<RatePopup>(AddButton(inner->GetTransform(), {.name = "RateButton", .text = "Rate", .position = {0, -40}}),
                       [](RatePopup& p) { p.OnRate(); });
    OnClick<RatePopup>(PressedByBack(AddButton(inner->GetTransform(),
                                               {.name = "LaterButton", .text = "Later", .position = {0, -120}})),
                       [](RatePopup& p) { p.Close(); });
    return inner;
}

// The overlay: its buttons sit in the bottom corners, clear of the screens' headers; its alert
// banner and its panel hang from the top of the safe area.
SceneObject* BuildDebugPanel(Transform* parent) {
    // Order 1000 lies above the toast's 220, and the cheat menu takes 1001 so that it covers this
    // overlay in turn.
    SceneObject* root = OverlayCanvas("DebugPanel", parent, 1000);
    SceneObject* safe = eng::CreateUIObject("SafeArea", root->GetTransform());
    Stretch(safe);
    auto* fit = safe->AddComponent<ResizeBySafeAreaTop>();
    fit->resizeTop = true;
    Transform* t = safe->GetTransform();
    // Anchors are fractions of the safe area, so the buttons keep to their corners at any screen
    // size. The offsets point inwards from there: 6 from the left edge and -6 from the right.
    const Vector2 bottomLeft{0, 0}, bottomRight{1, 0}, top{0.5f, 1};

    eng::Button* open = AddButton(t, {.name = "OpenButton", .text = "DBG", .position = {6, 6}, .size = {80, 40},
                                      .anchor = bottomLeft, .color = kDebugButton, .fontSize = 20});
    open->Owner()->AddComponent<eng::CanvasGroup>();
    // One button both opens and closes. The state is read from the info panel's own active flag at
    // each click and not kept here; if that object cannot be found the overlay counts as closed,
    // and Open is called.
    OnClick<DebugPanel>(open, [](DebugPanel& panel) {
        eng::SceneObject* info = Quorvin::SDK::Utilities::GameUtils::DeepChild(panel.Owner(), "DebugInfoPanel");
        if (info && info->ActiveSelf())
            panel.Close();
        else
            panel.Open();
    });
    eng::Button* skip = AddButton(t, {.name = "SkipButton", .text = "Skip", .position = {-6, 6}, .size = {80, 40},
                                      .anchor = bottomRight, .color = kDebugButton, .fontSize = 20});
    // No click handler is wired here; what the button does is left to the DebugSkipButton on the
    // same object.
    skip->Owner()->AddComponent<DebugSkipButton>();

    SceneObject* alert = AddBox(t, {.name = "DebugAlert", .position = {0, -62}, .size = {520, 32}, .anchor = top});
    alert->AddComponent<eng::Image>()->SetColor({0.6f, 0.05f, 0.05f, 0.8f});
    Stretch(AddLabel(alert->GetTransform(), {.name = "AlertLabel", .size = {520, 32}, .fontSize = 20, .color = Color::White()})
                ->Owner());
    // Only the alert is switched off in this builder; the info panel below it is left active.
    alert->SetActive(false);

    SceneObject* info = AddBox(t, {.name = "DebugInfoPanel", .position = {0, -100}, .size = {520, 400}, .anchor = top});
    info->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.7f});
    Transform* i = info->GetTransform();
    const Color light = Color::White();
    // The lines step down by 34 from 170, and with labels 32 high that leaves 2 units between
    // them. The names identify the labels, since no pointers to them are kept.
    AddLabel(i, {.name = "FPSLabel", .text = "FPS: ", .position = {0, 170}, .size = {480, 32}, .fontSize = 22, .color = light});
    AddLabel(i, {.name = "MEMLabel", .text = "MB: ", .position = {0, 136}, .size = {480, 32}, .fontSize = 22, .color = light});
    AddLabel(i, {.name = "TierLabel", .position = {0, 102}, .size = {480, 32}, .fontSize = 22, .color = light});
    AddLabel(i, {.name = "TimeLabel", .text = "Time: ", .position = {0, 68}, .size = {480, 32}, .fontSize = 22, .color = light});
    AddLabel(i, {.name = "AppAgeText", .text = "Days: ", .position = {0, 34}, .size = {480, 32}, .fontSize = 22, .color = light});
    // Nothing writes the remote-configuration line: it starts empty rather than claim a state.
    AddLabel(i, {.name = "AdText", .text = DebugPanel::kAdTextIdle, .position = {0, -4}, .size = {480, 32}, .fontSize = 20,
             .color = light});
    AddLabel(i, {.name = "RCText", .text = "", .position = {0, -56}, .size = {480, 56}, .fontSize = 20, .color = light});
    OnClick<DebugPanel>(AddButton(i, {.name = "MenuButton", .text = "Cheats", .position = {-170, -150}, .size = {150, 56},
                                      .color = kButton}),
                        [](DebugPanel& panel) { panel.OpenDebugMenuScreen(); });
    // The three buttons are 150 wide with centres 170 apart, so 20 units lie between them and the
    // row covers -245 to 245 of the panel's 520.
    OnClick<DebugPanel>(AddButton(i, {.name = "PromoteButton", .text = "+1 day", .position = {0, -150}, .size = {150, 56}}),
                        [](DebugPanel& panel) { panel.PromoteUser1Day(); });
    OnClick<DebugPanel>(AddButton(i, {.name = "HideButton", .text = "Hide", .position = {170, -150}, .size = {150, 56}}),
                        [](DebugPanel& panel) { panel.OnSwipeUp(); });
    // The click handlers above find this component through their parents, so it can be added after
    // them.
    root->AddComponent<DebugPanel>();
    return root;
}

// A row without content: the camera's name has no text and the status button has no handler.
// Whoever instantiates the row has to find both by name and supply them.
SceneObject* BuildCamRow(Transform* parent) {
    SceneObject* row = AddBox(parent, {.name = "CamDebugRow", .size = {480, 34}});
    AddLabel(row->GetTransform(), {.name = "CamName", .position = {-100, 0}, .size = {270, 34}, .fontSize = 18,
                               .color = Color::White()});
    AddButton(row->GetTransform(), {.name = "btnCamStatus", .text = "Turned On", .position = {150, 0}, .size = {160, 32},
                                    .fontSize = 18});
    return row;
}

using MenuAction = void (*)(DebugMenuScreen&);

// One entry of the cheat table. The action is a plain function pointer, so its lambda cannot
// capture anything; an entry works through the menu it is passed or through static accessors such
// as MergeManager::Instance().
struct MenuButton {
    const char* name;
    const char* text;
    MenuAction action;
};

// Lays out a full-screen menu: the cheat buttons in two columns and the camera list below them. An
// entry's place in the table decides its place on the screen, so inserting one shifts every later
// button.
SceneObject* BuildDebugMenu(Transform* parent) {
    SceneObject* root = OverlayCanvas("DebugMenuScreen", parent, 1001);
    SceneObject* backdrop = eng::CreateUIObject("Backdrop", root->GetTransform());
    Stretch(backdrop);
    backdrop->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.85f});
    Transform* t = backdrop->GetTransform();
    AddLabel(t, {.name = "Heading", .text = "Cheats", .position = {0, 440}, .size = {400, 48}, .fontSize = 32,
             .color = Color::White()});

    // Labels of the first three are refreshed by the menu when it shows.
    const MenuButton buttons[] = {
        {"btnMoney", "+ Coins", [](DebugMenuScreen& m) { m.AddCoins(); }},
        {"btnGems", "+ Gems", [](DebugMenuScreen& m) { m.AddGems(); }},
        {"btnResetCoins", "Reset coins", [](DebugMenuScreen& m) { m.ResetCoins(); }},
        {"btnFinishTerrain", "Finish Terrain: OFF", [](DebugMenuScreen& m) { m.SwitchFinishTerrain(); }},
        {"btnLevelCreature", "Creature +1", [](DebugMenuScreen& m) { m.IncreaseLevelCreature(); }},
        {"btnLevelVehicle", "Vehicle +1", [](DebugMenuScreen& m) { m.IncreaseLevelVehicle(); }},
        {"btnLevelWings", "Wings +1", [](DebugMenuScreen& m) { m.IncreaseLevelWings(); }},
        {"btnNextSeries", "Next series", [](DebugMenuScreen& m) { m.StartNextSeries(); }},
        {"btnResetSlots", "Reset slots", [](DebugMenuScreen& m) { m.ResetSlots(); }},
        {"btnMoneyBox", "Money box", [](DebugMenuScreen& m) { m.AddMoneyBox(); }},
        {"btnOpenSlot", "Open a slot", [](DebugMenuScreen& m) { m.OpenSlot(); }},
        {"btnUnlockSlots", "Unlock slots", [](DebugMenuScreen& m) { m.UnlockAllSlots(); }},
        {"btnLuckyWheel", "Lucky wheel", [](DebugMenuScreen& m) { m.SpawnLuckyWheel(); }},
        {"btnFeverMode", "Fever button",
         [](DebugMenuScreen& m) {
             // The fever button flies onto a free board slot.
             if (MergeManager* board = MergeManager::Instance()) {
                 // Both debug screens are put away first, so that the board is in view when the
                 // fever button appears. Without a MergeManager the tap changes nothing and the
                 // menu stays open.
                 m.Hide();
                 if (DebugPanel* panel = DebugPanel::Instance()) panel->Close();
                 board->ShowFeverModePressable();
             }
         }},
        {"btnSpawnGapDebug", "Debug Spawn: Off", [](DebugMenuScreen& m) { m.SwitchSpawnGapDebug(); }},
        {"btnDebugCanonGame", "Debug Flight: Off", [](DebugMenuScreen& m) { m.SwitchCanonGameDebug(); }},
        {"btnToggleDebug", "Overlay button", [](DebugMenuScreen& m) { m.ToggleDebugVisibility(); }},
        {"btnCameras", "Cameras", [](DebugMenuScreen& m) { m.ShowCameras(); }},
        {"btnSettings", "Settings",
         [](DebugMenuScreen& m) {
             if (SettingsPopup* settings = CommonUIManager::SettingsPopup()) {
                 // The menu's backdrop fills the screen, so it and the debug panel go before the
                 // popup is shown. If there is no settings popup, the menu stays as it is.
                 m.Hide();
                 if (DebugPanel* panel = DebugPanel::Instance()) panel->Close();
                 settings->Show();
             }
         }},
        {"btnClose", "Close", [](DebugMenuScreen& m) { m.Hide(); }},
        {"btnFlightSimulation", "Simulate Flight: Off", [](DebugMenuScreen& m) { m.SwitchFlightSimulation(); }},
    };
    int index = 0;
    for (const MenuButton& b : buttons) {
        // Even entries go to the left column and odd ones to the right. Buttons 252 wide centred
        // at -132 and 132 leave 12 units between the columns.
        const float x = index % 2 == 0 ? -132.0f : 132.0f;
        // The integer division gives both entries of a pair the same row: index 5 is in row 2, at
        // 378 - 100 = 278. The last of the 21 entries, index 20, stands at -122 and reaches down
        // to -144, just above the camera list, whose top is at -150. One more entry fits beside
        // it, but a twelfth row would overlap the list.
        const float y = 378.0f - static_cast<float>(index / 2) * 50.0f;
        // Copied out because the table is a local array that no longer exists when the button is
        // clicked.
        MenuAction action = b.action;
        OnClick<DebugMenuScreen>(AddButton(t, {.name = b.name, .text = b.text, .position = {x, y}, .size = {252, 44},
                                               .fontSize = 22}),
                                 [action](DebugMenuScreen& m) { action(m); });
        ++index;
    }

    // The camera rows stand under the buttons, in a list that scrolls when they are many.
    SceneObject* list = AddBox(t, {.name = "CameraList", .position = {0, -300}, .size = {480, 300}});
    SceneObject* viewport = eng::CreateUIObject("Viewport", list->GetTransform());
    Stretch(viewport);
    viewport->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0.06f});
    SceneObject* cameras = eng::CreateUIObject("Content", viewport->GetTransform());
    auto* contentRect = cameras->GetComponent<eng::RectTransform>();
    // Anchored along the viewport's top edge with the pivot at the top, so the content takes the
    // viewport's width and grows downwards as rows are added. Its height starts at 0 and is left
    // to the layout group.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    auto* scroll = list->AddComponent<eng::ScrollView>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(viewport->GetComponent<eng::RectTransform>());
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* layout = cameras->AddComponent<eng::VerticalLayoutGroup>();
    // The content's height follows its rows, which is what gives the list something to scroll.
    // Rows of 34 with a spacing of 4 and a padding of 8 in all make 270 for seven rows, which fits
    // the list's 300; eight rows make 308 and scroll.
    layout->SetFitsContent(true);
    layout->SetPadding({.left = 0, .right = 0, .top = 4, .bottom = 4});
    layout->SetSpacing(4);
    // With child control and forced expansion off on both axes, the rows keep their own size of
    // 480 by 34 and the layout only positions them.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(eng::TextAnchor::UpperCenter);
    // Places one row at build time; the menu also receives the row's template below, from which
    // further rows can be made.
    eng::Instantiate(kCamDebugRowTemplate, cameras->GetTransform());

    // The flight's developer switches, which work before the flight scene is loaded.
    DebugMenuScreen::Board().switchFlightDebug = &CanonGameManager::SwitchDebugParams;
    DebugMenuScreen::Board().switchFlightSimulation = &CanonGameManager::SwitchSimulationMode;
    // Added after the buttons, which look it up through their parents only when clicked.
    auto* menu = root->AddComponent<DebugMenuScreen>();
    menu->camRowTemplate = eng::Resources::Load<eng::Template>(kCamDebugRowTemplate);
    return root;
}

}  // namespace

// Registration order does not matter among these, but all must be done before the cheat menu is
// instantiated, because BuildDebugMenu instantiates and loads the camera row by its template name.
void RegisterShellServicesUI() {
    eng::Resources::RegisterTemplate(kSettingsPopupContent, BuildSettings);
    eng::Resources::RegisterTemplate(kRatePopupContent, BuildRate);
    eng::Resources::RegisterTemplate(kCamDebugRowTemplate, BuildCamRow);
    eng::Resources::RegisterTemplate(kDebugPanelTemplate, BuildDebugPanel);
    eng::Resources::RegisterTemplate(kDebugMenuTemplate, BuildDebugMenu);
}

}  // namespace content
