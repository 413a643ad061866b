#pragma once
// A sprite: a named image region with its size in pixels, its pivot and how many pixels make
// one world unit. Content registers sprites by path (Resources::Register); renderers and UI
// images hold them by shared pointer.
#include <memory>
#include <string>

#include "platform/engine/resources/Resources.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace eng {

class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    /// A sprite of a size in pixels with a normalised pivot (default the centre); a
    /// pixelsPerUnit of 0 or less is stored as the default 100.
    static std::shared_ptr<Sprite> Create(const std::string& name, const Vector2& sizeInPixels,
                                          float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          const Vector2& pivot = Vector2(0.5f, 0.5f));
    /// Creates a sprite and registers it at a path; returns it.
    static std::shared_ptr<Sprite> Register(const std::string& path, const std::string& name,
                                            const Vector2& sizeInPixels,
                                            float pixelsPerUnit = kDefaultPixelsPerUnit);

    /// Its region in pixels (origin at 0, 0).
    Rect GetRect() const { return {0, 0, size_.x, size_.y}; }
    /// Its size in pixels.
    const Vector2& Size() const { return size_; }
    /// Pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// The pivot in normalised coordinates of the rect.
    const Vector2& Pivot() const { return pivot_; }
    /// Its size in world units (pixels / pixelsPerUnit).
    Vector2 WorldSize() const { return {size_.x / pixelsPerUnit_, size_.y / pixelsPerUnit_}; }

private:
    Vector2 size_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace eng
