/*
 * Answers where a screen point lands on a rect by turning the point into a ray and intersecting it
 * with the rect's plane. The world-space hit is then taken into the rect's local space, where
 * containment is a plain bounds test. Callers must pass the same camera for the ray and the test,
 * because the camera's presence also decides whether hits behind the ray origin count.
 */
#include "platform/ui/canvas/RectConversions.h"

#include <cmath>

#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/RectTransform.h"

namespace eng {

namespace {

/// The world point on the rect's plane along the ray; false when the plane is edge-on to it or,
/// through a camera, behind its origin.
bool RayToWorldPointInRectangle(const RectTransform& rect, const Ray& ray, const Camera* camera, Vector3& world) {
    Vector3 normal = rect.Rotation() * Vector3(0.f, 0.f, 1.f);
    float denom = Vector3::Dot(ray.direction, normal);
    // A ray parallel to the plane has no single hit, and dividing by a denominator near zero would
    // throw the point far away.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rect.Position() - ray.origin, normal) / denom;
    // Without a camera the ray starts at z 0, so a rect at z -5 is hit at t -5 and must still
    // count.
    if (camera && t < 0.f) return false;
    world = ray.origin + ray.direction * t;
    return true;
}

}  // namespace

Ray RectConversions::ScreenRay(const Vector2& screen, const Camera* camera) {
    if (camera) return camera->ScreenPointToRay(screen);
    Ray ray;
    ray.origin = Vector3(screen.x, screen.y, 0.f);
    ray.direction = Vector3(0.f, 0.f, 1.f);
    return ray;
}

bool RectConversions::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* camera, Vector3& world) {
    return RayToWorldPointInRectangle(rect, ScreenRay(screen, camera), camera, world);
}

bool RectConversions::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    // On failure the output is left untouched, so callers must check the result before using it.
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 p = rect.InverseTransformPoint(world);
    local = Vector2(p.x, p.y);
    return true;
}

bool RectConversions::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                                        const Camera* camera) {
    return RectangleContainsScreenRay(rect, ScreenRay(screen, camera), camera);
}

bool RectConversions::RectangleContainsScreenRay(const RectTransform& rect, const Ray& ray, const Camera* camera) {
    Vector3 world;
    if (!RayToWorldPointInRectangle(rect, ray, camera, world)) return false;
    // Going through local space lets one axis-aligned test serve rotated and scaled rects too.
    Vector3 p = rect.InverseTransformPoint(world);
    return rect.ContainsLocalPoint(Vector2(p.x, p.y));
}

Vector2 RectConversions::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace eng
