#pragma once
// The pet-jump mini-game, singleton of the scene "QS_PetjumpGame" (its root object, which also
// carries the play loop PetjumpGame). One visit is one round: OpenGame (loading the root or the
// scene first when needed) starts the flow; 0.25 s later the round is chosen (a regular round
// of the player's series scaled by the remote difficulty factor, or a bonus round), the scene
// dressed for it and the round built; the game camera's "FadeOut" clip ends in StartPlay, from
// which taps are taken. A won round shows its end panel, writes its counters and returns to the
// board; quits leave through the navigation, which ends in FinalizeAndClose. Started while no
// flow manager exists (the scene was opened on its own), it runs the launch flow. Main thread.
#include <memory>
#include <set>
#include <string>

#include "games/petjump/scene/GameManagerBase.h"
#include "games/petjump/round/PetjumpObstacleType.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "shell/navigation/IScreen.h"
#include "progress/player/GameCurrencyType.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"

namespace eng {
class Camera;
class RectTransform;
class SceneObject;
class Template;
class Transform;
}  // namespace eng
class EndOfBonusLevelUI;
class EndOfRegularLevel;
class PetJumpObjectFollowPlayer;
class PetjumpBackground;
class PetjumpGame;
class PetjumpLevelSet;
class PetjumpPlayer;
class PetjumpProgressPanel;
class PetjumpRoundData;

class PetjumpGameManager : public eng::GameBehaviour, public GameManagerBase, public IScreen {
public:
    static constexpr const char* kSceneName = "QS_PetjumpGame";
    enum class State { OFF = 0, LOAD = 1, PLAY_ROUND = 2, SHOW_WIN = 3, SHOW_RETRY = 4 };

    std::string gameID = "Petjump";
    /// The level sets (editor assets): one series of regular rounds per tier, and the bonus rounds.
    std::shared_ptr<PetjumpLevelSet> levelSet;
    std::shared_ptr<PetjumpLevelSet> bonusLevels;

    /// The game, or null until its scene is loaded (and again after an unload).
    static PetjumpGameManager* Instance() { return S().instance_.Get(); }
    static PetjumpGameManager* instance() { return S().instance_.Get(); }
    /// The kind of the game last opened.
    bool isBonus() const { return isBonus_; }
    /// Without a root: AppManager::Init with a callback that opens again. Without the game:
    /// loads "QS_PetjumpGame" with such a callback. Otherwise StartGameFlow(isBonus).
    static void OpenGame(bool isBonus);

    void StartGameFlow(bool isBonusLevel);
    void StartGameFlow() override { StartGameFlow(false); }
    /// The round choice, 0.25 s after the flow started.
    void Reset(bool isBonusLevel);
    void SetNextRound(int tier, int countPlay);
    void SetBonusLevel(int tier, int countBonusLevel);
    /// min(countPlay, rounds of the tier's series - 1).
    static int GetIndexOfLevel(const PetjumpLevelSet& set, int tier, int countPlay);
    /// Remote "PetJumpDifficultyFactor" at the tier: finite pieces only; 1 for an empty list
    /// or a factor of 0 or less.
    static float GetDifficultyFactor(int tier);
    bool GetObstacleForSeries(PetjumpObstacleType kind, std::shared_ptr<eng::Template>& bar);
    bool GetObstacleForBonus(PetjumpObstacleType kind, std::shared_ptr<eng::Template>& bar);
    /// Bound to the end of the game camera's "FadeOut" clip: play starts (in LOAD only).
    void StartPlay();
    /// Points the finger at the pet until the first jump (nothing without a pet).
    void SetTutorial(const std::string& popupName = "");
    void AddTransformToFollow(PetJumpObjectFollowPlayer* follower);
    void RemoveTransformToFollow(PetJumpObjectFollowPlayer* follower);
    void StartFollowObjects();
    void StopFollowObjects();
    void ResetFollowedObjects();
    void LevelTransition(bool toNext, float delay);
    void TransitionOut();
    void SetPauseButtonActive(bool active);
    bool IsPlaying() const { return state == State::PLAY_ROUND; }
    bool IsGameWinPopup() const { return state == State::SHOW_WIN; }
    bool LostLife();
    bool HasLives() const { return true; }
    void AddLives(int l) { lives += l; }
    /// The back key: the pause popup, only while the header's pause button shows.
    void OnAndroidBackButton();
    /// Clears the round, resets the states, returns the pet's creature, deactivates; unloads
    /// the scene when remote "UnloadGameScenes" asks for it.
    void FinalizeAndClose();
    void Hide();
    void DebugPlayRound(int tier, int count);
    void DebugPlayBonus();

    // Round end (rewards, counters, events).
    void RoundEnded(bool win);
    void SetState(State newState);
    bool IsbonusLevel(const PetjumpRoundData* round) const;
    void CatchBarBoxes(int val);
    void ShowBoxes(bool isBonusLevel);
    void AddRoundCoins();
    void UpdateCoinsText(const GameCurrencyType& coins, bool showAnim);
    void UserQuit() override;
    void OnCancel() override {}
    void OnRetry() override {}
    void ShowGameOver() override;
    int GetGamePoints() override { return gamePoints; }
    int GetGameCoins() override { return gameCoins; }
    int GetGameCrowns() override { return currentTier; }
    bool IsNewHighScore() override { return newHighScore && !firstScore; }
    bool IsFirstScore() override { return firstScore; }
    int GetHighScore() override;
    /// The common event parameters: "LevelsPlayed", "Tier", "TierName", "Coins".
    static Quorvin::SDK::Analytics::AnalyticsParams CommonEventParams();

    State GetState() const { return state; }
    float Timer() const { return timer; }
    int CurrentTier() const { return currentTier; }
    const std::shared_ptr<PetjumpRoundData>& CurrentRound() const { return currentRound; }
    bool IsJumpPointsActive() const { return isJumpPointsActive; }
    void SetIsJumpPointsActive(bool value) { isJumpPointsActive = value; }
    const std::shared_ptr<eng::Template>& CurrentSlot() const { return currentSlot; }
    void SetCurrentSlot(std::shared_ptr<eng::Template> slot) { currentSlot = std::move(slot); }
    eng::Camera* UiCam() const;
    /// The camera the play field is seen through: the game camera, else the main camera.
    static eng::Camera* GameCamera();
    eng::RectTransform* GetCoinsPanel() const;
    PetjumpGame* Game() const;
    eng::SceneObject* PlayerCreature() const;

    /// The screen: showing starts the game flow of the requested kind; closing is
    /// FinalizeAndClose.
    void ShowScreen(const ScreenRequest& request) override;
    void CloseScreen() override { FinalizeAndClose(); }
    /// Ready once the round is chosen (0.25 s after showing).
    bool IsScreenReady() const override { return roundChosen; }

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;


private:
    eng::Task ResetAfterDelay(bool isBonusLevel);
    void SetUpRound(int tier);
    void UpdateCharacterByLevel(int tier);
    void SetPlayerEdges();
    void FadeCamera();
    std::shared_ptr<eng::Template> GetBonusSlot();
    std::string GetTierOfSettingResource() const;
    void UpdateSceneSetting();
    void SwitchTranformInSceneFromResource(eng::SceneObject* instance, const std::string& name, eng::Ref<eng::Transform>& inScene);
    void ShowEndLevelPopup();
    void UpdateCounters();
    void GoHomeForMissingRounds(const std::string& why);

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<PetjumpGameManager> instance_;
    };
    static Statics& S();

    State state = State::OFF;
    float timer = 0;
    int currentTier = 0;
    int currentPlayInTier = 0;
    std::shared_ptr<PetjumpRoundData> currentRound;
    eng::Ref<PetjumpProgressPanel> progressPanel;
    eng::Ref<PetjumpBackground> farBG;
    eng::Ref<PetjumpBackground> transitionBG;
    eng::Ref<EndOfRegularLevel> endOfLevelUI;
    eng::Ref<EndOfBonusLevelUI> endBonusLevel;
    eng::Ref<eng::RectTransform> coinsPanel;
    eng::Ref<eng::Camera> uiCam;
    eng::Ref<eng::Camera> gameCam;
    eng::Ref<PetjumpPlayer> player;
    eng::Ref<eng::SceneObject> playerCreature;
    eng::Ref<eng::Transform> wallsInScene;
    eng::Ref<eng::Transform> groundInScene;
    eng::Ref<PetjumpGame> game;
    int gameCoins = 0;
    int gamePoints = 0;
    bool newHighScore = false;
    bool firstScore = false;
    int lives = 0;
    std::vector<eng::Ref<PetJumpObjectFollowPlayer>> followingObjects;
    bool isJumpPointsActive = false;
    std::shared_ptr<eng::Template> bonusSlot;
    std::string levelSettingName;
    std::shared_ptr<eng::Template> currentSlot;
    eng::EventToken coinsToken = 0;
    eng::EventToken modalToken = 0;
    uint64_t backToken = 0;
    bool subscribed = false;
    bool roundChosen = false;
    bool isBonus_ = false;
};
