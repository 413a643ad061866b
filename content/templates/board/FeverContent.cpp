/*
 * Builds the coin pop-up's tree and gives the fever overlay the behaviour that uses it.
 * AddFeverOverlay registers the builder under its path if nothing is there yet, then adds UIFever
 * and loads that same template into it. The pop-up keeps its CanvasGroup and Animator on the root
 * and its text inside a centred row.
 */
#include "content/templates/board/FeverContent.h"

#include "content/templates/board/BoardUi.h"
#include "games/merge/bonus/UIFever.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "shell/ui/AnimationUtils.h"

namespace content {
namespace {

using namespace content::board;

eng::SceneObject* BuildCoinPopup(eng::Transform* parent) {
    eng::SceneObject* root = eng::CreateUIObject("FeverCoinPopup", parent);
    root->GetComponent<eng::RectTransform>()->SetSizeDelta({260, 70});
    root->AddComponent<eng::CanvasGroup>();
    eng::SceneObject* group = AddBox(root->GetTransform(), {.name = "CoinsGroup", .size = {260, 70}});
    auto* layout = group->AddComponent<eng::HorizontalLayoutGroup>();
    layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    AddLabel(group->GetTransform(), {.name = "CoinsText", .text = "+0", .size = {260, 70}, .fontSize = 40,
                                     .color = {1, 0.85f, 0.2f}});
    root->AddComponent<AnimationUtils>();
    root->AddComponent<eng::Animator>()->SetController("Animators/FeverCoinPopup");
    return root;
}

}  // namespace

void AddFeverOverlay(eng::SceneObject* fever) {
    if (!fever) return;
    // Overlays built later find the path taken and share the one registration. This has to come
    // before the Load below, which asks for the same path. A null overlay returns earlier and
    // registers nothing.
    if (!eng::Resources::Exists(kFeverCoinPopup)) eng::Resources::RegisterTemplate(kFeverCoinPopup, BuildCoinPopup);
    auto* overlay = fever->AddComponent<UIFever>();
    overlay->EarnCoinsPopup = eng::Resources::Load<eng::Template>(kFeverCoinPopup);
}

}  // namespace content
