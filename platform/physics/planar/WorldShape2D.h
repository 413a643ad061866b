#pragma once
// The world-space outline of a 2D collider on the XY plane and the overlap tests on it.
// Internal to platform/physics.
#include <vector>

#include "platform/math/Vector2.h"

namespace eng {

struct WorldShape2D {
    /// False when the collider has no usable shape (a polygon with fewer than 3 points).
    bool valid = false;
    bool circle = false;
    Vector2 center;
    float radius = 0;
    /// Polygon corners in order (either winding); convex.
    std::vector<Vector2> points;
};

/// True when the two shapes overlap or touch (separating-axis test).
bool ShapesOverlap2D(const WorldShape2D& a, const WorldShape2D& b);
/// True when the point lies inside or on the shape.
bool ShapeContains2D(const WorldShape2D& s, const Vector2& point);

}  // namespace eng
