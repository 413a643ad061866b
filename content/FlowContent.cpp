#include "content/FlowContent.h"

#include "app/shell/AppManager.h"
#include "app/shell/FlowManager.h"
#include "content/scenes/AlbumScene.h"
#include "content/scenes/CanonGameScene.h"
#include "content/scenes/CommonUIScene.h"
#include "content/scenes/MergeScene.h"
#include "content/scenes/PetjumpGameScene.h"
#include "content/templates/ShellPanels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace content {
namespace {

bool HasComponentBelowRoots(const eng::Scene& scene, bool (*test)(const eng::GameObject&)) {
    for (eng::GameObject* root : scene.GetRootGameObjects())
        if (root->Visit(true, [&](const eng::GameObject& go) { return test(go); })) return true;
    return false;
}

void ExtendAppBasicsScene() {
    eng::SceneManager::Builder original = eng::SceneManager::BuilderOf(AppManager::SCENE_BASIC);
    if (!original) return;
    eng::SceneManager::RegisterScene(AppManager::SCENE_BASIC, [original](eng::Scene& scene) {
        original(scene);
        if (HasComponentBelowRoots(scene, [](const eng::GameObject& go) { return go.GetComponent<FlowManager>() != nullptr; }))
            return;
        for (eng::GameObject* root : scene.GetRootGameObjects())
            if (root->GetComponent<AppManager>()) {
                AddShellPanels(root->transform());
                return;
            }
    });
}

}  // namespace

void RegisterFlowContent() {
    RegisterShellPanels();
    RegisterCommonUIScene();
    RegisterMergeScene();
    RegisterAlbumScene();
    RegisterCanonGameScene();
    RegisterPetjumpGameScene();
    ExtendAppBasicsScene();
}

}  // namespace content
