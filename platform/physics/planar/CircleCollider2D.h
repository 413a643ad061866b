#pragma once
// A circle around the offset; its radius grows with the larger of the object's world X and Y
// scale.
#include "platform/physics/planar/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
public:
    /// Radius 0.5.
    CircleCollider2D() = default;

    /// Local radius.
    float Radius() const { return radius_; }
    /// Sets the local radius.
    void SetRadius(float r) { radius_ = r; }

protected:
    void BuildShape(const Matrix4x4& localToWorld, WorldShape2D& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
