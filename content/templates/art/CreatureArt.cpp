/*
 * Assembles creatures and eggs from primitive meshes under a given transform. The series picks one
 * of five body shapes and a base hue, and the level changes colour, size, belly dots and crown.
 * BuildCreatureArt runs the whole chain: it computes palette and scale, lets one shape function
 * build the body and report its head anchor and size, then adds dots, crown, anchors and shadow
 * from that report. BuildEggArt uses the same palette and dots, so an egg matches the creature of
 * its series and level.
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

// Also the number of shapes BuildCreatureArt switches over; a new shape needs a hue below and a
// case there.
constexpr int kSilhouettes = 5;
// Indexed by look, in the order of that switch: Meadow, Ocean, Sky, Desert, Frost.
const float kSeriesHue[kSilhouettes] = {0.22f, 0.50f, 0.93f, 0.04f, 0.55f};
using palette::kGold;
using palette::kInk;
using palette::kOrange;
using palette::kPink;

// Ornament dots, one per level, in rows of five across the belly's front (+Z surface).
void AddDots(Transform* body, Vector3 centre, float width, int count, const Color& color) {
    for (int i = 0; i < count; ++i) {
        // The last row may be short and is spread over the full width by its own count: 7 dots at
        // width 0.32 give five at steps of 0.08 and then two at -0.16 and 0.16. A row of one is
        // centred, which also avoids dividing by zero.
        int row = i / 5, inRow = std::min(5, count - row * 5), col = i % 5;
        float x = inRow == 1 ? 0.0f : -width / 2 + width * float(col) / float(inRow - 1);
        float y = centre.y - 0.11f * float(row);
        float z = centre.z - 0.02f * std::fabs(x) / std::max(width, 0.01f);
        AddMesh(body, {.name = "Dot", .position = {x, y, z}, .scale = {0.075f, 0.075f, 0.05f}, .color = color});
    }
}

// A crown of (level - 4) points from level 5 on; level 9 adds a gem.
void AddCrown(Transform* head, float top, int level) {
    if (level < 5) return;
    eng::SceneObject* crown = AddAnchor(head, "Crown", {0, top, 0});
    AddMesh(T(crown), {.name = "Band", .mesh = PrimitiveType::Cylinder, .scale = {0.3f, 0.03f, 0.3f}, .color = kGold});
    int points = level - 4;
    for (int i = 0; i < points; ++i) {
        // Points are spread from 27 to 153 degrees, the +Z half of the band. Level 5 has one, at
        // 90 degrees and so in the front middle; level 6 has two, at x -0.125 and 0.125.
        float a = 3.14159265f * (0.15f + 0.7f * (points == 1 ? 0.5f : float(i) / float(points - 1)));
        AddMesh(T(crown), {.name = "Point",
                           .mesh = PrimitiveType::Cube,
                           .position = {-0.14f * std::cos(a), 0.06f, 0.1f * std::sin(a)},
                           .scale = {0.05f, 0.1f, 0.05f},
                           .euler = {0, 0, 0},
                           .color = kGold});
    }
    if (level >= 9)
        AddMesh(T(crown), {.name = "Gem", .mesh = PrimitiveType::Cube, .position = {0, 0.05f, 0.15f},
                           .scale = {0.07f, 0.07f, 0.04f}, .euler = {0, 0, 45}, .color = {0.85f, 0.15f, 0.35f}});
}

// What a shape function reports back. width and height are set by hand in body units before
// scaling, so they need updating when the meshes change.
struct Built {
    Transform* body;
    Transform* head;
    float width;
    float height;
};

// Like the other shapes, it works in unscaled body units with the front at +Z, and gives the head
// anchor and the eyes the same names as they do. The head has no mesh of its own: the torso's
// upper part serves as one, with the face parts placed relative to Socket_Head.
Built Meadow(Transform* body, const CreaturePalette& p) {
    AddMesh(body, {.name = "Torso", .position = {0, 0.42f, 0}, .scale = {0.9f, 0.84f, 0.8f}, .color = p.body});
    AddMesh(body, {.name = "Belly", .position = {0, 0.34f, 0.16f}, .scale = {0.6f, 0.52f, 0.52f}, .color = p.belly});
    for (float s : {-1.0f, 1.0f})
        AddMesh(body, {.name = "Foot", .position = {0.2f * s, 0.06f, 0.2f}, .scale = {0.26f, 0.12f, 0.32f},
                       .color = p.accent});
    Transform* head = T(AddAnchor(body, "Socket_Head", {0, 0.6f, 0}));
    AddEye(head, "QD_Eye_All_L", {-0.15f, 0.04f, 0.32f}, 0.18f);
    AddEye(head, "QD_Eye_All_R", {0.15f, 0.04f, 0.32f}, 0.18f);
    AddMesh(head, {.name = "Nose", .position = {0, -0.05f, 0.4f}, .scale = {0.08f, 0.06f, 0.06f}, .color = kPink});
    for (float s : {-1.0f, 1.0f}) {
        eng::SceneObject* ear = AddMesh(head, {.name = "Ear", .mesh = PrimitiveType::Capsule,
                                               .position = {0.17f * s, 0.4f, -0.02f}, .scale = {0.16f, 0.2f, 0.1f},
                                               .euler = {0, 0, -12 * s}, .color = p.body});
        // A child of the ear, so it takes on the tilt, and its numbers are fractions of the ear's
        // size.
        AddMesh(T(ear), {.name = "EarInner", .mesh = PrimitiveType::Capsule, .position = {0, 0, 0.3f},
                         .scale = {0.5f, 0.75f, 0.4f}, .color = p.accent});
    }
    return {body, head, 0.9f, 1.05f};
}

Built Ocean(Transform* body, const CreaturePalette& p) {
    AddMesh(body, {.name = "Torso", .position = {0, 0.45f, 0}, .scale = {0.92f, 0.88f, 0.84f}, .color = p.body});
    AddMesh(body, {.name = "Belly", .position = {0, 0.33f, 0.16f}, .scale = {0.64f, 0.5f, 0.58f}, .color = p.belly});
    // Multiplying the angle by s mirrors the tilt, so both fins rise towards their outer ends.
    for (float s : {-1.0f, 1.0f})
        AddMesh(body, {.name = "Fin", .mesh = PrimitiveType::Cube, .position = {0.5f * s, 0.42f, 0.02f},
                       .scale = {0.3f, 0.18f, 0.05f}, .euler = {0, 0, 28 * s}, .color = p.accent});
    AddMesh(body, {.name = "DorsalFin", .mesh = PrimitiveType::Cube, .position = {0, 0.9f, -0.05f},
                   .scale = {0.05f, 0.26f, 0.34f}, .euler = {-25, 0, 0}, .color = p.accent});
    AddMesh(body, {.name = "Tail", .mesh = PrimitiveType::Cube, .position = {0, 0.45f, -0.48f},
                   .scale = {0.05f, 0.32f, 0.22f}, .euler = {0, 0, 45}, .color = p.accent});
    AddMesh(body, {.name = "Lips", .position = {0, 0.3f, 0.42f}, .scale = {0.16f, 0.08f, 0.08f}, .color = kPink});
    Transform* head = T(AddAnchor(body, "Socket_Head", {0, 0.58f, 0}));
    AddEye(head, "QD_Eye_All_L", {-0.2f, 0.02f, 0.32f}, 0.22f);
    AddEye(head, "QD_Eye_All_R", {0.2f, 0.02f, 0.32f}, 0.22f);
    return {body, head, 1.0f, 1.05f};
}

Built Sky(Transform* body, const CreaturePalette& p) {
    AddMesh(body, {.name = "Torso", .position = {0, 0.47f, 0}, .scale = {0.8f, 0.92f, 0.74f}, .color = p.body});
    AddMesh(body, {.name = "Belly", .position = {0, 0.38f, 0.15f}, .scale = {0.54f, 0.6f, 0.5f}, .color = p.belly});
    for (float s : {-1.0f, 1.0f}) {
        AddMesh(body, {.name = "Wing", .position = {0.42f * s, 0.45f, -0.02f}, .scale = {0.16f, 0.5f, 0.36f},
                       .euler = {0, 0, 16 * s}, .color = p.accent});
        AddMesh(body, {.name = "Foot", .mesh = PrimitiveType::Cube, .position = {0.13f * s, 0.03f, 0.16f},
                       .scale = {0.14f, 0.05f, 0.18f}, .color = kOrange});
    }
    Transform* head = T(AddAnchor(body, "Socket_Head", {0, 0.68f, 0}));
    AddEye(head, "QD_Eye_All_L", {-0.14f, 0.02f, 0.28f}, 0.2f);
    AddEye(head, "QD_Eye_All_R", {0.14f, 0.02f, 0.28f}, 0.2f);
    // Turned 45 degrees about x, so that an edge of the cube points forward.
    AddMesh(head, {.name = "Beak", .mesh = PrimitiveType::Cube, .position = {0, -0.1f, 0.35f},
                   .scale = {0.1f, 0.1f, 0.1f}, .euler = {45, 0, 0}, .color = kOrange});
    for (float s : {-1.0f, 1.0f})
        AddMesh(head, {.name = "Tuft", .mesh = PrimitiveType::Capsule, .position = {0.14f * s, 0.28f, 0},
                       .scale = {0.06f, 0.12f, 0.06f}, .euler = {0, 0, -25 * s}, .color = p.accent});
    return {body, head, 0.95f, 1.1f};
}

Built Desert(Transform* body, const CreaturePalette& p) {
    AddMesh(body, {.name = "Torso", .mesh = PrimitiveType::Cylinder, .position = {0, 0.42f, 0},
                   .scale = {0.62f, 0.42f, 0.6f}, .color = p.body});
    // Same width and depth as the cylinder and centred at its top, y = 0.84, which rounds it off.
    AddMesh(body, {.name = "Dome", .position = {0, 0.84f, 0}, .scale = {0.62f, 0.42f, 0.6f}, .color = p.body});
    AddMesh(body, {.name = "Belly", .position = {0, 0.4f, 0.2f}, .scale = {0.4f, 0.56f, 0.24f}, .color = p.belly});
    for (float s : {-1.0f, 1.0f}) {
        AddMesh(body, {.name = "Arm", .mesh = PrimitiveType::Capsule, .position = {0.42f * s, 0.58f, 0},
                       .scale = {0.15f, 0.2f, 0.15f}, .euler = {0, 0, -18 * s}, .color = p.body});
        for (int k = 0; k < 3; ++k)
            AddMesh(body, {.name = "Spike", .mesh = PrimitiveType::Cube,
                           .position = {0.31f * s, 0.25f + 0.22f * float(k), 0.08f}, .scale = {0.04f, 0.04f, 0.04f},
                           .euler = {0, 0, 45}, .color = p.belly});
    }
    Transform* head = T(AddAnchor(body, "Socket_Head", {0, 0.74f, 0}));
    AddEye(head, "QD_Eye_All_L", {-0.14f, 0, 0.27f}, 0.18f);
    AddEye(head, "QD_Eye_All_R", {0.14f, 0, 0.27f}, 0.18f);
    AddMesh(head, {.name = "Mouth", .mesh = PrimitiveType::Cube, .position = {0, -0.15f, 0.3f},
                   .scale = {0.14f, 0.03f, 0.03f}, .color = kInk});
    AddMesh(head, {.name = "Flower", .position = {0, 0.32f, 0}, .scale = {0.14f, 0.1f, 0.14f}, .color = p.accent});
    return {body, head, 0.95f, 1.12f};
}

Built Frost(Transform* body, const CreaturePalette& p) {
    AddMesh(body, {.name = "Torso", .position = {0, 0.36f, 0}, .scale = {0.8f, 0.74f, 0.76f}, .color = p.body});
    AddMesh(body, {.name = "Scarf", .mesh = PrimitiveType::Cylinder, .position = {0, 0.68f, 0},
                   .scale = {0.5f, 0.045f, 0.5f}, .color = p.accent});
    AddMesh(body, {.name = "ScarfTail", .mesh = PrimitiveType::Cube, .position = {0.15f, 0.57f, 0.22f},
                   .scale = {0.1f, 0.22f, 0.03f}, .euler = {0, 0, 10}, .color = p.accent});
    for (float s : {-1.0f, 1.0f})
        AddMesh(body, {.name = "Arm", .mesh = PrimitiveType::Capsule, .position = {0.44f * s, 0.44f, 0},
                       .scale = {0.06f, 0.18f, 0.06f}, .euler = {0, 0, 55 * s}, .color = {0.45f, 0.3f, 0.2f}});
    Transform* head = T(AddAnchor(body, "Socket_Head", {0, 0.9f, 0}));
    // The one shape with a separate head mesh, so its anchor is higher, at 0.9, and the face is
    // set around this ball.
    AddMesh(head, {.name = "Head", .scale = {0.56f, 0.52f, 0.54f}, .color = p.body});
    AddEye(head, "QD_Eye_All_L", {-0.11f, 0.05f, 0.24f}, 0.13f);
    AddEye(head, "QD_Eye_All_R", {0.11f, 0.05f, 0.24f}, 0.13f);
    AddMesh(head, {.name = "Nose", .mesh = PrimitiveType::Capsule, .position = {0, -0.03f, 0.3f},
                   .scale = {0.05f, 0.09f, 0.05f}, .euler = {90, 0, 0}, .color = kOrange});
    for (float s : {-1.0f, 1.0f})
        AddMesh(head, {.name = "Horn", .mesh = PrimitiveType::Capsule, .position = {0.19f * s, 0.25f, 0},
                       .scale = {0.05f, 0.1f, 0.05f}, .euler = {0, 0, -30 * s}, .color = p.belly});
    return {body, head, 0.85f, 1.2f};
}

}  // namespace

CreaturePalette CreatureColors(int series, int level) {
    // Adding the count after the first remainder keeps a negative series in range: -1 gives -1,
    // then 4. BuildCreatureArt repeats this sum, and both must agree or colours and shape would no
    // longer match.
    int look = ((series % kSilhouettes) + kSilhouettes) % kSilhouettes;
    // Not wrapped here: the third hue at level 9 is 0.93 + 0.585 = 1.515, so Hsv has to take
    // values above 1.
    float hue = kSeriesHue[look] + 0.065f * float(level);
    bool frost = look == 4;
    float sat = frost ? 0.22f + 0.05f * float(level % 4) : 0.58f + 0.06f * float(level % 3);
    float val = frost ? 0.98f : 0.86f + 0.04f * float(level % 2);
    return {Hsv(hue, sat, val), Hsv(hue, sat * 0.35f, 1.0f), Hsv(hue + 0.5f, frost ? 0.65f : 0.55f, 0.95f)};
}

// Runs from 0.76 at level 0 to 1.075 at level 9 and stays there beyond; dots, crown and colours
// take the level without this limit.
float CreatureScale(int level) { return 0.76f + 0.035f * float(std::clamp(level, 0, 9)); }

Vector3 BuildCreatureArt(Transform* root, int series, int level) {
    const int look = ((series % kSilhouettes) + kSilhouettes) % kSilhouettes;
    const CreaturePalette p = CreatureColors(series, level);
    const float s = CreatureScale(level);
    Transform* body = T(AddAnchor(root, "Body"));
    body->SetLocalScale({s, s, s});
    Built b{};
    switch (look) {
        case 0: b = Meadow(body, p); break;
        case 1: b = Ocean(body, p); break;
        case 2: b = Sky(body, p); break;
        case 3: b = Desert(body, p); break;
        default: b = Frost(body, p); break;
    }
    const float bellyY = look == 4 ? 0.4f : 0.42f;
    // Depth of the front surface at the belly for each shape. Frost has no belly mesh, so its 0.38
    // is half the torso's 0.76; change these with the meshes, or the dots sink in or float.
    const float bellyZ = look == 3 ? 0.33f : (look == 4 ? 0.38f : 0.41f);
    AddDots(body, {0, bellyY, bellyZ}, 0.32f, level, p.accent);
    // Measured from Socket_Head, not from the ground: for Frost the crown ends up at 0.9 + 0.3 =
    // 1.2 in body units.
    AddCrown(b.head, look == 0 ? 0.62f : (look == 4 ? 0.3f : 0.36f), level);
    // The hands hang under the scaled body and take plain widths, while the edges hang under root
    // and need s applied. Meadow at level 4 has s = 0.9: hands at 0.432 in body units, edges at
    // 0.405 in root units.
    AddAnchor(body, "Socket_Hand_L", {-b.width * 0.48f, 0.4f, 0.05f});
    AddAnchor(body, "Socket_Hand_R", {b.width * 0.48f, 0.4f, 0.05f});
    AddAnchor(root, "EdgeL", {-b.width * s * 0.5f, 0, 0});
    AddAnchor(root, "EdgeR", {b.width * s * 0.5f, 0, 0});
    AddShadow(root, b.width * s * 0.42f);
    // The scaled size, with the width reused as depth; the crown does not add to it.
    return {b.width * s, b.height * s, b.width * s};
}

Vector3 BuildEggArt(Transform* box, int series, int level) {
    const CreaturePalette p = CreatureColors(series, level);
    const float s = 0.8f + 0.02f * float(std::clamp(level, 0, 9));
    Transform* shell = T(AddAnchor(box, "Shell"));
    shell->SetLocalScale({s, s, s});
    AddMesh(shell, {.name = "Egg", .position = {0, 0.42f, 0}, .scale = {0.62f, 0.82f, 0.62f}, .color = p.belly});
    // Slightly wider than the shell's 0.62, so the band shows as a thin ring.
    AddMesh(shell, {.name = "Band", .mesh = PrimitiveType::Cylinder, .position = {0, 0.36f, 0},
                    .scale = {0.635f, 0.05f, 0.635f}, .color = p.body});
    AddMesh(shell, {.name = "Cap", .position = {0, 0.8f, 0}, .scale = {0.18f, 0.1f, 0.18f}, .color = p.accent});
    AddDots(shell, {0, 0.56f, 0.29f}, 0.26f, level, p.body);
    // At level 5, s is 0.9 and the result 0.558 x 0.756 x 0.558.
    return {0.62f * s, 0.84f * s, 0.62f * s};
}

}  // namespace content
