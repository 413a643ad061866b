/*
 * Converts points between world, viewport and screen space from the transform, the normalised rect
 * and the screen size, computed afresh on each call. PixelRect gives the aspect, the aspect shapes
 * ViewHalfExtents, and the projection matrix, viewport conversions and rays build on those
 * extents. The setters defined here advance a shared counter that caches compare. Enabling and
 * disabling update the current engine's CameraRegistry, from which Main and AllCameras read.
 */
#include "platform/render/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/FloatMath.h"
#include "platform/render/camera/CameraRegistry.h"
#include "platform/render/camera/ScreenProjection.h"
#include "platform/render/display/Screen.h"

namespace eng {

Camera* Camera::Main() {
    CameraRegistry* registry = CameraRegistry::Current();
    if (!registry) return nullptr;
    for (Camera* c : registry->Cameras())
        if (c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    CameraRegistry* registry = CameraRegistry::Current();
    return registry ? registry->Cameras() : std::vector<Camera*>{};
}

int Camera::AllCamerasCount() { return static_cast<int>(AllCameras().size()); }

namespace {
// Only compared: caches note the count they were built at.
uint64_t viewChanges = 0;
}

uint64_t Camera::ViewChangeCount() { return viewChanges; }

void Camera::SetOrthographic(bool value) {
    orthographic_ = value;
    ++viewChanges;
}

void Camera::SetOrthographicSize(float size) {
    orthographicSize_ = size;
    ++viewChanges;
}

void Camera::SetWidthKeptBelowAspect(float aspect) {
    // Zero switches the rule off, since no positive aspect is below it; infinite, NaN and negative
    // values end up there too.
    widthKeptBelowAspect_ = std::isfinite(aspect) && aspect > 0.0f ? aspect : 0.0f;
    ++viewChanges;
}

void Camera::SetRect(const Rect& r) {
    rect_ = r;
    ++viewChanges;
}

void Camera::SetFieldOfView(float degrees) {
    // The limits keep the half angle's tangent above zero, as WorldToViewportPoint divides by it,
    // and short of 90 degrees, where it has no bound.
    fieldOfView_ = std::clamp(degrees, 0.00001f, 179.0f);
    ++viewChanges;
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Ordering the edges first lets a rect with negative width or height cover the same area.
    // Clamping edges trims what is off screen: x = 0.5 with width 1 on an 800 pixel screen gives
    // 400 to 800.
    const float xMin = FloatMath::Clamp01(std::min(rect_.XMin(), rect_.XMax()));
    const float xMax = FloatMath::Clamp01(std::max(rect_.XMin(), rect_.XMax()));
    const float yMin = FloatMath::Clamp01(std::min(rect_.YMin(), rect_.YMax()));
    const float yMax = FloatMath::Clamp01(std::max(rect_.YMin(), rect_.YMax()));
    return Rect::MinMaxRect(xMin * w, yMin * h, xMax * w, yMax * h);
}

void Camera::SetPixelRect(const Rect& pixels) {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Stored unclipped, since PixelRect trims on reading. Being fractions, the values scale with
    // the screen if its size changes later.
    rect_ = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
    ++viewChanges;
}

int Camera::PixelWidth() const { return FloatMath::RoundToInt(PixelRect().width); }
int Camera::PixelHeight() const { return FloatMath::RoundToInt(PixelRect().height); }

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

bool Camera::DrawsLayer(int layer) const {
    // Shifting a 32-bit value by a negative count or by more than 31 is undefined, so the range is
    // checked first.
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<uint32_t>(cullingMask_) >> layer) & 1u) != 0;
}

Vector2 Camera::ViewHalfExtents() const {
    const float a = Aspect();
    float half = orthographic_ ? orthographicSize_ : FloatMath::Tan(fieldOfView_ * FloatMath::Deg2Rad * 0.5f);
    // Raising the height by this ratio holds the width: size 5, limit 1.5 and aspect 0.75 give a
    // half height of 10 and a half width of 7.5, which is 5 * 1.5.
    if (a > 0.0f && a < widthKeptBelowAspect_) half *= widthKeptBelowAspect_ / a;
    return {half * a, half};
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const Vector2 half = ViewHalfExtents();
    if (!orthographic_) {
        const float a = Aspect();
        // On a narrow rect half.y is the tangent of the enlarged half angle, so the angle is
        // recovered from it to keep the matrix in step with ViewHalfExtents.
        const float fov = a > 0.0f && a < widthKeptBelowAspect_ ? 2.0f * std::atan(half.y) * FloatMath::Rad2Deg : fieldOfView_;
        return Matrix4x4::Perspective(fov, a, near_, far_);
    }
    return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, near_, far_);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    // Read right to left: move the camera to the origin, undo its rotation, then flip z, because
    // the transform looks along +z but camera space along -z.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::Rotate(Quaternion::Inverse(t->Rotation())) *
           Matrix4x4::Translate(-t->Position());
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform* t = GetTransform();
    return Matrix4x4::Translate(t->Position()) * Matrix4x4::Rotate(t->Rotation()) *
           Matrix4x4::Scale(Vector3(1, 1, -1));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = GetTransform();
    const Vector3 local = Quaternion::Inverse(t->Rotation()) * (world - t->Position());
    const Vector2 half = ViewHalfExtents();
    // Perspective extents are those at distance 1, so they are scaled by the point's depth;
    // orthographic ones are the same at every depth.
    const float sx = orthographic_ ? half.x : half.x * local.z;
    const float sy = orthographic_ ? half.y : half.y * local.z;
    return {0.5f + 0.5f * local.x / sx, 0.5f + 0.5f * local.y / sy, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = GetTransform();
    const Vector2 half = ViewHalfExtents();
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    const float depth = orthographic_ ? 1.0f : viewport.z;
    const Vector3 local(nx * half.x * depth, ny * half.y * depth, viewport.z);
    return t->Position() + t->Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = PixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ScreenProjection(*this).WorldToScreenPoint(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform* t = GetTransform();
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, near_));
    if (orthographic_) return Ray(origin, t->Forward());
    const Vector2 half = ViewHalfExtents();
    // At local z = 1 the offsets are the half extents themselves, so this points from the camera's
    // position through the viewport point.
    const Vector3 local((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, 1.0f);
    return Ray(origin, t->Rotation() * local);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    if (CameraRegistry* registry = CameraRegistry::Current()) registry->Add(this);
}

void Camera::OnDisable() {
    if (CameraRegistry* registry = CameraRegistry::Current()) registry->Remove(this);
}

}  // namespace eng
