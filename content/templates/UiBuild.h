#pragma once
// Small builders the content's UI trees share.
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace content {

/// Makes a UI object fill its parent.
inline eng::RectTransform* Stretch(eng::SceneObject* go) {
    auto* rt = go->GetComponent<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return rt;
}

/// A screen-space overlay canvas scaled from the 540 x 960 reference, half width and half height.
inline eng::SceneObject* OverlayCanvas(const char* name, eng::Transform* parent, int sortingOrder) {
    eng::SceneObject* go = eng::CreateUIObject(name, parent);
    auto* canvas = go->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    scaler->SetMatchWidthOrHeight(0.5f);
    return go;
}

}  // namespace content
