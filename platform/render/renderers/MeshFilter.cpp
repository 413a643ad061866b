/*
 * Maps each primitive type to a fixed box given as centre and full size, so the capsule's height
 * of 2 spans y from -1 to 1.
 */
#include "platform/render/renderers/MeshFilter.h"

namespace eng {

Bounds MeshFilter::LocalBoundsOf(PrimitiveType type) {
    switch (type) {
        // Leaves the switch for the zero-size box at the end.
        case PrimitiveType::None: break;
        case PrimitiveType::Cube:
        case PrimitiveType::Sphere: return Bounds(Vector3::Zero(), Vector3::One());
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: return Bounds(Vector3::Zero(), Vector3(1, 2, 1));
        case PrimitiveType::Quad: return Bounds(Vector3::Zero(), Vector3(1, 1, 0));
        case PrimitiveType::Plane: return Bounds(Vector3::Zero(), Vector3(10, 0, 10));
    }
    return Bounds(Vector3::Zero(), Vector3::Zero());
}

}  // namespace eng
