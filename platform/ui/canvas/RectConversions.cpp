#include "platform/ui/canvas/RectConversions.h"

#include <cmath>

#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/RectTransform.h"

namespace eng {

bool RectConversions::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* camera, Vector3& world) {
    Vector3 origin(screen.x, screen.y, 0.f);
    Vector3 dir(0.f, 0.f, 1.f);
    if (camera) {
        Ray ray = camera->ScreenPointToRay(screen);
        origin = ray.origin;
        dir = ray.direction;
    }
    Vector3 normal = rect.Rotation() * Vector3(0.f, 0.f, 1.f);
    float denom = Vector3::Dot(dir, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rect.Position() - origin, normal) / denom;
    if (camera && t < 0.f) return false;
    world = origin + dir * t;
    return true;
}

bool RectConversions::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 p = rect.InverseTransformPoint(world);
    local = Vector2(p.x, p.y);
    return true;
}

bool RectConversions::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.ContainsLocalPoint(local);
}

Vector2 RectConversions::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace eng
