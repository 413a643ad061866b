/*
 * Draws the sprites of the jump game: bars and their obstacles, scenery, and the ground, wall and
 * slot of each series. Most functions pose primitives and polygons in a SpriteBaker and bake an
 * explicit window, whose aspect fits the sprite so that nothing is stretched. RegisterPetjumpArt
 * binds them to names, working out aspects from width and height and capturing the series where it
 * matters. Series colours come from the creature palette at level 0, which ties the scenery to the
 * creatures and the slot stage to the one on the board.
 */
#include <string>

#include "content/templates/art/ArtPalette.h"
#include "content/templates/art/ArtShapes.h"
#include "content/templates/art/ElementArt.h"
#include "content/templates/art/SpriteArtCatalogue.h"
#include "content/templates/art/SpriteBaker.h"
#include "content/templates/petjump/PetjumpBars.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Rect;
using eng::SpriteArt;
using eng::Vector2;
using eng::Vector3;
using namespace palette;
using Art = std::shared_ptr<const SpriteArt>;
using K = PetjumpObstacleType;

const Color kIron{0.27f, 0.28f, 0.33f};
const Color kSoil{0.55f, 0.38f, 0.24f};

// A window of that aspect, `height` tall, centred on the origin.
Rect Centred(float aspect, float height) { return Rect(-aspect * height / 2, -height / 2, aspect * height, height); }

// A plank filling a sprite of that aspect: a board with a top layer (grass, ice, paint).
Art Plank(float aspect, Color board, Color top) {
    SpriteBaker b;
    b.Outline(0.06f);
    // The window is 0.6 tall and 0.6 * aspect wide, so the board stops 0.1 short at each end. The
    // top layer is 0.06 longer and leaves 0.07, room for the 0.06 outline. For aspect 6 the window
    // is 3.6 wide, the board 3.4 and the top 3.46.
    const float length = 0.6f * aspect - 0.2f;
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, -0.05f, 0}, .scale = {length, 0.42f, 0.5f}, .color = board});
    // Starting at 1 puts the three dark seams at the inner quarter points and none at the ends.
    for (int i = 1; i < 4; ++i)
        b.Add({.mesh = PrimitiveType::Cube, .position = {length * (float(i) / 4 - 0.5f), -0.08f, 0.3f},
               .scale = {0.03f, 0.2f, 0.01f}, .color = board * 0.7f},
              false);
    // The top layer overlaps the board's upper edge and is slightly deeper and further forward, so
    // it covers the join.
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, 0.18f, 0.01f}, .scale = {length + 0.06f, 0.16f, 0.54f},
           .color = top});
    return b.BakeWindow(Centred(aspect, 0.6f));
}

// Each kind of bar has its own top, so the player learns them apart.
Color PlankTop(K kind) {
    // Kinds without a case of their own, such as None, get the plain leaf colour. A new kind needs
    // its own case here to be told apart from an ordinary bar.
    switch (kind) {
        case K::ThinningBar: return {0.74f, 0.92f, 1.0f};
        case K::Fence: return {0.3f, 0.58f, 0.26f};
        case K::Swing: return {0.78f, 0.86f, 0.3f};
        case K::Canon: return {0.55f, 0.56f, 0.3f};
        case K::ShakingBar: return {0.96f, 0.72f, 0.3f};
        case K::ChangingSpeed: return {0.7f, 0.45f, 0.9f};
        case K::Spikes: return {0.62f, 0.7f, 0.62f};
        case K::Electric: return {0.3f, 0.72f, 0.75f};
        case K::FallingStep: return kStone;
        default: return kLeaf;
    }
}

Art Picket() {
    SpriteBaker b;
    b.Outline(0.12f);
    const Color wood{0.95f, 0.88f, 0.72f};
    // The first point lies inside the board; the points after it trace the outline and end by
    // repeating the lower left corner, which closes the ring. Keep both when reshaping the picket.
    b.AddPolygon({{0, 0.5f}, {-0.2f, -1.2f}, {0.2f, -1.2f}, {0.2f, 1.0f}, {0, 1.22f}, {-0.2f, 1.0f}, {-0.2f, -1.2f}}, 0,
                 wood);
    b.Add({.mesh = PrimitiveType::Sphere, .position = {0, 0.8f, 0.05f}, .scale = {0.08f, 0.08f, 0.02f},
           .color = wood * 0.6f},
          false);
    return b.BakeWindow(Rect(-0.3f, -1.3f, 0.6f, 2.8f));
}

Art Bee() {
    // The bee faces -X: its eye is on the left and its sting on the right. The wings are placed at
    // z = -0.2, behind the body.
    SpriteBaker b;
    for (float s : {-1.0f, 1.0f})
        b.Add({.mesh = PrimitiveType::Sphere, .position = {0.14f * s, 0.36f, -0.2f}, .scale = {0.3f, 0.42f, 0.08f},
               .euler = {0, 0, -20 * s}, .color = {0.92f, 0.97f, 1.0f, 0.85f}});
    // The cube is turned by 45 degrees to show a corner, and its centre lies close to the body's
    // edge at x = 0.42, so the body hides its inner part and leaves a point.
    b.Add({.mesh = PrimitiveType::Cube, .position = {0.44f, -0.02f, 0}, .scale = {0.12f, 0.12f, 0.1f},
           .euler = {0, 0, 45}, .color = kInk});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {0, 0, 0}, .scale = {0.84f, 0.64f, 0.6f}, .color = {1.0f, 0.82f, 0.2f}});
    // The stripes are slimmer than the body, so they are moved 0.05 forward to break through its
    // front surface.
    for (float x : {0.02f, 0.22f})
        b.Add({.mesh = PrimitiveType::Sphere, .position = {x, 0, 0.05f}, .scale = {0.1f, 0.6f, 0.56f}, .color = kInk},
              false);
    b.Add({.mesh = PrimitiveType::Sphere, .position = {-0.22f, 0.08f, 0.3f}, .scale = {0.2f, 0.2f, 0.05f}, .color = kWhite});
    // The pupil is set a little further towards -X than the white, which makes the bee look where
    // it flies.
    b.Add({.mesh = PrimitiveType::Sphere, .position = {-0.25f, 0.08f, 0.34f}, .scale = {0.09f, 0.1f, 0.02f},
           .color = kInk},
          false);
    return b.Bake(1);
}

Art Cannon() {
    SpriteBaker b;
    b.Turn({10, -20, 0});
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, 0.14f, 0}, .scale = {0.76f, 0.24f, 0.46f}, .color = kWood});
    // The cylinder is left unturned, so the barrel points straight up, with the gold ring around
    // its muzzle.
    b.Add({.mesh = PrimitiveType::Cylinder, .position = {0, 0.52f, 0}, .scale = {0.4f, 0.32f, 0.4f}, .color = kIron});
    b.Add({.mesh = PrimitiveType::Cylinder, .position = {0, 0.86f, 0}, .scale = {0.5f, 0.06f, 0.5f}, .color = kGold});
    for (float s : {-1.0f, 1.0f})
        b.Add({.mesh = PrimitiveType::Cylinder, .position = {0.3f * s, 0.16f, 0.26f}, .scale = {0.3f, 0.04f, 0.3f},
               .euler = {90, 0, 0}, .color = kWood * 0.8f});
    // The window starts at y = -0.02, just below the carriage and wheels, so the cannon stands on
    // the lower edge of its sprite.
    return b.BakeWindow(Rect(-0.5f, -0.02f, 1.0f, 1.0f));
}

Art Cannonball() {
    SpriteBaker b;
    b.Add({.mesh = PrimitiveType::Sphere, .scale = {1, 1, 1}, .color = kIron});
    // The shine is placed at z = 0.5, level with the front of the ball, so it is not buried in it.
    b.Add({.mesh = PrimitiveType::Sphere, .position = {-0.18f, 0.2f, 0.5f}, .scale = {0.22f, 0.14f, 0.02f},
           .euler = {0, 0, 35}, .color = kShine},
          false);
    return b.Bake(1);
}

// Two bolts zigzagging across the bar.
Art Spark(float aspect) {
    SpriteBaker b;
    b.Outline(0.05f);
    const float width = aspect * 1.0f;
    const int steps = 7;
    // Seven equal segments cover the width less a 0.1 margin at each end. For the registered
    // aspect of 3.5 a step is 3.3 / 7, about 0.47.
    const float step = (width - 0.2f) / steps;
    for (int bolt = 0; bolt < 2; ++bolt) {
        const Color c = bolt == 0 ? Color(1.0f, 0.95f, 0.4f) : Color(0.6f, 0.9f, 1.0f);
        // The opposite phase makes one bolt go up where the other goes down, so they cross in the
        // middle of each segment. The second bolt is also flatter, thinner and drawn in front.
        const float amp = bolt == 0 ? 0.28f : 0.18f, phase = bolt == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < steps; ++i) {
            const float xa = -width / 2 + 0.1f + step * float(i), xb = xa + step;
            // The sign flips with each segment, and a segment ends at the negative of its start,
            // so its end height equals the start height of the next.
            const float ya = amp * phase * (i % 2 == 0 ? 1.0f : -1.0f), yb = -ya;
            const Vector2 mid((xa + xb) / 2, (ya + yb) / 2);
            // The segment is a cube, so its two end points are turned into a length and an angle.
            // For the first bolt a step of 0.47 across and 0.56 down gives about 0.73 at -50
            // degrees.
            const float len = std::hypot(xb - xa, yb - ya), angle = std::atan2(yb - ya, xb - xa) * 180 / float(M_PI);
            // The extra 0.04 of length makes neighbouring segments overlap and closes the notches
            // at the corners.
            b.Add({.mesh = PrimitiveType::Cube, .position = {mid.x, mid.y, 0.1f * float(bolt)},
                   .scale = {len + 0.04f, bolt == 0 ? 0.1f : 0.06f, 0.05f}, .euler = {0, 0, angle}, .color = c, .order = bolt});
        }
    }
    return b.BakeWindow(Centred(aspect, 1.0f));
}

Art Spikes(float aspect) {
    SpriteBaker b;
    b.Outline(0.07f);
    const float width = aspect * 1.0f;
    const int count = 6;
    // Each spike gets an equal share of the width less 0.15 at each end: for aspect 5.2 that is
    // 4.9 / 6, about 0.82.
    const float base = (width - 0.3f) / count;
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, 0.1f, 0}, .scale = {width - 0.2f, 0.16f, 0.3f}, .color = kIron});
    for (int i = 0; i < count; ++i) {
        const float x = -width / 2 + 0.15f + base * (float(i) + 0.5f);
        // A spike fills 0.84 of its share, which leaves a gap to the next. Its foot at y = 0.16
        // lies inside the iron bar, whose top is at 0.18.
        b.AddPolygon({{x - base * 0.42f, 0.16f}, {x + base * 0.42f, 0.16f}, {x, 0.9f}}, 0.2f, kStone, 1);
        // The highlight covers a narrow strip left of the centre line only, so the spike seems lit
        // from the left.
        b.AddPolygon({{x - base * 0.1f, 0.2f}, {x, 0.2f}, {x, 0.8f}}, 0.3f, kWhite * 0.95f, 2, false);
    }
    return b.BakeWindow(Rect(-width / 2, 0, width, 1.0f));
}

// A thin strip under a bar: a spring for the shaking bar, chevrons for the changing speed.
Art Strip(float aspect, bool chevrons) {
    SpriteBaker b;
    b.Outline(0.12f);
    const float width = aspect * 1.0f;
    const int count = chevrons ? 4 : 8;
    for (int i = 0; i < count; ++i) {
        // Centres lie in the middle of equal cells, which leaves half a cell at both ends. With
        // width 10 and four chevrons they are at -3.75, -1.25, 1.25 and 3.75. The shapes have a
        // fixed size, so another aspect changes only their spacing.
        const float x = -width / 2 + width * (float(i) + 0.5f) / float(count);
        // The chevrons point towards +X and alternate in colour; the spring is suggested by a row
        // of slanted bars.
        if (chevrons)
            b.AddPolygon({{x - 0.5f, 0.3f}, {x, 0.3f}, {x + 0.45f, 0}, {x, -0.3f}, {x - 0.5f, -0.3f}, {x - 0.05f, 0}}, 0,
                         i % 2 == 0 ? kOrange : kGold);
        else
            b.Add({.mesh = PrimitiveType::Cube, .position = {x, 0, 0}, .scale = {0.18f, 0.8f, 0.1f},
                   .euler = {0, 0, 30}, .color = kStone});
    }
    return b.BakeWindow(Centred(aspect, 1.0f));
}

Art Cloud(float aspect) {
    SpriteBaker b;
    b.Outline(0.05f);
    const Color white{0.99f, 0.99f, 1.0f};
    // The two arrays are read by the same index, so a puff added to one needs a size in the other,
    // and the loop's count must follow.
    const Vector3 puffs[] = {{-0.5f, -0.05f, 0}, {0.5f, -0.05f, 0}, {-0.15f, 0.15f, 0.05f}, {0.22f, 0.1f, 0.08f}};
    const float sizes[] = {0.55f, 0.6f, 0.75f, 0.65f};
    for (int i = 0; i < 4; ++i)
        b.Add({.mesh = PrimitiveType::Sphere, .position = puffs[i], .scale = {sizes[i], sizes[i] * 0.8f, 0.4f},
               .color = white});
    // The aspect enters only here: the puffs are the same for every cloud.
    return b.Bake(aspect);
}

Art Hearts() {
    SpriteBaker b;
    // The larger heart is on the left; the smaller one is higher, nearer and has the higher order,
    // so it comes out on top.
    const Vector3 at[] = {{-0.45f, -0.05f, 0}, {0.45f, 0.15f, 0.2f}};
    const float size[] = {0.8f, 0.6f};
    for (int i = 0; i < 2; ++i) {
        const float s = size[i];
        const Color c = i == 0 ? Color(0.93f, 0.25f, 0.4f) : kPink;
        // The outline begins and ends at the notch between the lobes. Offsets are multiples of s,
        // so both hearts have the same shape.
        b.AddPolygon({{at[i].x, at[i].y + 0.22f * s},
                      {at[i].x - 0.5f * s, at[i].y + 0.3f * s},
                      {at[i].x - 0.45f * s, at[i].y - 0.05f * s},
                      {at[i].x, at[i].y - 0.5f * s},
                      {at[i].x + 0.45f * s, at[i].y - 0.05f * s},
                      {at[i].x + 0.5f * s, at[i].y + 0.3f * s},
                      {at[i].x, at[i].y + 0.22f * s}},
                     at[i].z, c, i);
        // Flattened spheres round off the angular upper corners. They reach 0.51 * s to the side,
        // just past the polygon's 0.5 * s.
        for (float side : {-1.0f, 1.0f})
            b.Add({.mesh = PrimitiveType::Sphere, .position = {at[i].x + 0.25f * s * side, at[i].y + 0.2f * s, at[i].z},
                   .scale = {0.52f * s, 0.5f * s, 0.1f}, .color = c, .order = i},
                  false);
    }
    return b.Bake(1.5f);
}

// Mixing in 30 percent of the creature's body colour tints the grass by series while it still
// reads as green leaf.
Color SeriesGrass(int series) { return Color::Lerp(kLeaf, CreatureColors(series, 0).body, 0.3f); }

Art Ground(int series) {
    SpriteBaker b;
    b.Outline(0.04f);
    // Soil and grass are wider than the window, which is 4 across, so their ends are cut off and
    // the ground runs to both edges of the sprite.
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, -0.3f, 0}, .scale = {4.6f, 0.8f, 0.5f}, .color = kSoil});
    for (int i = 0; i < 6; ++i)
        b.Add({.mesh = PrimitiveType::Sphere, .position = {-1.9f + 0.75f * float(i), -0.35f - 0.12f * float(i % 2), 0.3f},
               .scale = {0.22f, 0.12f, 0.05f}, .color = kStone * 0.9f},
              false);
    // The grass reaches down to y = 0.075, below the soil's top at 0.1, so no gap shows between
    // them.
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, 0.3f, 0.02f}, .scale = {4.7f, 0.45f, 0.55f},
           .color = SeriesGrass(series)});
    return b.BakeWindow(Centred(4, 1.0f));
}

Art Bushes() {
    SpriteBaker b;
    b.Outline(0.08f);
    // The bushes are 1.1 wide but only 0.9 apart, so they overlap into a hedge. Height and tint
    // repeat every three and depth every two, so the pattern as a whole repeats after six.
    for (int i = 0; i < 11; ++i)
        b.Add({.mesh = PrimitiveType::Sphere, .position = {-4.5f + 0.9f * float(i), -0.1f + 0.08f * float(i % 3), 0.02f * float(i % 2)},
               .scale = {1.1f, 0.9f, 0.5f}, .color = Color::Lerp(kLeaf, Color(0.2f, 0.5f, 0.25f), 0.2f * float(i % 3))});
    return b.BakeWindow(Rect(-5, -0.5f, 10, 1));
}

Art Wall() {
    SpriteBaker b;
    b.Outline(0.25f);
    // The post is as tall as the window, 50, so it fills the sprite from bottom to top, while 0.1
    // stays free on each side.
    b.Add({.mesh = PrimitiveType::Cube, .scale = {0.8f, 50, 0.5f}, .color = kWood});
    b.Add({.mesh = PrimitiveType::Cube, .position = {0.12f, 0, 0.3f}, .scale = {0.12f, 50, 0.02f}, .color = kWood * 0.75f},
          false);
    return b.BakeWindow(Rect(-0.5f, -25, 1, 50));
}

// The stage a money box stands on, seen from the side.
Art SlotDeco(int series) {
    // The side view uses the colour mixes of BuildSlotStructureArt, dark for the base and light
    // for the top, so the stage is recognisable here; change both together.
    const CreaturePalette p = CreatureColors(series, 0);
    SpriteBaker b;
    b.Outline(0.2f);
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, -0.1f, 0}, .scale = {12, 0.5f, 0.5f},
           .color = Color::Lerp(p.body, Color(0.25f, 0.22f, 0.2f), 0.45f)});
    b.Add({.mesh = PrimitiveType::Cube, .position = {0, 0.2f, 0.01f}, .scale = {11.6f, 0.2f, 0.5f},
           .color = Color::Lerp(p.belly, Color(1, 1, 1), 0.2f)});
    return b.BakeWindow(Centred(13, 1.0f));
}

// Pads to the two-digit form used in setting names: 5 becomes "05" and 12 stays "12". It expects a
// number that is not negative.
std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

void RegisterPetjumpArt() {
    // Plank sprites are registered for the kinds in this list only, so a new kind must be added
    // here as well as in PlankTop.
    const K kinds[] = {K::None,       K::ThinningBar,   K::Fence,  K::Swing,    K::Canon,
                       K::ShakingBar, K::ChangingSpeed, K::Spikes, K::Electric, K::FallingStep};
    for (K kind : kinds) {
        // The aspect is the width over the height: 3.6 for a falling step and 6 for the others.
        const float aspect = kind == K::FallingStep ? 0.18f / 0.05f : 0.3f / 0.05f;
        // Kind and aspect are copied into the function, since both are gone once the loop moves
        // on.
        SpriteArt::Register(PetjumpPlankSprite(kind), [=] {
            return Plank(aspect, kind == K::ShakingBar ? kWood * 0.8f : kWood, PlankTop(kind));
        });
    }
    // Uses the same wood and stone as the FallingStep plank, only shorter with an aspect of 2.4,
    // so the loose piece matches the step.
    SpriteArt::Register("PetjumpFallingStepLoose", [] { return Plank(0.12f / 0.05f, kWood, kStone); });
    SpriteArt::Register("PetjumpFence", Picket);
    SpriteArt::Register("PetjumpBee", Bee);
    SpriteArt::Register("PetjumpCanon", Cannon);
    SpriteArt::Register("PetjumpCanonShot", Cannonball);
    SpriteArt::Register("PetjumpSpark", [] { return Spark(0.28f / 0.08f); });
    SpriteArt::Register("PetjumpSpikes", [] { return Spikes(0.26f / 0.05f); });
    SpriteArt::Register("PetjumpWobble", [] { return Strip(10, false); });
    SpriteArt::Register("PetjumpArrows", [] { return Strip(10, true); });
    for (int s = 1; s <= 4; ++s) {
        // Width grows faster than height, so later clouds are slightly flatter: about 2.14 for the
        // first and 2.4 for the fourth.
        const float aspect = (0.12f + 0.03f * float(s)) / (0.06f + 0.01f * float(s));
        SpriteArt::Register("PetjumpCloud" + std::to_string(s), [aspect] { return Cloud(aspect); });
    }
    SpriteArt::Register("PetjumpHearts", Hearts);
    SpriteArt::Register("PetjumpNearBushes", Bushes);
    // Per series (and the bonus round): "PetjumpGround" + setting, "PetjumpSlot" + slot structure.
    for (int s = 1; s <= 6; ++s) {
        // The sixth round of the loop is the bonus setting, which has no number in its names and
        // borrows the palette of series 2. The first round gives "PetjumpGroundSeries01" with
        // series 0, as names count from 1 and palettes from 0.
        const bool bonus = s == 6;
        const std::string setting = bonus ? "bonus" : "Series" + TwoDigits(s);
        const std::string slot = bonus ? "bonus" : "SlotStructure" + TwoDigits(s);
        const int series = bonus ? 2 : s - 1;
        SpriteArt::Register("PetjumpGround" + setting, [series] { return Ground(series); });
        // The wall looks the same in every setting, yet it is registered under each name so that a
        // lookup by setting finds one.
        SpriteArt::Register("PetjumpWall" + setting, Wall);
        SpriteArt::Register("PetjumpSlot" + slot, [series] { return SlotDeco(series); });
    }
}

}  // namespace content
