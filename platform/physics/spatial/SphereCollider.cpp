/*
 * Turns the local sphere into a world one: the centre goes through the whole matrix, while the
 * radius takes the longest column, so uneven scaling still yields a sphere.
 */
#include "platform/physics/spatial/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

WorldShape SphereCollider::ComputeWorldShape(const Matrix4x4& m) const {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    Vector3 scale;
    DecomposeAxes(m, s.axis, scale);
    s.center = m.MultiplyPoint3x4(center_);
    s.radius = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
    return s;
}

}  // namespace eng
