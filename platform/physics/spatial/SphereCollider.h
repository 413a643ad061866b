#pragma once
// A sphere around a local centre; the radius grows with the largest axis of the world scale.
#include "platform/physics/spatial/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    /// Radius 0.5 at the origin.
    SphereCollider() = default;

    /// Local centre of the sphere.
    const Vector3& Center() const { return center_; }
    /// Moves the sphere in local space.
    void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
    /// Local radius.
    float Radius() const { return radius_; }
    /// Negative radii count as their size.
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }

protected:
    WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace eng
