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
    for (const Transform* t = transform(); t; t = t->parent(), ++i) {
        if (i >= chain_.size() || chain_[i].transform != t) {
            pointersChanged = true;
            break;
        }
        const ChainLink& link = chain_[i];
        if (!Same(link.position, t->localPosition()) || !Same(link.rotation, t->localRotation()) ||
            !Same(link.scale, t->localScale()))
            valuesChanged = true;
    }
    if (!pointersChanged && i != chain_.size()) pointersChanged = true;
    if (!pointersChanged && !valuesChanged) return;
    chain_.clear();
    for (const Transform* t = transform(); t; t = t->parent())
        chain_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    shapeValid_ = false;
    if (pointersChanged) bodyEpoch_ = ~uint64_t(0);
}

const WorldShape& Collider::worldShape() const {
    bool pointersChanged, valuesChanged;
    RefreshChain(pointersChanged, valuesChanged);
    if (!shapeValid_) {
        shape_ = ComputeWorldShape(transform()->localToWorldMatrix());
        shape_.ComputeBounds();
        shapeValid_ = true;
    }
    return shape_;
}

RigidBody* Collider::attachedRigidBody() const {
    bool pointersChanged, valuesChanged;
    RefreshChain(pointersChanged, valuesChanged);
    if (bodyEpoch_ == system_->bodyEpoch()) {
        if (bodyHandle_ == 0) return nullptr;
        if (Object* o = Object::Resolve(bodyHandle_)) return static_cast<RigidBody*>(o);
    }
    RigidBody* found = nullptr;
    for (const Transform* t = transform(); t && !found; t = t->parent()) found = t->gameObject()->GetComponent<RigidBody>();
    bodyHandle_ = found ? found->handle() : 0;
    bodyEpoch_ = system_->bodyEpoch();
    return found;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const { return ClosestPointOnShape(worldShape(), position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance;
    Vector3 normal;
    if (!RaycastShape(worldShape(), ray, maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    RigidBody* body = attachedRigidBody();
    hit.rigidbody = body;
    hit.transform = body ? body->transform() : transform();
    return true;
}

}  // namespace eng
