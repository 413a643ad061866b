#pragma once
// Which mesh an object shows: one of the built-in primitives (or none). Sizes in local units:
// cube 1 x 1 x 1, sphere diameter 1, capsule and cylinder 1 wide and 2 tall (along y), quad
// 1 x 1 facing -z (in the xy plane), plane 10 x 10 (in the xz plane); all centred on the origin.
#include "platform/engine/scene/Component.h"
#include "platform/math/Bounds.h"

namespace eng {

enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Quad, Plane };

class MeshFilter : public Component {
public:
    PrimitiveType Mesh() const { return mesh_; }
    void SetMesh(PrimitiveType m) { mesh_ = m; }
    /// The primitive's box in local space (zero size for None).
    Bounds LocalBounds() const { return LocalBoundsOf(mesh_); }
    /// The box of a primitive in its local space.
    static Bounds LocalBoundsOf(PrimitiveType type);

private:
    PrimitiveType mesh_ = PrimitiveType::None;
};

}  // namespace eng
