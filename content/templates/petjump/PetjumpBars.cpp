/*
 * Builds the pet-jump bars, the bonus coin, the slot decorations and the scene settings in code,
 * and registers each builder under a path. A builder creates a root under the parent it is given
 * and hangs markers, sprites, colliders and animators below it; small helpers do the repeated
 * steps. RegisterPetjumpBars has to run before PetjumpBarTemplates, which loads the bars back by
 * the paths that BarPath makes. One bar builder serves a kind's own path as well as its series and
 * bonus paths, so a change to it shows in all of them.
 */
#include "content/templates/petjump/PetjumpBars.h"

#include <string>

#include "content/templates/art/SpriteArtCatalogue.h"
#include "games/petjump/round/PetjumpBar.h"
#include "content/templates/art/SpriteArtCatalogue.h"
#include "games/petjump/round/PetjumpBarEventRelay.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/planar/BoxCollider2D.h"
#include "platform/physics/planar/CircleCollider2D.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/planar/RigidBody2D.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/SpriteRenderer.h"

namespace content {
namespace {

using eng::SceneObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;
using K = PetjumpObstacleType;

// World units: the play area is 1 wide (x -0.5 to 0.5); a bar is 0.3 wide, its top at y 0.
constexpr float kHalf = 0.15f;
// Plank thickness. Plank sprites take the pivot {0.5, 1} and hang down from their node, so the
// surface stays at y 0 and the underside lies at -0.05.
constexpr float kPlank = 0.05f;

// K::None has to stay first, since PetjumpBarTemplates keeps this order and its callers are
// promised the plain bar first. A kind left out here gets neither a bar template nor obstacle
// paths.
const K kKinds[] = {K::None,          K::ThinningBar, K::Fence,    K::Swing,      K::Canon,
                    K::ShakingBar,    K::ChangingSpeed, K::Spikes, K::Electric,   K::FallingStep};

SceneObject* Node(const char* name, Transform* parent, Vector3 pos = {}) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(pos);
    return object;
}

// The size is in world units. The factor 100 and the 100 passed to Create must stay equal: a plank
// of 0.3 by 0.05 becomes a 30 by 5 sprite that still measures 0.3 by 0.05 in the world.
eng::SpriteRenderer* Sprite(SceneObject* object, const std::string& name, Vector2 size, Vector2 pivot, int order = 2) {
    auto* r = object->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(eng::Sprite::Create(name, Vector2(size.x * 100, size.y * 100), 100, pivot));
    r->SetSortingOrder(order);
    return r;
}

SceneObject* SpriteNode(const char* name, Transform* parent, Vector3 pos, const std::string& sprite, Vector2 size,
                        Vector2 pivot = {0.5f, 0.5f}, int order = 2) {
    SceneObject* object = Node(name, parent, pos);
    Sprite(object, sprite, size, pivot, order);
    return object;
}

eng::BoxCollider2D* Box(SceneObject* object, Vector2 size, Vector2 offset = {}) {
    auto* c = object->AddComponent<eng::BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    return c;
}

eng::Animator* Animate(SceneObject* object, const char* controller) {
    auto* a = object->AddComponent<eng::Animator>();
    a->SetController(std::string("Animators/Petjump/") + controller);
    return a;
}

// The edges are empty marker nodes, placed relative to the parent, so they move along with
// whatever moves that parent.
void Edges(Transform* parent, float left, float right) {
    Node("EdgeR", parent, {right, 0, 0});
    Node("EdgeL", parent, {left, 0, 0});
}

// The bar is split in two: a fixed plank 0.18 wide centred at -0.06 covers x -0.15 to 0.03, and
// the loose step 0.12 wide centred at 0.09 covers 0.03 to 0.15. Together they fill the usual 0.3,
// so changing one width means moving the other part and the edges too.
SceneObject* BuildFallingStep(Transform* parent) {
    SceneObject* root = Node("Bar_FallingStep", parent);
    root->AddComponent<PetjumpBar>()->obstacleType = K::FallingStep;
    Animate(root, "BarObject");
    Transform* bar = Node("BarObject", root->GetTransform())->GetTransform();
    Transform* r = Node("Root", bar)->GetTransform();
    SpriteNode("Plank", r, {-0.06f, 0, 0}, PetjumpPlankSprite(K::FallingStep), {0.18f, kPlank}, {0.5f, 1});
    Edges(Node("EdgesBeforeDetach", r)->GetTransform(), -kHalf, kHalf);
    // Once the step is gone only the fixed plank is left, so the right edge moves in from 0.15 to
    // 0.03.
    Edges(Node("EdgesAfterDetach", r)->GetTransform(), -kHalf, 0.03f);
    // The offset of half a thickness downwards makes the collider cover y -0.05 to 0, the same
    // area as the plank sprite.
    Box(Node("PivotBar", r, {-0.06f, 0, 0}), {0.18f, kPlank}, {0, -kPlank / 2});
    Transform* pivot = Node("PivotStep", r, {0.09f, 0, 0})->GetTransform();
    SceneObject* step = SpriteNode("Step", pivot, {}, "PetjumpFallingStepLoose", {0.12f, kPlank}, {0.5f, 1});
    // With gravity scale 0 the step stays in place when the bar is created instead of dropping at
    // once.
    step->AddComponent<eng::RigidBody2D>()->SetGravityScale(0);
    Node("LandingPos", bar);
    return root;
}

SceneObject* BuildBar(K kind, Transform* parent) {
    // The falling step has its own node layout and returns here, so the switch below never sees
    // that kind.
    if (kind == K::FallingStep) return BuildFallingStep(parent);
    SceneObject* root = Node(("Bar_" + ToString(kind)).c_str(), parent);
    root->AddComponent<PetjumpBar>()->obstacleType = kind;
    // These two kinds get an animator on the root, in addition to the one that BarObject carries.
    if (kind == K::Spikes) Animate(root, "Spikes");
    if (kind == K::ThinningBar) Animate(root, "Thinning");
    SceneObject* barObject = Node("BarObject", root->GetTransform());
    Animate(barObject, "BarObject");
    Transform* bar = barObject->GetTransform();
    SpriteNode("Plank", bar, {}, PetjumpPlankSprite(kind), {2 * kHalf, kPlank}, {0.5f, 1});
    Edges(bar, -kHalf, kHalf);
    Node("LandingPos", bar);
    switch (kind) {
        case K::None:
            // The slot hangs from the underside of the plank, and only the plain bar has this
            // node.
            Node("SlotRoot", bar, {0, -kPlank, 0});
            break;
        case K::Fence: {
            SceneObject* fence = Node("Fence", bar);
            Animate(fence, "Fence");
            SceneObject* post = SpriteNode("Post", fence->GetTransform(), {0.11f, 0, 0}, "PetjumpFence", {0.03f, 0.14f}, {0.5f, 0}, 3);
            // The post sprite stands on its bottom pivot while the box is centred on its offset,
            // so 0.07, half the height, makes the box cover y 0 to 0.14 like the picture.
            Box(post, {0.03f, 0.14f}, {0, 0.07f});
            break;
        }
        case K::Swing: {
            SceneObject* swing = Node("Swing", bar);
            Animate(swing, "Swing");
            swing->AddComponent<PetjumpBarEventRelay>();
            SceneObject* bee = SpriteNode("Bee", swing->GetTransform(), {0, 0.2f, 0}, "PetjumpBee", {0.07f, 0.07f}, {0.5f, 0.5f}, 4);
            // The box is 0.01 smaller than the picture each way, which leaves a rim of 0.005 that
            // does not collide.
            Box(bee, {0.06f, 0.06f});
            break;
        }
        case K::Canon: {
            SceneObject* canon = Node("Canon", bar);
            Animate(canon, "Canon");
            canon->AddComponent<PetjumpBarEventRelay>();
            SpriteNode("Gun", canon->GetTransform(), {0.14f, 0, 0}, "PetjumpCanon", {0.09f, 0.09f}, {0.5f, 0}, 3);
            SceneObject* shot = SpriteNode("Shot", canon->GetTransform(), {0.14f, 0.08f, 0}, "PetjumpCanonShot", {0.04f, 0.04f}, {0.5f, 0.5f}, 4);
            Box(shot, {0.04f, 0.04f});
            // The shot is stored inactive, so it is neither drawn nor hit until something switches
            // it on.
            shot->SetActive(false);
            break;
        }
        case K::Electric: {
            SceneObject* electric = Node("Eelectric", bar);
            Animate(electric, "Electric");
            SceneObject* spark = SpriteNode("Spark", electric->GetTransform(), {0, 0.05f, 0}, "PetjumpSpark", {0.28f, 0.08f}, {0.5f, 0.5f}, 3);
            Box(spark, {0.28f, 0.08f});
            spark->SetActive(false);
            break;
        }
        case K::Spikes: {
            // The bottom pivot stands the spikes on the plank's surface; at 0.26 wide they leave
            // 0.02 of the plank bare at each end.
            SceneObject* spikes = SpriteNode("Spikes", bar, {}, "PetjumpSpikes", {0.26f, 0.05f}, {0.5f, 0}, 3);
            spikes->SetActive(false);
            break;
        }
        case K::ShakingBar:
            // The strip starts at the plank's underside, and its sorting order 1 keeps it behind
            // the plank's 2.
            SpriteNode("Wobble", bar, {0, -kPlank, 0}, "PetjumpWobble", {0.2f, 0.02f}, {0.5f, 1}, 1);
            break;
        case K::ChangingSpeed:
            SpriteNode("Arrows", bar, {0, -kPlank, 0}, "PetjumpArrows", {0.2f, 0.02f}, {0.5f, 1}, 1);
            break;
        // The thinning bar ends up here: it needs no extra nodes beyond the root animator added
        // above.
        default:
            break;
    }
    return root;
}

std::string BarPath(K kind) { return "PetjumpBars/" + ToString(kind); }

std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

SceneObject* BuildCoin(Transform* parent) {
    eng::LayerMask::DefineLayer(kPetjumpBonusCoinsLayer, "BonusCoins");
    SceneObject* coin = Node("Coin", parent);
    // A layer belongs to a single object, so the face below is given the same layer separately.
    coin->SetLayer(kPetjumpBonusCoinsLayer);
    auto* c = coin->AddComponent<eng::CircleCollider2D>();
    c->SetRadius(0.03f);
    // A trigger reports the overlap without pushing the pet away.
    c->SetIsTrigger(true);
    Animate(coin, "Coin");
    SceneObject* face = SpriteNode("Face", coin->GetTransform(), {}, kCoinSprite, {0.06f, 0.06f}, {0.5f, 0.5f}, 5);
    face->SetLayer(kPetjumpBonusCoinsLayer);
    return coin;
}

SceneObject* BuildSlot(const std::string& id, Transform* parent) {
    SceneObject* slot = Node(id.c_str(), parent);
    // The id names both the node and the sprite: "SlotStructure03" uses the sprite
    // "PetjumpSlotSlotStructure03".
    SpriteNode("SlotDeco", slot->GetTransform(), {}, "PetjumpSlot" + id, {0.26f, 0.02f}, {0.5f, 1}, 1);
    return slot;
}

SceneObject* BuildSetting(const std::string& id, Transform* parent) {
    SceneObject* setting = Node(id.c_str(), parent);
    Transform* walls = Node("Walls", setting->GetTransform())->GetTransform();
    // A wall 0.08 wide centred at 0.56 spans 0.52 to 0.60, just outside the play area's 0.5, and
    // reaches from y -0.5 to 3.5. The ground strip is 1.2 wide, so it ends flush with the outer
    // sides of both walls.
    SpriteNode("WallL", walls, {-0.56f, 1.5f, 1}, "PetjumpWall" + id, {0.08f, 4.0f}, {0.5f, 0.5f}, 0);
    SpriteNode("WallR", walls, {0.56f, 1.5f, 1}, "PetjumpWall" + id, {0.08f, 4.0f}, {0.5f, 0.5f}, 0);
    Transform* ground = Node("Ground", setting->GetTransform())->GetTransform();
    SpriteNode("GroundStrip", ground, {0, 0, 1}, "PetjumpGround" + id, {1.2f, 0.3f}, {0.5f, 1}, 0);
    return setting;
}

}  // namespace

std::string PetjumpPlankSprite(K kind) { return "PetjumpBar" + ToString(kind); }

std::vector<PetjumpBarTemplate> PetjumpBarTemplates() {
    std::vector<PetjumpBarTemplate> out;
    for (K kind : kKinds) out.push_back({kind, eng::Resources::Load<eng::Template>(BarPath(kind))});
    return out;
}

void RegisterPetjumpBars() {
    // Registration runs once per process: the templates are the same in every run.
    static bool done = false;
    if (done) return;
    done = true;
    for (K kind : kKinds) {
        // The kind is captured by value because the builder runs long after this loop variable is
        // gone.
        auto build = [kind](Transform* parent) { return BuildBar(kind, parent); };
        eng::Resources::RegisterTemplate(BarPath(kind), build);
        // The plain bar is no obstacle, so it gets no series or bonus paths.
        if (kind == K::None) continue;
        for (int s = 1; s <= 5; ++s) eng::Resources::RegisterTemplate("Obstacles/" + ToString(kind) + "/series" + TwoDigits(s), build);
        eng::Resources::RegisterTemplate("Obstacles/" + ToString(kind) + "/bonus", build);
    }
    eng::Resources::RegisterTemplate("Petjump/Coin", BuildCoin);
    for (int s = 1; s <= 5; ++s) {
        const std::string id = "SlotStructure" + TwoDigits(s);
        eng::Resources::RegisterTemplate("GamePlaySlots/" + id, [id](Transform* p) { return BuildSlot(id, p); });
        const std::string setting = "Series" + TwoDigits(s);
        eng::Resources::RegisterTemplate("GamePlayResources/" + setting, [setting](Transform* p) { return BuildSetting(setting, p); });
    }
    eng::Resources::RegisterTemplate("GamePlaySlots/bonus", [](Transform* p) { return BuildSlot("bonus", p); });
    eng::Resources::RegisterTemplate("GamePlayResources/bonus", [](Transform* p) { return BuildSetting("bonus", p); });
}

}  // namespace content
