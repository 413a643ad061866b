#include "content/scenes/CanonGameScene.h"

#include "games/flight/CanonGameManager.h"
#include "content/scenes/ScreenPlaceholder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneManager.h"

namespace content {

void RegisterCanonGameScene() {
    eng::SceneManager::RegisterScene(CanonGameManager::kSceneName, [](eng::Scene&) {
        AddScreenRoot("CanonGameManager", "Flight game")->AddComponent<CanonGameManager>();
    });
}

}  // namespace content
