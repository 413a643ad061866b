/*
 * Ties the flight scene's root object to the shell's navigation. OnCreate publishes the instance
 * and registers the screen under the scene name; a later open request activates the object and
 * Hide deactivates it. When scenes are to be unloaded, Hide also takes back both registrations, so
 * Instance returns null until the scene is created again.
 */
#include "games/flight/CanonGameManager.h"

#include "shell/startup/AppManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "games/flight/EffectsSO.h"

CanonGameManager* CanonGameManager::Instance() { return instance_.Get(); }

void CanonGameManager::OpenGame() { Screens::Open(kSceneName); }

void CanonGameManager::ShowScreen(const ScreenRequest&) { Owner()->SetActive(true); }

void CanonGameManager::Hide() {
    // An inactive object means the game is already hidden, so a repeated close neither logs nor
    // unloads twice.
    if (!Owner()->ActiveSelf()) return;
    eng::Log::Info("Hide");
    if (AppManager::UnloadGameScenes()) {
        AppManager::UnloadScene(kSceneName);
        instance_.Reset();
        Screens::Unregister(kSceneName, this);
    }
    Owner()->SetActive(false);
}

void CanonGameManager::OnCreate() {
    instance_ = this;
    Screens::Register(kSceneName, this);
}

void CanonGameManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void CanonGameManager::ResetStatics() {
    instance_.Reset();
    IsDebugParamsOn = false;
    IsSimulationMode = false;
    IsTestWorld = false;
}

std::optional<std::string> CanonGameManager::GetRandomCrashableEffect() const {
    if (!crashableEffects || crashableEffects->effects.empty()) return std::nullopt;
    // The guard above leaves n at 1 or more; with three effects the drawn index is 0, 1 or 2.
    const int n = static_cast<int>(crashableEffects->effects.size());
    return crashableEffects->effects[static_cast<size_t>(eng::Random::Range(0, n))];
}
