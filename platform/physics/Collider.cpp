/*
 * Caches a collider's world shape and nearest rigid body, and checks both caches on request
 * instead of being told about changes. Each lookup first compares the transform chain up to the
 * root with a stored copy: a changed pose or scale drops the shape, and a changed chain drops the
 * body too. Ray hits and closest points are built on these lookups.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace eng {
namespace {

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

Collider::Collider() : system_(&Engine::Current().GetSystem<PhysicsSystem>()) { system_->Register(this); }

Collider::~Collider() = default;

void Collider::RefreshChain(bool& pointersChanged, bool& valuesChanged) const {
    pointersChanged = false;
    valuesChanged = false;
    size_t i = 0;
    for (const Transform* t = GetTransform(); t; t = t->Parent(), ++i) {
        // A different transform at some level, or a chain longer than the stored one, means the
        // object was reparented. The walk can stop there because the whole copy is rebuilt below.
        if (i >= chain_.size() || chain_[i].transform != t) {
            pointersChanged = true;
            break;
        }
        const ChainLink& link = chain_[i];
        if (!Same(link.position, t->LocalPosition()) || !Same(link.rotation, t->LocalRotation()) ||
            !Same(link.scale, t->LocalScale()))
            valuesChanged = true;
    }
    // Catches a chain that became shorter: every visited link matched, but stored links remain.
    if (!pointersChanged && i != chain_.size()) pointersChanged = true;
    if (!pointersChanged && !valuesChanged) return;
    chain_.clear();
    for (const Transform* t = GetTransform(); t; t = t->Parent())
        chain_.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    shapeValid_ = false;
    // Epochs count up from 1, so the all-ones value matches none in practice and forces the next
    // body lookup to search.
    if (pointersChanged) bodyEpoch_ = ~uint64_t(0);
}

const WorldShape& Collider::GetWorldShape() const {
    bool pointersChanged, valuesChanged;
    RefreshChain(pointersChanged, valuesChanged);
    if (!shapeValid_) {
        shape_ = ComputeWorldShape(GetTransform()->LocalToWorldMatrix());
        shape_.ComputeBounds();
        shapeValid_ = true;
    }
    return shape_;
}

RigidBody* Collider::AttachedRigidBody() const {
    bool pointersChanged, valuesChanged;
    RefreshChain(pointersChanged, valuesChanged);
    // With equal epochs no body has been registered or pruned since the last search, so even a
    // cached 0 (no body) can be trusted. A handle that no longer resolves falls through to a new
    // search.
    if (bodyEpoch_ == system_->BodyEpoch()) {
        if (bodyHandle_ == 0) return nullptr;
        if (Object* o = Object::Resolve(bodyHandle_)) return static_cast<RigidBody*>(o);
    }
    RigidBody* found = nullptr;
    // Starts at the collider's own object and goes up, so the nearest body wins.
    for (const Transform* t = GetTransform(); t && !found; t = t->Parent()) found = t->Owner()->GetComponent<RigidBody>();
    bodyHandle_ = found ? found->GetHandle() : 0;
    bodyEpoch_ = system_->BodyEpoch();
    return found;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const { return ClosestPointOnShape(GetWorldShape(), position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance;
    Vector3 normal;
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
