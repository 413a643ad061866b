/*
 * Scales a local capsule into a world shape, its length and radius taking separate scales.
 */
#include "platform/physics/spatial/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

WorldShape CapsuleCollider::ComputeWorldShape(const Matrix4x4& m) const {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    Vector3 axes[3], scale;
    DecomposeAxes(m, axes, scale);
    int a = direction_, b = (direction_ + 1) % 3, c = (direction_ + 2) % 3;
    // axis[1] is the capsule's own axis.
    s.axis[0] = axes[b];
    s.axis[1] = axes[a];
    s.axis[2] = axes[c];
    s.center = m.MultiplyPoint3x4(center_);
    s.radius = std::fabs(radius_) * std::max(scale[b], scale[c]);
    // Height 2 and radius 0.5, scaled 3 along and 2 across, give radius 1 and half 3 - 1 = 2.
    s.half.y = std::max(0.0f, std::fabs(height_) * scale[a] * 0.5f - s.radius);
    return s;
}

}  // namespace eng
