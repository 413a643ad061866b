/*
 * Computes the world bounds of a sprite from its size, pivot and flips.
 */
#include "platform/render/renderers/SpriteRenderer.h"

#include "platform/engine/scene/Transform.h"

namespace eng {

Bounds SpriteRenderer::GetBounds() const {
    if (!sprite_) return Bounds(GetTransform()->Position(), Vector3::Zero());
    const Vector2 size = sprite_->WorldSize();
    // Mirroring swaps the pivot's side: pivot 0.25 on width 4 spans -1 to 3, and flipped it spans
    // -3 to 1.
    const float px = flipX_ ? 1.0f - sprite_->Pivot().x : sprite_->Pivot().x;
    const float py = flipY_ ? 1.0f - sprite_->Pivot().y : sprite_->Pivot().y;
    Bounds local;
    local.SetMinMax(Vector3(-px * size.x, -py * size.y, 0), Vector3((1 - px) * size.x, (1 - py) * size.y, 0));
    return WorldBounds(local);
}

}  // namespace eng
