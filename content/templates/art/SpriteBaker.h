#pragma once
// Bakes sprite art from primitive meshes, the way the 3D art is built: parts (MeshSpec) are
// turned, projected from the front (+z towards the viewer), flat-shaded by the renderer's light,
// lit a little more at the top, and outlined in a dark shade of their colour. Each part draws over
// the parts before it in (order, depth): a part is one shape with its own outline, like a sticker.
#include <memory>
#include <string>
#include <vector>

#include "content/templates/art/MeshArt.h"
#include "platform/math/Rect.h"
#include "platform/render/assets/PrimitiveMesh.h"
#include "platform/render/assets/SpriteArt.h"

namespace content {

class SpriteBaker {
public:
    /// Turns the whole model before it is projected (Euler angles, degrees).
    SpriteBaker& Turn(eng::Vector3 euler);
    /// Adds a primitive part; `outline` false draws it without one (small details).
    SpriteBaker& Add(const MeshSpec& part, bool outline = true);
    /// Adds a part made of facets given in model space, each shaded by its own angle.
    SpriteBaker& AddFacets(const std::vector<eng::MeshTriangle>& facets, const eng::Color& color, int order = 0,
                           bool outline = true);
    /// Adds a flat convex polygon in the xy plane at depth z, points in order around it.
    SpriteBaker& AddPolygon(const std::vector<eng::Vector2>& points, float z, const eng::Color& color, int order = 0,
                            bool outline = true);
    /// Adds text centred in a box of the sprite's unit square, its height a share of the sprite's.
    SpriteBaker& Caption(const std::string& text, eng::Rect box, float size, const eng::Color& color);
    /// Outline width as a share of the sprite's smaller side (default 0.035).
    SpriteBaker& Outline(float share);

    /// The model fitted, centred, into a sprite of that aspect (width / height).
    std::shared_ptr<const eng::SpriteArt> Bake(float aspect = 1.0f) const;
    /// The model-space window (after the turn) mapped onto the whole sprite: parts outside it are
    /// cut by the sprite's edge (pictures and strips that fill their rectangle).
    std::shared_ptr<const eng::SpriteArt> BakeWindow(eng::Rect window) const;

private:
    struct Part {
        std::vector<eng::MeshTriangle> facets;
        eng::Color color;
        int order;
        bool outline;
        bool flat;
    };
    std::shared_ptr<eng::SpriteArt> BakeMapped(float scaleX, float scaleY, eng::Vector2 origin, float ink) const;

    eng::Vector3 turn_{0, 0, 0};
    float outline_ = 0.035f;
    std::vector<Part> parts_;
    std::vector<eng::SpriteArt::Caption> captions_;
};

}  // namespace content
