/*
 * Registers the spinning coin and gem sprites as templates and builds the engine object that uses
 * them, together with its own camera. AddFlyCoins loads both templates by path to fill the
 * engine's prefab fields, so RegisterFlyCoinsTemplates has to run before it.
 */
#include "content/templates/shell/FlyCoinsTemplates.h"

#include "content/templates/shell/UiBuild.h"

#include <nlohmann/json.hpp>

#include "content/templates/art/SpriteArtCatalogue.h"
#include "games/common/FlyCoinsEngine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/SpriteRenderer.h"

namespace content {

namespace {

// Prefers the authored controller and falls back to one made in memory when that is absent or
// fails to load. The fallback loops a single state that turns the object about Y from 0 to 360
// degrees; both ends are the same orientation, so the loop shows no jump.
std::shared_ptr<const eng::AnimatorController> RotationController() {
    if (eng::Resources::Exists("Animators/InfiniteRotation"))
        if (auto authored = eng::AnimatorController::Load("Animators/InfiniteRotation")) return authored;
    nlohmann::json json = {
        {"layers",
         {{{"name", "Base Layer"},
           {"defaultState", "InfiniteRotation"},
           {"states",
            {{{"name", "InfiniteRotation"}, {"length", 1}, {"loop", true},
              {"tracks", {{{"path", ""}, {"property", "localEulerAngles"},
                           {"keys", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {0, 360, 0}}}}}}}}}}}}}}};
    return eng::AnimatorController::FromJson(json, "InfiniteRotation");
}

// The builder keeps the raw pointers, not copies of the text, so both name and sprite must outlive
// the registration.
void RegisterSprite(const char* path, const char* name, const char* sprite) {
    eng::Resources::RegisterTemplate(path, [name, sprite](eng::Transform* parent) {
        eng::SceneObject* object = eng::SceneObject::Create(name, parent);
        object->GetTransform()->SetLocalScale(eng::Vector3(0.35f, 0.35f, 0.35f));
        auto* renderer = object->AddComponent<eng::SpriteRenderer>();
        renderer->SetSprite(eng::Sprite::Create(sprite, {100, 100}));
        renderer->SetSortingOrder(100);
        object->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(RotationController());
        return object;
    });
    // Renames the template from its path to the object's name, for example "FlyCoin" for
    // "FlyCoins/Coin".
    if (auto tmpl = eng::Resources::Load<eng::Template>(path)) tmpl->name = name;
}

}  // namespace

void RegisterFlyCoinsTemplates() {
    RegisterSprite("FlyCoins/Coin", "FlyCoin", kCoinSprite);
    RegisterSprite("FlyCoins/Gem", "FlyGem", kGemSprite);
}

void AddFlyCoins(eng::Transform* parent) {
    eng::SceneObject* root = eng::SceneObject::Create("FlyCoinsEngine", parent);
    root->GetTransform()->SetPosition(eng::Vector3(0, -1000, 0));
    eng::SceneObject* camObject = eng::SceneObject::Create("CoinsVfxCam", root->GetTransform());
    camObject->GetTransform()->SetLocalPosition(eng::Vector3(0, 0, -10));
    auto* cam = FrameForLayout(camObject->AddComponent<eng::Camera>());
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    // Clears depth but not colour, so what earlier cameras drew stays visible behind the coins.
    cam->SetClearFlags(eng::ClearMode::Depth);
    cam->SetDepth(100);
    auto* engine = root->AddComponent<FlyCoinsEngine>();
    engine->coinsPrefab = eng::Resources::Load<eng::Template>("FlyCoins/Coin");
    engine->gemPrefab = eng::Resources::Load<eng::Template>("FlyCoins/Gem");
}

}  // namespace content
