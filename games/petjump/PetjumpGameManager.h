#pragma once
// The pet-jump mini-game, singleton of the scene "QS_PetjumpGame" (its root object). So far it
// carries the entry points the navigation uses: opening (which loads the scene on first use)
// and finalising; the game itself comes with the pet-jump game. Started while no flow manager
// exists (the scene was opened on its own), it runs the launch flow. Main thread.
#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"

class PetjumpGameManager : public eng::GameBehaviour {
public:
    static constexpr const char* kSceneName = "QS_PetjumpGame";

    /// The game, or null until its scene is loaded (and again after an unload).
    static PetjumpGameManager* instance();
    /// Without a root: AppManager::Init with a callback that opens again. Without the game:
    /// loads "QS_PetjumpGame" with such a callback. Otherwise starts the game flow of that kind;
    /// its level is shown at once, so the transition uncovers it.
    static void OpenGame(bool isBonus);
    /// Deactivates the game's object, and unloads the scene (forgetting the instance) when
    /// remote "UnloadGameScenes" asks for it.
    void FinalizeAndClose();
    /// The kind of the game last opened.
    bool isBonus() const { return isBonus_; }

    void OnCreate() override;
    void Start() override;

    /// Forgets the instance.
    static void ResetStatics() { instance_.Reset(); }

private:
    inline static eng::Ref<PetjumpGameManager> instance_;
    bool isBonus_ = false;
};
