#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials.
#include "platform/render/renderers/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
public:
    /// The filter's primitive box under the transform; a point at the object's position
    /// without a filter or mesh.
    Bounds GetBounds() const override;
};

}  // namespace eng
