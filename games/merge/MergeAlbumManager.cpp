#include "games/merge/MergeAlbumManager.h"

#include "shell/startup/AppManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/TransitionPanel.h"
#include "platform/engine/SceneObject.h"

MergeAlbumManager* MergeAlbumManager::Instance() { return instance_.Get(); }

void MergeAlbumManager::OpenAlbum() {
    if (!AppManager::Instance()) {
        AppManager::Init(OpenAlbum);
        return;
    }
    if (MergeAlbumManager* album = Instance()) {
        album->Show();
        return;
    }
    AppManager::AddScene(kSceneName, OpenAlbum);
}

void MergeAlbumManager::OnCreate() { instance_ = this; }

void MergeAlbumManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void MergeAlbumManager::Show() {
    Owner()->SetActive(true);
    if (TransitionPanel* panel = TransitionPanel::Instance()) panel->FadeOut();
    if (AppManager* app = AppManager::Instance()) app->SplashOut();
    ready_ = true;
}

void MergeAlbumManager::Hide() {
    Owner()->SetActive(false);
    ready_ = false;
}
