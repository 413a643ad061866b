/*
 * Looks the filter up on each call, so a changed mesh shows in the next result, and leaves the
 * transform work to the base class's WorldBounds.
 */
#include "platform/render/renderers/MeshRenderer.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/render/renderers/MeshFilter.h"

namespace eng {

Bounds MeshRenderer::GetBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || filter->Mesh() == PrimitiveType::None) return Bounds(GetTransform()->Position(), Vector3::Zero());
    return WorldBounds(filter->LocalBounds());
}

}  // namespace eng
