/*
 * Gives 2D colliders their body lookup, overlap tests and bounds, working on a world shape rebuilt
 * from the transform at each call. GetWorldShape passes the matrix to the derived BuildShape,
 * which places its points through ToWorld. No shape is kept between calls, so a moved object or a
 * changed size counts from the next query on.
 */
#include "platform/physics/planar/Collider2D.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/planar/Physics2DSystem.h"
#include "platform/physics/planar/RigidBody2D.h"

namespace eng {

bool OverlapFilter2D::Accepts(const Collider2D& collider) const {
    if (collider.IsTrigger() && !useTriggers) return false;
    // Without useLayerMask the mask is ignored and every layer passes.
    return !useLayerMask || layerMask.Contains(collider.Owner()->Layer());
}

Collider2D::Collider2D() : system_(&Engine::Current().GetSystem<Physics2DSystem>()) { system_->Register(this); }

Collider2D::~Collider2D() = default;

RigidBody2D* Collider2D::AttachedRigidBody() const {
    // The collider's own object is tried first, then its parents, so the nearest body wins.
    for (const Transform* t = GetTransform(); t; t = t->Parent())
        if (auto* body = t->Owner()->GetComponent<RigidBody2D>()) return body;
    return nullptr;
}

WorldShape2D Collider2D::GetWorldShape() const {
    WorldShape2D shape;
    BuildShape(GetTransform()->LocalToWorldMatrix(), shape);
    return shape;
}

Vector2 Collider2D::ToWorld(const Matrix4x4& m, const Vector2& local) const {
    // The offset is added before the matrix is applied, so it turns and scales with the object.
    Vector3 p = m.MultiplyPoint3x4(Vector3(local.x + offset_.x, local.y + offset_.y, 0));
    return {p.x, p.y};
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (&other == this || !IsLive() || !other.IsLive()) return false;
    return ShapesOverlap2D(GetWorldShape(), other.GetWorldShape());
}

int Collider2D::OverlapCollider(const OverlapFilter2D& filter, std::vector<Collider2D*>& results) const {
    // Cleared before the liveness check, so a collider that is not live returns 0 with an empty
    // list.
    results.clear();
    if (!IsLive()) return 0;
    // Built once before the walk, since it is the same for every candidate.
    WorldShape2D self = GetWorldShape();
    system_->ForEachLive([&](Collider2D& other) {
        if (&other == this || !filter.Accepts(other)) return;
        if (ShapesOverlap2D(self, other.GetWorldShape())) results.push_back(&other);
    });
    return static_cast<int>(results.size());
}

bool Collider2D::OverlapPoint(const Vector2& point) const { return IsLive() && ShapeContains2D(GetWorldShape(), point); }

Bounds Collider2D::GetBounds() const {
    WorldShape2D s = GetWorldShape();
    float z = GetTransform()->Position().z;
    if (!s.valid) return Bounds(Vector3(GetTransform()->Position()), Vector3::Zero());
    // Bounds takes a full size, hence the diameter; the depth is zero at the object's z.
    if (s.circle) return Bounds(Vector3(s.center.x, s.center.y, z), Vector3(2 * s.radius, 2 * s.radius, 0));
    // Seeding from the first point keeps the origin out of the result, and requires a valid shape
    // that is not a circle to have at least one point.
    Vector2 mn = s.points[0], mx = s.points[0];
    for (const Vector2& p : s.points) {
        mn = Vector2::Min(mn, p);
        mx = Vector2::Max(mx, p);
    }
    Bounds b;
    b.SetMinMax(Vector3(mn.x, mn.y, z), Vector3(mx.x, mx.y, z));
    return b;
}

}  // namespace eng
