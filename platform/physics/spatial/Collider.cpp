/*
 * Keeps two lazily computed answers per collider, its world shape and its body, and tells the
 * physics system when something it has stored may be stale. Setters only mark and count changes;
 * the work happens at the next query, which compares stamps and counters with those of the stored
 * answer.
 */
#include "platform/physics/spatial/Collider.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/spatial/PhysicsSystem.h"
#include "platform/physics/spatial/RigidBody.h"

namespace eng {

Collider::Collider() : system_(&Engine::Current().GetSystem<PhysicsSystem>()) { system_->Register(this); }

Collider::~Collider() { system_->Unregister(this); }

void Collider::SetIsTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    ++version_;
    // The static trees hold this collider, so they must hear of the change; other colliders are
    // not in them.
    if (classifiedStatic_) system_->StaticsChanged();
}

void Collider::ShapeChanged() {
    shapeValid_ = false;
    ++version_;
    if (classifiedStatic_) system_->StaticsChanged();
}

const WorldShape& Collider::GetWorldShape() const {
    const Transform* t = GetTransform();
    // A moved transform is noticed by its stamp alone, so moving an object needs no call to
    // ShapeChanged.
    if (!shapeValid_ || shapeStamp_ != t->ChangeStamp()) {
        shape_ = ComputeWorldShape(t->LocalToWorldMatrix());
        shape_.ComputeBounds();
        shapeStamp_ = t->ChangeStamp();
        shapeValid_ = true;
    }
    return shape_;
}

RigidBody* Collider::AttachedRigidBody() const {
    uint64_t hierarchy = Transform::HierarchyChangeCount();
    if (bodyHierarchy_ == hierarchy && bodyEpoch_ == system_->BodyEpoch()) {
        if (bodyHandle_ == 0) return nullptr;
        // The body is kept as a handle, so one destroyed since fails to resolve and the search
        // below runs again. Handle 0 records that no body was found.
        if (Object* o = Object::Resolve(bodyHandle_)) return static_cast<RigidBody*>(o);
    }
    RigidBody* found = nullptr;
    for (const Transform* t = GetTransform(); t && !found; t = t->Parent()) found = t->Owner()->GetComponent<RigidBody>();
    bodyHandle_ = found ? found->GetHandle() : 0;
    bodyHierarchy_ = hierarchy;
    bodyEpoch_ = system_->BodyEpoch();
    return found;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const { return ClosestPointOnShape(GetWorldShape(), position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance;
    Vector3 normal;
    // On a miss hit is left as it was.
    if (!RaycastShape(GetWorldShape(), ray, maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    RigidBody* body = AttachedRigidBody();
    hit.rigidbody = body;
    hit.transform = body ? body->GetTransform() : GetTransform();
    return true;
}

}  // namespace eng
