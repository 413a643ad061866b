#include "content/scenes/MergeScene.h"

#include "games/merge/MergeManager.h"
#include "content/scenes/ScreenPlaceholder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneManager.h"

namespace content {

void RegisterMergeScene() {
    eng::SceneManager::RegisterScene(MergeManager::kSceneName, [](eng::Scene&) {
        AddScreenRoot("MergeManager", "Merge board")->AddComponent<MergeManager>();
    });
}

}  // namespace content
