#pragma once
// The flight mini-game, singleton of the scene "QS_CanonGame" (its root object). So far it
// carries the entry points the navigation uses: opening (which loads the scene on first use)
// and hiding; the game itself comes with the flight game. Started while no flow manager exists
// (the scene was opened on its own), it runs the launch flow. Main thread.
#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"

class CanonGameManager : public eng::GameBehaviour {
public:
    static constexpr const char* kSceneName = "QS_CanonGame";

    /// A developer switch of the flight game.
    inline static bool IsDebugParamsOn = false;

    /// The game, or null until its scene is loaded (and again after an unload).
    static CanonGameManager* Instance();
    /// Without a root: AppManager::Init with itself as the callback. Without the game: loads
    /// "QS_CanonGame" with itself as the callback. Otherwise activates the game; its world is
    /// ready at once, so the transition uncovers it.
    static void OpenGame();
    /// Nothing when the game's object is inactive; otherwise logs "Hide", unloads the scene
    /// (and forgets the instance) when remote "UnloadGameScenes" asks for it, and deactivates
    /// the game's object.
    void Hide();

    void OnCreate() override;
    void Start() override;

    /// Forgets the instance and the developer switch.
    static void ResetStatics();

private:
    inline static eng::Ref<CanonGameManager> instance_;
};
