/*
 * Registers the templates of the transition cover, the toast, the flow manager and the curve
 * store, and adds one of each to the application scene. The cover and the toast are overlay
 * canvases with their own animators, and both start with nothing showing. AddShellPanels
 * instantiates by template name, so RegisterShellPanels must run first; afterwards it looks for
 * the AppManager from the top of the hierarchy and appends the two canvases to its start-up list.
 */
#include "content/templates/shell/ShellPanels.h"

#include <string>

#include "shell/ui/AnimationUtils.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/Curves.h"
#include "shell/navigation/FlowManager.h"
#include "shell/ui/InAppMessage.h"
#include "shell/navigation/TransitionPanel.h"
#include "shell/navigation/TransitionPanelResizer.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/AnimationCurve.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"

namespace content {
namespace {

// Five cover faces: the same backdrop in five tints, each with a caption.
const eng::Color kFaces[] = {{0.16f, 0.42f, 0.78f, 1}, {0.55f, 0.27f, 0.72f, 1}, {0.11f, 0.6f, 0.47f, 1},
                             {0.86f, 0.46f, 0.16f, 1}, {0.78f, 0.22f, 0.35f, 1}};

// The root stays active while the cover and the blocker start inactive, so the animator and the
// behaviours sit on an object that is switched on. The cover is also at alpha 0, so activating it
// alone does not make it visible.
eng::SceneObject* BuildTransitionPanel(eng::Transform* parent) {
    eng::SceneObject* root = OverlayCanvas("TransitionPanel", parent, 200);
    eng::SceneObject* cover = AddFill(root->GetTransform(), "Cover");
    cover->AddComponent<eng::CanvasGroup>()->SetAlpha(0);
    cover->AddComponent<eng::Image>()->SetColor({0.09f, 0.1f, 0.16f, 1});
    for (int i = 0; i < 5; ++i) {
        // The names count from 1 and the tints from 0: Face1 has kFaces[0] and is the only one
        // active at first. The loop's bound must not exceed the number of tints in kFaces.
        eng::SceneObject* face = AddFill(cover->GetTransform(), "Face" + std::to_string(i + 1));
        face->AddComponent<eng::Image>()->SetColor(kFaces[i]);
        face->SetActive(i == 0);
    }
    // The caption shows only once the cover hides what is under it (its own alpha track).
    AddText(AddFill(cover->GetTransform(), "Caption"), "Quorvin Merge", 48)->Owner()->AddComponent<eng::CanvasGroup>()->SetAlpha(0);
    cover->SetActive(false);
    eng::SceneObject* blocker = AddFill(root->GetTransform(), "Blocker");
    // Fully transparent, so while it is active it can take taps without changing the picture.
    blocker->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0});
    blocker->SetActive(false);
    auto* animator = root->AddComponent<eng::Animator>();
    // A missing controller is logged, and the panel is still built and returned.
    if (!animator->SetController("Animators/TransitionPanel"))
        eng::Log::Error("TransitionPanel: the controller Animators/TransitionPanel is missing");
    root->AddComponent<TransitionPanel>();
    root->AddComponent<TransitionPanelResizer>();
    return root;
}

eng::SceneObject* BuildInAppMessage(eng::Transform* parent) {
    // Above the cross-promotion canvas: a page tapped offline tells the player so.
    eng::SceneObject* root = OverlayCanvas("InAppMessage", parent, 220);
    auto* group = root->AddComponent<eng::CanvasGroup>();
    // Lets taps pass through the toast to whatever lies under it, so a message never holds up
    // play.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    eng::SceneObject* box = eng::CreateUIObject("Panel", root->GetTransform());
    auto* rt = box->GetComponent<eng::RectTransform>();
    // Anchors are fractions of the canvas and the zero offsets put the edges exactly on them: the
    // box spans 5 to 95 percent of the width and 12 to 24 percent of the height. On a canvas of
    // 720 by 1280 that is 648 wide and about 154 high.
    rt->SetAnchors({0.05f, 0.12f}, {0.95f, 0.24f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    box->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.75f});
    AddText(AddFill(box->GetTransform(), "Text"), "", 28);
    eng::SceneObject* image = eng::CreateUIObject("Image", box->GetTransform());
    auto* irt = image->GetComponent<eng::RectTransform>();
    // Pinned to the middle of the box's left edge, so the icon keeps its distance when the box
    // changes width. With a centred pivot it covers 16 to 88 units from that edge.
    irt->SetAnchors({0, 0.5f}, {0, 0.5f});
    irt->SetSizeDelta({72, 72});
    irt->SetAnchoredPosition({52, 0});
    image->AddComponent<eng::Image>();
    image->SetActive(false);
    auto* animator = root->AddComponent<eng::Animator>();
    if (!animator->SetController("Animators/InAppMessage"))
        eng::Log::Error("InAppMessage: the controller Animators/InAppMessage is missing");
    root->AddComponent<AnimationUtils>();
    root->AddComponent<InAppMessage>();
    // The toast is switched off at its root, unlike the transition panel, which hides only its
    // children.
    root->SetActive(false);
    return root;
}

// Reads every text asset under "Curves" and stores each parsed curve under its asset's name. Names
// are not checked for duplicates, so two assets of one name would give two entries.
eng::SceneObject* BuildCurves(eng::Transform* parent) {
    eng::SceneObject* object = eng::SceneObject::Create("Curves", parent);
    auto* curves = object->AddComponent<Curves>();
    for (const auto& asset : eng::Resources::LoadAll<eng::TextAsset>("Curves")) {
        eng::AnimationCurve curve;
        std::string error;
        // A malformed curve is logged with the parser's reason and left out; the remaining curves
        // still load.
        if (!eng::AnimationCurve::FromJson(asset->Json(), curve, &error)) {
            eng::Log::Error("Curves: curve '" + asset->name + "' is malformed: " + error);
            continue;
        }
        curves->curves.push_back({asset->name, curve});
    }
    return object;
}

}  // namespace

void RegisterShellPanels() {
    eng::Resources::RegisterTemplate(kTransitionPanelTemplate, BuildTransitionPanel);
    eng::Resources::RegisterTemplate(kInAppMessageTemplate, BuildInAppMessage);
    eng::Resources::RegisterTemplate(kFlowManagerTemplate, [](eng::Transform* parent) {
        eng::SceneObject* object = eng::SceneObject::Create("FlowManager", parent);
        object->AddComponent<FlowManager>();
        return object;
    });
    eng::Resources::RegisterTemplate(kCurvesTemplate, BuildCurves);
}

void AddShellPanels(eng::Transform* parent) {
    eng::Instantiate(kFlowManagerTemplate, parent);
    eng::Instantiate(kCurvesTemplate, parent);
    eng::SceneObject* transition = eng::Instantiate(kTransitionPanelTemplate, parent);
    eng::SceneObject* toast = eng::Instantiate(kInAppMessageTemplate, parent);
    // The search starts at the topmost object and includes inactive ones. With a null parent, or
    // with no AppManager in the hierarchy, the four pieces exist but are put on no list.
    AppManager* app = parent ? parent->Root()->Owner()->GetComponentInChildren<AppManager>(true) : nullptr;
    if (!app) return;
    // A panel that could not be instantiated is skipped, so the list receives no null entry from
    // here.
    if (transition) app->managersByOrder.emplace_back(transition);
    if (toast) app->managersByOrder.emplace_back(toast);
}

}  // namespace content
