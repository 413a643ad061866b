#pragma once
// Vector art of sprites, found by the sprite's name: triangles with a colour at each corner and
// captions, in the sprite's unit square ((0, 0) bottom-left, (1, 1) top-right), drawn in order.
// A front end draws a sprite's art over its rectangle, tinted by the image's or renderer's
// colour; a sprite whose name has no art is drawn as a stand-in. Art is registered as a baking
// function and baked when first looked up; the registry outlives engines (content registers once
// at start-up).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace eng {

class SpriteArt {
public:
    struct Corner {
        Vector2 p;
        Color c;
    };
    struct Triangle {
        Corner v[3];
    };
    /// Text over the triangles: centred in its box, its height a share of the sprite's height.
    struct Caption {
        std::string text;
        Rect box;
        float size = 0.1f;
        Color color = Color::White();
    };

    std::vector<Triangle> triangles;
    std::vector<Caption> captions;
    /// The width / height of the sprite it was drawn for.
    float aspect = 1.0f;

    using Bake = std::function<std::shared_ptr<const SpriteArt>()>;
    /// Registers (or replaces) the art of every sprite of that name.
    static void Register(const std::string& spriteName, Bake bake);
    /// The art of a sprite name, baked on the first call; null when none is registered.
    static const SpriteArt* Find(const std::string& spriteName);
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
    /// Appends the part of a triangle inside a box of the unit square (a fan of triangles,
    /// corner colours interpolated); nothing when it lies outside.
    static void Clip(const Triangle& triangle, const Rect& box, std::vector<Triangle>& out);
};

}  // namespace eng
