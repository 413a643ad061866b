#pragma once
// The flight mini-game, singleton of the scene "QS_CanonGame" (its root object). It runs one
// flight at a time: it loads the world, the background, the slingshot and the flying body, shows
// the upgrade screen, lets the player pull the creature back and release it, follows the flight
// until the body crashes or passes the finish line, opens the end-of-flight window with the
// prize, and returns to the board. Its screen opening (IScreen) is the shell's; the screen is
// ready for the transition to uncover it once the load sequence has ended. Started while no flow
// manager exists (the scene was opened on its own), it hides itself and runs the launch flow.
// Main thread; the load sequence, the slingshot load and the visuals are frame-stepped tasks on
// the manager, so hiding the game stops them.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "games/flight/tools/ISimulatedFlight.h"
#include "games/flight/screens/UiWinMessage.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"
#include "progress/player/UpgradeType.h"
#include "shell/navigation/IScreen.h"

namespace eng {
class Animator;
class Camera;
class Label;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace eng
class Boost;
class CanonGameTouchInput;
class GameSimulations;
class ICanonGameInput;
class LaunchMachineLine;
class PlayerPivot;
class ProgressBar;
class UIProgress;
class UIUpgrades;
class VirtualCamsController;
struct EffectsSO;

class CanonGameManager : public eng::GameBehaviour, public IScreen, public ISimulatedFlight {
public:
    static constexpr const char* kSceneName = "QS_CanonGame";
    /// Shortest pull that launches.
    static constexpr float minLaunchDistance = 2;
    /// Not used by the flight.
    static constexpr float forceMagnitude = 30;

    enum class State {
        None = 0,
        Loading = 1,
        BuyUpgraders = 2,
        Ready = 3,
        Aim = 4,
        Launch = 5,
        HitObstacle = 6,
        HitGround = 7,
        Return = 8,
        WaitForReset = 9,
        WinTerrain = 10
    };
    /// The member name ("BuyUpgraders", ...).
    static const char* ToString(State state);

    /// Flight debug mode (the developer menu's switch), simulation mode and the test world.
    // State of the run (see eng::RunState).
    struct Statics {
        bool IsDebugParamsOn = false;
        bool IsSimulationMode = false;
        bool IsTestWorld = false;
        eng::Ref<CanonGameManager> instance_;
        eng::Ref<GameSimulations> simulations_;
    };
    static Statics& S();
    /// The developer menu's switches: flight debug mode; simulation mode with the test world,
    /// which opens the flight when switched on. Each returns the new state.
    static bool SwitchDebugParams();
    static bool SwitchSimulationMode();
    /// The balance simulator on the game's object, or null.
    static GameSimulations* SimulationsInstance();

    // Editor data (set by the scene).
    /// No behaviour depends on it.
    bool ResetInEnd = false;
    /// The start point; its descendant "Pivot" is the flying body.
    eng::Ref<eng::Transform> playerInitPos;
    /// The camera switcher.
    eng::Ref<VirtualCamsController> camsController;
    /// Template path of the best-crash-position marker.
    std::string MaxSpotPrefab;
    /// Effect ids the debris of a crash may play.
    std::shared_ptr<EffectsSO> crashableEffects;

    /// The game, or null until its scene is loaded (and again after an unload).
    static CanonGameManager* Instance();
    /// The entry of the flight game: the shell's opening of "QS_CanonGame" (the root and the
    /// scene first when missing), which shows this screen.
    static void OpenGame();
    /// Nothing when the game's object is inactive; otherwise logs "Hide", unloads the scene
    /// (and forgets the instance) when remote "UnloadGameScenes" asks for it, and deactivates
    /// the game's object.
    void Hide();

    /// Activates the game and starts a flight (in simulation mode the simulation instead).
    void ShowScreen(const ScreenRequest& request) override;
    /// True once the load sequence of the flight has ended.
    bool IsScreenReady() const override { return sceneReady_; }
    void CloseScreen() override { Hide(); }

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Wiring by name, once.
    void Init();
    /// A flight with the player's current levels in the world the progress reaches.
    void StartGame();
    /// A flight with given levels in a world.
    void StartGame(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldIndex) override;
    /// True while a flight's start-up (the load sequence) runs.
    bool IsStarting() const override;
    /// The upgrade screen's play button: state Ready.
    void OnPressPlay();
    /// The input's release: launches when the pull is long enough and behind the start, else
    /// the body glides back (Return). In simulation mode the pull is a fixed 3 units straight
    /// back, launched with the factor 4.
    void Launch() override;
    /// The body's collision report: counts only in Launch while the body is in Crash.
    void OnPlayerCollide(bool isHitGround);
    /// Stores the state, restarts the state timer and runs the state's entry actions.
    void SetState(State newState);
    /// The end-of-flight window's finish callback.
    void HandleEndOfGame();
    /// Clears the pending prize, releases the creature, hides the game and opens the board
    /// with its return advert.
    void EndGame();
    /// Body back to the start and state BuyUpgraders (simulation mode).
    void ResetGame();

    State state() const { return state_; }
    /// Seconds since the last state change.
    float StateTime() const { return time_; }
    /// The body climbs, flies or glides.
    bool IsFlying() const;
    bool IsUpgradesAvailable() const override { return state_ == State::BuyUpgraders; }
    /// The body crashed, or the flight passed the finish line.
    bool IsFlightOver() const override;
    /// Ready or Aim, once onboarding is done or its step is past None.
    bool IsAvailableForLaunch() const;
    bool IsPlaying() const;

    // Wired parts.
    /// The flying body.
    eng::Ref<PlayerPivot> playerPivot;
    /// The body's rigid body.
    eng::Ref<eng::RigidBody> playerCharacterPivot;
    /// The player's fingers (the touch input on the same object).
    ICanonGameInput* input = nullptr;
    UIProgress* progressUI() const;
    UIUpgrades* UpgradesUI() const;
    UiWinMessage* winMessage() const;
    eng::Animator* HintsUI() const;
    /// "Ground": parent of the loaded world.
    eng::Transform* worldRoot() const;
    /// "Slingshot": parent of the loaded slingshot.
    eng::Transform* SlingshotRoot() const;
    eng::SceneObject* worldInstance() const;
    eng::SceneObject* worldBackgroundInstance() const;
    LaunchMachineLine* SlingshotInstance() const;
    eng::Transform* MaxSpotInstance() const;
    /// The flight's own main camera (the one driven by the virtual cameras; the application's
    /// base camera carries the main tag too), else the engine's main camera.
    eng::Camera* MainCamera() const;

    /// The enabled boosts of the loaded world.
    std::set<Boost*> BoostsInWorld;
    /// An effect id of crashableEffects drawn uniformly; none without effects.
    std::optional<std::string> GetRandomCrashableEffect() const;

    // Distances, prize, best crash position, worlds and unlocks.
    /// Start of every flight: the body's world position at wiring time.
    eng::Vector3 initPos;
    /// "FinLine" of the loaded world.
    eng::Ref<eng::Transform> FinishLine;
    /// "RampTop" of the loaded world.
    eng::Ref<eng::Transform> Ramp;
    /// Index of the loaded world (0: the tutorial terrain).
    int currentWorld = 0;
    /// The last flight beat the best crash position.
    bool isNewRecord = false;
    /// The crash was reported as a ground hit.
    bool isHitGround = false;

    /// z - initPos.z, rounded to the nearest integer (ties to even).
    int GetDistanceRelativeToStartPos(float z) const;
    /// The body's distance, at least 0.
    int GetCurrentDistance() const override;
    /// z of the finish line minus z of the start (0 without a finish line).
    float GetCurrentWorldLength() const;
    /// (coins, gems) of a distance: 15 and 10 during onboarding.
    static std::pair<GameCurrencyType, GameCurrencyType> CalcPrize(int distance, int worldIndex);
    static float GetAdjustedFlightDistance(float distance) { return distance; }
    /// The window's figures, the pending prize and the window (onboarding moves from
    /// TUTORIAL_PLAYGAME to TUTORIAL_BUY2).
    void ShowWinMessage(UiWinMessage::MessageType type);
    /// HUD distance label ("57M") and bar target.
    void UpdateMeter();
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
    /// refreshes the body's forces and the slingshot model.
    void OnBuyUpgrade(UpgradeType upgradeType);
    /// Lifts the boosts that ask for it to the expected flight height.
    void RefreshBoosts();
    /// Loads the slingshot model of the current slingshot step.
    void RefreshSlingshot();
    /// The world index a flight takes place in: 0 until the tutorial terrain is complete.
    static int CurrentWorldIndex();
    /// The world name of an index (clamped to the merge data's list; "Test" in test-world
    /// mode; empty without names).
    static std::string WorldName(int worldIndex);
    /// The slingshot upgrade step reached (0 without merge data).
    static int CurrentSlingshotStep();
    /// The slingshot name of a step (clamped; empty without names).
    static std::string SlingshotName(int step);

    /// The load sequence of a flight (world, background, slingshot, body) ending in
    /// BuyUpgraders.
    eng::Task Load(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldLevel);
    /// Loads the slingshot model of a step unless it is the loaded one.
    eng::Task SetSlingshot(int slingshotUpdates);
    /// Loads the template folder/name under a parent; onLoaded gets the new object. A missing
    /// template logs "[PrefabLoader] Failed to load prefab at Resources/" + path. The arguments
    /// are referenced while the task runs: pass named values that outlive it.
    eng::Task LoadPrefabAsync(const std::string& folderName, const std::string& prefabName, eng::Transform* parent,
                              const std::function<void(eng::SceneObject*)>& onLoaded);

    // Aim, cameras and onboarding.
    enum class TutorialPlayState { None = 0, Launch = 1, PressFinger = 2, SwipeRotate = 3, Finish = 4 };
    TutorialPlayState tutorialPlayState = TutorialPlayState::None;
    /// Game time of the last onboarding step change.
    float timeTutorial = 0;
    /// One easing step of the body toward the aim point (12.5 % of the gap in a frame of
    /// kAimFrameTime, clamped to the aim box); whether it is still 0.05 or more away.
    bool RefreshCharPosition();
    static constexpr float kAimFrameTime = 1.0f / 60.0f;
    /// The far clip of the launch camera and the background's scale, from the body's height.
    eng::Task CoUpdateGameVisuals();
    /// The launch camera's far clip for a height above the terrain.
    static int FarClipForHeight(float height);
    /// Shows the steering hint, or closes it by its animation.
    void SetRotationHint(bool isOn);
    /// One step of the flight onboarding.
    void ShowTutorial();
    /// True from the steering step of the onboarding on.
    bool IsTutorialAfterSwipe() const {
        return tutorialPlayState == TutorialPlayState::SwipeRotate || tutorialPlayState == TutorialPlayState::Finish;
    }
    void SetTutorialState(TutorialPlayState newState);

    /// Forgets the instance and the developer switches.
    static void ResetStatics();

private:
    eng::Task RunStartGame(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldIndex);
    void SetSceneReady();
    void SendFlyStart();
    void SendFlyEnd(const char* outcome);
    void SetCamera(const char* name);
    eng::Vector3 BodyPosition() const;
    void StopVisuals();


    eng::Ref<UiWinMessage> winMessage_;
    eng::Ref<UIProgress> progressUI_;
    eng::Ref<eng::Animator> hintsUI_;
    eng::Ref<eng::Label> MetersText;
    eng::Ref<ProgressBar> progressBar;
    eng::Ref<UIUpgrades> upgradesUI_;
    eng::Ref<eng::Transform> worldRoot_, slingshotRoot_, ftueHoldToFlyText;
    eng::Ref<eng::SceneObject> worldInstance_, worldBackgroundInstance_;
    eng::Ref<LaunchMachineLine> slingshotInstance_;
    eng::Ref<eng::Transform> maxSpotInstance_;
    eng::Ref<eng::Camera> mainCamera_;
    State state_ = State::None;
    float time_ = 0;
    bool isReady = false;
    bool sceneReady_ = false;
    bool sentLaunchEnd = false;
    eng::TaskHandle CoCamFarPlaneRoutine;
    eng::TaskHandle startTask_;
};
