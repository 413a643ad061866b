#include "content/templates/shell/FingerPanelTemplate.h"

#include "content/templates/art/SpriteArtCatalogue.h"

#include "shell/ui/FingerPanel.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/canvas/RectTransform.h"

namespace content {
namespace {

constexpr int kFingerSortingOrder = 90;
const eng::Vector2 kHandTipOffset{36, -24};

eng::RectTransform* Rect(eng::SceneObject* object) { return static_cast<eng::RectTransform*>(object->GetTransform()); }

eng::SceneObject* AddBox(eng::Transform* parent, const char* name, eng::Vector2 size, eng::Vector2 position = {0, 0}) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    Rect(object)->SetSizeDelta(size);
    Rect(object)->SetAnchoredPosition(position);
    return object;
}

eng::Image* AddImage(eng::SceneObject* object, const eng::Color& color) {
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

eng::SceneObject* BuildFingerPanel(eng::Transform* parent) {
    eng::SceneObject* panel = eng::CreateUIObject("FingerPanel", parent);
    eng::RectTransform* rect = Rect(panel);
    rect->SetAnchors(eng::Vector2(0, 0), eng::Vector2(1, 1));
    rect->SetOffsetMin(eng::Vector2(0, 0));
    rect->SetOffsetMax(eng::Vector2(0, 0));
    auto* canvas = panel->AddComponent<eng::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kFingerSortingOrder);

    // The hand root: placed on the target; the animator moves the hand around it.
    eng::SceneObject* target = AddBox(panel->GetTransform(), "FingerTarget", {0, 0});
    eng::SceneObject* animated = AddBox(target->GetTransform(), "FingerAnimator", {0, 0});
    animated->AddComponent<eng::Animator>()->SetController(kFingerAnimatorController);
    // The fingertip touches just below and right of the hand root, so the hand hangs clear of a
    // button's label at its centre.
    eng::SceneObject* hand = AddBox(animated->GetTransform(), "Hand", {kHandWidth, kHandHeight}, kHandTipOffset);
    Rect(hand)->SetPivot(eng::Vector2(kHandTipX, kHandTipY));
    AddImage(hand, eng::Color::White())->SetSprite(kHandSprite);
    eng::SceneObject* pointer = AddBox(animated->GetTransform(), "FingerPointer", {28, 28});
    AddImage(pointer, eng::Color::White())->SetSprite(kTouchSprite);
    pointer->SetActive(false);
    AddBox(animated->GetTransform(), "FingerPointerPath", {24, 24});
    target->SetActive(false);

    eng::SceneObject* tips = AddBox(panel->GetTransform(), "HelpTipPanel", {420, 140}, {0, 240});
    tips->AddComponent<eng::Animator>()->SetController(kHelpTipController);

    panel->AddComponent<FingerPanel>();
    return panel;
}

}  // namespace

void RegisterFingerPanel() { eng::Resources::RegisterTemplate(kFingerPanelTemplate, BuildFingerPanel); }

}  // namespace content
