#pragma once
// A 3D body moved by the physics step. Its pose is its transform's world pose; velocities are
// in world space (angular in radians per second). Each fixed step of dt seconds, an awake,
// non-kinematic body does, in this order:
//   v += (gravity + F / m) * dt + J / m          (F: forces, J: impulses added since the last step)
//   v *= max(0, 1 - drag * dt); w likewise with angularDrag; |w| <= maxAngularVelocity
//   frozen axes are zeroed, then contacts are resolved and the pose advances by v * dt.
// Forces added with AddForce act during the next step only.
// A body whose speeds stay under kRestSpeed and kRestSpin for kRestDelay seconds comes to rest
// with what it touches: the step leaves it out until a force, a velocity, a move, a teleport, a
// touch by a moving body or a change to what it rests on wakes it (see PhysicsSystem).
#include <cstdint>

#include "platform/engine/scene/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace eng {

class PhysicsSystem;

enum class ForceMode {
    /// A force in newtons, scaled by the step time and divided by the mass.
    Force,
    /// An acceleration, scaled by the step time (mass ignored).
    Acceleration,
    /// An impulse, divided by the mass.
    Impulse,
    /// A velocity change (mass ignored).
    VelocityChange,
};

/// Axes a body may not move along or turn about (world axes).
enum class BodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
/// Both sets of frozen axes.
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
/// True when every flag is in the set.
constexpr bool HasAll(BodyConstraints set, BodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) == static_cast<int>(flags);
}

/// Discrete moves a body once per step; the continuous modes split a fast body's step into
/// sub-steps of at most half its smallest collider extent, so it does not pass through walls.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class RigidBody : public Component {
public:
    /// A 1 kg dynamic body with gravity; registers with the running engine's physics.
    RigidBody();
    /// Leaves the registry; its colliders become static or find another body.
    ~RigidBody() override;

    /// Mass in kilograms (1 by default).
    float Mass() const { return mass_; }
    /// Mass in kilograms; values at or below zero become 1e-7 (with a warning), NaN is refused.
    void SetMass(float mass);
    /// Whether gravity pulls the body (true by default).
    bool UseGravity() const { return useGravity_; }
    /// Switches gravity for this body.
    void SetUseGravity(bool value);

    /// Linear velocity; zero on the frozen axes and while asleep.
    Vector3 Velocity() const { return velocity_; }
    /// Sets the velocity (frozen axes stay zero); a non-zero value wakes the body.
    void SetVelocity(const Vector3& v);
    /// Angular velocity in radians per second about world axes.
    Vector3 AngularVelocity() const { return angularVelocity_; }
    /// Sets the angular velocity (frozen axes stay zero); non-zero wakes the body.
    void SetAngularVelocity(const Vector3& w);

    /// Linear damping per second (0 by default).
    float Drag() const { return drag_; }
    /// Linear damping per second (negative values become 0).
    void SetDrag(float drag);
    /// Angular damping per second (0.05 by default).
    float AngularDrag() const { return angularDrag_; }
    /// Sets the angular damping (negative values become 0).
    void SetAngularDrag(float drag);
    /// Spin limit in radians per second (7 by default).
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    /// Sets the spin limit (negative values become 0).
    void SetMaxAngularVelocity(float value);

    /// The frozen axes.
    BodyConstraints Constraints() const { return constraints_; }
    /// Freezes axes; the frozen parts of the velocities become zero at once.
    void SetConstraints(BodyConstraints c);

    /// A kinematic body ignores forces, gravity and contacts and moves only by MovePosition,
    /// MoveRotation or its transform; it pushes dynamic bodies. Switching keeps the stored
    /// velocities (they act again once the body is dynamic).
    bool IsKinematic() const { return isKinematic_; }
    /// Switches between kinematic and dynamic.
    void SetIsKinematic(bool value);

    /// Stops the body (velocities zero) until WakeUp, a force, a non-zero velocity, a move or
    /// a touch by a moving body.
    void Sleep();
    /// Lets the step move the body again (also ends a rest).
    void WakeUp();
    /// True after Sleep until something wakes it.
    bool IsSleeping() const { return sleeping_; }

    /// Speeds under which a body counts as settled (units and radians per second).
    static constexpr float kRestSpeed = 0.05f;
    static constexpr float kRestSpin = 0.05f;
    /// Seconds a body and every body it touches stay settled before they come to rest.
    static constexpr float kRestDelay = 0.5f;
    /// True while the body has come to rest by itself and the step leaves it out (velocities zero).
    bool IsResting() const { return resting_; }

    /// Discrete by default.
    CollisionDetectionMode GetCollisionDetectionMode() const { return detectionMode_; }
    /// Chooses discrete or continuous detection.
    void SetCollisionDetectionMode(CollisionDetectionMode mode) { detectionMode_ = mode; }

    /// The transform's world pose; setting it teleports the body.
    Vector3 Position() const;
    /// Teleports the body.
    void SetPosition(const Vector3& p);
    /// The transform's world rotation.
    Quaternion Rotation() const;
    /// Turns the body at once.
    void SetRotation(const Quaternion& q);
    /// Moves the body to the pose at the next step (a kinematic body pushes what is in the way).
    void MovePosition(const Vector3& p);
    /// Turns the body to the rotation at the next step.
    void MoveRotation(const Quaternion& q);
    /// The centre of mass in world space (the volume centre of the attached colliders).
    Vector3 WorldCenterOfMass() const;

    /// Adds a force in world space for the next step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the body's local axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque in world space.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque given in the body's local axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point (also a torque about the centre of mass).
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from a point, at the centre of mass: full force at the point,
    /// falling linearly to zero at the radius (a radius <= 0 has no falloff). The point is
    /// taken upwardsModifier lower for the direction, which lifts the body.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

private:
    friend class PhysicsSystem;
    void ApplyConstraintsToVelocity();
    void AddLinear(const Vector3& v, ForceMode mode);
    void AddAngular(const Vector3& v, ForceMode mode);
    void EndRest() {
        resting_ = false;
        restTime_ = 0;
    }

    PhysicsSystem* system_;
    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool sleeping_ = false;
    bool resting_ = false;
    float restTime_ = 0;          // seconds settled so far
    uint64_t stepStamp_ = 0;      // the transform's change stamp after the last step
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    BodyConstraints constraints_ = BodyConstraints::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Accumulated since the last step: forces (N), impulses (N s), torques and angular
    // impulses (through the inertia), angular accelerations and velocity changes (direct).
    Vector3 force_, impulse_, torque_, angularImpulse_, angularAcceleration_, angularVelocityChange_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::Identity();
};

}  // namespace eng
