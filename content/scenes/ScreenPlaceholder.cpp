#include "content/scenes/ScreenPlaceholder.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"

namespace content {

eng::SceneObject* AddScreenRoot(const std::string& name, const std::string& caption) {
    eng::SceneObject* root = eng::SceneObject::Create(name);
    eng::SceneObject* canvasObject = eng::CreateUIObject("ScreenCanvas", root->GetTransform());
    auto* canvas = canvasObject->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(10);
    AddScreenScaler(canvasObject);
    eng::SceneObject* background = eng::CreateUIObject("Background", canvasObject->GetTransform());
    auto* rt = background->GetComponent<eng::RectTransform>();
    // Anchors at opposite corners with zero offsets make the box follow the canvas at any size;
    // the title below is stretched the same way.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    background->AddComponent<eng::Image>()->SetColor({0.2f, 0.24f, 0.33f, 1});
    // Created after the background so that the text lies over its opaque colour.
    eng::SceneObject* title = eng::CreateUIObject("ScreenName", canvasObject->GetTransform());
    auto* trt = title->GetComponent<eng::RectTransform>();
    trt->SetAnchors({0, 0}, {1, 1});
    trt->SetOffsetMin({0, 0});
    trt->SetOffsetMax({0, 0});
    auto* label = title->AddComponent<eng::Label>();
    label->SetText(caption);
    label->SetFontSize(48);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    // The label covers the whole screen, so as a raycast target it would catch presses meant for
    // what lies beneath.
    label->SetRaycastTarget(false);
    return root;
}

}  // namespace content
