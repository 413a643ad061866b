/*
 * Opens the mini-game in steps: while the app root or the scene is missing, OpenGame requests it
 * and passes itself as the callback with the same isBonus, then returns. OnCreate records the
 * instance, which lets the repeated call get through to activation.
 */
#include "games/petjump/PetjumpGameManager.h"

#include "shell/startup/AppManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/TransitionPanel.h"
#include "platform/engine/SceneObject.h"

PetjumpGameManager* PetjumpGameManager::instance() { return instance_.Get(); }

void PetjumpGameManager::OpenGame(bool isBonus) {
    if (!AppManager::Instance()) {
        AppManager::Init([isBonus] { OpenGame(isBonus); });
        return;
    }
    PetjumpGameManager* game = instance();
    if (!game) {
        AppManager::AddScene(kSceneName, [isBonus] { OpenGame(isBonus); });
        return;
    }
    game->isBonus_ = isBonus;
    game->Owner()->SetActive(true);
    if (TransitionPanel* panel = TransitionPanel::Instance()) panel->FadeOut();
}

void PetjumpGameManager::FinalizeAndClose() {
    Owner()->SetActive(false);
    // When scenes are kept, the inactive object and its instance remain and the next OpenGame only
    // reactivates them; after an unload it has to load the scene again.
    if (AppManager::UnloadGameScenes()) {
        AppManager::UnloadScene(kSceneName);
        instance_.Reset();
    }
}

void PetjumpGameManager::OnCreate() { instance_ = this; }

void PetjumpGameManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}
