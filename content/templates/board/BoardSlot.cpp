/*
 * Builds one merge slot of the board as a tree of named parts: structure, glow, locked mark, three
 * animated anchors, badge, texts and finally the MergeSlot behaviour. Parts that show a passing
 * state are created inactive, so a fresh slot starts without glow, lock, badge or burst.
 * Overlapping parts are layered by sorting order: glow -8, locked cover -7, burst ring -4, badge 5
 * to 7, flash 20 and sparks 21. A new see-through part needs an order that fits this scale.
 */
#include "content/templates/board/BoardSlot.h"
#include "content/templates/UiBuilder.h"

#include <cmath>
#include <memory>

#include "content/templates/board/BoardUi.h"
#include "content/templates/art/MeshArt.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"

namespace content {
namespace {

using eng::PrimitiveType;
using eng::SceneObject;
using eng::Transform;

// Turns anchors half round: the models face +Z and the board camera looks along +Z.
constexpr eng::Vector3 kFacing{0, 180, 0};
// Elements stand a little smaller than their stage.
constexpr float kElementScale = 0.88f;
// Tilt of flat marks towards the board camera.
constexpr float kTilt = 52;

// Callers tint the renderer, not the sprite, because a change to the sprite itself would show on
// every badge of every slot.
std::shared_ptr<eng::Sprite> BadgeSprite() {
    // One blank sprite shared by every badge; never changed.
    static std::shared_ptr<eng::Sprite> sprite = eng::Sprite::Create("", {36, 36});
    return sprite;
}

eng::SpriteRenderer* AddBadgeSprite(Transform* parent, const char* name, float size, float z, eng::Color color,
                                    int order) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition({0, 0, z});
    object->GetTransform()->SetLocalScale({size, size, size});
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->SetSprite(BadgeSprite());
    sprite->SetColor(color);
    sprite->SetSortingOrder(order);
    return sprite;
}

// The mark and the RVMark inside it are separate switches, both off at first: the unlock offer is
// visible only when both are on.
void AddLockedMark(Transform* slot) {
    SceneObject* mark = SceneObject::Create("LockedMark", slot);
    Transform* t = T(mark);
    AddMesh(t, {.name = "Cover", .mesh = PrimitiveType::Cylinder, .position = {0, 0.03f, 0},
                .scale = {1.0f, 0.02f, 1.0f}, .color = {0.22f, 0.24f, 0.3f, 0.82f}, .order = -7});
    AddMesh(t, {.name = "LockBody", .mesh = PrimitiveType::Cube, .position = {0, 0.26f, 0},
                .scale = {0.36f, 0.3f, 0.16f}, .color = {0.95f, 0.76f, 0.2f}});
    for (float s : {-1.0f, 1.0f})
        AddMesh(t, {.name = "Shackle", .mesh = PrimitiveType::Capsule, .position = {0.11f * s, 0.48f, 0},
                    .scale = {0.06f, 0.1f, 0.06f}, .color = {0.75f, 0.76f, 0.8f}});
    AddMesh(t, {.name = "ShackleTop", .mesh = PrimitiveType::Cube, .position = {0, 0.6f, 0},
                .scale = {0.28f, 0.06f, 0.06f}, .color = {0.75f, 0.76f, 0.8f}});
    // The body's front face is at z -0.08. Centred at -0.085 and 0.02 deep, the keyhole stands out
    // by 0.015 towards the camera, so the two faces do not flicker in one plane.
    AddMesh(t, {.name = "Keyhole", .mesh = PrimitiveType::Cube, .position = {0, 0.24f, -0.085f},
                .scale = {0.06f, 0.12f, 0.02f}, .color = {0.2f, 0.15f, 0.05f}});
    // The offer of a rewarded unlock: a green "play" tag.
    SceneObject* rv = SceneObject::Create("RVMark", t);
    T(rv)->SetLocalPosition({0.3f, 0.5f, -0.1f});
    T(rv)->SetLocalEulerAngles({kTilt, 0, 0});
    AddMesh(T(rv), {.name = "Tag", .mesh = PrimitiveType::Cylinder, .scale = {0.3f, 0.02f, 0.3f},
                    .euler = {90, 0, 0}, .color = {0.2f, 0.75f, 0.35f}});
    AddMesh(T(rv), {.name = "Play", .mesh = PrimitiveType::Cube, .position = {0, 0, -0.02f},
                    .scale = {0.1f, 0.1f, 0.01f}, .euler = {0, 0, 45}, .color = eng::Color::White()});
    rv->SetActive(false);
    mark->SetActive(false);
}

void AddBadge(Transform* slot) {
    SceneObject* badge = SceneObject::Create("Badge", slot);
    T(badge)->SetLocalPosition({0.36f, 0.12f, -0.36f});
    T(badge)->SetLocalEulerAngles({kTilt, 0, 0});
    // One sprite is drawn twice: the inner copy at 0.8 size leaves the outer showing as a rim.
    // Each layer up to the number's canvas steps 0.01 nearer the camera, and the sorting orders 5,
    // 6 and 7 follow the same sequence.
    AddBadgeSprite(T(badge), "LevelBadgeOuter", 1.0f, 0.0f, {0.88f, 0.63f, 0.0f}, 5);
    AddBadgeSprite(T(badge), "LevelBadgeInner", 0.8f, -0.01f, {1.0f, 0.95f, 0.77f}, 6);
    eng::Canvas* canvas = board::AddWorldCanvas(T(badge), "BadgeCanvas", {60, 60}, 0.006f);
    T(canvas->Owner())->SetLocalPosition({0, 0, -0.02f});
    canvas->SetSortingOrder(7);  // the number over the badge's two sprites
    board::AddLabel(T(canvas->Owner()), {.name = "LevelNumber", .text = "1", .size = {60, 60}, .fontSize = 36,
                                          .color = board::kInk});
    badge->SetActive(false);
}

// The merge's burst at the slot: a flash, a ring on the floor and a star of sparks, grown and
// hidden by the merge animation.
void AddBurst(Transform* parent) {
    SceneObject* burst = SceneObject::Create("Burst", parent);
    T(burst)->SetLocalPosition({0, 0.45f, 0});
    AddMesh(T(burst), {.name = "Flash", .mesh = PrimitiveType::Sphere, .scale = {0.7f, 0.7f, 0.7f},
                       .color = {1.0f, 0.96f, 0.7f, 0.45f}, .order = 20});
    // The burst's centre is 0.45 up and the ring 0.42 below it, so the ring lies 0.03 above the
    // anchor.
    AddMesh(T(burst), {.name = "Ring", .mesh = PrimitiveType::Cylinder, .position = {0, -0.42f, 0},
                       .scale = {1.2f, 0.01f, 1.2f}, .color = {1.0f, 0.8f, 0.2f, 0.5f}, .order = -4});
    const eng::Color colours[] = {{1.0f, 0.85f, 0.2f}, {1.0f, 1.0f, 0.95f}, {1.0f, 0.55f, 0.2f}};
    for (int i = 0; i < 12; ++i) {
        // Sparks sit 30 degrees apart, a far large one alternating with a near small one, which
        // makes a star of six long points; heights are squeezed to 0.8. Spark 0 is at (0.62, 0)
        // and spark 3 at about (0, 0.38). Colours repeat every three sparks.
        const float a = 6.2831853f * float(i) / 12.0f;
        const float r = i % 2 == 0 ? 0.62f : 0.48f, size = i % 2 == 0 ? 0.17f : 0.12f;
        AddMesh(T(burst), {.name = "Spark", .mesh = PrimitiveType::Cube,
                           .position = {r * std::cos(a), 0.8f * r * std::sin(a), 0}, .scale = {size, size, size},
                           .euler = {0, 0, 45}, .color = colours[i % 3], .order = 21});
    }
    burst->SetActive(false);
}

}  // namespace

SceneObject* BuildBoardSlot(Transform* parent, const std::string& name, bool withCollider) {
    SceneObject* slot = SceneObject::Create(name, parent);
    Transform* t = T(slot);
    if (withCollider) {
        auto* collider = slot->AddComponent<eng::BoxCollider>();
        // Centre 0.3 and height 0.6 make the box run from y 0 to 0.6, so it rests on the slot's
        // base.
        collider->SetCenter({0, 0.3f, 0});
        collider->SetSize({1.0f, 0.6f, 1.0f});
    }

    SceneObject* structureRoot = SceneObject::Create("SlotStructureRoot", t);
    eng::Instantiate("Slots/SlotStructure01", T(structureRoot));

    SceneObject* glow = AddMesh(t, {.name = "StageGlow", .mesh = PrimitiveType::Cylinder, .position = {0, 0.02f, 0},
                                    .scale = {1.18f, 0.015f, 1.18f}, .color = {1.0f, 0.93f, 0.35f, 0.7f},
                                    .order = -8});
    glow->SetActive(false);
    AddLockedMark(t);

    // CreaturePos, SlotAnims and MergeAnim share one height and scale, so an element shown under
    // one matches its size and place under another. Change these values on all three together.
    SceneObject* creaturePos = AddAnchor(t, "CreaturePos", {0, 0.04f, 0}, kFacing);
    T(creaturePos)->SetLocalScale({kElementScale, kElementScale, kElementScale});
    creaturePos->AddComponent<eng::Animator>()->SetController("Animators/SlotCreaturePos");

    SceneObject* slotAnims = AddAnchor(t, "SlotAnims", {0, 0.04f, 0});
    slotAnims->AddComponent<eng::Animator>()->SetController("Animators/SlotAnims");
    T(slotAnims)->SetLocalScale({kElementScale, kElementScale, kElementScale});
    // The half turn is on these children, not on SlotAnims, whose own axes stay those of the slot;
    // CreaturePos carries the turn itself.
    AddAnchor(T(slotAnims), "Creature", {0, 0, 0}, kFacing);
    AddAnchor(T(slotAnims), "Incubator", {0, 0, 0}, kFacing);

    SceneObject* mergeAnim = AddAnchor(t, "MergeAnim", {0, 0.04f, 0});
    mergeAnim->AddComponent<eng::Animator>()->SetController("Animators/MergeAnim");
    T(mergeAnim)->SetLocalScale({kElementScale, kElementScale, kElementScale});
    AddAnchor(T(mergeAnim), "MergeItemResult", {0, 0, 0}, kFacing);
    // Placed under MergeAnim so that its animator can drive the burst, which also takes on the
    // 0.88 scale: its centre ends up 0.04 + 0.88 * 0.45 = 0.436 above the slot.
    AddBurst(T(mergeAnim));

    AddBadge(t);
    eng::Canvas* texts = board::AddWorldCanvas(t, "SlotTexts", {160, 80}, 0.005f);
    T(texts->Owner())->SetLocalPosition({0, 1.2f, 0});
    T(texts->Owner())->SetLocalEulerAngles({kTilt, 0, 0});
    board::AddLabel(T(texts->Owner()), {.name = "CoinsText", .position = {0, 18}, .size = {160, 40}, .fontSize = 28,
                                         .color = {1.0f, 0.85f, 0.2f}, .rich = true});
    board::AddLabel(T(texts->Owner()), {.name = "GemText", .position = {0, -18}, .size = {160, 40}, .fontSize = 28,
                                         .color = {0.5f, 0.85f, 1.0f}, .rich = true});

    auto* ui = slot->AddComponent<eng::Animator>();
    ui->SetController("Animators/MergeSlotUI");
    // Switching the slot off and on must not restart this animator; the other three are left at
    // the default.
    ui->SetKeepAnimatorStateOnDisable(true);
    // Added last, when every child and the slot's own animator are in place.
    slot->AddComponent<MergeSlot>();
    return slot;
}

}  // namespace content
