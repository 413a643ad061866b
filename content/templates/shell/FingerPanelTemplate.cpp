/*
 * Builds the tutorial hand's overlay and registers it as a template. Placement and motion are kept
 * on separate nested objects: the target is put where the hand should point, the animator below it
 * moves around that spot, and the hand image hangs from the animator. FingerPanel is added last,
 * when the objects under the panel are already in place.
 */
#include "content/templates/shell/FingerPanelTemplate.h"
#include "content/templates/UiBuilder.h"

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

// Below the gate panel's 100 and the transition panel's 200. It counts only because the canvas
// overrides its inherited sorting.
constexpr int kFingerSortingOrder = 90;
const eng::Vector2 kHandTipOffset{36, -24};

// Raycasts are off so that the hand and fingertip do not take a tap meant for the control beneath
// them.
eng::Image* AddImage(eng::SceneObject* object, const eng::Color& color) {
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

eng::SceneObject* BuildFingerPanel(eng::Transform* parent) {
    eng::SceneObject* panel = eng::CreateUIObject("FingerPanel", parent);
    Stretch(panel);
    auto* canvas = panel->AddComponent<eng::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kFingerSortingOrder);

    // The hand root: placed on the target; the animator moves the hand around it.
    eng::SceneObject* target = AddBox(panel->GetTransform(), {.name = "FingerTarget", .size = {0, 0}});
    // Has no size and no offset of its own, so a clip's motion is relative to the target and the
    // same clip serves at any place on the screen.
    eng::SceneObject* animated = AddBox(target->GetTransform(), {.name = "FingerAnimator", .size = {0, 0}});
    animated->AddComponent<eng::Animator>()->SetController(kFingerAnimatorController);
    // The fingertip touches just below and right of the hand root, so the hand hangs clear of a
    // button's label at its centre.
    eng::SceneObject* hand = AddBox(animated->GetTransform(), {.name = "Hand", .position = kHandTipOffset,
                                                               .size = {kHandWidth, kHandHeight},
                                                               .pivot = eng::Vector2(kHandTipX, kHandTipY)});
    AddImage(hand, eng::Color::White())->SetSprite(kHandSprite);
    eng::SceneObject* pointer = AddBox(animated->GetTransform(), {.name = "FingerPointer", .size = {28, 28}});
    AddImage(pointer, eng::Color::White())->SetSprite(kTouchSprite);
    pointer->SetActive(false);
    AddBox(animated->GetTransform(), {.name = "FingerPointerPath", .size = {24, 24}});
    // Hides the hand and everything below it at once; the tip panel is a child of the root and is
    // not affected.
    target->SetActive(false);

    eng::SceneObject* tips =
        AddBox(panel->GetTransform(), {.name = "HelpTipPanel", .position = {0, 240}, .size = {420, 140}});
    tips->AddComponent<eng::Animator>()->SetController(kHelpTipController);

    panel->AddComponent<FingerPanel>();
    return panel;
}

}  // namespace

void RegisterFingerPanel() { eng::Resources::RegisterTemplate(kFingerPanelTemplate, BuildFingerPanel); }

}  // namespace content
