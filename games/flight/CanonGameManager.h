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
#include "platform/math/Vector3.h"
#include "progress/GameCurrencyType.h"
#include "progress/UpgradeType.h"
#include "shell/navigation/IScreen.h"

namespace eng {
class Transform;
}
class Boost;
class ICanonGameInput;
class PlayerPivot;
struct EffectsSO;

class CanonGameManager : public eng::GameBehaviour, public IScreen {
public:
    static constexpr const char* kSceneName = "QS_CanonGame";

    /// A developer switch of the flight game.
    inline static bool IsDebugParamsOn = false;

    /// The game, or null until its scene is loaded (and again after an unload).
    static CanonGameManager* Instance();
    /// Opens the game through the shell's screen opening (Screens::Open of "QS_CanonGame"):
    /// the game is activated; its world is ready at once.
    static void OpenGame();
    /// Nothing when the game's object is inactive; otherwise logs "Hide", unloads the scene
    /// (and forgets the instance) when remote "UnloadGameScenes" asks for it, and deactivates
    /// the game's object.
    void Hide();

    /// The screen: showing activates the game; closing is Hide.
    void ShowScreen(const ScreenRequest& request) override;
    void CloseScreen() override { Hide(); }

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

    // Distances, prize, best crash position and unlocks.
    /// Kinds of the end-of-flight window.
    enum class MessageType { Default = 0, NewRecord, StageClear, FinishAll };
    /// Start of every flight: the body's world position at wiring time.
    eng::Vector3 initPos;
    /// "FinLine" of the loaded world.
    eng::Ref<eng::Transform> FinishLine;
    /// The flying body.
    eng::Ref<PlayerPivot> playerPivot;
    /// Index of the loaded world (0: the tutorial terrain).
    int currentWorld = 0;

    /// z - initPos.z, rounded to the nearest integer (ties to even).
    int GetDistanceRelativeToStartPos(float z) const;
    /// The body's distance, at least 0.
    int GetCurrentDistance() const;
    /// z of the finish line minus z of the start (0 without a finish line).
    float GetCurrentWorldLength() const;
    /// (coins, gems) of a distance: 15 and 10 during onboarding.
    static std::pair<GameCurrencyType, GameCurrencyType> CalcPrize(int distance, int worldIndex);
    static float GetAdjustedFlightDistance(float distance) { return distance; }
    /// The best crash position, stored as "x,y,z" under "CanonGame.MaxPos".
    static eng::Vector3 CanonGameMaxCrashPos();
    static void SetCanonGameMaxCrashPos(const eng::Vector3& v);
    static std::string Vector3ToString(const eng::Vector3& v);
    /// Three comma-separated numbers; anything else reads as zero with a breadcrumb.
    static eng::Vector3 StringToVector3(const std::string& s);
    /// Lets the board offer new slots when the flight went far enough.
    void UpdateOpenNewSlotsData(int dist);
    /// After a finish: completes the tutorial terrain or the series, resets the best position
    /// and the attempt count; true when an unlock took place.
    bool TryUnlockNewWorld();
    static void CompleteTutorialTerrain();
    /// A purchase of an upgrade: its level rises, "BuyUpgrade" is sent; the slingshot also
    /// refreshes the body's forces.
    void OnBuyUpgrade(UpgradeType upgradeType);
    /// Flight debug mode, simulation mode and the test world.
    inline static bool IsSimulationMode = false;
    inline static bool IsTestWorld = false;

    /// Forgets the instance and the developer switch.
    static void ResetStatics();

private:
    inline static eng::Ref<CanonGameManager> instance_;
};
