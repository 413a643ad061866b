#include "content/templates/shell/AdManagerUITemplate.h"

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

using eng::Color;
using eng::SceneObject;
using eng::Transform;
using eng::Vector2;

const Color kBackdrop{0.05f, 0.05f, 0.08f, 0.92f};
const Color kButton{0.25f, 0.45f, 0.85f, 1.0f};
const Color kBanner{0.9f, 0.75f, 0.2f, 1.0f};

eng::RectTransform* Rect(SceneObject* object) { return static_cast<eng::RectTransform*>(object->GetTransform()); }

SceneObject* Box(Transform* parent, const char* name, Vector2 size, Vector2 position = {0, 0}) {
    SceneObject* object = eng::CreateUIObject(name, parent);
    Rect(object)->SetSizeDelta(size);
    Rect(object)->SetAnchoredPosition(position);
    return object;
}

SceneObject* FullScreen(Transform* parent, const char* name, const Color& color) {
    SceneObject* object = eng::CreateUIObject(name, parent);
    Rect(object)->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    Rect(object)->SetOffsetMin(Vector2(0, 0));
    Rect(object)->SetOffsetMax(Vector2(0, 0));
    object->AddComponent<eng::Image>()->SetColor(color);
    return object;
}

eng::Label* Text(Transform* parent, const char* name, const std::string& text, Vector2 size, Vector2 position) {
    auto* label = Box(parent, name, size, position)->AddComponent<eng::Label>();
    label->SetText(text);
    label->SetFontSize(32);
    label->SetColor(Color::White());
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

void AddButton(Transform* parent, const char* name, const std::string& text, Vector2 position) {
    SceneObject* object = Box(parent, name, {300, 80}, position);
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(kButton);
    object->AddComponent<eng::Button>()->SetTargetGraphic(image);
    object->AddComponent<ButtonSound>();
    Text(object->GetTransform(), "Text", text, {300, 80}, {0, 0});
}

// A dummy banner stretched along one screen edge (y 0 bottom, 1 top).
void AddDummyBanner(Transform* parent, const char* name, float edge) {
    SceneObject* object = eng::CreateUIObject(name, parent);
    eng::RectTransform* rect = Rect(object);
    rect->SetAnchors(Vector2(0.5f, edge), Vector2(0.5f, edge));
    rect->SetPivot(Vector2(0.5f, edge));
    rect->SetSizeDelta(Vector2(540, 84));
    rect->SetAnchoredPosition(Vector2(0, 0));
    object->AddComponent<eng::Image>()->SetColor(kBanner);
    Text(object->GetTransform(), "Text", "Dummy banner", {540, 84}, {0, 0});
}

SceneObject* BuildAdManagerUI(Transform* parent) {
    SceneObject* root = eng::CreateUIObject(Quorvin::SDK::Ads::AppAdManagerDebugUI::kTemplatePath, parent);
    Rect(root)->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    Rect(root)->SetOffsetMin(Vector2(0, 0));
    Rect(root)->SetOffsetMax(Vector2(0, 0));
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kAdManagerUISortingOrder);

    AddDummyBanner(root->GetTransform(), "DummyBannerTop", 1.0f);
    AddDummyBanner(root->GetTransform(), "DummyBannerBottom", 0.0f);

    SceneObject* ad = FullScreen(root->GetTransform(), "DebugAdPanel", kBackdrop);
    Text(ad->GetTransform(), "Title", "Dummy advert", {500, 80}, {0, 260});
    Text(ad->GetTransform(), "Info", "", {500, 200}, {0, 100});
    AddButton(ad->GetTransform(), "CloseButton", "Close (watched)", {0, -80});
    AddButton(ad->GetTransform(), "SkipButton", "Skip", {0, -180});
    AddButton(ad->GetTransform(), "FailButton", "Fail", {0, -280});

    SceneObject* suite = FullScreen(root->GetTransform(), "TestSuitePanel", kBackdrop);
    Text(suite->GetTransform(), "Title", "Ad test suite", {500, 80}, {0, 200});
    AddButton(suite->GetTransform(), "CloseButton", "Close", {0, -200});

    SceneObject* backup = FullScreen(root->GetTransform(), "AdBackupClose", Color(0, 0, 0, 0));
    AddButton(backup->GetTransform(), "CloseBtn", "X", {200, 420});
    return root;
}

}  // namespace

void RegisterAdManagerUI() {
    eng::Resources::RegisterTemplate(Quorvin::SDK::Ads::AppAdManagerDebugUI::kTemplatePath, BuildAdManagerUI);
}

}  // namespace content
