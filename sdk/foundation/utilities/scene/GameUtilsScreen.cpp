/*
 * Measures the screen, relates world points to the screen and UI, and forwards synthetic pointer
 * events. The functions keep no state: each call reads the current screen, main camera or event
 * system afresh. The two point tests raise an exception when they need a main camera and there is
 * none, while the ratio and delta helpers fall back to the screen size or to zero. DPI readings
 * pass through one shared range check before use.
 */
#include "sdk/foundation/utilities/scene/GameUtilsScreen.h"

#include <algorithm>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/PointerEvents.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

// Both ends are accepted. NaN fails both comparisons and so counts as a rejected reading.
bool IsAcceptedDpi(float dpi) { return dpi >= 25.0f && dpi <= 1000.0f; }

eng::Camera* RequireMainCamera(const char* operation) {
    eng::Camera* main = eng::Camera::Main();
    if (!main) throw NullReferenceException(std::string(operation) + ": there is no main camera");
    return main;
}

}  // namespace

int ScreenWidth() { return eng::Screen::Width(); }

int ScreenHeight() { return eng::Screen::Height(); }

// The casts come before the division, which would otherwise be integer division: 1080 x 1920 gives
// 0.5625, not 0.
float GetDeviceAspectRatio() { return static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight()); }

float ScreenRatio() {
    if (eng::Camera* main = eng::Camera::Main())
        return static_cast<float>(main->PixelWidth()) / static_cast<float>(main->PixelHeight());
    return GetDeviceAspectRatio();
}

// A 1536 x 2048 screen gives 0.75 and passes; 1080 x 1920 gives 0.5625 and does not.
bool IsDeviceTabletAspectRatio() { return GetDeviceAspectRatio() > 0.66f; }

float ScreenDPI() {
    const float reported = eng::Screen::Dpi();
    if (IsAcceptedDpi(reported)) return reported;
    // A 720 pixel wide screen gives about 312; at 1080 the formula gives about 469, so the cap of
    // 460 applies.
    const float fallback = std::min(static_cast<float>(ScreenWidth()) / 2.65f * 1.15f, 460.0f);
    // The desktop build counts as a device, never as the editor: the warning is always written.
    eng::Log::Warning(eng::Format("Invalid screen DPI {0}, returning {1} instead", reported, fallback));
    return fallback;
}

// Reads the raw value rather than calling ScreenDPI, so a rejected reading uses the factor 10 and
// logs nothing. Two inches give 320 at a reported 160, and 20 at a reported 0.
float InchesToScreenPoints(float inches) {
    const float reported = eng::Screen::Dpi();
    return IsAcceptedDpi(reported) ? reported * inches : 10.0f * inches;
}

bool IsWorldVectorInScreen(const eng::Vector3& worldPoint) {
    const eng::Vector3 v = RequireMainCamera("IsWorldVectorInScreen")->WorldToViewportPoint(worldPoint);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

bool IsWorldVectorOverGUI(const eng::Vector3& worldPoint) {
    eng::EventSystem* events = eng::EventSystem::TryCurrent();
    // Checked before the camera is asked for, so without an event system the result is false even
    // when there is no main camera.
    if (!events) return false;
    const eng::Vector3 screen = RequireMainCamera("IsWorldVectorOverGUI")->WorldToScreenPoint(worldPoint);
    return !events->RaycastAll(eng::Vector2(screen.x, screen.y)).empty();
}

eng::Vector3 ScreenDeltaToWorld(const eng::Vector2& delta, eng::Camera* cam) {
    if (!cam) cam = eng::Camera::Main();
    if (!cam) return eng::Vector3(0, 0, 0);
    if (!cam->Orthographic())
        throw Exception("Non orthographic camera not supported: " + cam->Owner()->Name());
    // An orthographic view has the same scale at every depth, so two points one pixel apart on
    // each axis give the world units per pixel. At 0.01 units per pixel a delta of 10 becomes 0.1.
    const eng::Vector3 one = cam->ScreenToWorldPoint(eng::Vector3(1, 1, 1));
    const eng::Vector3 zero = cam->ScreenToWorldPoint(eng::Vector3(0, 0, 0));
    return eng::Vector3(delta.x * (one.x - zero.x), delta.y * (one.y - zero.y), 0);
}

void PositionRectTransform(eng::RectTransform* rect, const eng::Vector3& worldPos, eng::Camera* cam) {
    if (!rect) throw NullReferenceException("PositionRectTransform: the rectangle is none");
    if (!cam) throw NullReferenceException("PositionRectTransform: the camera is none");
    const eng::Vector3 v = cam->WorldToViewportPoint(worldPos);
    const eng::Rect& r = cam->GetRect();
    const eng::Vector2 c = r.Center();
    const eng::Vector2 anchor(r.width * (v.x - c.x) + c.x, r.height * (v.y - c.y) + c.y);
    // Equal anchors pin the rectangle to one point instead of stretching it between two.
    rect->SetAnchors(anchor, anchor);
}

void TriggerPointerEnterDownUpEvents(eng::SceneObject* obj) { eng::PointerEvents::EnterDownUp(obj); }

void TriggerPointerUpEvent(eng::SceneObject* obj) { eng::PointerEvents::Up(obj); }

void TriggerPointerDownEvent(eng::SceneObject* obj) { eng::PointerEvents::Down(obj); }

}  // namespace Quorvin::SDK::Utilities::GameUtils
