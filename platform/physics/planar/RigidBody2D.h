#pragma once
// A ballistic 2D body: each fixed step a dynamic body gains gravity * gravityScale, then its
// object moves by velocity * dt in world XY and turns by angularVelocity * dt about world Z
// (counter-clockwise for positive values). A kinematic body moves by its velocity without
// gravity; a static body does not move. There is no collision response.
#include "platform/engine/scene/Component.h"
#include "platform/math/Vector2.h"

namespace eng {

enum class BodyType2D { Dynamic, Kinematic, Static };

class RigidBody2D : public Component {
public:
    /// A dynamic body at rest; registers with the running engine's 2D layer.
    RigidBody2D();
    /// Leaves the registry at its next prune.
    ~RigidBody2D() override;

    /// Dynamic by default.
    BodyType2D BodyType() const { return bodyType_; }
    /// Making a body static stops it.
    void SetBodyType(BodyType2D type);
    /// True for a kinematic body.
    bool IsKinematic() const { return bodyType_ == BodyType2D::Kinematic; }

    /// World units per second (always zero for a static body).
    Vector2 Velocity() const { return velocity_; }
    /// Sets the velocity (ignored on a static body).
    void SetVelocity(const Vector2& v);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const { return angularVelocity_; }
    /// Sets the spin (ignored on a static body).
    void SetAngularVelocity(float degreesPerSecond);
    /// Multiplier of the 2D gravity (1 by default).
    float GravityScale() const { return gravityScale_; }
    /// Sets the gravity multiplier.
    void SetGravityScale(float scale) { gravityScale_ = scale; }

    /// The object's world position in XY.
    Vector2 Position() const;
    /// The object's world rotation about Z in degrees.
    float Rotation() const;

private:
    friend class Physics2DSystem;
    BodyType2D bodyType_ = BodyType2D::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
};

}  // namespace eng
