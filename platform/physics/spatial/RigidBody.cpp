/*
 * Holds a body's settings, velocities and pending requests between physics steps. Forces and
 * torques pass through AddLinear and AddAngular, which sum them for the next step and wake the
 * body. MovePosition and MoveRotation store a target for the step, while SetPosition and
 * SetRotation write to the transform at once. Changes that could set a resting body moving call
 * EndRest, which also restarts its settling time.
 */
#include "platform/physics/spatial/RigidBody.h"

#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/PhysicsSystem.h"

namespace eng {

RigidBody::RigidBody() : system_(&Engine::Current().GetSystem<PhysicsSystem>()) { system_->Register(this); }

RigidBody::~RigidBody() { system_->Unregister(this); }

void RigidBody::SetMass(float mass) {
    // Tested first because NaN <= 0 is false, so NaN would slip past the check below and be
    // stored.
    if (std::isnan(mass)) {
        Log::Warningf("RigidBody on '{}': mass NaN refused", Name());
        return;
    }
    if (mass <= 0) {
        Log::Warningf("RigidBody on '{}': mass {} must be positive; using 1e-7", Name(), mass);
        mass = 1e-7f;
    }
    mass_ = mass;
}

// The shifts follow the BodyConstraints bits: for i = 1, 2 << 1 is 4 (FreezePositionY) and 16 << 1
// is 32 (FreezeRotationY).
void RigidBody::ApplyConstraintsToVelocity() {
    int flags = static_cast<int>(constraints_);
    for (int i = 0; i < 3; ++i) {
        if (flags & (2 << i)) velocity_[i] = 0;
        if (flags & (16 << i)) angularVelocity_[i] = 0;
    }
}

void RigidBody::SetUseGravity(bool value) {
    useGravity_ = value;
    EndRest();
}

void RigidBody::SetVelocity(const Vector3& v) {
    EndRest();
    velocity_ = v;
    ApplyConstraintsToVelocity();
    // Tested after the frozen axes are cleared, so a velocity along frozen axes alone leaves a
    // sleeping body asleep.
    if (velocity_.SqrMagnitude() > 0) sleeping_ = false;
}

void RigidBody::SetAngularVelocity(const Vector3& w) {
    EndRest();
    angularVelocity_ = w;
    ApplyConstraintsToVelocity();
    if (angularVelocity_.SqrMagnitude() > 0) sleeping_ = false;
}

// The comparison is false for NaN, so NaN becomes 0 as well.
void RigidBody::SetDrag(float drag) { drag_ = drag > 0 ? drag : 0; }

void RigidBody::SetAngularDrag(float drag) { angularDrag_ = drag > 0 ? drag : 0; }

void RigidBody::SetMaxAngularVelocity(float value) { maxAngularVelocity_ = value > 0 ? value : 0; }

void RigidBody::SetConstraints(BodyConstraints c) {
    constraints_ = c;
    EndRest();
    ApplyConstraintsToVelocity();
}

void RigidBody::SetIsKinematic(bool value) {
    isKinematic_ = value;
    EndRest();
}

void RigidBody::WakeUp() {
    sleeping_ = false;
    EndRest();
}

void RigidBody::Sleep() {
    sleeping_ = true;
    velocity_ = angularVelocity_ = Vector3::Zero();
}

Vector3 RigidBody::Position() const { return GetTransform()->Position(); }

void RigidBody::SetPosition(const Vector3& p) { GetTransform()->SetPosition(p); }

Quaternion RigidBody::Rotation() const { return GetTransform()->Rotation(); }

void RigidBody::SetRotation(const Quaternion& q) { GetTransform()->SetRotation(q); }

void RigidBody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMovePosition_ = true;
    sleeping_ = false;
    EndRest();
}

void RigidBody::MoveRotation(const Quaternion& q) {
    moveRotation_ = Quaternion::Normalize(q);
    hasMoveRotation_ = true;
    sleeping_ = false;
    EndRest();
}

Vector3 RigidBody::WorldCenterOfMass() const { return system_->WorldCenterOfMass(*this); }

void RigidBody::AddLinear(const Vector3& v, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: force_ += v; break;
    // The step divides the summed force by the mass, so multiplying here cancels it: 3 on a 2 kg
    // body stores 6 and accelerates by 3. The mass used is the one at the time of the call.
    case ForceMode::Acceleration: force_ += v * mass_; break;
    case ForceMode::Impulse: impulse_ += v; break;
    case ForceMode::VelocityChange: impulse_ += v * mass_; break;
    }
    sleeping_ = false;
    EndRest();
}

void RigidBody::AddAngular(const Vector3& v, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: torque_ += v; break;
    // Kept apart from torque_ because this sum acts directly, without passing through the inertia.
    case ForceMode::Acceleration: angularAcceleration_ += v; break;
    case ForceMode::Impulse: angularImpulse_ += v; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += v; break;
    }
    sleeping_ = false;
    EndRest();
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) { AddLinear(force, mode); }

void RigidBody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddLinear(Rotation() * force, mode); }

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) { AddAngular(torque, mode); }

void RigidBody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddAngular(Rotation() * torque, mode); }

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddLinear(force, mode);
    // The lever arm runs from the centre of mass: an offset of (1, 0, 0) with force (0, 2, 0)
    // gives torque (0, 0, 2).
    AddAngular(Vector3::Cross(position - WorldCenterOfMass(), force), mode);
}

void RigidBody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    Vector3 center = WorldCenterOfMass();
    float distance = (center - explosionPosition).Magnitude();
    float scale = 1;
    if (explosionRadius > 0) {
        // Beyond the radius the body is not even woken.
        if (distance > explosionRadius) return;
        // With force 100, radius 10 and distance 4, the scale is 0.6 and the push 60.
        scale = 1 - distance / explosionRadius;
    }
    // The lowered point only steers the direction; the falloff above uses the real one.
    Vector3 from = explosionPosition - Vector3::Up() * upwardsModifier;
    Vector3 dir = (center - from).Normalized();
    // A centre lying on the lowered point gives no direction, so the push goes straight up.
    if (dir.SqrMagnitude() == 0) dir = Vector3::Up();
    AddLinear(dir * (explosionForce * scale), mode);
}

}  // namespace eng
