#pragma once
// A flat rectangle in the local XZ plane (10 x 10 units by default, as the plane primitive)
// facing local +Y. It is a ground: the space below it within the rectangle counts as inside,
// so bodies are pushed out upwards, and rays hit it only from above. Use a box for floors
// that must be solid from both sides.
#include "platform/math/Vector2.h"
#include "platform/physics/spatial/Collider.h"

namespace eng {

class PlaneCollider : public Collider {
public:
    /// A 10 x 10 plane through the origin.
    PlaneCollider() = default;

    /// Local centre of the rectangle.
    const Vector3& Center() const { return center_; }
    /// Moves the rectangle in local space.
    void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
    /// Extent along local X and Z.
    const Vector2& Size() const { return size_; }
    /// Resizes the rectangle.
    void SetSize(const Vector2& s) { size_ = s; ShapeChanged(); }

protected:
    WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const override;

private:
    Vector3 center_;
    Vector2 size_{10, 10};
};

}  // namespace eng
