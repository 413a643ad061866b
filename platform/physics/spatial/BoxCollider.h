#pragma once
// An oriented box of a local centre and size, turned and scaled with the object.
#include "platform/physics/spatial/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    /// A 1 x 1 x 1 box at the origin.
    BoxCollider() = default;

    /// Local centre of the box.
    const Vector3& Center() const { return center_; }
    /// Moves the box in local space.
    void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
    /// Full size along the local axes; negative components count as their size.
    const Vector3& Size() const { return size_; }
    /// Resizes the box.
    void SetSize(const Vector3& s) { size_ = s; ShapeChanged(); }
    /// Sizes the box to enclose a world-space box (such as a renderer's bounds), in this
    /// object's local space. False, with a warning and nothing changed, when the object's
    /// scale is zero on an axis.
    bool SetFromWorldBounds(const Bounds& worldBounds);

protected:
    WorldShape ComputeWorldShape(const Matrix4x4& localToWorld) const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace eng
