/*
 * Keeps the registry of colliders and bodies, and answers ray, sphere and centre-of-mass queries
 * by walking it. An entry pairs a handle with a raw pointer; destroyed objects stay listed until a
 * prune, so the handle must resolve before the pointer is used. The ray and sphere queries then
 * filter by liveness, trigger flag and layer, reject by bounds, and run the exact shape test last.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RigidBody.h"

namespace eng {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Accepts(const Collider& c, int layerMask, bool hitTriggers) {
    if (!c.IsLive()) return false;
    if (c.IsTrigger() && !hitTriggers) return false;
    return LayerMask(layerMask).Contains(c.Owner()->Layer());
}

void FillHit(Collider& c, const Ray& ray, float distance, const Vector3& normal, RaycastHit& hit) {
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = &c;
    RigidBody* body = c.AttachedRigidBody();
    hit.rigidbody = body;
    // For a collider on a child object this is the body's transform, not the child's.
    hit.transform = body ? body->GetTransform() : c.GetTransform();
}

bool ValidRay(const Ray& ray, float maxDistance) {
    // Comparisons with NaN are false, so a NaN distance is refused, while an infinite one is
    // accepted.
    return maxDistance > 0 && ray.direction.SqrMagnitude() > 0 && Finite(ray.origin) && Finite(ray.direction);
}

}  // namespace

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Register(Collider* collider) {
    // Runs inside the Collider constructor, before the derived part exists, so it just stores the
    // handle and address.
    colliders_.push_back({collider->GetHandle(), collider});
    MaybePrune();
}

void PhysicsSystem::Register(RigidBody* body) {
    bodies_.push_back({body->GetHandle(), body});
    // Makes colliders that cached a body, or the lack of one, search again; the new body may be
    // nearer in their chain.
    ++bodyEpoch_;
    MaybePrune();
}

void PhysicsSystem::MaybePrune() {
    if (colliders_.size() + bodies_.size() < pruneAt_) return;
    Prune();
    // Doubling the surviving count spreads the cost of pruning over many registrations: 300
    // survivors put the next prune at 856 entries.
    pruneAt_ = 2 * (colliders_.size() + bodies_.size()) + 256;
}

void PhysicsSystem::Prune() {
    std::erase_if(colliders_, [](const Entry<Collider>& e) { return Object::Resolve(e.handle) == nullptr; });
    size_t before = bodies_.size();
    std::erase_if(bodies_, [](const Entry<RigidBody>& e) { return Object::Resolve(e.handle) == nullptr; });
    // Only a removed body can make a cached body lookup stale, so dropped colliders leave the
    // epoch alone.
    if (bodies_.size() != before) ++bodyEpoch_;
}

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit) {
    if (!ValidRay(ray, maxDistance)) return false;
    float best = maxDistance;
    Collider* bestCollider = nullptr;
    Vector3 bestNormal;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Entry<Collider>& e = colliders_[i];
        if (!Object::Resolve(e.handle) || !Accepts(*e.ptr, layerMask, hitTriggers)) continue;
        const WorldShape& s = e.ptr->GetWorldShape();
        float enter;
        // The best distance shrinks as hits are found, so bounds entered beyond it cannot hold a
        // nearer hit and skip the exact test.
        if (!s.bounds.IntersectRay(ray, enter) || enter > best) continue;
        float distance;
        Vector3 normal;
        if (!RaycastShape(s, ray, best, distance, normal)) continue;
        // The first hit is taken even at exactly maxDistance. Later ones must be strictly nearer,
        // so on a tie the collider registered first wins.
        if (bestCollider && distance >= best) continue;
        best = distance;
        bestCollider = e.ptr;
        bestNormal = normal;
    }
    if (!bestCollider) return false;
    if (hit) FillHit(*bestCollider, ray, best, bestNormal, *hit);
    return true;
}

void PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers,
                               std::vector<RaycastHit>& out) {
    // Cleared before the ray is checked, so an invalid ray leaves an empty list and not the
    // results of an earlier query.
    out.clear();
    if (!ValidRay(ray, maxDistance)) return;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Entry<Collider>& e = colliders_[i];
        if (!Object::Resolve(e.handle) || !Accepts(*e.ptr, layerMask, hitTriggers)) continue;
        const WorldShape& s = e.ptr->GetWorldShape();
        float enter;
        if (!s.bounds.IntersectRay(ray, enter) || enter > maxDistance) continue;
        float distance;
        Vector3 normal;
        if (!RaycastShape(s, ray, maxDistance, distance, normal)) continue;
        RaycastHit hit;
        FillHit(*e.ptr, ray, distance, normal, hit);
        out.push_back(hit);
    }
    // The sort is stable, so hits at equal distance stay in registration order.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsSystem::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                  std::vector<Collider*>& out) {
    out.clear();
    // Written as a negation so that a NaN radius is refused as well; a radius of zero is allowed.
    if (!(radius >= 0) || !Finite(center)) return;
    // The query sphere is made a WorldShape so that it can go through the same bounds and overlap
    // tests as the colliders.
    WorldShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    sphere.radius = radius;
    sphere.ComputeBounds();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Entry<Collider>& e = colliders_[i];
        if (!Object::Resolve(e.handle) || !Accepts(*e.ptr, layerMask, hitTriggers)) continue;
        const WorldShape& s = e.ptr->GetWorldShape();
        if (!s.bounds.Intersects(sphere.bounds)) continue;
        if (ShapesOverlap(sphere, s)) out.push_back(e.ptr);
    }
}

Vector3 PhysicsSystem::WorldCenterOfMass(const RigidBody& body) {
    // A temporary SimBody with the current pose and the live attached colliders lets this work
    // outside a step, without touching the per-step sims_.
    SimBody sim;
    sim.body = const_cast<RigidBody*>(&body);
    sim.position = body.GetTransform()->Position();
    sim.rotation = body.GetTransform()->Rotation();
    for (const Entry<Collider>& e : colliders_)
        if (Object::Resolve(e.handle) && e.ptr->IsLive() && e.ptr->AttachedRigidBody() == &body)
            sim.colliders.push_back(e.ptr);
    ComputeMassProperties(sim);
    return sim.Center();
}

}  // namespace eng
