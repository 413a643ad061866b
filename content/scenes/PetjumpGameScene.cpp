#include "content/scenes/PetjumpGameScene.h"

#include "games/petjump/PetjumpGameManager.h"
#include "content/scenes/ScreenPlaceholder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneManager.h"

namespace content {

void RegisterPetjumpGameScene() {
    eng::SceneManager::RegisterScene(PetjumpGameManager::kSceneName, [](eng::Scene&) {
        AddScreenRoot("PetjumpGameManager", "Pet jump")->AddComponent<PetjumpGameManager>();
    });
}

}  // namespace content
