/*
 * Creates the scene objects the generated models are made of. AddMesh is the base: it poses an
 * object, gives it a primitive and fetches its material from a cache keyed by colour. Shadows and
 * eyes are fixed recipes on top of it, and AddAnchor makes the empty nodes between parts.
 */
#include "content/templates/art/MeshArt.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace content {
namespace {

std::shared_ptr<eng::Material> MaterialOf(const eng::Color& c) {
    // A cache of immutable materials, one per colour.
    static std::map<std::tuple<int, int, int, int>, std::shared_ptr<eng::Material>> cache;
    // Channels are rounded to steps of 1/255, so colours closer than that share one material, made
    // from the first of them. Because it is shared, altering a material through one object would
    // recolour the others too.
    auto key = std::make_tuple(int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)),
                               int(std::lround(c.a * 255)));
    auto& m = cache[key];
    // Indexing the map inserts a null pointer for a new key. Since m is a reference, the
    // assignment below fills that same entry.
    if (!m) {
        char name[32];
        std::snprintf(name, sizeof name, "Art_%02X%02X%02X%02X", std::get<0>(key), std::get<1>(key), std::get<2>(key),
                      std::get<3>(key));
        m = eng::Material::Create(name, c);
    }
    return m;
}

}  // namespace

// Position, scale and angles are relative to the parent. Anything parented to the returned object
// takes on its scale too, so children of a flattened mesh are flattened with it.
eng::SceneObject* AddMesh(eng::Transform* parent, const MeshSpec& spec) {
    eng::SceneObject* object = eng::SceneObject::Create(spec.name, parent);
    eng::Transform* t = object->GetTransform();
    t->SetLocalPosition(spec.position);
    t->SetLocalScale(spec.scale);
    t->SetLocalEulerAngles(spec.euler);
    object->AddComponent<eng::MeshFilter>()->SetMesh(spec.mesh);
    auto* renderer = object->AddComponent<eng::MeshRenderer>();
    renderer->SetSharedMaterial(MaterialOf(spec.color));
    renderer->SetSortingOrder(spec.order);
    return object;
}

// The scale is left alone, so parts under an anchor keep their own measures, unlike those under a
// mesh.
eng::SceneObject* AddAnchor(eng::Transform* parent, const char* name, eng::Vector3 position, eng::Vector3 euler) {
    eng::SceneObject* object = eng::SceneObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalEulerAngles(euler);
    return object;
}

eng::SceneObject* AddShadow(eng::Transform* parent, float radius) {
    // Doubling the radius gives the diameter the scale needs. The disc is lifted by 0.005 to clear
    // the ground plane, and order -5 places it above the slot stage and below the model.
    return AddMesh(parent, {.name = "Shadow",
                            .mesh = eng::PrimitiveType::Cylinder,
                            .position = {0, 0.005f, 0},
                            .scale = {radius * 2, 0.004f, radius * 2},
                            .color = {0.05f, 0.08f, 0.06f, 0.35f},
                            .order = -5});
}

eng::SceneObject* AddEye(eng::Transform* parent, const char* name, eng::Vector3 position, float size) {
    eng::SceneObject* eye = AddMesh(parent, {.name = name,
                                             .mesh = eng::PrimitiveType::Sphere,
                                             .position = position,
                                             .scale = {size, size, size * 0.7f},
                                             .color = {0.98f, 0.98f, 0.96f}});
    // The iris turns about the eye's centre, so the pupil in front of it looks around.
    eng::SceneObject* iris = AddAnchor(eye->GetTransform(), "QD_Iris");
    // Values here are in units of the eye, whose radius is 0.5. The pupil reaches 0.32 + 0.25 =
    // 0.57 forward and so pokes out of the white instead of being hidden inside it.
    AddMesh(iris->GetTransform(), {.name = "Pupil",
                                   .mesh = eng::PrimitiveType::Sphere,
                                   .position = {0, 0, 0.32f},
                                   .scale = {0.55f, 0.55f, 0.5f},
                                   .color = {0.08f, 0.07f, 0.12f}});
    return eye;
}

eng::Color Hsv(float hue, float saturation, float value) {
    // Subtracting the floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    float h = hue - std::floor(hue);
    return eng::Color::HSVToRGB(h, saturation, value, false);
}

}  // namespace content
