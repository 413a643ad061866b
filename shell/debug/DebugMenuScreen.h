#pragma once
// The developer cheat menu opened from the overlay: coins, gems, levels, series, slots, money
// box, lucky wheel and debug switches. The board's and the flight game's actions go through
// BoardHooks, which the games provide (the shell never reaches into a game); an unset hook does
// nothing, as when the board does not exist. Hooks are only ever added, never renamed. The camera
// view lists every camera of the loaded scenes in rows copied from camRowTemplate. A start-up
// manager; Init also runs on creation. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "progress/startup/ManagerBase.h"
#include "progress/player/GameCurrencyType.h"
#include "progress/content/GameElementType.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Button;
class Camera;
class SceneObject;
class Template;
}  // namespace eng

class DebugMenuScreen : public eng::GameBehaviour, public ManagerBase {
public:
    /// The board screen's cheat entry points (unset: no board).
    struct BoardHooks {
        /// MergeManager.TryIncreaseLevel(type, none).
        std::function<void(GameElementType)> tryIncreaseLevel;
        /// MergeManager.LoadPendingBoxes().
        std::function<void()> loadPendingBoxes;
        /// MergeManager.OpenSlot(-1).
        std::function<void()> openSlot;
        /// MergeManager.UnlockAllSlots().
        std::function<void()> unlockAllSlots;
        /// Flips CanonGameManager.IsDebugParamsOn and returns the new value.
        std::function<bool()> switchFlightDebug;
        /// Flips the flight's simulation mode (opening the flight when on); the new value.
        std::function<bool()> switchFlightSimulation;
    };
    static BoardHooks& Board();

    /// The menu, or none.
    static DebugMenuScreen* Instance();

    /// Editor data: builds one more camera row (children "CamName" and "btnCamStatus") under a
    /// parent; the menu's own child "CamDebugRow" serves the first camera.
    std::shared_ptr<eng::Template> camRowTemplate;

    void OnCreate() override;
    /// Once: becomes the instance and hides.
    void Init() override;
    bool IsReady() override { return ready_; }

    /// Activates the menu and refreshes its labels.
    void Show();
    /// Deactivates the menu; destroys the copied camera rows.
    void Hide();
    /// Lists every camera of the loaded scenes (inactive ones included), one row each; the rows
    /// of an earlier listing are replaced.
    void ShowCameras();
    /// Flips the active state of the named camera's object and its row's caption.
    void TurnCam(const std::string& name);
    /// The cameras listed by the camera view, by name.
    const std::map<std::string, eng::Ref<eng::Camera>>& cameraDic() const { return cameraDic_; }
    /// The copied camera rows.
    const std::vector<eng::Ref<eng::SceneObject>>& rowsSet() const { return rowsSet_; }
    /// Ten times the rewarded-advert coin offer at the current spawn level and series.
    static GameCurrencyType GetCoinsToAdd();
    /// The dearest next flight upgrade.
    static GameCurrencyType GetGemsToAdd();

    // Cheat buttons.
    void AddCoins();
    void AddGems();
    void ResetCoins();
    void IncreaseLevelCreature();
    void IncreaseLevelVehicle();
    void IncreaseLevelWings();
    void StartNextSeries();
    void ResetSlots();
    void AddMoneyBox();
    void OpenSlot();
    void UnlockAllSlots();
    void SpawnLuckyWheel();
    void SwitchSpawnGapDebug();
    void SwitchCanonGameDebug();
    /// Simulation mode on: the menu and the overlay close and the balance simulation flies.
    void SwitchFlightSimulation();
    void SwitchFinishTerrain();
    void ToggleDebugVisibility();


private:
    void RefreshLabels();
    void SetButtonLabel(const char* button, const std::string& text);
    void ForgetCameraRows();
    void FillCameraRow(eng::SceneObject* row, eng::Camera* camera);

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<DebugMenuScreen> instance_;
    };
    static Statics& S();
    bool ready_ = false;
    std::map<std::string, eng::Ref<eng::Camera>> cameraDic_;
    std::map<uint64_t, eng::Ref<eng::Button>> camButtonsDic_;  // by camera handle
    std::vector<eng::Ref<eng::SceneObject>> rowsSet_;
};
