/*
 * Turns a finger's stored pixel positions into scaled units, world points and a UI hit answer,
 * leaving screen scale and UI hooks to Touch.
 */
#include "platform/input/Finger.h"

#include "platform/engine/core/Log.h"
#include "platform/input/Touch.h"
#include "platform/render/camera/Camera.h"

namespace eng {

namespace {

// The camera falls back to Camera::Main() on each call. A zero result can also be a real point, so
// only the log tells a missing camera apart.
Vector3 WorldAt(const Vector2& screen, float distance, const Camera* camera) {
    if (!camera) camera = Camera::Main();
    if (!camera) {
        Log::Error("Finger: no camera to find a world position (pass one or tag a camera \"MainCamera\")");
        return Vector3::Zero();
    }
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, distance));
}

}  // namespace

bool Finger::IsOverGui() const { return Touch::IsPointOverGui(screen_); }

Vector2 Finger::ScaledDelta() const { return ScreenDelta() * Touch::ScalingFactor(); }

Vector2 Finger::TotalScaledDelta() const { return TotalScreenDelta() * Touch::ScalingFactor(); }

Vector3 Finger::GetWorldPosition(float distance, const Camera* camera) const { return WorldAt(screen_, distance, camera); }

// Projects the old screen point through the camera as it stands now, so camera movement between
// frames is not included.
Vector3 Finger::GetLastWorldPosition(float distance, const Camera* camera) const {
    return WorldAt(last_, distance, camera);
}

Vector3 Finger::GetStartWorldPosition(float distance, const Camera* camera) const {
    return WorldAt(start_, distance, camera);
}

}  // namespace eng
