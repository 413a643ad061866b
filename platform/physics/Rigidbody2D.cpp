/*
 * Holds a 2D body's type and velocities, registers the body with the 2D physics system on
 * construction, and reads its pose straight from the transform. A static body has zero velocities:
 * switching to static clears them, and the setters ignore writes until the type changes.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2DSystem.h"

namespace eng {

Rigidbody2D::Rigidbody2D() { Engine::Current().GetSystem<Physics2DSystem>().Register(this); }

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) {
        velocity_ = Vector2::zero();
        angularVelocity_ = 0;
    }
}

void Rigidbody2D::SetVelocity(const Vector2& v) {
    // A value set while static is lost, not remembered for a later change of type.
    if (bodyType_ != RigidbodyType2D::Static) velocity_ = v;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (bodyType_ != RigidbodyType2D::Static) angularVelocity_ = degreesPerSecond;
}

Vector2 Rigidbody2D::position() const {
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return transform()->eulerAngles().z; }

}  // namespace eng
