#pragma once
// A convex polygon of local points (either winding) around the offset, turned, scaled and
// mirrored with the object. Fewer than three points make no shape: it touches nothing.
// A concave outline is tested as if it were convex.
#include <vector>

#include "platform/physics/planar/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
public:
    /// No points yet: no shape.
    PolygonCollider2D() = default;

    /// Local corners.
    const std::vector<Vector2>& Points() const { return points_; }
    /// Replaces the corners.
    void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }

protected:
    void BuildShape(const Matrix4x4& localToWorld, WorldShape2D& out) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace eng
