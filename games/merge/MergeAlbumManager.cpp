/*
 * Registers the album with the shell under its scene name on creation, then switches its root
 * object on and off on request. Readiness follows visibility: true after Show, false again after
 * Hide.
 */
#include "games/merge/MergeAlbumManager.h"
#include "platform/engine/StaticReset.h"

#include "shell/startup/AppManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "platform/engine/SceneObject.h"

MergeAlbumManager* MergeAlbumManager::Instance() { return instance_.Get(); }

void MergeAlbumManager::OpenAlbum() { Screens::Open(kSceneName); }

void MergeAlbumManager::OnCreate() {
    instance_ = this;
    Screens::Register(kSceneName, this);
}

void MergeAlbumManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void MergeAlbumManager::Show() {
    Owner()->SetActive(true);
    if (AppManager* app = AppManager::Instance()) app->SplashOut();
    ready_ = true;
}

void MergeAlbumManager::Hide() {
    Owner()->SetActive(false);
    ready_ = false;
}

// Constructing this static object registers ResetStatics in the Games group, so a reset also drops
// the instance.
static const eng::StaticReset kStaticReset(&MergeAlbumManager::ResetStatics, eng::StaticReset::Games);
