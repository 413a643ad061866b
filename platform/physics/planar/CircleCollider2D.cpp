/*
 * Builds the world circle from the offset and the transform's scale.
 */
#include "platform/physics/planar/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::BuildShape(const Matrix4x4& m, WorldShape2D& out) const {
    float sx = Vector3(m.m00, m.m10, m.m20).Magnitude();
    float sy = Vector3(m.m01, m.m11, m.m21).Magnitude();
    out.valid = true;
    out.circle = true;
    out.center = ToWorld(m, Vector2::Zero());
    // Column lengths carry no sign, so mirroring has no effect; radius 0.5 at scale (2, 3) gives
    // 1.5.
    out.radius = std::fabs(radius_) * std::max(sx, sy);
}

}  // namespace eng
