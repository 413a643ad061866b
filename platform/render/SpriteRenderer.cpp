/*
 * Builds a flat local box from the sprite's size and pivot, then converts it to world space.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"

namespace eng {

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Bounds(transform()->position(), Vector3::zero());
    const Vector2 size = sprite_->worldSize();
    // Flipping mirrors the sprite about its pivot: at width 4, pivot 0.25 spans -1 to 3, and
    // flipped -3 to 1.
    const float px = flipX_ ? 1.0f - sprite_->pivot().x : sprite_->pivot().x;
    const float py = flipY_ ? 1.0f - sprite_->pivot().y : sprite_->pivot().y;
    Bounds local;
    local.SetMinMax(Vector3(-px * size.x, -py * size.y, 0), Vector3((1 - px) * size.x, (1 - py) * size.y, 0));
    return WorldBounds(local);
}

}  // namespace eng
