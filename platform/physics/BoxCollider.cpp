/*
 * Turns a box's local centre and size into a world-space shape, and the other way round fits the
 * local box around given world bounds.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace eng {

WorldShape BoxCollider::ComputeWorldShape(const Matrix4x4& m) const {
    WorldShape s;
    s.kind = ShapeKind::Box;
    Vector3 scale;
    DecomposeAxes(m, s.axis, scale);
    s.center = m.MultiplyPoint3x4(center_);
    // The sign of the size is dropped: a size of -2 at a scale of 3 gives a half extent of 3.
    for (int i = 0; i < 3; ++i) s.half[i] = std::fabs(size_[i]) * 0.5f * scale[i];
    return s;
}

bool BoxCollider::SetFromWorldBounds(const Bounds& worldBounds) {
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    if (std::fabs(toWorld.determinant()) < 1e-12f) {
        Log::Warningf("BoxCollider on '{}': the object's scale is zero on an axis; size left as it was", name());
        return false;
    }
    Matrix4x4 toLocal = toWorld.inverse();
    Vector3 mn = worldBounds.min(), mx = worldBounds.max();
    Bounds local;
    // Bits 0, 1 and 2 of i choose max or min for x, y and z, so i = 5 is (mx.x, mn.y, mx.z). A
    // rotated object can have any corner as its local extreme, so all eight are needed.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        Vector3 l = toLocal.MultiplyPoint3x4(corner);
        if (i == 0)
            local = Bounds(l, Vector3::zero());
        else
            local.Encapsulate(l);
    }
    center_ = local.center;
    size_ = local.size();
    ShapeChanged();
    return true;
}

}  // namespace eng
