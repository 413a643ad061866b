#pragma once
// Small builders the content's UI trees share.
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"

namespace content {

/// Makes a UI object fill its parent.
inline eng::RectTransform* Stretch(eng::SceneObject* object) {
    auto* rt = object->GetComponent<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return rt;
}

/// A screen-space overlay canvas scaled from the 540 x 960 reference, half width and half height.
inline eng::SceneObject* OverlayCanvas(const char* name, eng::Transform* parent, int sortingOrder) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = object->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    scaler->SetMatchWidthOrHeight(0.5f);
    return object;
}

}  // namespace content
