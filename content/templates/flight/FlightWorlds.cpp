/*
 * JSON text assets under "Flight/" become scene templates for worlds, backgrounds and slingshots,
 * next to one marker built wholly in code. Registration lists the assets once and stores a closure
 * for each; the closure loads the JSON again at every instantiation and hands it to the builder of
 * its folder. BuildWorld first passes the data through CheckWorldFile and gives up on any error,
 * which is why it can then read required fields without testing them. The layer given to a solid
 * box decides what touching it means, so pad and ramp differ from floor and obstacles. Boost
 * templates must be registered before a world that places them is instantiated.
 */
#include "content/templates/flight/FlightWorlds.h"

#include <cmath>
#include <set>

#include "content/FlightLayers.h"
#include "games/flight/scene/LaunchMachineLine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Color.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/render/renderers/LineRenderer.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace content {
namespace {

using eng::SceneObject;
using eng::Vector3;
using nlohmann::json;

// A field that is not listed here is an error, so a misspelt "obstacle" is reported instead of
// giving a world without obstacles. A new field must be added here as well as in BuildWorld.
const std::set<std::string> kWorldFields = {"palette", "pad", "ramp", "floor", "finish", "obstacles", "boosts",
                                            "decorations"};
// These must match the names registered in FlightBoosts.cpp.
const std::set<std::string> kBoostTemplates = {"SpeedBoost", "JumpBoost", "CoinsPrize", "GemsPrize"};

// A missing key, a value that is no array or one with fewer than three elements gives the
// fallback. Elements after the third are ignored and alpha is always 1.
eng::Color ColorOf(const json& palette, const char* key, const eng::Color& fallback) {
    const json* c = palette.is_object() && palette.contains(key) ? &palette.at(key) : nullptr;
    if (!c || !c->is_array() || c->size() < 3) return fallback;
    return {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), 1};
}

// Unlike ColorOf this wants exactly three elements. A null value gives the fallback, which is how
// BuildWorld passes on an absent "at" or "scale".
Vector3 VectorOf(const json& j, const Vector3& fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The match is case-sensitive. None means an unknown name, and CheckWorldFile turns it into an
// error.
eng::PrimitiveType MeshOf(const std::string& name) {
    if (name == "Sphere") return eng::PrimitiveType::Sphere;
    if (name == "Capsule") return eng::PrimitiveType::Capsule;
    if (name == "Cylinder") return eng::PrimitiveType::Cylinder;
    if (name == "Quad") return eng::PrimitiveType::Quad;
    if (name == "Plane") return eng::PrimitiveType::Plane;
    if (name == "Cube") return eng::PrimitiveType::Cube;
    return eng::PrimitiveType::None;
}

// A flat-shaded primitive under a parent.
SceneObject* Shape(const std::string& name, eng::Transform* parent, eng::PrimitiveType mesh, const Vector3& at,
                   const Vector3& scale, const eng::Color& color, int layer) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->SetLayer(layer);
    object->GetTransform()->SetLocalPosition(at);
    object->GetTransform()->SetLocalScale(scale);
    object->AddComponent<eng::MeshFilter>()->SetMesh(mesh);
    object->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(eng::Material::Create(name + "Mat", color));
    return object;
}

// A box with a unit collider scaled by its transform.
SceneObject* SolidBox(const std::string& name, eng::Transform* parent, const Vector3& at, const Vector3& size,
                      const eng::Color& color, int layer) {
    // The position is the box's centre and the size its full extents, so a box of height 1 with
    // its top at y 0 has to be placed at y -0.5.
    SceneObject* object = Shape(name, parent, eng::PrimitiveType::Cube, at, size, color, layer);
    object->AddComponent<eng::BoxCollider>();
    return object;
}

// False for anything that is not an object, so callers can pass an array element of any type.
bool IsNumber(const json& j, const char* key) { return j.is_object() && j.contains(key) && j.at(key).is_number(); }

std::shared_ptr<eng::TextAsset> DataOf(const std::string& folder, const std::string& name) {
    return eng::Resources::Load<eng::TextAsset>("Flight/" + folder + "/" + name);
}

}  // namespace

// An empty result means the world can be built. The checks run in stages, first the parts, then
// their numbers, then how the numbers relate, and a failed stage ends the check because the next
// one reads what it has proved. Within a stage all errors are collected.
std::vector<std::string> CheckWorldFile(const json& world, const std::string& file) {
    std::vector<std::string> errors;
    auto fail = [&](const std::string& entry, const std::string& what) { errors.push_back(file + ": " + entry + ": " + what); };
    if (!world.is_object()) {
        fail("(root)", "not an object");
        return errors;
    }
    for (const auto& [key, value] : world.items())
        if (!kWorldFields.count(key)) fail(key, "unknown field");
    for (const char* part : {"pad", "ramp", "floor"})
        if (!world.contains(part) || !world.at(part).is_object()) fail(part, "missing");
    // The at() calls below throw on a missing key, so they may run only once all three parts are
    // known to be objects.
    if (!errors.empty()) return errors;
    const json& pad = world.at("pad");
    const json& ramp = world.at("ramp");
    const json& floor = world.at("floor");
    for (const char* k : {"z", "length", "width"})
        if (!IsNumber(pad, k)) fail(std::string("pad.") + k, "missing number");
    for (const char* k : {"z", "length", "height", "width"})
        if (!IsNumber(ramp, k)) fail(std::string("ramp.") + k, "missing number (\"RampTop\" needs it)");
    for (const char* k : {"end", "tile", "width"})
        if (!IsNumber(floor, k)) fail(std::string("floor.") + k, "missing number");
    if (!IsNumber(world, "finish")) fail("finish", "missing number (\"FinLine\" needs it)");
    if (!errors.empty()) return errors;
    // The ramp's far end is also where BuildWorld puts "RampTop". With z 10 and length 12 it is
    // 22, so a finish of 22 is rejected and 22.5 passes.
    const float rampEnd = ramp.at("z").get<float>() + ramp.at("length").get<float>();
    const float finish = world.at("finish").get<float>();
    if (finish <= rampEnd) fail("finish", "\"FinLine\" must lie beyond \"RampTop\"");
    if (floor.at("end").get<float>() < finish) fail("floor.end", "the floor must reach the finish line");
    // The floor loop in BuildWorld advances by this value and would never end with zero or less.
    if (floor.at("tile").get<float>() <= 0) fail("floor.tile", "must be positive");
    int i = 0;
    // The three lists are optional; an absent one counts as empty.
    for (const json& o : world.value("obstacles", json::array())) {
        const std::string entry = "obstacles[" + std::to_string(i++) + "]";
        // IsNumber comes first because it also proves that the entry is an object, which the tests
        // after it rely on.
        if (!IsNumber(o, "z") || !o.contains("size") || !o.at("size").is_array() || o.at("size").size() != 3)
            fail(entry, "needs \"z\" and a \"size\" of three numbers");
    }
    i = 0;
    for (const json& b : world.value("boosts", json::array())) {
        // The counter moves on for valid entries too, so the index in a message is the entry's
        // place in the array.
        const std::string entry = "boosts[" + std::to_string(i++) + "]";
        // The position is looked at only when the template is known, so an entry yields one error
        // at most.
        if (!b.is_object() || !b.contains("template") || !kBoostTemplates.count(b.at("template").get<std::string>()))
            fail(entry, "unknown boost template");
        else if (!IsNumber(b, "z"))
            fail(entry, "needs \"z\"");
    }
    i = 0;
    for (const json& d : world.value("decorations", json::array())) {
        const std::string entry = "decorations[" + std::to_string(i++) + "]";
        if (!d.is_object() || MeshOf(d.value("mesh", std::string())) == eng::PrimitiveType::None)
            fail(entry, "unknown mesh");
    }
    return errors;
}

// The check comes before the first object is created, so a bad file leaves nothing half built in
// the scene. Positions are local to the root: x runs across the course, y up and z along it.
SceneObject* BuildWorld(const json& world, const std::string& name, eng::Transform* parent) {
    const std::vector<std::string> errors = CheckWorldFile(world, "Flight/Worlds/" + name);
    if (!errors.empty()) {
        for (const std::string& e : errors) eng::Log::Error("World: " + e);
        return nullptr;
    }
    const json palette = world.value("palette", json::object());
    const eng::Color groundColor = ColorOf(palette, "ground", {0.45f, 0.7f, 0.35f, 1});
    const eng::Color padColor = ColorOf(palette, "pad", {0.55f, 0.5f, 0.45f, 1});
    const eng::Color rampColor = ColorOf(palette, "ramp", {0.85f, 0.55f, 0.25f, 1});
    const eng::Color obstacleColor = ColorOf(palette, "obstacle", {0.6f, 0.3f, 0.3f, 1});
    const eng::Color decoColor = ColorOf(palette, "decoration", {0.3f, 0.55f, 0.3f, 1});
    const eng::Color finishColor = ColorOf(palette, "finish", {1, 1, 1, 1});

    SceneObject* root = SceneObject::Create(name, parent);
    eng::Transform* rt = root->GetTransform();

    // Launch pad and ramp: the body runs on them without crashing.
    SceneObject* groundRoot = SceneObject::Create("Ground", rt);
    const json& pad = world.at("pad");
    const float padZ = pad.at("z").get<float>(), padLength = pad.at("length").get<float>();
    // The top face lies at y 0. The file gives the pad's near edge, so z -10 with length 20 is
    // centred at 0 and ends at 10.
    SolidBox("Pad", groundRoot->GetTransform(), {0, -0.5f, padZ + padLength / 2}, {pad.at("width").get<float>(), 1, padLength},
             padColor, kGroundLayer);
    const json& ramp = world.at("ramp");
    const float rampZ = ramp.at("z").get<float>(), rampLength = ramp.at("length").get<float>();
    const float rampHeight = ramp.at("height").get<float>();
    // The slab is as long as the slope, not as its footprint: length 12 and height 5 give 13, at
    // an angle of about 22.6 degrees.
    const float slope = std::sqrt(rampLength * rampLength + rampHeight * rampHeight);
    const float angle = std::atan2(rampHeight, rampLength) * 57.2957795f;
    // A slab whose top face runs from (rampZ, 0) to (rampZ + length, height).
    const Vector3 topMid(0, rampHeight / 2, rampZ + rampLength / 2);
    // The angle is negated so that the far end goes up; a positive turn about x would tip it down.
    const eng::Quaternion tilt = eng::Quaternion::Euler(-angle, 0, 0);
    // The centre lies half the thickness below the middle of the top face, measured along the
    // slab's own normal. For length 12 and height 5 that moves it from y 2.5 to about 2.04 and
    // forward by about 0.19. Going straight down instead would shift the top face off the line
    // from foot to "RampTop".
    SceneObject* rampObject = SolidBox("Ramp", groundRoot->GetTransform(), topMid - tilt * Vector3(0, 0.5f, 0),
                                       {ramp.at("width").get<float>(), 1, slope}, rampColor, kGroundLayer);
    rampObject->GetTransform()->SetLocalRotation(tilt);
    // An empty marker at the ramp's upper edge, without mesh or collider.
    SceneObject* rampTop = SceneObject::Create("RampTop", groundRoot->GetTransform());
    rampTop->GetTransform()->SetLocalPosition({0, rampHeight, rampZ + rampLength});

    // The course floor: touching it ends a flight as a landing.
    SceneObject* safe = SceneObject::Create("SafeColliders", rt);
    const json& floor = world.at("floor");
    const float tile = floor.at("tile").get<float>(), end = floor.at("end").get<float>();
    const float width = floor.at("width").get<float>();
    // The floor lies a little below the pad and the ramp's foot, so a body running over them
    // touches them only.
    const float apronStart = padZ - 20;
    // The apron reaches from 20 units before the pad to the ramp's foot, where the first floor
    // tile begins. Its top is at y -0.3, level with the tiles.
    SolidBox("Apron", safe->GetTransform(), {0, -0.8f, (apronStart + rampZ) / 2}, {width, 1, rampZ - apronStart},
             groundColor, kCharcterCollisionLayer);
    int n = 0;
    // Tiles start at the ramp's foot and so also run beneath the ramp. From 10 to an end of 250
    // with tile 100 they begin at 10, 110 and 210.
    for (float z = rampZ; z < end; z += tile, ++n) {
        // The last tile is cut to fit, 40 long in that case, so the floor stops exactly at its
        // end.
        const float length = std::min(tile, end - z);
        // Odd tiles are 8 percent darker, which makes the tile borders visible.
        const float shade = n % 2 == 0 ? 1.0f : 0.92f;
        SolidBox("Floor" + std::to_string(n), safe->GetTransform(), {0, -0.8f, z + length / 2}, {width, 1, length},
                 {groundColor.r * shade, groundColor.g * shade, groundColor.b * shade, 1}, kCharcterCollisionLayer);
    }

    const float finish = world.at("finish").get<float>();
    // The finish is only a position with shapes under it. None of them has a collider, so a body
    // can pass through posts and banner. The banner's 12.4 spans both posts to their outer sides:
    // 6 plus 0.2, twice.
    SceneObject* fin = SceneObject::Create("FinLine", rt);
    fin->GetTransform()->SetLocalPosition({0, 0, finish});
    Shape("FinishPostL", fin->GetTransform(), eng::PrimitiveType::Cylinder, {-6, 4, 0}, {0.4f, 4, 0.4f}, finishColor, 0);
    Shape("FinishPostR", fin->GetTransform(), eng::PrimitiveType::Cylinder, {6, 4, 0}, {0.4f, 4, 0.4f}, finishColor, 0);
    Shape("FinishBanner", fin->GetTransform(), eng::PrimitiveType::Cube, {0, 8, 0}, {12.4f, 1.2f, 0.2f}, finishColor, 0);

    SceneObject* obstacles = SceneObject::Create("Obstacles", rt);
    int i = 0;
    for (const json& o : world.value("obstacles", json::array())) {
        // The fallback is not reached, since the check has already demanded three elements.
        const Vector3 size = VectorOf(o.at("size"), {2, 2, 2});
        // The file sets only x and z; y follows from the size, so an obstacle 3 high is centred at
        // 1.5 with its base at 0.
        SolidBox("Obstacle" + std::to_string(i++), obstacles->GetTransform(),
                 {o.value("x", 0.0f), size.y / 2, o.at("z").get<float>()}, size, obstacleColor, kCharcterCollisionLayer);
    }
    SceneObject* boosts = SceneObject::Create("Boosts", rt);
    for (const json& b : world.value("boosts", json::array())) {
        SceneObject* boost = eng::Instantiate("Boosts/" + b.at("template").get<std::string>(), boosts->GetTransform());
        // A boost that could not be instantiated is skipped and the rest of the world still gets
        // built. Without a "y" it hangs at height 8.
        if (boost) boost->GetTransform()->SetLocalPosition({b.value("x", 0.0f), b.value("y", 8.0f), b.at("z").get<float>()});
    }
    SceneObject* deco = SceneObject::Create("Decorations", rt);
    i = 0;
    // Decorations have no collider and do not affect the flight. Without "at" they stand at the
    // origin, without "scale" at size 1.
    for (const json& d : world.value("decorations", json::array()))
        Shape("Decoration" + std::to_string(i++), deco->GetTransform(), MeshOf(d.at("mesh").get<std::string>()),
              VectorOf(d.value("at", json()), {}), VectorOf(d.value("scale", json()), {1, 1, 1}), decoColor, 0);
    return root;
}

namespace {

// The background is authored small: the game centres it on the camera and scales it by 8,000
// and more (20 times the launch camera's far clip), so its pieces stay just inside that far clip.
constexpr float kBackgroundUnit = 1.0f / 8000;
// Negative, so the background sorts before renderers left at order 0.
constexpr int kBackgroundOrder = -100;

SceneObject* BackgroundShape(const std::string& name, eng::Transform* parent, eng::PrimitiveType mesh, const Vector3& at,
                             const Vector3& scale, const eng::Color& color) {
    // Position and scale shrink by the same factor, so the proportions hold when the game enlarges
    // the root: a distance of 360 becomes 0.045 and is 360 again at 8,000.
    SceneObject* object = Shape(name, parent, mesh, at * kBackgroundUnit, scale * kBackgroundUnit, color, 0);
    object->GetComponent<eng::MeshRenderer>()->SetSortingOrder(kBackgroundOrder);
    return object;
}

// Colours are read from the top level of the data, not from a "palette" as in a world.
SceneObject* BuildBackground(const json& bg, const std::string& name, eng::Transform* parent) {
    SceneObject* root = SceneObject::Create(name, parent);
    const eng::Color sky = ColorOf(bg, "sky", {0.55f, 0.8f, 0.95f, 1});
    const eng::Color hills = ColorOf(bg, "hills", {0.4f, 0.6f, 0.45f, 1});
    const eng::Color land{hills.r * 0.85f, hills.g * 0.85f, hills.b * 0.85f, 1};
    // At the base scale: the sky 360 units ahead, the hills and the land below the horizon in
    // front of it, all drawn behind the world.
    BackgroundShape("Sky", root->GetTransform(), eng::PrimitiveType::Quad, {0, 250, 360}, {1600, 700, 1}, sky);
    // Centred at -160 and 320 high, the land has its upper edge at y 0, the horizon. The sky
    // reaches down to -100 behind it, so no gap opens between them.
    BackgroundShape("Land", root->GetTransform(), eng::PrimitiveType::Quad, {0, -160, 345}, {1600, 320, 1}, land);
    const int count = bg.value("hillCount", 7);
    for (int i = 0; i < count; ++i) {
        // Hills spread evenly from -480 to 480, 160 apart for the default seven. The max keeps a
        // single hill from dividing zero by zero; it stands at -480.
        const float x = -480 + 960.0f * static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
        // Sizes repeat as 90, 120 and 150.
        const float size = 90 + 30 * static_cast<float>(i % 3);
        // Lowering the centre by a quarter of the size leaves the top quarter above the horizon: a
        // hill of 120 peaks at 30. At 340 the hills stand in front of the land.
        BackgroundShape("Hill" + std::to_string(i), root->GetTransform(), eng::PrimitiveType::Sphere, {x, -size / 4, 340},
                        {size * 1.6f, size, 20}, hills);
    }
    return root;
}

SceneObject* BuildSlingshot(const json& s, const std::string& name, eng::Transform* parent) {
    SceneObject* root = SceneObject::Create(name, parent);
    const eng::Color post = ColorOf(s, "postColor", {0.5f, 0.35f, 0.2f, 1});
    const eng::Color band = ColorOf(s, "bandColor", {0.85f, 0.2f, 0.2f, 1});
    const float height = s.value("postHeight", 1.6f);
    const float half = s.value("halfWidth", 1.2f);
    // The y scale is half the height because the cylinder mesh is two units tall: a post of 1.6 is
    // centred at 0.8 and stands on y 0.
    for (float side : {-1.0f, 1.0f})
        Shape(side < 0 ? "PostLeft" : "PostRight", root->GetTransform(), eng::PrimitiveType::Cylinder,
              {side * half, height / 2, 0}, {0.25f, height / 2, 0.25f}, post, 0);
    SceneObject* lineObject = SceneObject::Create("Band", root->GetTransform());
    auto* line = lineObject->AddComponent<eng::LineRenderer>();
    // Local points let the band move and turn with the slingshot wherever it is placed.
    line->SetUseWorldSpace(false);
    // Left post top, middle, right post top; at rest the middle point lies on the straight line
    // between the posts.
    line->SetPositions({{-half, height, 0}, {0, height, 0}, {half, height, 0}});
    const float width = s.value("bandWidth", 0.12f);
    line->SetStartWidth(width);
    line->SetEndWidth(width);
    line->SetStartColor(band);
    line->SetEndColor(band);
    line->SetSharedMaterial(eng::Material::Create(name + "Band", band));
    // The root is switched off while the component is added and switched on again only after its
    // line is set, so it never becomes active without one. Keep this order.
    root->SetActive(false);
    auto* machine = root->AddComponent<LaunchMachineLine>();
    machine->line = line;
    root->SetActive(true);
    return root;
}

using Builder = SceneObject* (*)(const json&, const std::string&, eng::Transform*);

// Only assets present at this call get a template. The closure outlives the loop, so it captures
// folder and name by value and does not keep the asset.
void RegisterFolder(const std::string& folder, const std::string& templateFolder, Builder build) {
    for (const auto& asset : eng::Resources::LoadAll<eng::TextAsset>("Flight/" + folder)) {
        const std::string name = asset->name;
        eng::Resources::RegisterTemplate(templateFolder + "/" + name, [folder, name, build](eng::Transform* parent) {
            auto text = DataOf(folder, name);
            json data = text ? text->Json() : json();
            // An asset that no longer loads leaves the data null, so it ends here with the same
            // error as JSON of another type.
            if (!data.is_object()) {
                eng::Log::Error("Flight/" + folder + "/" + name + ": not a JSON object");
                // The cast gives both returns one type, without which the lambda's return type
                // could not be deduced.
                return static_cast<SceneObject*>(nullptr);
            }
            return build(data, name, parent);
        });
    }
}

}  // namespace

// The text assets must be available by now, because the folders are listed during this call.
void RegisterFlightWorlds() {
    // The best-distance marker: a flag post.
    eng::Resources::RegisterTemplate("Flight/MaxSpot", [](eng::Transform* parent) {
        SceneObject* root = SceneObject::Create("MaxSpot", parent);
        Shape("Pole", root->GetTransform(), eng::PrimitiveType::Cylinder, {0, 2.5f, 0}, {0.15f, 2.5f, 0.15f},
              {0.95f, 0.95f, 0.95f, 1}, 0);
        // The flag runs from the pole's axis out to x 1.6, and its upper edge at 4.85 stays just
        // under the pole's top at 5.
        Shape("Flag", root->GetTransform(), eng::PrimitiveType::Cube, {0.8f, 4.4f, 0}, {1.6f, 0.9f, 0.05f},
              {1, 0.8f, 0.1f, 1}, 0);
        return root;
    });
    // The data lies under "Flight/", but these template names drop that prefix, unlike
    // "Flight/MaxSpot".
    RegisterFolder("Worlds", "Worlds", &BuildWorld);
    RegisterFolder("WorldBGs", "WorldBGs", &BuildBackground);
    RegisterFolder("Slingshots", "Slingshots", &BuildSlingshot);
}

}  // namespace content
