/*
 * Holds the type, velocity and spin that Physics2DSystem, once the constructor has registered the
 * body, reads and updates in its fixed step. Position and rotation are not stored here but read
 * from the transform.
 */
#include "platform/physics/planar/RigidBody2D.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/planar/Physics2DSystem.h"

namespace eng {

RigidBody2D::RigidBody2D() { Engine::Current().GetSystem<Physics2DSystem>().Register(this); }

RigidBody2D::~RigidBody2D() = default;

void RigidBody2D::SetBodyType(BodyType2D type) {
    bodyType_ = type;
    // Together with the checks in the two setters this keeps a static body's velocities at zero,
    // so it starts from rest if made dynamic again.
    if (type == BodyType2D::Static) {
        velocity_ = Vector2::Zero();
        angularVelocity_ = 0;
    }
}

void RigidBody2D::SetVelocity(const Vector2& v) {
    if (bodyType_ != BodyType2D::Static) velocity_ = v;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (bodyType_ != BodyType2D::Static) angularVelocity_ = degreesPerSecond;
}

Vector2 RigidBody2D::Position() const {
    Vector3 p = GetTransform()->Position();
    return {p.x, p.y};
}

float RigidBody2D::Rotation() const { return GetTransform()->EulerAngles().z; }

}  // namespace eng
