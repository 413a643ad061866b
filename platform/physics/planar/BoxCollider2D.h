#pragma once
// A rectangle of a local size around the offset, turned, scaled and mirrored with the object.
#include "platform/physics/planar/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    /// A 1 x 1 rectangle.
    BoxCollider2D() = default;

    /// Local width and height.
    const Vector2& Size() const { return size_; }
    /// Resizes the rectangle.
    void SetSize(const Vector2& s) { size_ = s; }

protected:
    void BuildShape(const Matrix4x4& localToWorld, WorldShape2D& out) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace eng
