/*
 * Interpolates lenses and poses as plain values and copies a lens from or to a real camera, so a
 * blend touches no camera until ApplyTo is called. CameraState::Lerp passes the same t on to
 * CameraLens::Lerp, which keeps pose and lens in step.
 */
#include "platform/render/camera/CameraState.h"

#include "platform/math/FloatMath.h"
#include "platform/render/camera/Camera.h"

namespace eng {

CameraLens CameraLens::Lerp(const CameraLens& a, const CameraLens& b, float t) {
    // The braces fill the fields by position, so this list and the one in Of must keep the order
    // in which CameraLens declares them.
    return {FloatMath::Lerp(a.fieldOfView, b.fieldOfView, t), FloatMath::Lerp(a.orthographicSize, b.orthographicSize, t),
            FloatMath::Lerp(a.nearClipPlane, b.nearClipPlane, t), FloatMath::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

CameraLens CameraLens::Of(const Camera& camera) {
    return {camera.FieldOfView(), camera.OrthographicSize(), camera.NearClipPlane(), camera.FarClipPlane()};
}

void CameraLens::ApplyTo(Camera& camera) const {
    camera.SetFieldOfView(fieldOfView);
    camera.SetOrthographicSize(orthographicSize);
    camera.SetNearClipPlane(nearClipPlane);
    camera.SetFarClipPlane(farClipPlane);
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            CameraLens::Lerp(a.lens, b.lens, t)};
}

}  // namespace eng
