/*
 * Gives the mesh's bounds in world space, or a zero-size box at the object's position when there
 * is no mesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshFilter.h"

namespace eng {

Bounds MeshRenderer::GetBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || filter->Mesh() == PrimitiveType::None) return Bounds(GetTransform()->Position(), Vector3::Zero());
    return WorldBounds(filter->LocalBounds());
}

}  // namespace eng
