/*
 * Builds the main menu, a screen root with a canvas and one Play button, and registers that
 * builder under the scene name the manager declares. A click goes from the button to the manager
 * on the root, which starts the merge board.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/scenes/ScreenPlaceholder.h"
#include "content/templates/board/BoardUi.h"
#include "games/merge/board/MainMenuManager.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace content {
namespace {

void Build(eng::Scene&) {
    eng::SceneObject* root = AddScreenRoot("MainMenu", "Quorvin Merge");
    eng::SceneObject* canvas = Quorvin::SDK::Utilities::GameUtils::DeepChild(root, "ScreenCanvas");
    eng::Button* play = board::AddButton(canvas->GetTransform(), {.name = "PlayButton", .text = "Play",
                                                                  .position = {0, -200}, .size = {280, 90}});
    eng::Ref<eng::SceneObject> menu(root);
    // The manager joins the root after this handler is bound, so it is looked up at click time; a
    // lost menu makes the click do nothing.
    play->onClick.Add([menu] {
        if (!menu) return;
        if (MainMenuManager* manager = menu->GetComponent<MainMenuManager>()) manager->StartMerge();
    });
    root->AddComponent<MainMenuManager>();
}

}  // namespace

void RegisterMainMenuScene() { eng::SceneManager::RegisterScene(MainMenuManager::kSceneName, Build); }

}  // namespace content
