#pragma once
// Screen-space helpers for rect transforms. A null camera means screen-space overlay, where
// world space is screen pixels and the screen point is projected along the view axis.
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

class Camera;
class RectTransform;

class RectConversions {
public:
    /// The world point on the rect's plane under a screen point; false when the plane is edge-on
    /// to the view or behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                   const Camera* camera, Vector3& world);
    /// The same point in the rect's local space (x, y).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                   const Camera* camera, Vector2& local);
    /// True when the screen point falls inside the rect (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                             const Camera* camera = nullptr);
    /// The ray a screen point is projected along: through the camera, or from the point along
    /// the view axis without one.
    static Ray ScreenRay(const Vector2& screen, const Camera* camera);
    /// RectangleContainsScreenPoint for the ray of a screen point (ScreenRay with the same
    /// camera), for testing many rects against one point.
    static bool RectangleContainsScreenRay(const RectTransform& rect, const Ray& ray, const Camera* camera);
    /// A world point in screen pixels (x, y) through the camera, or as is without one.
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
};

}  // namespace eng
