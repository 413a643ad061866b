#pragma once
// A capsule along a local axis: a local centre, radius and total height (caps included).
// The radius grows with the larger of the other two axes of the world scale.
#include "platform/physics/spatial/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    /// Radius 0.5, height 2, along Y.
    CapsuleCollider() = default;

    /// Local centre of the capsule.
    const Vector3& Center() const { return center_; }
    /// Moves the capsule in local space.
    void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
    /// Local radius.
    float Radius() const { return radius_; }
    /// Sets the local radius.
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    /// Total height; below twice the radius the capsule is a sphere.
    float Height() const { return height_; }
    /// Sets the total height.
    void SetHeight(float h) { height_ = h; ShapeChanged(); }
    /// The local axis it runs along: 0 X, 1 Y, 2 Z (others are taken as Y).
    int GetDirection() const { return direction_; }
    /// Sets the axis.
    void SetDirection(int d) { direction_ = (d >= 0 && d <= 2) ? d : 1; ShapeChanged(); }

protected:
    WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
