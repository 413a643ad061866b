#pragma once
// GameUtils, screen measures (pixels of the device screen), world-to-screen and UI helpers, and
// synthetic pointer events. Main thread only.
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// The screen's width in pixels.
int ScreenWidth();
/// The screen's height in pixels.
int ScreenHeight();
/// Screen width / screen height.
float GetDeviceAspectRatio();
/// The main camera's pixel width / its pixel height; the screen's width / height without one.
float ScreenRatio();
/// Whether screen width / screen height is above 0.66.
bool IsDeviceTabletAspectRatio();
/// The reported dots per inch when within [25, 1000]; otherwise min(width / 2.65 * 1.15, 460),
/// after the warning "Invalid screen DPI <reported>, returning <fallback> instead".
float ScreenDPI();
/// Reported dots per inch * inches when within [25, 1000]; otherwise 10 * inches.
float InchesToScreenPoints(float inches);

/// Whether the main camera's viewport point of the world point has x and y within [0, 1];
/// raises NullReferenceException without a main camera.
bool IsWorldVectorInScreen(const eng::Vector3& worldPoint);
/// False without a UI event system; otherwise whether a UI ray cast at the main camera's screen
/// point of the world point hits anything.
bool IsWorldVectorOverGUI(const eng::Vector3& worldPoint);
/// The world movement of a screen movement under an orthographic camera (none: the main camera;
/// no camera at all: zero). Raises Exception "Non orthographic camera not supported: <name>".
eng::Vector3 ScreenDeltaToWorld(const eng::Vector2& delta, eng::Camera* cam = nullptr);
/// Sets both anchors of the rectangle to the point of the camera's viewport rectangle where the
/// world position is seen.
void PositionRectTransform(eng::RectTransform* rect, const eng::Vector3& worldPos, eng::Camera* cam);

/// Sends the object pointer-enter, pointer-down and pointer-up with one fresh pointer record.
void TriggerPointerEnterDownUpEvents(eng::SceneObject* obj);
/// Sends the object a pointer-up event.
void TriggerPointerUpEvent(eng::SceneObject* obj);
/// Sends the object a pointer-down event.
void TriggerPointerDownEvent(eng::SceneObject* obj);

}  // namespace Quorvin::SDK::Utilities::GameUtils
