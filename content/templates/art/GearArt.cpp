/*
 * Assembles vehicles, wings, money boxes and slot stages as small trees of primitive meshes and
 * named anchors under a root the caller supplies. For vehicles and wings the last digit of the
 * level sets counts and ornaments, while the tens shift the hue and choose between two silhouettes
 * at level 10. Money boxes and stages take their colours from the creature palette of their series
 * instead. Sizes are written as plain numbers that depend on each other, so an anchor has to move
 * together with the part it belongs to.
 */
#include <algorithm>
#include <cmath>

#include "content/templates/art/ArtPalette.h"
#include "content/templates/UiBuilder.h"
#include "content/templates/art/ElementArt.h"
#include "content/templates/art/MeshArt.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Transform;
using eng::Vector3;

using palette::kGold;
const Color kTyre{0.16f, 0.15f, 0.18f};
const Color kLight{1.0f, 0.95f, 0.55f};
using palette::kWood;

// Ten hues a family of ten levels steps through; the second family starts half a step on.
Color LevelColor(int level, float saturation = 0.65f, float value = 0.9f) {
    // Stepping by 3 through ten hues visits each one once, because 3 and 10 share no factor, and
    // keeps neighbouring levels far apart in colour. Level 14 gives idx 4 and family 1, so the hue
    // is 0.1 * 2 + 0.05 = 0.25. Later families can pass 1, which Hsv wraps.
    int idx = level % 10, family = level / 10;
    return Hsv(0.1f * float((idx * 3) % 10) + 0.05f * float(family), saturation, value);
}

// The trim asks for the colour five levels on, which lands about half the colour wheel away from
// the paint, so the two stay distinct at each level.
void Cart(Transform* root, int level) {
    const int idx = level % 10;
    const Color paint = LevelColor(level), trim = LevelColor(level + 5, 0.5f, 0.95f);
    AddMesh(root, {.name = "Chassis", .mesh = PrimitiveType::Cube, .position = {0, 0.22f, 0},
                   .scale = {0.9f, 0.2f, 0.72f}, .color = paint});
    AddMesh(root, {.name = "Hood", .mesh = PrimitiveType::Cube, .position = {0, 0.3f, 0.26f},
                   .scale = {0.8f, 0.1f, 0.2f}, .color = trim});
    AddMesh(root, {.name = "Seat", .mesh = PrimitiveType::Cube, .position = {0, 0.34f, -0.08f},
                   .scale = {0.42f, 0.06f, 0.36f}, .color = trim});
    AddMesh(root, {.name = "SeatBack", .mesh = PrimitiveType::Cube, .position = {0, 0.46f, -0.27f},
                   .scale = {0.42f, 0.26f, 0.06f}, .color = paint});
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // The 90 degree turn lays the cylinder's axis along X, so the wheel faces sideways.
            // Its centre height of 0.13 is half the 0.26 diameter, which puts the tyre's lowest
            // point at y = 0.
            eng::SceneObject* wheel = AddMesh(root, {.name = "Wheel", .mesh = PrimitiveType::Cylinder,
                                                     .position = {0.47f * sx, 0.13f, 0.24f * sz},
                                                     .scale = {0.26f, 0.05f, 0.26f}, .euler = {0, 0, 90}, .color = kTyre});
            // The hub is a child of the wheel and takes on its scale and turn: 0.45 of 0.26 is
            // about 0.12 across, and the factor 1.2 makes it stick out on both faces of the tyre.
            AddMesh(T(wheel), {.name = "Hub", .mesh = PrimitiveType::Cylinder, .scale = {0.45f, 1.2f, 0.45f},
                               .color = kGold});
        }
    // One headlight per level of the family, along the front edge.
    for (int i = 0; i <= idx; ++i) {
        // A single light is centred, which also avoids dividing by zero. Otherwise the lights
        // spread evenly from -0.36 to 0.36; at idx 9 they are 0.08 apart, just more than their
        // 0.07 width.
        float x = idx == 0 ? 0.0f : -0.36f + 0.72f * float(i) / float(idx);
        AddMesh(root, {.name = "Light", .position = {x, 0.22f, 0.37f}, .scale = {0.07f, 0.07f, 0.04f}, .color = kLight});
    }
    // Levels whose last digit is 5 or more gain a gold extra; the saucer's antenna and the wings'
    // gem follow the same threshold.
    if (idx >= 5)
        AddMesh(root, {.name = "Spoiler", .mesh = PrimitiveType::Cube, .position = {0, 0.4f, -0.38f},
                       .scale = {0.86f, 0.04f, 0.12f}, .euler = {-10, 0, 0}, .color = kGold});
}

// Takes the same level split and colour rule as Cart, but is built around a flattened sphere.
// BuildVehicleArt calls it from level 10 on, so idx starts again at 0 and the ornaments build up
// anew.
void Saucer(Transform* root, int level) {
    const int idx = level % 10;
    const Color paint = LevelColor(level), trim = LevelColor(level + 5, 0.45f, 1.0f);
    AddMesh(root, {.name = "Disc", .mesh = PrimitiveType::Sphere, .position = {0, 0.26f, 0},
                   .scale = {1.05f, 0.18f, 0.95f}, .color = paint});
    AddMesh(root, {.name = "Rim", .mesh = PrimitiveType::Cylinder, .position = {0, 0.26f, 0},
                   .scale = {1.0f, 0.025f, 0.9f}, .color = trim});
    AddMesh(root, {.name = "Dome", .position = {0, 0.38f, -0.05f}, .scale = {0.5f, 0.24f, 0.46f},
                   .color = {0.75f, 0.92f, 1.0f, 0.85f}});
    for (float sx : {-1.0f, 1.0f})
        AddMesh(root, {.name = "Leg", .mesh = PrimitiveType::Capsule, .position = {0.3f * sx, 0.09f, 0.1f},
                       .scale = {0.06f, 0.08f, 0.06f}, .euler = {0, 0, -20 * sx}, .color = kTyre});
    // A ring of lights, one more per level of the family.
    for (int i = 0; i <= idx; ++i) {
        // The angle runs from 18 to 162 degrees, where the sine is positive, so the lights keep to
        // the front (+Z) half of the disc. With one light the factor 0.5 gives 90 degrees, the
        // front centre.
        float a = 3.14159265f * (0.1f + 0.8f * (idx == 0 ? 0.5f : float(i) / float(idx)));
        AddMesh(root, {.name = "Light", .position = {-0.5f * std::cos(a), 0.27f, 0.45f * std::sin(a)},
                       .scale = {0.07f, 0.07f, 0.07f}, .color = kLight});
    }
    if (idx >= 5)
        AddMesh(root, {.name = "Antenna", .mesh = PrimitiveType::Capsule, .position = {0, 0.62f, -0.2f},
                       .scale = {0.03f, 0.12f, 0.03f}, .color = kGold});
}

// One half of a pair of wings, growing outwards along side (-1 left, +1 right).
void WingHalf(Transform* half, int level, float side) {
    // Multiplying x offsets and Z angles by side mirrors the half, so both wings come from the
    // same numbers. Everything is placed relative to the pivot, which the caller has already moved
    // to the shoulder.
    const int idx = level % 10;
    const Color main = LevelColor(level, 0.45f, 1.0f), tip = LevelColor(level + 3, 0.7f, 0.85f);
    // The count grows every second level, from 2 at digits 0 and 1 to 6 at digits 8 and 9.
    const int parts = 2 + idx / 2;
    if (level < 10) {
        for (int i = 0; i < parts; ++i) {
            // t goes from 0 at the first, highest feather to 1 at the last, lowest one. Over that
            // range the tilt passed below falls from 25 to -30 degrees, which opens the fan.
            float t = parts == 1 ? 0.0f : float(i) / float(parts - 1);
            float angle = 70.0f - 55.0f * t;
            // The level digit adds up to 0.08 to the length and the upper feathers get up to 0.05
            // more. At level 0 the first feather is 0.35 long and the last 0.3.
            float len = 0.3f + 0.08f * float(idx) / 9.0f + 0.05f * (1 - t);
            // Shifting the centre out by 0.4 of the length keeps the inner end near the pivot
            // however long the feather is. Each feather also lies 0.02 further back than the one
            // before, so overlapping ones do not share a depth.
            AddMesh(half, {.name = "Feather",
                           .position = {side * (0.12f + 0.1f * t + len * 0.4f), 0.08f + 0.12f * (1 - t), -0.02f * float(i)},
                           .scale = {len, 0.12f, 0.05f},
                           .euler = {0, 0, side * (angle - 45)},
                           .color = i % 2 ? tip : main});
        }
    } else {
        AddMesh(half, {.name = "Membrane", .mesh = PrimitiveType::Cube, .position = {side * 0.24f, 0.08f, 0},
                       .scale = {0.42f, 0.3f, 0.03f}, .euler = {0, 0, side * 12}, .color = main});
        for (int i = 0; i < parts; ++i) {
            float t = parts == 1 ? 0.0f : float(i) / float(parts - 1);
            // The struts sit at z = 0.02, so they stand out from the front of the membrane, which
            // is only 0.03 thick around z = 0. Their tilt goes from 20 to -10 degrees outwards.
            AddMesh(half, {.name = "Strut", .mesh = PrimitiveType::Cube,
                           .position = {side * (0.08f + 0.34f * t), 0.08f + 0.1f * t, 0.02f},
                           .scale = {0.03f, 0.34f, 0.03f}, .euler = {0, 0, side * (20 - 30 * t)}, .color = tip});
        }
    }
    if (idx >= 5)
        AddMesh(half, {.name = "Gem", .mesh = PrimitiveType::Cube, .position = {side * 0.5f, 0.22f, 0.02f},
                       .scale = {0.07f, 0.07f, 0.04f}, .euler = {0, 0, 45}, .color = kGold});
}

}  // namespace

// Only "Body" is scaled. The pivots hang from the root, so whatever is attached to them keeps its
// own size, and their positions must be multiplied by s by hand to stay on the model.
void BuildVehicleArt(Transform* root, int level) {
    Transform* body = T(AddAnchor(root, "Body"));
    // The size follows the whole level, not its last digit, so it does not drop at level 10: 0.9
    // at level 0, 1.0 at level 10.
    const float s = 0.9f + 0.01f * float(level);
    body->SetLocalScale({s, s, s});
    if (level < 10)
        Cart(body, level);
    else
        Saucer(body, level);
    // For the cart, 0.37 is the top of the "Seat" mesh: its centre at 0.34 plus half its 0.06
    // thickness. The z offsets below likewise repeat those of the seat and the dome.
    const float seat = (level < 10 ? 0.37f : 0.32f) * s;
    AddAnchor(root, "ZibbyPivot", {0, seat, level < 10 ? -0.08f * s : -0.05f * s});
    AddAnchor(root, "WingPivotLeft", {-0.36f * s, seat + 0.08f, -0.12f * s});
    AddAnchor(root, "WingPivotRight", {0.36f * s, seat + 0.08f, -0.12f * s});
    AddShadow(root, 0.5f * s);
}

void BuildWingsArt(Transform* root, int level) {
    // The pivots lie 0.12 to each side, half the harness's 0.24 width, so the halves turn about
    // its edges.
    Transform* left = T(AddAnchor(root, "WingsPivotLeft", {-0.12f, 0.45f, 0}));
    Transform* right = T(AddAnchor(root, "WingsPivotRight", {0.12f, 0.45f, 0}));
    WingHalf(left, level, -1);
    WingHalf(right, level, 1);
    AddMesh(root, {.name = "Harness", .mesh = PrimitiveType::Cube, .position = {0, 0.45f, 0},
                   .scale = {0.24f, 0.14f, 0.08f}, .color = kWood});
    AddShadow(root, 0.4f);
}

// The coins on the front number series % 5 + 1, so series 0 shows one and series 5 starts again
// with one.
void BuildMoneyBoxArt(Transform* root, int series) {
    const CreaturePalette p = CreatureColors(series, 0);
    Transform* chest = T(AddAnchor(root, "Chest"));
    AddMesh(chest, {.name = "Box", .mesh = PrimitiveType::Cube, .position = {0, 0.22f, 0},
                    .scale = {0.72f, 0.42f, 0.5f}, .color = p.body});
    // The bands are 0.01 taller and deeper than the box, so their faces do not coincide with its
    // faces.
    for (float sx : {-1.0f, 1.0f})
        AddMesh(chest, {.name = "Band", .mesh = PrimitiveType::Cube, .position = {0.24f * sx, 0.22f, 0},
                        .scale = {0.07f, 0.43f, 0.51f}, .color = kGold});
    // The anchor is the hinge: 0.43 is the top of the box and -0.25 its back edge. The lid mesh is
    // moved 0.25 forward again to cover the box, so turning "Lid" swings it open from the back.
    Transform* lid = T(AddAnchor(chest, "Lid", {0, 0.43f, -0.25f}));
    AddMesh(lid, {.name = "LidTop", .mesh = PrimitiveType::Cylinder, .position = {0, 0, 0.25f},
                  .scale = {0.25f, 0.36f, 0.5f}, .euler = {0, 0, 90}, .color = p.accent});
    AddMesh(chest, {.name = "Lock", .mesh = PrimitiveType::Cube, .position = {0, 0.36f, 0.26f},
                    .scale = {0.12f, 0.14f, 0.04f}, .color = kGold});
    // Series marks: one coin per series number on the front.
    for (int i = 0; i <= series % 5; ++i)
        AddMesh(chest, {.name = "Coin", .mesh = PrimitiveType::Cylinder,
                        .position = {-0.16f + 0.08f * float(i), 0.14f, 0.26f}, .scale = {0.07f, 0.01f, 0.07f},
                        .euler = {90, 0, 0}, .color = kGold});
    AddShadow(root, 0.42f);
}

void BuildSlotStructureArt(Transform* root, int series) {
    const CreaturePalette p = CreatureColors(series, 0);
    // SlotDeco in the jump game's art mixes its two colours with the same values, so the stage
    // matches in both views only if they change together.
    const Color rim = Color::Lerp(p.body, Color(0.25f, 0.22f, 0.2f), 0.45f);
    const Color base = Color::Lerp(p.belly, Color(1, 1, 1), 0.2f);
    // Orders -10 and -9 put the stage below the shadow at -5 and the models at the default 0.
    AddMesh(root, {.name = "Rim", .mesh = PrimitiveType::Cylinder, .position = {0, -0.04f, 0},
                   .scale = {1.12f, 0.04f, 1.12f}, .color = rim, .order = -10});
    AddMesh(root, {.name = "Top", .mesh = PrimitiveType::Cylinder, .position = {0, 0.0f, 0},
                   .scale = {0.96f, 0.012f, 0.96f}, .color = base, .order = -9});
}

}  // namespace content
