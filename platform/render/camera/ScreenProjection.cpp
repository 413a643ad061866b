/*
 * Reads the camera once at construction and stores its rotation already inverted, so mapping a
 * point needs no further inversion; later camera changes need a new projection.
 */
#include "platform/render/camera/ScreenProjection.h"

#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"

namespace eng {

ScreenProjection::ScreenProjection(const Camera& camera)
    : inverseRotation_(Quaternion::Inverse(camera.GetTransform()->Rotation())),
      position_(camera.GetTransform()->Position()),
      half_(camera.ViewHalfExtents()),
      orthographic_(camera.Orthographic()),
      pixels_(camera.PixelRect()) {}

}  // namespace eng
