/*
 * Turns a box's local center and size into an oriented world shape, and can fit them the other way
 * round, from a world box. Fitting ends with ShapeChanged, once both fields are set.
 */
#include "platform/physics/spatial/BoxCollider.h"

#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Transform.h"

namespace eng {

WorldShape BoxCollider::ComputeWorldShape(const Matrix4x4& m) const {
    WorldShape s;
    s.kind = ShapeKind::Box;
    Vector3 scale;
    DecomposeAxes(m, s.axis, scale);
    s.center = m.MultiplyPoint3x4(center_);
    // A negative size gives the same box as a positive one; size 2 at scale 3 has a half extent of
    // 3.
    for (int i = 0; i < 3; ++i) s.half[i] = std::fabs(size_[i]) * 0.5f * scale[i];
    return s;
}

bool BoxCollider::SetFromWorldBounds(const Bounds& worldBounds) {
    Matrix4x4 toWorld = GetTransform()->LocalToWorldMatrix();
    if (std::fabs(toWorld.Determinant()) < 1e-12f) {
        Log::Warningf("BoxCollider on '{}': the object's scale is zero on an axis; size left as it was", Name());
        return false;
    }
    Matrix4x4 toLocal = toWorld.Inverse();
    Vector3 mn = worldBounds.Min(), mx = worldBounds.Max();
    Bounds local;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 (binary 101) takes maximum x, minimum y and maximum z.
        // All eight are needed, since under rotation any of them may be outermost.
        Vector3 corner((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        Vector3 l = toLocal.MultiplyPoint3x4(corner);
        // The first corner starts the box, so the local origin is not drawn in.
        if (i == 0)
            local = Bounds(l, Vector3::Zero());
        else
            local.Encapsulate(l);
    }
    center_ = local.center;
    size_ = local.Size();
    ShapeChanged();
    return true;
}

}  // namespace eng
