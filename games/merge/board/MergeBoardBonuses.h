#pragma once
// The board's bonus layer, a part of MergeManager: the two still buttons (the lucky-wheel button
// and the fever button, made on first use from the resources "LuckyWheelPressable" and
// "FeverModePressable", fly onto a random free slot and are pressed there), the lucky wheel's
// settings and its dormant bonus generator, and fever mode. Main thread.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "games/merge/board/LuckyWheelSettings.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"

class ILuckyWheelBonus;
class MergeManager;
class PressableStill;

class MergeBoardBonuses {
public:
    explicit MergeBoardBonuses(MergeManager& board) : board_(board) {}

    /// The remote lucky-wheel settings (minimum level -1).
    void LoadLuckyWheelSettings() { luckyWheel_.Load(); }
    /// Flies the wheel button in when the board is ready and IDLE, the play time, level and next
    /// show time allow it, no wheel button exists and a slot is free.
    bool TryShowLuckyWheel();
    /// The next wheel button no earlier than now + the interval hours.
    void CalcNextTimeLuckyWheel();
    /// A still button flies onto a random free slot (made on first use).
    void ShowStillButton(bool luckyWheel);
    /// Takes the still button off its slot; with includeDestroy it is destroyed and forgotten.
    void FreeStillButton(bool luckyWheel, bool includeDestroy);
    /// A still button exists on a layer other than 0.
    bool IsStillButtonFlying() const;
    /// Eight wheel bonuses and a uniform winner.
    std::pair<std::vector<std::shared_ptr<ILuckyWheelBonus>>, int> LuckWheelGenerateBonuses();

    void StartFeverMode();
    void StopFeverMode();
    void AddFeverCoins(const GameCurrencyType& coins, const eng::Vector3& screenPoint);
    void ShowFeverResult(const GameCurrencyType& coins);

    PressableStill* LuckyWheelPressable() const;
    PressableStill* FeverModePressable() const;
    int LuckyWheelMinLevel() const { return luckyWheel_.minLevel; }

private:
    void OnPressLuckyWheel();
    void OnPressFeverMode();
    /// Fever on or off: the board's state, the status animator, the slots, the overlay and the music.
    void SetFeverMode(bool on);
    std::shared_ptr<ILuckyWheelBonus> GenCoins(const GameCurrencyType& base) const;
    /// A uniform index of a list of that length.
    static int GetWantedAnswer(size_t count);

    MergeManager& board_;
    LuckyWheelSettings luckyWheel_;
    eng::Ref<PressableStill> luckyWheelPressable_;
    eng::Ref<PressableStill> feverModePressable_;
};
