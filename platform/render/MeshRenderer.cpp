#include "platform/render/MeshRenderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshFilter.h"

namespace eng {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || filter->mesh() == PrimitiveType::None) return Bounds(transform()->position(), Vector3::zero());
    return WorldBounds(filter->localBounds());
}

}  // namespace eng
