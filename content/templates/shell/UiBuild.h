#pragma once
// The screens' canvases, their fitting and the back key; boxes, labels and buttons are in
// UiBuilder.h.
#include "content/templates/UiBuilder.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "shell/fitting/ResizeCanvasByRatio.h"
#include "shell/navigation/AndroidBackHandler.h"

namespace content {

/// The width over height every screen is laid out for: 540 x 960.
inline constexpr float kLayoutAspect = 540.0f / 960.0f;

/// The scaler of a screen's root canvas: the 540 x 960 reference matched by its width and
/// re-fitted by the screen ratio ("CanvasScaleCurve"), so the whole reference rectangle shows on
/// taller screens (the canvas grows taller) and on wider ones (it grows wider).
inline eng::CanvasScaler* AddScreenScaler(eng::SceneObject* object) {
    auto* scaler = object->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    scaler->SetMatchWidthOrHeight(0);
    object->AddComponent<ResizeCanvasByRatio>();
    return scaler;
}

/// A camera framed for the layout aspect keeps its sides on taller screens.
inline eng::Camera* FrameForLayout(eng::Camera* camera) {
    camera->SetWidthKeptBelowAspect(kLayoutAspect);
    return camera;
}

/// The back key presses the button (a popup's close or cancel) while it is enabled.
inline eng::Button* PressedByBack(eng::Button* button) {
    button->Owner()->AddComponent<AndroidBackHandler>();
    return button;
}

/// A screen-space overlay canvas fitted from the 540 x 960 reference (AddScreenScaler).
inline eng::SceneObject* OverlayCanvas(const char* name, eng::Transform* parent, int sortingOrder) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    AddScreenScaler(object);
    return object;
}

}  // namespace content
