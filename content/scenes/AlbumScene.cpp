#include "content/scenes/AlbumScene.h"

#include "games/merge/MergeAlbumManager.h"
#include "content/scenes/ScreenPlaceholder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneManager.h"

namespace content {

void RegisterAlbumScene() {
    eng::SceneManager::RegisterScene(MergeAlbumManager::kSceneName, [](eng::Scene&) {
        AddScreenRoot("MergeAlbumManager", "Creature album")->AddComponent<MergeAlbumManager>();
    });
}

}  // namespace content
