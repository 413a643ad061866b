/*
 * Keeps the menu reachable through Instance and registered as a screen from OnCreate until
 * OnDestroy; showing it also clears the transition and the splash, and StartMerge hands over to
 * the flow manager.
 */
#include "games/merge/board/MainMenuManager.h"

#include "platform/engine/scene/SceneObject.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "shell/navigation/TransitionPanel.h"
#include "shell/startup/AppManager.h"
#include "platform/engine/core/RunState.h"
MainMenuManager::Statics& MainMenuManager::S() { return eng::RunState<Statics>(); }


MainMenuManager* MainMenuManager::Instance() { return S().instance_.Get(); }

void MainMenuManager::OnCreate() {
    S().instance_ = this;
    Screens::Register(FlowManager::kMainMenuScreen, this);
}

void MainMenuManager::OnDestroy() { Screens::Unregister(FlowManager::kMainMenuScreen, this); }

void MainMenuManager::Start() {
    // An existing flow manager means the launch flow must not be started again.
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void MainMenuManager::Show() {
    Owner()->SetActive(true);
    if (TransitionPanel* panel = TransitionPanel::Instance()) panel->FadeOut();
    if (AppManager* app = AppManager::Instance()) app->SplashOut();
    // Hide leaves this set, so it records a past showing and not whether the menu is visible now.
    ready_ = true;
}

void MainMenuManager::Hide() { Owner()->SetActive(false); }

void MainMenuManager::StartMerge() {
    if (FlowManager* flow = FlowManager::Instance()) flow->OpenMerge(false);
}

