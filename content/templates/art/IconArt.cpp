/*
 * Draws the interface icons by posing primitives and flat polygons in a SpriteBaker, one function
 * per icon, each returning the baked art. Parts are layered towards the viewer along +Z, so
 * highlights and marks get a larger z than what they lie on. RegisterIconArt hands these functions
 * over by name and also provides a sprite of the same name where no resource exists. Upgrade icons
 * take a level from 1 to 3 that picks their colours and counts.
 */
#include <string>

#include "content/templates/art/ArtPalette.h"
#include "content/templates/art/ArtShapes.h"
#include "content/templates/art/ElementArt.h"
#include "content/templates/art/SpriteArtCatalogue.h"
#include "content/templates/art/SpriteBaker.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/assets/Sprite.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::SpriteArt;
using eng::Vector2;
using eng::Vector3;
using namespace palette;
using Art = std::shared_ptr<const SpriteArt>;

// A coin facing the viewer, turned a little to show its rim, with a star on its face.
void AddCoin(SpriteBaker& b, Vector3 at, float size) {
    // Each measure is a multiple of size, so the coin keeps its proportions. At size 1 the rim is
    // at the given depth, the face 0.06 in front of it and the star 0.12. The 90 degree turn
    // points the flat side at the viewer.
    b.Add({.mesh = PrimitiveType::Cylinder, .position = at, .scale = {size, 0.09f * size, size}, .euler = {90, 0, 0},
           .color = kGoldDeep});
    b.Add({.mesh = PrimitiveType::Cylinder, .position = at + Vector3(0, 0, 0.06f * size),
           .scale = {0.74f * size, 0.04f * size, 0.74f * size}, .euler = {90, 0, 0}, .color = kGold});
    b.AddPolygon(shapes::Star({at.x, at.y}, 0.26f * size, 0.11f * size, 5), at.z + 0.12f * size, kGoldDeep, 0, false);
}

Art Coin() {
    SpriteBaker b;
    b.Turn({0, -24, 0});
    AddCoin(b, {0, 0, 0}, 1);
    // The shine lies at z = 0.16, in front of the star at 0.12.
    b.Add({.mesh = PrimitiveType::Sphere, .position = {-0.22f, 0.24f, 0.16f}, .scale = {0.16f, 0.08f, 0.02f},
           .euler = {0, 0, 40}, .color = kShine},
          false);
    return b.Bake(1);
}

// A cut gem: a table, crown facets down to the girdle, the pavilion down to a point.
std::vector<eng::MeshTriangle> GemFacets() {
    // Builds the gem as eight equal sectors of four triangles, 32 in all, around the Y axis. The
    // widest ring is at y = 0.06, the flat top at 0.3 and the point at -0.58.
    std::vector<eng::MeshTriangle> out;
    const int n = 8;
    const float girdle = 0.5f, table = 0.28f, gy = 0.06f, ty = 0.3f, culet = -0.58f;
    for (int i = 0; i < n; ++i) {
        // The half step turns the ring so that a flat facet, not an edge, faces +Z: sector 1 spans
        // 67.5 to 112.5 degrees. The end angle of one sector is the start angle of the next, so
        // the facets meet without gaps.
        const float a0 = 2 * float(M_PI) * (float(i) + 0.5f) / n, a1 = 2 * float(M_PI) * (float(i) + 1.5f) / n;
        const Vector3 g0(girdle * std::cos(a0), gy, girdle * std::sin(a0)), g1(girdle * std::cos(a1), gy, girdle * std::sin(a1));
        const Vector3 t0(table * std::cos(a0), ty, table * std::sin(a0)), t1(table * std::cos(a1), ty, table * std::sin(a1));
        // One slice of the top, two triangles for the sloping crown quad and one down to the
        // point. All four wind the same way seen from outside; keep that corner order when adding
        // facets, since it sets the direction of their normals.
        out.push_back({Vector3(0, ty, 0), t0, t1});
        out.push_back({t0, g0, g1});
        out.push_back({t0, g1, t1});
        out.push_back({g0, Vector3(0, culet, 0), g1});
    }
    return out;
}

Art Gem() {
    SpriteBaker b;
    // Tipping the gem 22 degrees about X brings its top into view. The glint is at z = 0.6, beyond
    // the 0.5 radius of the gem, so it lies in front.
    b.Turn({22, 10, 0});
    b.AddFacets(GemFacets(), kGem);
    b.AddPolygon(shapes::Star({-0.16f, 0.22f}, 0.12f, 0.03f, 4), 0.6f, kShine, 1, false);
    return b.Bake(1);
}

// A pointing hand, the index finger up; `pressed` bends it a little.
Art Hand(bool pressed) {
    SpriteBaker b;
    // Pressing lowers the finger's centre and shortens it, so its top drops from 0.72 to 0.62
    // while the palm stays where it is.
    const float fingerY = pressed ? 0.36f : 0.42f, fingerLength = pressed ? 0.26f : 0.3f;
    b.Add({.mesh = PrimitiveType::Cube, .position = {0.12f, -0.56f, -0.05f}, .scale = {0.5f, 0.22f, 0.3f},
           .color = {0.3f, 0.52f, 0.92f}});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {0.12f, -0.12f, 0}, .scale = {0.62f, 0.6f, 0.4f}, .color = kSkin});
    b.Add({.mesh = PrimitiveType::Capsule, .position = {-0.08f, fingerY, 0.06f},
           .scale = {0.2f, fingerLength, 0.2f}, .color = kSkin});
    // The nail is placed from the finger's own values, 0.08 below the top, and so follows it: y is
    // 0.64 when raised and 0.54 when pressed.
    b.Add({.mesh = PrimitiveType::Sphere, .position = {-0.08f, fingerY + fingerLength - 0.08f, 0.15f},
           .scale = {0.11f, 0.1f, 0.02f}, .color = {1.0f, 0.9f, 0.86f}},
          false);
    for (int i = 0; i < 3; ++i)
        b.Add({.mesh = PrimitiveType::Capsule, .position = {0.22f, 0.08f - 0.15f * float(i), 0.2f},
               .scale = {0.14f, 0.16f, 0.12f}, .euler = {0, 0, 90}, .color = kSkin});
    // The thumb lies across the curled fingers.
    b.Add({.mesh = PrimitiveType::Capsule, .position = {0.06f, -0.08f, 0.32f}, .scale = {0.14f, 0.19f, 0.1f},
           .euler = {0, 0, 62}, .color = kSkin});
    // The fingertip lands at (kHandTipX, kHandTipY) of the sprite.
    const float tipX = -0.08f, top = 0.72f + 0.04f, height = 1.48f, width = height * kHandWidth / kHandHeight;
    return b.BakeWindow(eng::Rect(tipX - kHandTipX * width, top - height, width, height));
}

Art Touch() {
    SpriteBaker b;
    b.Outline(0.06f);
    b.Add({.mesh = PrimitiveType::Cylinder, .scale = {1, 0.05f, 1}, .euler = {90, 0, 0}, .color = {1, 1, 1, 0.9f}});
    b.Add({.mesh = PrimitiveType::Cylinder, .position = {0, 0, 0.1f}, .scale = {0.6f, 0.05f, 0.6f}, .euler = {90, 0, 0},
           .color = {0.55f, 0.8f, 1.0f, 0.9f}});
    return b.Bake(1);
}

Color Grade(int level) {
    // Levels other than 1 and 2 get gold, so a value out of range still has a colour.
    switch (level) {
        case 1: return kWood;
        case 2: return {0.74f, 0.77f, 0.84f};
        default: return kGold;
    }
}

// Upgrade icons step with the level (1 to 3), as the elements do: wood, silver and gold forks,
// a growing coin stack, an egg of a higher level.
Art Slingshot(int level) {
    SpriteBaker b;
    const Color c = Grade(level);
    b.Add({.mesh = PrimitiveType::Capsule, .position = {0, -0.42f, 0}, .scale = {0.17f, 0.3f, 0.17f}, .color = c});
    // The sign s mirrors the part: each prong stands to its own side and leans outwards.
    for (float s : {-1.0f, 1.0f})
        b.Add({.mesh = PrimitiveType::Capsule, .position = {0.2f * s, 0.16f, 0}, .scale = {0.15f, 0.3f, 0.15f},
               .euler = {0, 0, -24 * s}, .color = c});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {0, -0.1f, 0.02f}, .scale = {0.3f, 0.26f, 0.2f}, .color = c});
    // The bands tilt the other way from the prongs: their outer ends rise to the fork and their
    // inner ends drop to the pouch, which lies in front of them.
    for (float s : {-1.0f, 1.0f})
        b.Add({.mesh = PrimitiveType::Cube, .position = {0.19f * s, 0.34f, 0.12f}, .scale = {0.36f, 0.05f, 0.03f},
               .euler = {0, 0, 22 * s}, .color = kRed});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {0, 0.26f, 0.16f}, .scale = {0.2f, 0.14f, 0.1f},
           .color = {0.45f, 0.28f, 0.16f}});
    // One star per level, filled from the left: level 3 puts them at x = -0.36, -0.18 and 0.
    for (int i = 0; i < level; ++i)
        b.AddPolygon(shapes::Star({-0.36f + 0.18f * float(i), -0.56f}, 0.1f, 0.045f, 5), 0.3f, kGold, 2);
    return b.Bake(1);
}

Art Income(int level) {
    SpriteBaker b;
    b.Turn({28, 0, 0});
    // The stack has one coin more than the level, so level 1 shows two and level 3 shows four.
    // Alternating the two golds keeps neighbouring coins apart.
    for (int i = 0; i <= level; ++i)
        b.Add({.mesh = PrimitiveType::Cylinder, .position = {-0.12f, -0.4f + 0.17f * float(i), 0},
               .scale = {0.72f, 0.07f, 0.72f}, .color = i % 2 == 0 ? kGold : kGoldDeep});
    b.AddPolygon(shapes::ArrowUp({0.36f, 0.12f}, 0.2f, 0.24f, 0.34f), 0.6f, {0.32f, 0.78f, 0.36f}, 2);
    return b.Bake(1);
}

void AddEgg(SpriteBaker& b, const CreaturePalette& p, int spots) {
    b.Add({.mesh = PrimitiveType::Sphere, .position = {0, 0, 0}, .scale = {0.66f, 0.86f, 0.62f}, .color = p.body});
    // Spots fill two columns from left to right, then the next row down. With three spots, the
    // third starts the second row at (-0.16, -0.06).
    for (int i = 0; i < spots; ++i) {
        const float x = -0.16f + 0.32f * float(i % 2), y = 0.2f - 0.26f * float(i / 2);
        b.Add({.mesh = PrimitiveType::Sphere, .position = {x, y, 0.27f}, .scale = {0.14f, 0.12f, 0.04f},
               .color = p.belly},
              false);
    }
}

Art SpawnLevel(int level) {
    SpriteBaker b;
    // Each step changes both the series and the level within it: level 1 shows series 0 at level 0
    // with two spots, level 3 shows series 2 at level 6 with four.
    AddEgg(b, CreatureColors(level - 1, 3 * (level - 1)), level + 1);
    b.AddPolygon(shapes::ArrowUp({0.32f, -0.12f}, 0.18f, 0.22f, 0.26f), 0.6f, {0.32f, 0.78f, 0.36f}, 2);
    return b.Bake(1);
}

Art Egg() {
    SpriteBaker b;
    AddEgg(b, CreatureColors(1, 2), 3);
    return b.Bake(1);
}

// The money box of the board (its chest), turned to show its side.
Art MoneyBox() {
    // The box, lid and band measures repeat those of BuildMoneyBoxArt, so a change to the chest on
    // the board has to be made here too. The lid needs no hinge here and is centred directly at z
    // = 0.
    SpriteBaker b;
    b.Turn({14, -26, 0});
    const CreaturePalette p = CreatureColors(0, 0);
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, 0.22f, 0}, .scale = {0.72f, 0.42f, 0.5f}, .color = p.body});
    // (Bands and lock on the front only: each part is drawn whole over the box.)
    for (float sx : {-1.0f, 1.0f})
        b.Add({.mesh = PrimitiveType::Cube, .position = {0.24f * sx, 0.22f, 0.26f}, .scale = {0.07f, 0.43f, 0.02f},
               .color = kGold});
    b.Add({.mesh = PrimitiveType::Cylinder, .position = {0, 0.43f, 0}, .scale = {0.25f, 0.36f, 0.5f},
           .euler = {0, 0, 90}, .color = p.accent});
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, 0.38f, 0.27f}, .scale = {0.12f, 0.14f, 0.04f}, .color = kGold});
    return b.Bake(1);
}

// Art by name, and a sprite resource of that name for images that load it by path.
void Register(const std::string& name, SpriteArt::Bake bake, eng::Vector2 size = {128, 128}) {
    // The drawing function is registered in either case, but the sprite only if no resource has
    // that name, so an existing resource is kept.
    SpriteArt::Register(name, std::move(bake));
    if (!eng::Resources::Exists(name)) eng::Sprite::Register(name, name, size);
}

}  // namespace

void RegisterIconArt() {
    Register(kCoinSprite, Coin);
    Register(kGemSprite, Gem);
    // The size passed here has the same aspect as the window in Hand, which is worked out from the
    // same two constants.
    Register(kHandSprite, [] { return Hand(false); }, {kHandWidth, kHandHeight});
    Register(kHandDownSprite, [] { return Hand(true); }, {kHandWidth, kHandHeight});
    Register(kTouchSprite, Touch);
    Register(kMoneyBoxIconSprite, MoneyBox);
    Register(kEggIconSprite, Egg);
    for (int level = 1; level <= 3; ++level) {
        const std::string n = std::to_string(level);
        // The level is captured by value because the function may run after the loop has ended.
        Register("Slingshot" + n, [level] { return Slingshot(level); });
        Register("Income" + n, [level] { return Income(level); });
        Register("SpawnLevel" + n, [level] { return SpawnLevel(level); });
    }
}

}  // namespace content
