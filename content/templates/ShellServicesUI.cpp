/*
 * Builds the settings popup, the rating popup, the debug overlay and the cheat menu from a few
 * shared box, text and button helpers. Registration only stores the four builders; each runs when
 * its template is created under a parent and returns the top object it made. No click handlers are
 * attached here: the behaviours find the controls by child name, so renaming a child breaks its
 * lookup.
 */
#include "content/templates/ShellServicesUI.h"

#include <string>

#include "shell/debug/DebugMenuScreen.h"
#include "shell/debug/DebugPanel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace content {
namespace {

// The anchors are left at their defaults, so pos is measured from there and the size is fixed, not
// stretched with the parent.
eng::SceneObject* Box(const char* name, eng::Transform* parent, eng::Vector2 pos, eng::Vector2 size) {
    eng::SceneObject* go = eng::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<eng::RectTransform>();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
}

eng::Label* Text(const char* name, eng::Transform* parent, eng::Vector2 pos, const std::string& text) {
    auto* label = Box(name, parent, pos, {400, 40})->AddComponent<eng::Label>();
    label->SetText(text);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    // Captions lie on top of buttons, so they must let presses through to the button below.
    label->SetRaycastTarget(false);
    return label;
}

// The caption is a child named "Text", the same for each button, so it has to be looked up from
// its own button and not from the whole popup.
eng::SceneObject* ButtonBox(const char* name, eng::Transform* parent, eng::Vector2 pos, const std::string& caption) {
    eng::SceneObject* go = Box(name, parent, pos, {360, 56});
    go->AddComponent<eng::Image>()->SetColor({0.2f, 0.45f, 0.8f, 1});
    go->AddComponent<eng::Button>();
    Text("Text", go->GetTransform(), {0, 0}, caption);
    return go;
}

// Gives the debug screens a canvas of their own, so their order does not depend on the UI they are
// created under. The cheat menu uses 1001 against the overlay's 1000 and so covers it.
eng::SceneObject* OwnCanvas(const char* name, eng::Transform* parent, int order) {
    eng::SceneObject* go = eng::CreateUIObject(name, parent);
    auto* canvas = go->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(order);
    return go;
}

// Lays out rows 70 apart, each 56 high, which leaves gaps of 14. The last row, centred at -340,
// ends at -368, inside the panel's lower edge at -380; one more row needs a taller panel.
eng::SceneObject* BuildSettings(eng::Transform* popup) {
    eng::SceneObject* inner = Box("PopupInner", popup, {0, 0}, {460, 760});
    inner->AddComponent<eng::Image>()->SetColor({0.95f, 0.95f, 0.97f, 1});
    eng::Transform* t = inner->GetTransform();
    ButtonBox("MusicToggle", t, {0, 280}, "Music");
    ButtonBox("SFXToggle", t, {0, 210}, "Sound");
    eng::SceneObject* haptic = ButtonBox("HapticToggle", t, {0, 140}, "Haptics");
    // A red mark near the right end of the row, spanning x 130 to 170 where the row ends at 180.
    // It is created visible, as is "Block" in the ads row.
    Box("HapticOff", haptic->GetTransform(), {150, 0}, {40, 40})->AddComponent<eng::Image>()->SetColor({0.8f, 0.1f, 0.1f, 1});
    eng::SceneObject* ads = Box("PersonalizedAdsToggle", t, {0, 70}, {360, 56});
    ads->AddComponent<eng::Image>();
    // This row carries a Toggle where the others carry a Button, so code reading it must ask for
    // that type.
    ads->AddComponent<eng::Toggle>();
    Text("Text", ads->GetTransform(), {0, 0}, "Personalized ads");
    Box("Block", ads->GetTransform(), {150, 0}, {40, 40})->AddComponent<eng::Image>()->SetColor({0.8f, 0.1f, 0.1f, 1});
    ButtonBox("PrivacyButton", t, {0, 0}, "Privacy policy");
    ButtonBox("TermsButton", t, {0, -70}, "Terms of use");
    ButtonBox("RateButton", t, {0, -140}, "Rate us");
    Text("DeviceId", t, {0, -230}, "");
    Text("VerNumText", t, {0, -280}, "");
    ButtonBox("CloseButton", t, {0, -340}, "Close");
    return inner;
}

eng::SceneObject* BuildRate(eng::Transform* popup) {
    eng::SceneObject* inner = Box("PopupInner", popup, {0, 0}, {440, 360});
    inner->AddComponent<eng::Image>()->SetColor({0.95f, 0.95f, 0.97f, 1});
    Text("Message", inner->GetTransform(), {0, 80}, "Do you like the game? Rate us!");
    // The settings popup has a "RateButton" too, so this name is unique only within its own popup.
    ButtonBox("RateButton", inner->GetTransform(), {0, -40}, "Rate");
    ButtonBox("LaterButton", inner->GetTransform(), {0, -120}, "Later");
    return inner;
}

eng::SceneObject* BuildDebugPanel(eng::Transform* parent) {
    eng::SceneObject* root = OwnCanvas("DebugPanel", parent, 1000);
    eng::Transform* t = root->GetTransform();
    eng::SceneObject* open = ButtonBox("OpenButton", t, {-200, 440}, "DBG");
    // The group lets the button and its caption be faded together.
    open->AddComponent<eng::CanvasGroup>();
    ButtonBox("SkipButton", t, {200, 440}, "Skip");
    eng::SceneObject* info = Box("DebugInfoPanel", t, {0, 300}, {500, 240});
    info->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.6f});
    Text("FPSLabel", info->GetTransform(), {0, 90}, "FPS: ");
    Text("MEMLabel", info->GetTransform(), {0, 50}, "MB: ");
    Text("TierLabel", info->GetTransform(), {0, 10}, "");
    Text("TimeLabel", info->GetTransform(), {0, -30}, "Time: ");
    Text("AppAgeText", info->GetTransform(), {0, -70}, "Days: ");
    Text("RCText", info->GetTransform(), {0, -110}, "RC NOT updated.");
    Text("AdText", info->GetTransform(), {0, -150}, DebugPanel::kAdTextIdle);
    ButtonBox("MenuButton", info->GetTransform(), {0, -190}, "Cheats");
    eng::SceneObject* alert = Box("DebugAlert", t, {0, 380}, {500, 40});
    Text("AlertLabel", alert->GetTransform(), {0, 0}, "");
    // The alert line starts hidden, with its label already in place.
    alert->SetActive(false);
    // Added last, when the children it works with exist under the root; the cheat menu follows the
    // same order.
    root->AddComponent<DebugPanel>();
    return root;
}

eng::SceneObject* BuildDebugMenu(eng::Transform* parent) {
    eng::SceneObject* root = OwnCanvas("DebugMenuScreen", parent, 1001);
    eng::Transform* t = root->GetTransform();
    root->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.8f});
    // Each string serves as both object name and visible caption, so editing a caption here also
    // changes the name used for lookup.
    const char* buttons[] = {"btnMoney", "btnGems", "btnFinishTerrain", "btnSpawnGapDebug", "btnDebugCanonGame",
                             "btnResetCoins", "btnResetSlots", "btnMoneyBox", "btnLuckyWheel", "btnClose"};
    float y = 380;
    for (const char* name : buttons) {
        ButtonBox(name, t, {0, y}, name);
        y -= 70;
    }
    // After ten buttons from 380 down in steps of 70, the last is at -250 and y is -320, so this
    // row follows the list however many names it has.
    eng::SceneObject* row = Box("CamDebugRow", t, {0, y}, {460, 56});
    Text("CamName", row->GetTransform(), {-100, 0}, "");
    ButtonBox("btnCamStatus", row->GetTransform(), {120, 0}, "Turned On");
    root->AddComponent<DebugMenuScreen>();
    return root;
}

}  // namespace

void RegisterShellServicesUI() {
    eng::Resources::RegisterTemplate(kSettingsPopupContent, BuildSettings);
    eng::Resources::RegisterTemplate(kRatePopupContent, BuildRate);
    eng::Resources::RegisterTemplate(kDebugPanelTemplate, BuildDebugPanel);
    eng::Resources::RegisterTemplate(kDebugMenuTemplate, BuildDebugMenu);
}

}  // namespace content
