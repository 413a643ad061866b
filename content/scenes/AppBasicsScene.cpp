#include "content/scenes/AppBasicsScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace content {

void RegisterAppBasicsScene() {
    eng::SceneManager::RegisterScene("QS_AppBasics", [](eng::Scene&) { eng::GameObject::Create("AppBasics"); });
}

}  // namespace content
