#pragma once
// Base of 3D colliders. A collider takes part in contacts, triggers and queries while it is
// enabled and its object is active; its layer is its object's layer. It belongs to the nearest
// RigidBody on its object or up the parent chain; a collider without one is static.
// Its world shape follows the object's world transform (rotation and scale, no shear).
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/physics/spatial/PhysicMaterial.h"
#include "platform/physics/spatial/RaycastHit.h"
#include "platform/physics/spatial/WorldShape.h"

namespace eng {

class PhysicsSystem;
class RigidBody;

class Collider : public Behaviour {
public:
    /// Leaves the registry.
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Exit) and takes no part in contacts.
    bool IsTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger or solid.
    void SetIsTrigger(bool value);
    /// Friction and bounce of this collider's surface.
    const PhysicMaterial& GetMaterial() const { return material_; }
    /// Replaces the surface material.
    void SetMaterial(const PhysicMaterial& m) {
        material_ = m;
        ++version_;
    }

    /// The nearest RigidBody on this object or its ancestors, or null (a static collider).
    RigidBody* AttachedRigidBody() const;
    /// The world box around the shape.
    Bounds GetBounds() const { return GetWorldShape().bounds; }
    /// The nearest point of the shape to position (position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    /// Casts a ray against this collider only (ignores layers, triggers and the enabled flag).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    /// Takes part in physics now: enabled, active in the hierarchy.
    bool IsLive() const { return IsActiveAndEnabled(); }
    /// The current world shape (recomputed when the transform's change stamp or the shape changed).
    const WorldShape& GetWorldShape() const;

protected:
    /// Registers with the running engine's physics.
    Collider();
    /// Call from setters of shape values.
    void ShapeChanged();
    /// The shape in world space for the object's local-to-world matrix.
    virtual WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const = 0;

private:
    friend class PhysicsSystem;

    bool isTrigger_ = false;
    uint64_t version_ = 0;  // advances when the shape, trigger flag or material changes
    PhysicMaterial material_;
    PhysicsSystem* system_;
    // Registry: the slot in the system's list and the registration order.
    size_t registrySlot_ = 0;
    uint64_t registryOrder_ = 0;
    bool classifiedStatic_ = false;  // in the system's static trees
    int bodyProxy_ = -1;             // in the system's tree of body colliders
    mutable WorldShape shape_;
    mutable bool shapeValid_ = false;
    mutable uint64_t shapeStamp_ = 0;  // the transform's change stamp the shape is for
    // The attached body as found for a hierarchy change count and a body epoch.
    mutable uint64_t bodyHandle_ = 0;
    mutable uint64_t bodyHierarchy_ = ~uint64_t(0);
    mutable uint64_t bodyEpoch_ = ~uint64_t(0);
};

}  // namespace eng
