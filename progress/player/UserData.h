#pragma once
// The player's progress over the preferences store. Nothing is cached: every static accessor
// reads or writes the store on each call. Every write marks the store as changed, and a
// UserData object saves it at the end of the frame in which something changed (an engine
// end-of-frame hook, held from the object's creation to its destruction). Encodings: integers
// as store integers, flags as 1/0 (true when above 0), amounts as round-trip text with ".",
// integer lists as numbers joined with ",", dates as date text, slot records as compact JSON.
// A stored amount, date or slot record that cannot be read is logged and read as its default.
// Main thread only.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progress/startup/ManagerBase.h"
#include "progress/startup/ManagerWithLateInit.h"
#include "progress/player/GameCurrencyType.h"
#include "progress/content/GameElementType.h"
#include "progress/player/MergeSlotInfo.h"
#include "progress/player/UpgradeType.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"

class UserData : public eng::GameBehaviour, public ManagerBase, public ManagerWithLateInit {
public:
    /// The onboarding steps, stored as their numbers.
    enum class TutorialState {
        NONE = 0,
        TUTORIAL_BUY = 1,
        TUTORIAL_PLAYGAME = 2,
        TUTORIAL_BUY2 = 3,
        TUTORIAL_MERGE = 4,
        TUTORIAL_PLAYGAME2 = 5,
        DONE = 6,
    };
    /// Balance-changed event: the new total read back from the store, and whether to animate.
    using BalanceEvent = eng::Event<const GameCurrencyType&, bool>;

    /// Subscribes this object's end-of-frame save.
    void OnCreate() override;
    /// Ends the end-of-frame save of this object.
    void OnDestroy() override;

    // Start-up protocol.
    /// Does nothing once ready; otherwise becomes the instance and turns ready.
    void Init() override;
    /// True once Init ran.
    bool IsReady() override { return ready_; }
    /// First run: grants the remote "CoinsStart" (30) and "GemsStart" (0) without animation;
    /// later runs: credits the pending flight winnings with animation and clears them. Coins first.
    /// A pending amount that is not a number, negative, not finite or would overflow the balance
    /// is logged and dropped; the balance stays.
    void LateInit() override;
    /// The object that ran Init; null before.
    static UserData* Instance();

    /// Marks the store to be saved at the end of the frame.
    static void SetDirty();
    /// True while a write waits for the end-of-frame save.
    static bool IsDirty();

    // Currency.
    /// Raised after the coin balance changed.
    static BalanceEvent& ActionUpdateCoins();
    /// Raised after the gem balance changed.
    static BalanceEvent& ActionUpdateDiamonds();
    /// The balances ("user.coins", "user.diamonds").
    static GameCurrencyType Coins();
    static GameCurrencyType Diamonds();
    /// A change whose result would not be finite is logged and leaves the balance (no event).
    /// Adds to the coin balance, then raises ActionUpdateCoins. The reason `type` is not read.
    static void AddCoins(const GameCurrencyType& count, std::string_view type, bool showAnimation);
    /// Subtracts from the coin balance (no floor: it may become negative), then raises the event.
    static void DecreaseCoins(const GameCurrencyType& count, std::string_view type, bool showAnimation);
    /// The same for gems and ActionUpdateDiamonds.
    static void AddDiamonds(const GameCurrencyType& count, bool showAnimation);
    static void DecreaseDiamonds(const GameCurrencyType& count, bool showAnimation);
    /// Coins won in the flight game, credited at the next LateInit.
    static GameCurrencyType PendingGameCoins();
    static void SetPendingGameCoins(const GameCurrencyType& value);
    /// Gems won in the flight game, credited at the next LateInit.
    static GameCurrencyType PendingGameDiamonds();
    static void SetPendingGameDiamonds(const GameCurrencyType& value);
    /// Coins won on the lucky wheel, waiting to fly onto the board.
    static GameCurrencyType PendingBonusCoins();
    static void SetPendingBonusCoins(const GameCurrencyType& value);
    /// The amount stored under name; defaultValue when absent or unreadable (logged).
    static GameCurrencyType LoadGameCurrency(std::string_view name, double defaultValue);
    /// Stores the amount's round-trip text under name.
    static void SaveGameCurrency(std::string_view name, const GameCurrencyType& gct);

    // Levels, tier and onboarding.
    /// Highest level reached for a kind ("current.level." + name).
    static int GetCurrentLevel(GameElementType type);
    /// A negative level is stored as 0.
    static void SetCurrentLevel(GameElementType type, int level);
    /// Flight upgrades bought of a kind.
    static int GetCurrentLevel(UpgradeType type);
    /// A negative count is stored as 0.
    static void SetCurrentLevel(UpgradeType type, int level);
    /// "creature-vehicle-wings" levels, for analytics.
    static std::string GetCurrentLevelString();
    /// "current.tier": index of the series the player is in.
    static int CurrentTier();
    /// A negative tier is stored as 0.
    static void SetCurrentTier(int tier);
    /// "onboarding.state": the onboarding step.
    static TutorialState tutorialState();
    static void SetTutorialState(TutorialState state);
    /// True when the stored step is above TUTORIAL_PLAYGAME2.
    static bool OnBoardingDone();
    /// Stores DONE and sends "OnboardingDone".
    static void CompleteOnboarding();

    // Counters and flags (each getter with its setter).
    /// "Merges.Count": merges made.
    static int CountMerges();
    static void SetCountMerges(int value);
    /// "Buy.Count": elements bought (not clamped).
    static int CountBuy();
    static void SetCountBuy(int value);
    /// "Unlocked.Slots": board slots the player unlocked.
    static int SlotsUnlocked();
    static void SetSlotsUnlocked(int value);
    /// "PendingBoxes": money boxes waiting to fly onto the board.
    static int PendingBoxes();
    static void SetPendingBoxes(int value);
    /// "Tier.game.count": mini-game rounds played in the current tier.
    static int CurrentTierGamesPlayed();
    static void SetCurrentTierGamesPlayed(int value);
    /// "petjump.game.count": pet-jump games counter.
    static int TotalGamesWon();
    static void SetTotalGamesWon(int value);
    /// "jump.points": pet-jump points.
    static int JumpPoints();
    static void SetJumpPoints(int value);
    /// "last.terrain.open.slot": terrain of the last slot-earning flight; -1 when never set.
    static int LastTerrainOpenSlots();
    static void SetLastTerrainOpenSlots(int value);
    /// "New.creature": a creature the album has not shown yet was reached.
    static bool NewCreature();
    static void SetNewCreature(bool value);
    /// "New.level": a new level was reached.
    static bool NewLevelAchieve();
    static void SetNewLevelAchieve(bool value);
    /// "tutorial.terrain": the flight tutorial terrain is finished.
    static bool IsTutorialTerrainComplete();
    static void SetIsTutorialTerrainComplete(bool value);
    /// "finish.terrain.debug": developer switch, every flight reaches the finish line.
    static bool IsDebugFinishTerrain();
    static void SetIsDebugFinishTerrain(bool value);
    /// roundType + ".jumppoints": per-round-type pet-jump counter.
    static int GetTimesPlayed(std::string_view roundType);
    static void SetTimesPlayed(std::string_view roundType, int points);
    /// game + "HighScore".
    static int GetHighScore(std::string_view game);
    static void SetHighScore(std::string_view game, int score);
    /// game + ".TutorialDone"; the setter always stores 1.
    static bool GetTutorialDone(std::string_view game);
    static void SetTutorialDone(std::string_view game);

    // Lists.
    /// "locked.slots": indices of the slots that start locked.
    static std::vector<int> LockedSlots();
    static void SetLockedSlots(std::span<const int> slots);
    /// "last.stats": last flight statistics shown; four zeros when never set.
    static std::vector<int> LastStats();
    static void SetLastStats(std::span<const int> stats);
    /// Appends a creature level to the pending list (unreadable pieces are dropped on the way).
    static void AddPendingCreature(int elemLvl);
    /// "PendingCreatures": creature levels waiting to fly onto the board.
    static std::vector<int> GetPendingCreatures();
    /// Deletes the pending list.
    static void ResetPendingCreatures();

    // Dates (UTC). An absent or unreadable key reads as now; nothing is written by a read.
    /// Earliest time the lucky-wheel button may appear again.
    static eng::DateTime LuckyWheelNextTimeShow();
    /// Stores and logs "LuckyWheelNextTimeShow : <date>".
    static void SetLuckyWheelNextTimeShow(const eng::DateTime& value);
    /// Time from which the board counts idle time ("last.idle").
    static eng::DateTime LastTimeGoIdle();
    /// Stores and logs "LastTimeGoIdle : <date>".
    static void SetLastTimeGoIdle(const eng::DateTime& value);
    /// Moves both dates back by hours through their writers.
    static void PromoteUserTime(int hours);

    // Slots.
    /// Writes the record under "Slot." + slotId and logs "Updated slot: <id>: <json>".
    static void SetSlot(std::string_view slotId, const MergeSlotInfo& info);
    /// The record; none when the key is absent, empty or unreadable (logged).
    static std::optional<MergeSlotInfo> GetSlot(std::string_view slotId);
    /// Rewrites slots 0 to 14: locked ones empty, the first three unlocked ones with a creature,
    /// wings and a vehicle at the current levels, the others empty.
    static void ResetSlots();

    /// Wipes the store and the data files, then stores the onboarding step DONE.
    static void ResetData();

    /// Back to the start state: no instance, not dirty, no event listeners (tests).
    static void ResetForTests();

private:
    static void ChangeBalance(std::string_view key, const GameCurrencyType& delta, BalanceEvent& event,
                              bool showAnimation);
    static void GrantOrCredit(const char* initKey, const char* remoteKey, int remoteDefault, const char* balanceKey,
                              const char* pendingKey, BalanceEvent& event);
    static eng::DateTime ReadDate(std::string_view key);
    static void SaveIfDirty();
    /// Levels and counts stored out of range are logged and stored held to the range.
    static void CheckStoredCounts();
    static void SendOnboardingDoneEvent();
    static void ReportUnreadable(std::string_view key, std::string_view text, std::string_view why);

    bool ready_ = false;
    eng::Subscription endOfFrame_;
};
