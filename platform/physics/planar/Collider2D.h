#pragma once
// Base of 2D colliders. The world outline follows the object's current world transform
// (position, rotation and scale, negative scale mirroring it), projected onto the XY plane.
// Queries use the current transforms; a collider takes part while it is enabled and its
// object is active. Its layer is its object's layer.
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/physics/planar/OverlapFilter2D.h"
#include "platform/physics/planar/WorldShape2D.h"

namespace eng {

class Physics2DSystem;
class RigidBody2D;

class Collider2D : public Behaviour {
public:
    /// Leaves the registry at its next prune.
    ~Collider2D() override;

    /// Local offset of the shape from the object's origin.
    const Vector2& Offset() const { return offset_; }
    /// Moves the shape in local space.
    void SetOffset(const Vector2& o) { offset_ = o; }
    /// Triggers raise trigger events; queries report them only when asked.
    bool IsTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger or solid.
    void SetIsTrigger(bool value) { isTrigger_ = value; }

    /// The nearest RigidBody2D on this object or its ancestors, or null.
    RigidBody2D* AttachedRigidBody() const;
    /// Enabled and its object active in the hierarchy.
    bool IsLive() const { return IsActiveAndEnabled(); }
    /// True when both colliders are live and their shapes overlap or touch now.
    bool IsTouching(const Collider2D& other) const;
    /// Fills results with the live colliders (other than this one) the filter accepts that
    /// overlap this collider now, in creation order; returns their number (0 when this one
    /// is not live). The pointers are valid within the current call only.
    int OverlapCollider(const OverlapFilter2D& filter, std::vector<Collider2D*>& results) const;
    /// True when the world point lies inside or on the shape.
    bool OverlapPoint(const Vector2& point) const;
    /// The world box around the shape (z from the object's position).
    Bounds GetBounds() const;
    /// The current world outline.
    WorldShape2D GetWorldShape() const;

protected:
    /// Registers with the running engine's 2D layer.
    Collider2D();
    /// Fills the outline for the object's local-to-world matrix (offset not yet applied).
    virtual void BuildShape(const Matrix4x4& localToWorld, WorldShape2D& out) const = 0;
    /// A local point with the offset, in world XY.
    Vector2 ToWorld(const Matrix4x4& localToWorld, const Vector2& local) const;

private:
    Physics2DSystem* system_;
    Vector2 offset_;
    bool isTrigger_ = false;
};

}  // namespace eng
