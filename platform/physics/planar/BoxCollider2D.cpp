/*
 * Builds the rectangle's world outline from its four transformed corners.
 */
#include "platform/physics/planar/BoxCollider2D.h"

namespace eng {

void BoxCollider2D::BuildShape(const Matrix4x4& m, WorldShape2D& out) const {
    Vector2 h = size_ * 0.5f;
    out.valid = true;
    out.circle = false;
    // Corners follow the outline in order; a mirroring matrix reverses their direction.
    out.points = {ToWorld(m, {-h.x, -h.y}), ToWorld(m, {h.x, -h.y}), ToWorld(m, {h.x, h.y}), ToWorld(m, {-h.x, h.y})};
}

}  // namespace eng
