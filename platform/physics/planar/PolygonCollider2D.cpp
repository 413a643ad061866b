/*
 * Builds the world outline by passing each local corner through ToWorld in order; under three
 * corners leave it invalid and empty.
 */
#include "platform/physics/planar/PolygonCollider2D.h"

namespace eng {

void PolygonCollider2D::BuildShape(const Matrix4x4& m, WorldShape2D& out) const {
    out.circle = false;
    out.valid = points_.size() >= 3;
    out.points.clear();
    if (!out.valid) return;
    out.points.reserve(points_.size());
    for (const Vector2& p : points_) out.points.push_back(ToWorld(m, p));
}

}  // namespace eng
