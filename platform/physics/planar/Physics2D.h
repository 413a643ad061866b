#pragma once
// Settings and queries of the 2D layer of the running engine: overlap and touching tests on
// the colliders' current transforms. Queries report triggers. Main thread only.
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/physics/planar/OverlapFilter2D.h"

namespace eng {

class Collider2D;

class Physics2D {
public:
    static constexpr Vector2 kDefaultGravity{0, -9.81f};
    /// Masks of every layer, and of every layer but Ignore Raycast.
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    /// Acceleration of dynamic 2D bodies (scaled by their gravityScale).
    static Vector2 Gravity();
    /// Changes the 2D gravity.
    static void SetGravity(const Vector2& g);

    /// Same as a.IsTouching(b).
    static bool IsTouching(const Collider2D& a, const Collider2D& b);
    /// Same as collider.OverlapCollider(filter, results).
    static int OverlapCollider(const Collider2D& collider, const OverlapFilter2D& filter,
                               std::vector<Collider2D*>& results);
    /// The first live collider (in creation order) on the mask's layers containing the point.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers);
    /// The first live collider on the mask's layers that overlaps the circle.
    static Collider2D* OverlapCircle(const Vector2& center, float radius, int layerMask = DefaultRaycastLayers);
    /// Every live collider on the mask's layers that overlaps the circle, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& center, float radius,
                                                     int layerMask = DefaultRaycastLayers);
};

}  // namespace eng
