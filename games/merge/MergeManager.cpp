/*
 * Wires the board scene to the shell. Init finds the camera, arena and slots under the owner,
 * publishes the instance and registers the screen under kSceneName; a navigation request then
 * arrives at ShowScreen, which shows the board before dropping the splash. Show and Hide change
 * the active flag and ready_ together, so IsScreenReady follows the board's visibility.
 */
#include "games/merge/MergeManager.h"
#include "platform/engine/StaticReset.h"

#include "shell/startup/AppManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "platform/engine/SceneObject.h"
#include "games/merge/MergeSlot.h"
#include "platform/render/Camera.h"
#include "shell/debug/DebugMenuScreen.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

MergeManager* MergeManager::Instance() { return instance_.Get(); }

void MergeManager::OpenMerge() { Screens::Open(kSceneName); }

void MergeManager::ShowScreen(const ScreenRequest&) {
    Show();
    if (AppManager* app = AppManager::Instance()) app->SplashOut();
}

void MergeManager::Init() {
    if (initialized_) return;
    instance_ = this;
    if (eng::SceneObject* cam = GameUtils::DeepChild(Owner(), "MergeMainCamera")) mainCam_ = cam->GetComponent<eng::Camera>();
    arena_ = GameUtils::DeepChild(Owner(), "MergeArena");
    slots_.clear();
    if (eng::SceneObject* arena = arena_.Get())
        for (MergeSlot* slot : arena->GetComponentsInChildren<MergeSlot>(true)) {
            slot->Init();
            slots_.emplace_back(slot);
        }
    // The debug actions look the board up when they run instead of capturing this, so they do
    // nothing once Instance() is null.
    DebugMenuScreen::Board().openSlot = [] {
        if (MergeManager* board = Instance()) board->OpenSlot(-1);
    };
    DebugMenuScreen::Board().unlockAllSlots = [] {
        if (MergeManager* board = Instance()) board->UnlockAllSlots();
    };
    Screens::Register(kSceneName, this);
    initialized_ = true;
}

void MergeManager::OnCreate() { Init(); }

void MergeManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void MergeManager::Show() {
    Owner()->SetActive(true);
    // On a first show ready_ rises only after this call, so a caller polling Ready() is not told
    // yes too early.
    LoadSlots();
    ready_ = true;
}

void MergeManager::Hide() {
    Owner()->SetActive(false);
    ready_ = false;
}

static const eng::StaticReset kStaticReset(&MergeManager::ResetStatics, eng::StaticReset::Games);
