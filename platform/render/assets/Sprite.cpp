/*
 * Builds sprites with a size and scale forced into a usable range, and can store them in Resources
 * under a path.
 */
#include "platform/render/assets/Sprite.h"

#include <algorithm>

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(const std::string& name, const Vector2& sizeInPixels, float pixelsPerUnit,
                                       const Vector2& pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->size_ = Vector2(std::max(0.0f, sizeInPixels.x), std::max(0.0f, sizeInPixels.y));
    // A NaN fails this test too and becomes the default. WorldSize divides by the stored value, so
    // it must stay above zero.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit;
    sprite->pivot_ = pivot;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Register(const std::string& path, const std::string& name,
                                         const Vector2& sizeInPixels, float pixelsPerUnit) {
    auto sprite = Create(name, sizeInPixels, pixelsPerUnit);
    Resources::Register(path, sprite);
    return sprite;
}

}  // namespace eng
