#include "games/merge/MergeManager.h"

#include "shell/startup/AppManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/TransitionPanel.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

MergeManager* MergeManager::Instance() { return instance_.Get(); }

void MergeManager::OpenMerge() {
    auto opening = [] {
        MergeManager* board = Instance();
        if (!board) return;
        board->Show();
        if (AppManager* app = AppManager::Instance()) app->SplashOut();
    };
    if (!Instance())
        AppManager::AddScene(kSceneName, opening);
    else
        AppManager::Init(opening);
}

void MergeManager::Init() {
    if (initialized_) return;
    instance_ = this;
    if (eng::SceneObject* cam = GameUtils::DeepChild(Owner(), "MergeMainCamera")) mainCam_ = cam->GetComponent<eng::Camera>();
    arena_ = GameUtils::DeepChild(Owner(), "MergeArena");
    initialized_ = true;
}

void MergeManager::OnCreate() { Init(); }

void MergeManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void MergeManager::Show() {
    Owner()->SetActive(true);
    ready_ = true;
    if (TransitionPanel* panel = TransitionPanel::Instance()) panel->FadeOut();
}

void MergeManager::Hide() {
    Owner()->SetActive(false);
    ready_ = false;
}
