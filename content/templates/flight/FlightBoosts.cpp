/*
 * Four builders go into the resource registry under "Boosts/" and run only when a template is
 * instantiated, as BuildWorld does for each boost entry of a world. A builder takes the common
 * trigger, visible child and animator from BoostBase, turns the child to its pose and adds the
 * game component that tells this boost from the others. RegisterFlightBoosts therefore has to run
 * before a world with boosts is instantiated.
 */
#include "content/templates/flight/FlightBoosts.h"

#include <functional>
#include <string>

#include "content/FlightLayers.h"
#include "games/flight/boosts/CollectPrizeBoost.h"
#include "games/flight/boosts/JumpBoost.h"
#include "games/flight/boosts/SpeedBoost.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Color.h"
#include "platform/physics/spatial/SphereCollider.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"

namespace content {
namespace {

using eng::SceneObject;

// A trigger sphere of radius 1.5 with a coloured shape under "Object".
SceneObject* BoostBase(const char* name, eng::Transform* parent, eng::PrimitiveType shape, const eng::Color& color,
                       const eng::Vector3& scale) {
    SceneObject* root = SceneObject::Create(name, parent);
    root->SetLayer(kFlightBoostLayer);
    auto* trigger = root->AddComponent<eng::SphereCollider>();
    // The radius belongs to the root, whose scale is left alone; the child's scale shapes only the
    // mesh. A flat jump pad of 2 by 0.2 by 2 thus has the same round trigger as the cube of 0.9.
    trigger->SetRadius(1.5f);
    trigger->SetIsTrigger(true);
    SceneObject* object = SceneObject::Create("Object", root->GetTransform());
    object->SetLayer(kFlightBoostLayer);
    object->GetTransform()->SetLocalScale(scale);
    object->AddComponent<eng::MeshFilter>()->SetMesh(shape);
    object->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(eng::Material::Create(std::string(name) + "Mat", color));
    root->AddComponent<eng::Animator>()->SetController("Animators/FlightBoost");
    return root;
}

// The name must also stand in kBoostTemplates of FlightWorlds.cpp, or world files that use it are
// rejected.
void Register(const char* name, std::function<SceneObject*(eng::Transform*)> build) {
    eng::Resources::RegisterTemplate(std::string("Boosts/") + name, std::move(build));
}

}  // namespace

void RegisterFlightBoosts() {
    Register("SpeedBoost", [](eng::Transform* parent) {
        SceneObject* root = BoostBase("SpeedBoost", parent, eng::PrimitiveType::Capsule, {0.2f, 0.8f, 1, 1}, {1, 1, 2});
        // A quarter turn about x lays the capsule's long axis along the course.
        root->GetTransform()->Find("Object")->SetLocalRotation(eng::Quaternion::Euler(90, 0, 0));
        root->AddComponent<SpeedBoost>();
        return root;
    });
    Register("JumpBoost", [](eng::Transform* parent) {
        SceneObject* root = BoostBase("JumpBoost", parent, eng::PrimitiveType::Cylinder, {0.4f, 1, 0.3f, 1}, {2, 0.2f, 2});
        // Pushes up and along the course.
        root->GetTransform()->Find("Object")->SetLocalRotation(eng::Quaternion::Euler(-45, 0, 0));
        root->AddComponent<JumpBoost>();
        return root;
    });
    Register("CoinsPrize", [](eng::Transform* parent) {
        SceneObject* root = BoostBase("CoinsPrize", parent, eng::PrimitiveType::Cylinder, {1, 0.8f, 0.2f, 1}, {1.2f, 0.15f, 1.2f});
        // The turn stands the thin disc on its edge, so its flat side faces along the course.
        root->GetTransform()->Find("Object")->SetLocalRotation(eng::Quaternion::Euler(90, 0, 0));
        // Coins and gems share one component; this field is what tells them apart.
        root->AddComponent<CollectPrizeBoost>()->prize = CollectPrizeBoost::PrizeType::Coins;
        return root;
    });
    Register("GemsPrize", [](eng::Transform* parent) {
        SceneObject* root = BoostBase("GemsPrize", parent, eng::PrimitiveType::Cube, {0.35f, 0.85f, 1, 1}, {0.9f, 0.9f, 0.9f});
        // Tilting about two axes stands the cube on a corner instead of a face.
        root->GetTransform()->Find("Object")->SetLocalRotation(eng::Quaternion::Euler(45, 0, 45));
        root->AddComponent<CollectPrizeBoost>()->prize = CollectPrizeBoost::PrizeType::Gems;
        return root;
    });
}

}  // namespace content
