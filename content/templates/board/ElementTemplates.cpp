/*
 * Turns the merge data into templates. RegisterElementTemplates reads two JSON documents and, for
 * each name it finds, registers a path with a closure that builds the object tree. The closures
 * capture names and zero-based series and level indexes by value, so the documents can go once
 * registration ends. Elements share one pattern: a root named by its id, the art, hidden flight
 * bounds sized to that art, then the behaviours. Absent or wrongly typed data becomes an empty
 * object or string, which registration skips. Paths are appended on every registration, so a
 * second run would list them twice.
 */
#include "content/templates/board/ElementTemplates.h"

#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "content/templates/board/BoardUi.h"
#include "content/templates/art/ElementArt.h"
#include "content/templates/art/MeshArt.h"
#include "games/common/BoneChain.h"
#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/merge/elements/IncubatorElement.h"
#include "games/common/MergeCreaturesBounds.h"
#include "games/merge/elements/MoneyBoxElement.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/planar/BoxCollider2D.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace content {
namespace {

using eng::SceneObject;
using eng::Transform;
using eng::Vector3;
using nlohmann::json;

// Returned by reference: Register appends to this list and ElementTemplatePaths exposes it
// read-only. Being a function-local static, it is constructed on the first call, whichever caller
// comes first.
std::vector<std::string>& Paths() {
    // Filled once at registration; the same in every run.
    static std::vector<std::string> paths;
    return paths;
}

// Keeps the engine's registry and the path list in step, so templates in this file must be
// registered through here to be listed. Sprites go straight to the engine and are not listed.
void Register(const std::string& path, std::function<SceneObject*(Transform*)> build) {
    eng::Resources::RegisterTemplate(path, std::move(build));
    Paths().push_back(path);
}

// For elements whose Animator sits on the root itself. Eggs don't use it, as theirs is on a child.
SceneObject* Root(const std::string& name, Transform* parent, const char* controller) {
    SceneObject* root = SceneObject::Create(name, parent);
    root->AddComponent<eng::Animator>()->SetController(controller);
    return root;
}

// The flight game's bounds: a plain object around the model's middle, hidden unless asked for
// (the flight content gives it a collider).
void AddFlightBounds(SceneObject* root, Vector3 size) {
    // The elements stand on their origin, so the centre goes up by half the height: a size.y of
    // 0.62 puts it at 0.31 and the box spans 0 to 0.62. The size is carried by the scale, so a
    // collider added to this object later is scaled with it.
    SceneObject* bounds = SceneObject::Create("CanonGameBounds", root->GetTransform());
    bounds->GetTransform()->SetLocalPosition({0, size.y / 2, 0});
    bounds->GetTransform()->SetLocalScale(size);
    bounds->SetActive(false);
}

// The countdown shown over eggs and boxes: a world canvas "Canvas" turned to face the board
// camera (the board shows elements turned half round), with "background" and "txtTimeLeft".
void AddTimerCanvas(SceneObject* root, float height) {
    eng::Canvas* canvas = board::AddWorldCanvas(root->GetTransform(), "Canvas", {150, 52}, 0.004f);
    Transform* t = canvas->GetTransform();
    t->SetLocalPosition({0, height, 0});
    t->SetLocalEulerAngles({40, 180, 0});
    SceneObject* background = board::AddFill(t, "background");
    background->AddComponent<eng::Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.8f});
    eng::Label* text = board::AddLabel(t, {.name = "txtTimeLeft", .text = "00:00", .size = {150, 52},
                                           .fontSize = 34, .color = eng::Color::White(), .rich = true});
    (void)text;
}

// Searches the finished tree by name, so it has to run after the art is built. A socket the model
// lacks is passed over without a message, and that creature just gets fewer chains.
void AddBones(SceneObject* root) {
    for (const char* socket : {"Socket_Head", "Socket_Hand_L"})
        if (eng::Transform* t = Quorvin::SDK::Utilities::GameUtils::FindDeepChild(root->GetTransform(), socket))
            t->Owner()->AddComponent<BoneChain>();
}

// The art comes first because two later steps depend on it: its returned size feeds both the
// flight bounds and MergeCreaturesBounds, and AddBones looks for sockets among the objects it
// made.
SceneObject* BuildCreature(Transform* parent, const std::string& id, int series, int level) {
    SceneObject* root = Root(id, parent, "Animators/Creature");
    Vector3 size = BuildCreatureArt(root->GetTransform(), series, level);
    AddFlightBounds(root, size);
    AddBones(root);
    root->AddComponent<MergeCreaturesBounds>()->Size = size;
    root->AddComponent<CreatureEyeFollow>();
    root->AddComponent<PlayGameElement>();
    return root;
}

// Uses two levels. The Animator, the egg model and the "Stats" canvas belong to "box0001", so
// whatever the controller does to that child leaves the root alone. The timer, shadow and flight
// bounds hang on the root beside it and don't follow the child's motion.
SceneObject* BuildEgg(Transform* parent, const std::string& id, int series, int level) {
    SceneObject* root = SceneObject::Create(id, parent);
    SceneObject* box = SceneObject::Create("box0001", root->GetTransform());
    box->AddComponent<eng::Animator>()->SetController("Animators/Incubator");
    Vector3 size = BuildEggArt(box->GetTransform(), series, level);
    eng::Canvas* stats = board::AddWorldCanvas(box->GetTransform(), "Stats", {260, 110}, 0.004f);
    // Both canvases are placed from the measured height. For an egg 0.5 high, "Stats" sits at 0.85
    // and the timer at 0.62, so a taller egg pushes both up and keeps 0.23 between them.
    stats->GetTransform()->SetLocalPosition({0, size.y + 0.35f, 0});
    stats->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    SceneObject* seriesTitle = board::AddBox(stats->GetTransform(), {.name = "SeriesTitle", .position = {0, 28},
                                                                     .size = {260, 50}});
    board::AddLabel(seriesTitle->GetTransform(), {.name = "Text", .size = {260, 50}, .fontSize = 26,
                                                  .color = eng::Color::White(), .rich = true});
    SceneObject* name = board::AddBox(stats->GetTransform(), {.name = "CreatureName", .position = {0, -26},
                                                              .size = {260, 56}});
    board::AddLabel(name->GetTransform(), {.name = "Text", .size = {260, 56}, .fontSize = 32,
                                           .color = {1.0f, 0.9f, 0.4f}, .rich = true});
    // The series and creature names start hidden while the timer canvas stays active. Both texts
    // are empty here and need filling before "Stats" is switched on.
    stats->Owner()->SetActive(false);
    AddTimerCanvas(root, size.y + 0.12f);
    AddShadow(root->GetTransform(), size.x * 0.5f);
    AddFlightBounds(root, size);
    root->AddComponent<MergeCreaturesBounds>()->Size = size;
    root->AddComponent<IncubatorElement>();
    return root;
}

// The size is written out by hand, since no measurement is taken from the art. A change to the
// box's model therefore means changing the bounds, the touch collider, the "CoinsPos" height and
// the timer height together.
SceneObject* BuildMoneyBox(Transform* parent, const std::string& id, int series) {
    SceneObject* root = Root(id, parent, "Animators/MoneyBox");
    BuildMoneyBoxArt(root->GetTransform(), series);
    AddAnchor(root->GetTransform(), "CoinsPos", {0, 0.75f, 0});
    AddTimerCanvas(root, 0.78f);
    AddFlightBounds(root, {0.72f, 0.62f, 0.5f});
    // The pet-jump game catches boxes by touch.
    auto* touch = root->AddComponent<eng::BoxCollider2D>();
    // The offset lifts the rectangle off the origin: 0.62 high around 0.3 covers y from -0.01 to
    // 0.61, nearly the 0 to 0.62 of the flight bounds above.
    touch->SetOffset({0, 0.3f});
    touch->SetSize({0.72f, 0.62f});
    root->AddComponent<MoneyBoxElement>();
    return root;
}

// Vehicles and wings belong to no series, so the level alone selects the art. Their bounds are
// fixed numbers shared by all levels.
SceneObject* BuildVehicle(Transform* parent, const std::string& id, int level) {
    SceneObject* root = Root(id, parent, "Animators/Vehicle");
    BuildVehicleArt(root->GetTransform(), level);
    AddFlightBounds(root, {1.0f, 0.6f, 0.8f});
    root->AddComponent<PlayGameElement>();
    return root;
}

SceneObject* BuildWings(Transform* parent, const std::string& id, int level) {
    SceneObject* root = Root(id, parent, "Animators/Wings");
    BuildWingsArt(root->GetTransform(), level);
    AddFlightBounds(root, {1.2f, 0.5f, 0.3f});
    root->AddComponent<PlayGameElement>();
    return root;
}

// Pure scenery: no Animator, bounds or behaviour, so the slot that holds it has to supply those.
SceneObject* BuildSlotStructure(Transform* parent, const std::string& id, int series) {
    SceneObject* root = SceneObject::Create(id, parent);
    BuildSlotStructureArt(root->GetTransform(), series);
    return root;
}

// A series background: a stretched UI rect, sky over ground in the series' colours, with a few
// hills; named "SeriesNN" so the board recognises the series it shows.
SceneObject* BuildBackground(Transform* parent, int series) {
    // The index is zero-based and the name one-based: series 0 becomes "Series01".
    // RegisterElementTemplates forms its path the same way, and the two must stay alike. The
    // buffer holds any int: 6 letters, at most 11 characters of number and the terminator.
    char name[24];
    std::snprintf(name, sizeof name, "Series%02d", series + 1);
    SceneObject* root = board::AddFill(parent, name);
    const CreaturePalette p = CreatureColors(series, 0);
    // The last argument is the share of the second colour, so the sky is 55% fixed blue and 45%
    // belly colour. A belly red of 1.0 gives 1.0 + (0.62 - 1.0) x 0.55 = 0.791. The ground keeps
    // more of its series colour, with only 35% of the fixed brown.
    const eng::Color sky = eng::Color::Lerp(p.belly, eng::Color(0.62f, 0.82f, 1.0f), 0.55f);
    const eng::Color ground = eng::Color::Lerp(p.body, eng::Color(0.35f, 0.3f, 0.25f), 0.35f);
    root->AddComponent<eng::Image>()->SetColor(sky);
    SceneObject* land = board::AddFill(root->GetTransform(), "Ground");
    auto* rt = land->GetComponent<eng::RectTransform>();
    // Anchored as a fraction of the parent, so the ground covers the lower 62% whatever the
    // screen's height. On 960 units that is about 595, close to where the hills stand.
    rt->SetAnchors({0, 0}, {1, 0.62f});
    land->AddComponent<eng::Image>()->SetColor(ground);
    for (int i = 0; i < 3; ++i) {
        // The three passes give x = -180, 0, 180 and y = 600, 630, 600. Each hill is 260 wide at a
        // spacing of 180, so neighbours overlap by 80 and read as one ridge. Their colour is the
        // ground moved 30% towards the sky, which makes them look farther off.
        board::AddImage(root->GetTransform(),
                        {.name = "Hill", .position = {-180.0f + 180.0f * float(i), 600.0f + 30.0f * float(i % 2)},
                         .size = {260, 90}, .anchor = {0.5f, 0}, .color = eng::Color::Lerp(ground, sky, 0.3f)});
    }
    // Scenery: touches on the board pass through to the slots and the still buttons.
    for (eng::Graphic* g : root->GetComponentsInChildren<eng::Graphic>(true)) g->SetRaycastTarget(false);
    return root;
}

// The still buttons that fly onto a free slot: a coloured 3D token with a collider.
SceneObject* BuildStillButton(Transform* parent, const char* name, eng::Color color) {
    // The root carries the name and the collider, while the two meshes are only its looks.
    SceneObject* root = SceneObject::Create(name, parent);
    AddMesh(root->GetTransform(), {.name = "Token", .mesh = eng::PrimitiveType::Cylinder, .position = {0, 0.35f, 0},
                                   .scale = {0.7f, 0.06f, 0.7f}, .euler = {70, 0, 0}, .color = color});
    // Shares the token's centre and tilt but is shifted 0.06 along z, so it doesn't lie inside the
    // disc. The 45 degree roll stands the square on its corner.
    AddMesh(root->GetTransform(), {.name = "Star", .mesh = eng::PrimitiveType::Cube, .position = {0, 0.35f, -0.06f},
                                   .scale = {0.3f, 0.3f, 0.05f}, .euler = {70, 0, 45}, .color = {1, 0.95f, 0.6f}});
    // One box on the root serves for touches. It is centred at 0.35 like both meshes, and its 0.8
    // width is a little more than the token's 0.7 scale, which forgives a near miss.
    auto* box = root->AddComponent<eng::BoxCollider>();
    box->SetCenter({0, 0.35f, 0});
    box->SetSize({0.8f, 0.8f, 0.4f});
    AddShadow(root->GetTransform(), 0.35f);
    return root;
}

// The result is an object in every case, so callers can use find on it without a check. A missing
// asset is logged; a document whose top level is an array or a plain value is replaced by an empty
// object without a message.
json Doc(const char* path) {
    auto asset = eng::Resources::Load<eng::TextAsset>(path);
    if (!asset) {
        eng::Log::Error(std::string("Element templates: data asset '") + path + "' is missing");
        return json::object();
    }
    // Held by value, so the document stays valid after the asset handle is released on return.
    json doc = asset->Json();
    return doc.is_object() ? doc : json::object();
}

// Absent keys and values of another type both give an empty string: {"id": 7} reads the same as no
// id. Callers treat empty as "nothing to register".
std::string Text(const json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The sprite's name is the last part of its path: "a/b/cat" gives "cat". With no slash,
// find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is the name. An empty path
// means the content names no sprite and is ignored.
void RegisterSprite(const std::string& path) {
    if (path.empty()) return;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    eng::Sprite::Register(path, name, {256, 256});
}

}  // namespace

void RegisterElementTemplates() {
    const json series = Doc("Merge/series");
    const json data = Doc("Merge/data");
    int seriesIndex = 0;
    if (auto list = series.find("series"); list != series.end() && list->is_array()) {
        for (const json& s : *list) {
            // The index moves on for every entry, even one that names nothing, so it equals the
            // position in the list. Counting only the usable entries would shift the art and
            // background number of every later series.
            const int si = seriesIndex++;
            int level = 0;
            if (auto creatures = s.find("creatures"); creatures != s.end() && creatures->is_array()) {
                for (const json& c : *creatures) {
                    // Counted like the series, before the ids are checked. A creature without an
                    // id but with an egg still registers its egg, and both templates of one entry
                    // get the same level.
                    const int li = level++;
                    const std::string id = Text(c, "id"), egg = Text(c, "egg");
                    if (!id.empty())
                        Register("Creatures/" + id,
                                 [id, si, li](Transform* parent) { return BuildCreature(parent, id, si, li); });
                    if (!egg.empty())
                        Register("Incubators/" + egg,
                                 [egg, si, li](Transform* parent) { return BuildEgg(parent, egg, si, li); });
                    RegisterSprite(Text(c, "darkSilhouette"));
                }
            }
            if (const std::string box = Text(s, "moneyBox"); !box.empty())
                Register("MoneyBoxes/" + box, [box, si](Transform* parent) { return BuildMoneyBox(parent, box, si); });
            if (const std::string slot = Text(s, "slot"); !slot.empty())
                Register("Slots/" + slot,
                         [slot, si](Transform* parent) { return BuildSlotStructure(parent, slot, si); });
            RegisterSprite(Text(s, "progressIcon"));
            RegisterSprite(Text(s, "headerBackground"));
            // Every series entry gets a background, whatever names it lacks, since the path comes
            // from the index alone. The longest result is 23 letters, 11 characters of number and
            // the terminator, which fits in 40.
            char path[40];
            std::snprintf(path, sizeof path, "MergeBackgrounds/Series%02d", si + 1);
            Register(path, [si](Transform* parent) { return BuildBackground(parent, si); });
        }
    }
    // Walks a list in the data document and passes each entry's id with its position. The level
    // rises for entries without an id too: with ids "a", none and "c", the last still gets level
    // 2. The callbacks do the check for an empty id.
    auto each = [&data](const char* key, auto&& fn) {
        int level = 0;
        if (auto list = data.find(key); list != data.end() && list->is_array())
            for (const json& e : *list) fn(Text(e, "id"), level++);
    };
    each("vehicles", [](const std::string& id, int level) {
        if (!id.empty())
            Register("Vehicles/" + id, [id, level](Transform* parent) { return BuildVehicle(parent, id, level); });
    });
    each("wings", [](const std::string& id, int level) {
        if (!id.empty())
            Register("Wings/" + id, [id, level](Transform* parent) { return BuildWings(parent, id, level); });
    });
    // The two still buttons don't come from the data, so they are registered even when both
    // documents are missing.
    Register("LuckyWheelPressable", [](Transform* parent) {
        return BuildStillButton(parent, "LuckyWheelPressable", {0.95f, 0.35f, 0.55f});
    });
    Register("FeverModePressable", [](Transform* parent) {
        return BuildStillButton(parent, "FeverModePressable", {1.0f, 0.55f, 0.1f});
    });
}

// Empty until RegisterElementTemplates has run. The reference is to the live list, so a later
// registration shows through it and can invalidate iterators held on it.
const std::vector<std::string>& ElementTemplatePaths() { return Paths(); }

}  // namespace content
