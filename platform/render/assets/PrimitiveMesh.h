#pragma once
// The built-in primitives as triangles in their local space (the sizes MeshFilter documents),
// and the flat shading a drawn facet gets from the fixed light.
#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/renderers/MeshFilter.h"

namespace eng {

using MeshTriangle = std::array<Vector3, 3>;

/// Appends the triangles of a primitive (none for None).
void AppendPrimitiveTriangles(PrimitiveType type, std::vector<MeshTriangle>& out);
/// The colour of the facet (a, b, c): the base colour darkened by the facet's angle to the light.
Color ShadeFacet(const Color& base, const Vector3& a, const Vector3& b, const Vector3& c);

}  // namespace eng
