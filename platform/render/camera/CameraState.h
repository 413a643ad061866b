#pragma once
// What a virtual camera asks of the real one: a pose and a lens. Blends interpolate these.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace eng {

class Camera;

struct CameraLens {
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60.0f;
    /// Half the vertical view size (orthographic cameras).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    /// Each value interpolated linearly, t clamped to [0, 1].
    static CameraLens Lerp(const CameraLens& a, const CameraLens& b, float t);
    /// The lens a camera has now.
    static CameraLens Of(const Camera& camera);
    /// Sets the camera's field of view, orthographic size and clip planes.
    void ApplyTo(Camera& camera) const;
};

struct CameraState {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    CameraLens lens;

    /// Position and lens linearly, rotation spherically; t clamped to [0, 1].
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace eng
