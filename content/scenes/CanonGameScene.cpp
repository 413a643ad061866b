#include "content/scenes/CanonGameScene.h"

#include "games/flight/CanonGameManager.h"
#include "content/scenes/ScreenPlaceholder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneManager.h"
#include "shell/debug/DebugMenuScreen.h"

namespace content {

void RegisterCanonGameScene() {
    eng::SceneManager::RegisterScene(CanonGameManager::kSceneName, [](eng::Scene&) {
        AddScreenRoot("CanonGameManager", "Flight game")->AddComponent<CanonGameManager>();
    });
    DebugMenuScreen::Board().switchFlightDebug = [] {
        CanonGameManager::IsDebugParamsOn = !CanonGameManager::IsDebugParamsOn;
        return CanonGameManager::IsDebugParamsOn;
    };
}

}  // namespace content
