#pragma once
// A camera's mapping of world points to screen pixels, taken once: its world pose, view extents
// and pixel rect as they were when made, so a frame's many points are mapped without walking the
// camera's transform for each. Camera::WorldToScreenPoint maps through one, so both agree to the
// last bit.
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

class Camera;

class ScreenProjection {
public:
    explicit ScreenProjection(const Camera& camera);

    /// World point to screen pixels; z = distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const {
        const Vector3 local = inverseRotation_ * (world - position_);
        const float sx = orthographic_ ? half_.x : half_.x * local.z;
        const float sy = orthographic_ ? half_.y : half_.y * local.z;
        const Vector3 viewport(0.5f + 0.5f * local.x / sx, 0.5f + 0.5f * local.y / sy, local.z);
        return {pixels_.x + viewport.x * pixels_.width, pixels_.y + viewport.y * pixels_.height, viewport.z};
    }

private:
    Quaternion inverseRotation_;
    Vector3 position_;
    Vector2 half_;
    bool orthographic_;
    Rect pixels_;
};

}  // namespace eng
