#pragma once
// The flight mini-game, singleton of the scene "QS_CanonGame" (its root object). So far it
// carries the entry points the navigation uses: opening (which loads the scene on first use)
// and hiding; the game itself comes with the flight game. Started while no flow manager exists
// (the scene was opened on its own), it runs the launch flow. Main thread.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"

namespace eng {
class Transform;
}
class Boost;
class ICanonGameInput;
struct EffectsSO;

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

    /// The onboarding step of the first flights (not stored).
    enum class TutorialPlayState { None = 0, Launch, PressFinger, SwipeRotate, Finish };
    TutorialPlayState tutorialPlayState = TutorialPlayState::None;
    /// True from the steering step of the onboarding on.
    bool IsTutorialAfterSwipe() const {
        return tutorialPlayState == TutorialPlayState::SwipeRotate || tutorialPlayState == TutorialPlayState::Finish;
    }

    /// The top of the launch ramp of the loaded world.
    eng::Ref<eng::Transform> Ramp;
    /// The player's fingers (on the same object).
    ICanonGameInput* input = nullptr;
    /// The enabled boosts of the loaded world.
    std::set<Boost*> BoostsInWorld;
    /// Effect ids the debris of a crash may play.
    std::shared_ptr<EffectsSO> crashableEffects;
    /// An effect id of crashableEffects drawn uniformly; none without effects.
    std::optional<std::string> GetRandomCrashableEffect() const;

    /// Forgets the instance and the developer switch.
    static void ResetStatics();

private:
    inline static eng::Ref<CanonGameManager> instance_;
};
