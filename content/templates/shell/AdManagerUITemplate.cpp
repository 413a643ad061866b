/*
 * Builds the developer overlay for adverts: two dummy banners and three full-screen panels under
 * one nested canvas. Registration stores the builder under the path that the SDK's debug UI class
 * names, and the same constant names the root node. The builder sets captions, places and colours
 * but no click handlers or visibility, so banners and panels alike start out active.
 */
#include "content/templates/shell/AdManagerUITemplate.h"
#include "content/templates/UiBuilder.h"

#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/manager/AppAdManagerDebugUI.h"
#include "shell/audio/ButtonSound.h"

namespace content {
namespace {

const Color kBackdrop{0.05f, 0.05f, 0.08f, 0.92f};
const Color kButton{0.25f, 0.45f, 0.85f, 1.0f};
const Color kBanner{0.9f, 0.75f, 0.2f, 1.0f};

// The image fills the whole parent, so a panel made here covers what was added before it.
SceneObject* FullScreen(Transform* parent, const char* name, const Color& color) {
    SceneObject* object = AddFill(parent, name);
    object->AddComponent<eng::Image>()->SetColor(color);
    return object;
}

eng::Label* Text(Transform* parent, const char* name, const std::string& text, Vector2 size, Vector2 position) {
    return AddLabel(parent, {.name = name, .text = text, .position = position, .size = size, .fontSize = 32,
                             .color = Color::White()});
}

void AddDebugButton(Transform* parent, const char* name, const std::string& text, Vector2 position) {
    eng::Button* button =
        AddButton(parent, {.name = name, .position = position, .size = {300, 80}, .color = kButton, .clickSound = true});
    // The caption has the button's full size and hangs under the button's own object, so it moves
    // and hides with it.
    Text(button->Owner()->GetTransform(), "Text", text, {300, 80}, {0, 0});
}

// A dummy banner stretched along one screen edge (y 0 bottom, 1 top).
void AddDummyBanner(Transform* parent, const char* name, float edge) {
    SceneObject* object = AddBox(parent, {.name = name, .size = {540, 84}, .anchor = {0.5f, edge}});
    object->AddComponent<eng::Image>()->SetColor(kBanner);
    Text(object->GetTransform(), "Text", "Dummy banner", {540, 84}, {0, 0});
}

SceneObject* BuildAdManagerUI(Transform* parent) {
    SceneObject* root = eng::CreateUIObject(Quorvin::SDK::Ads::AppAdManagerDebugUI::kTemplatePath, parent);
    Stretch(root);
    auto* canvas = root->AddComponent<eng::Canvas>();
    // The override and the order belong together: the override lets this nested canvas sort by its
    // own number, and 200 then places it over the busy panel's 100.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kAdManagerUISortingOrder);

    // The banners come first so that the panels added later lie over them.
    AddDummyBanner(root->GetTransform(), "DummyBannerTop", 1.0f);
    AddDummyBanner(root->GetTransform(), "DummyBannerBottom", 0.0f);

    SceneObject* ad = FullScreen(root->GetTransform(), "DebugAdPanel", kBackdrop);
    Text(ad->GetTransform(), "Title", "Dummy advert", {500, 80}, {0, 260});
    Text(ad->GetTransform(), "Info", "", {500, 200}, {0, 100});
    // The buttons are 80 high and sit 100 apart, which leaves a gap of 20 between them.
    AddDebugButton(ad->GetTransform(), "CloseButton", "Close (watched)", {0, -80});
    AddDebugButton(ad->GetTransform(), "SkipButton", "Skip", {0, -180});
    AddDebugButton(ad->GetTransform(), "FailButton", "Fail", {0, -280});

    SceneObject* suite = FullScreen(root->GetTransform(), "TestSuitePanel", kBackdrop);
    Text(suite->GetTransform(), "Title", "Ad test suite", {500, 80}, {0, 200});
    AddDebugButton(suite->GetTransform(), "CloseButton", "Close", {0, -200});

    // The backdrop has alpha 0, so whatever lies below stays visible around the small "X" button.
    SceneObject* backup = FullScreen(root->GetTransform(), "AdBackupClose", Color(0, 0, 0, 0));
    AddDebugButton(backup->GetTransform(), "CloseBtn", "X", {200, 420});
    return root;
}

}  // namespace

void RegisterAdManagerUI() {
    eng::Resources::RegisterTemplate(Quorvin::SDK::Ads::AppAdManagerDebugUI::kTemplatePath, BuildAdManagerUI);
}

}  // namespace content
