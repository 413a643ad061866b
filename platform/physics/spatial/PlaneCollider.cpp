/*
 * Turns the local rectangle and a matrix into the plane's world shape.
 */
#include "platform/physics/spatial/PlaneCollider.h"

#include <cmath>

namespace eng {

WorldShape PlaneCollider::ComputeWorldShape(const Matrix4x4& m) const {
    WorldShape s;
    s.kind = ShapeKind::Plane;
    Vector3 scale;
    DecomposeAxes(m, s.axis, scale);
    s.center = m.MultiplyPoint3x4(center_);
    // Size y runs along local Z: 10 by 10 at unit scale gives 5, 0, 5.
    s.half = Vector3(std::fabs(size_.x) * 0.5f * scale.x, 0, std::fabs(size_.y) * 0.5f * scale.z);
    return s;
}

}  // namespace eng
