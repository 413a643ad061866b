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

    /// True when both map every point alike (exact values, not the engine's near-equality).
    bool operator==(const ScreenProjection& o) const {
        return inverseRotation_.x == o.inverseRotation_.x && inverseRotation_.y == o.inverseRotation_.y &&
               inverseRotation_.z == o.inverseRotation_.z && inverseRotation_.w == o.inverseRotation_.w &&
               position_.x == o.position_.x &&
               position_.y == o.position_.y && position_.z == o.position_.z && half_.x == o.half_.x && half_.y == o.half_.y &&
               orthographic_ == o.orthographic_ && pixels_.x == o.pixels_.x && pixels_.y == o.pixels_.y &&
               pixels_.width == o.pixels_.width && pixels_.height == o.pixels_.height;
    }

private:
    Quaternion inverseRotation_;
    Vector3 position_;
    Vector2 half_;
    bool orthographic_;
    Rect pixels_;
};

}  // namespace eng
