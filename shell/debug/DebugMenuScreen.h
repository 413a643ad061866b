#pragma once
// The developer cheat menu opened from the overlay: coins, gems, levels, series, slots, money
// box, lucky wheel and debug switches. The board's and the flight game's actions go through
// BoardHooks until the board screen provides them; an unset hook does nothing, as when the board
// does not exist. A start-up manager; Init also runs on creation. Main thread.
#include <functional>

#include "shell/startup/ManagerBase.h"
#include "progress/GameCurrencyType.h"
#include "progress/GameElementType.h"
#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"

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
    };
    static BoardHooks& Board();

    /// The menu, or none.
    static DebugMenuScreen* Instance();

    void OnCreate() override;
    /// Once: becomes the instance and hides.
    void Init() override;
    bool IsReady() override { return ready_; }

    /// Activates the menu and refreshes its labels.
    void Show();
    /// Deactivates the menu.
    void Hide();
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
    void SwitchFinishTerrain();
    void ToggleDebugVisibility();

    /// Forgets the instance and the board hooks.
    static void ResetForTests();

private:
    void RefreshLabels();
    void SetButtonLabel(const char* button, const std::string& text);

    inline static eng::Ref<DebugMenuScreen> instance_;
    bool ready_ = false;
};
