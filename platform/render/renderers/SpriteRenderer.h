#pragma once
// Draws a sprite in the world, tinted by a colour, optionally mirrored about its pivot.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/render/assets/Sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    /// The sprite's name, or "" without a sprite.
    std::string SpriteName() const { return sprite_ ? sprite_->name : std::string(); }

    /// Tint, default white.
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    /// The sprite's rectangle (in world units, around its pivot, mirrored by the flips) under
    /// the transform; a point at the object's position without a sprite.
    Bounds GetBounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng
