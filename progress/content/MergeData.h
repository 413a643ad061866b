#pragma once
// The merge content and economy tables. The content (series, vehicles, wings, badge colours) is
// editor data; by default it is read on creation from the JSON assets under contentFolder. The
// play order of series, vehicles and wings is fixed by the first launch ("SeriesOrder",
// "WingsOrder", "VehicleOrder", from remote configuration, stored once). Late initialisation
// numbers every creature with one global level across all series (its tier is its series'
// index) and reads the economy's remote parameters once. Lookups by level, tier or series index
// are checked: an index outside the content gives none (or the stated fallback). Most coin
// amounts are multiples of the current price, GetSpawnPrice(). Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/startup/DataPrefab.h"
#include "progress/startup/ManagerBase.h"
#include "progress/startup/ManagerWithLateInit.h"
#include "progress/player/GameCurrencyType.h"
#include "progress/content/GameElementType.h"
#include "progress/content/MergeDataSO.h"
#include "progress/content/MergeSeries.h"
#include "progress/player/UpgradeType.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/math/Color.h"

namespace eng {
class SceneObject;
class Template;
}  // namespace eng

class MergeData : public DataPrefab, public ManagerBase, public ManagerWithLateInit {
public:
    /// A flight upgrade's purchase count turned into a level: whole steps done, purchases into
    /// the current step, and the size of the current step.
    struct UpgradeLevel {
        int level = 0;
        int progress = 0;
        int step = 0;
        bool operator==(const UpgradeLevel&) const = default;
    };

    // Editor data.
    /// Folder of the content assets read on creation ("<folder>/series", "<folder>/data"); empty:
    /// nothing is read and allSeries / dataInstance stay as set.
    std::string contentFolder = "Merge";
    /// The series in editor order.
    std::vector<std::shared_ptr<MergeSeries>> allSeries;
    /// Vehicles, wings, worlds, slingshots and badge colours.
    std::shared_ptr<MergeDataSO> dataInstance;
    /// Seconds a board creature idles before it earns coins.
    float CreaturesIdleToCoinsTime = 0.2f;
    /// Seconds between a board element's idle animations.
    float CreaturesIdleAnimationDelay = 7.0f;
    // State of the run (see eng::RunState).
    struct Statics {
        bool SpawnGapDebug = false;    // developer switch of the overlay; nothing reads it
        int IncubatorFirstSeries = 1;  // first series whose eggs take real time to hatch
    };
    static Statics& S();

    // Remote parameters, read once at late initialisation (CalcParams).
    std::vector<int> CreatureGaps;
    std::vector<float> MoneyBoxCoinsValuePerSeries;
    std::vector<float> CreatureEarnCoinsValuePerSeries;
    std::vector<float> GameEarnCoinsValuePerSeries;
    std::vector<float> RVCoinsValuePerSeries;
    std::vector<float> SeriesUnlockValuePerSeries;
    std::vector<float> LevelUnlockValuePerSeries;
    std::vector<float> IdleCoinsValuePerSeries;
    float MaxIdleCoinsHoursFactor = 15.0f;
    /// Bonus coins of a pet-jump level, in prices ("BonusCoinsValueFactor").
    float amountCreaturesToBuyWithBonusCoins = 10.0f;
    /// Purchases per upgrade level; the last entry repeats. Every entry is above 0.
    std::vector<int> UpgradeLevels;
    /// Gem cost per upgrade level, by kind.
    std::map<UpgradeType, std::vector<int>> UpgradesCosts;
    std::vector<float> IncomeUpgradeMultiplierCoins;
    std::vector<float> IncomeUpgradeMultiplierGems;
    /// Element price by purchase count.
    std::vector<int> BuyCosts;
    std::vector<int> BuyNewSlotsMinDistances;
    /// At least two entries: the range of an in-flight prize, both ends included.
    std::vector<int> BoostGemsInterval;
    std::vector<int> BoostCoinsInterval;
    /// At least three entries, one above 0: weights of creature, wings and any other kind.
    std::vector<float> SpawnProbabilities;

    /// Reads the content from contentFolder when it is set.
    void OnCreate() override;

    // Start-up protocol.
    /// Becomes the instance and turns ready.
    void Init() override;
    bool IsReady() override { return ready_; }
    /// Fixes the play order, logs it, reads the remote parameters and numbers the content (a
    /// second call numbers it afresh).
    void LateInit() override;
    /// The object that ran Init; null before (or once it is destroyed).
    static MergeData* Instance();

    // Order and numbering.
    /// The stored order of a content list, as texts; none when it is empty. On the first read
    /// the remote text of the same key is stored (entries that name nothing are dropped and logged).
    std::optional<std::vector<std::string>> GetSeriesOrder(const std::string& orderName);
    /// The series in play order: the stored order's series first, then the rest in editor order.
    std::vector<std::shared_ptr<MergeSeries>> OrderedSeries() const;
    /// Vehicles or wings in play order; for any other kind one none entry.
    std::vector<std::shared_ptr<GameElementInfo>> GetOrderedAssets(GameElementType type) const;
    /// Global level of the last creature (-1 with no creature; 0 before late initialisation).
    int LastCreatureIndex() const { return lastCreatureIndex_; }
    /// The data asset's vehicles in editor order (empty without an asset).
    const std::vector<std::shared_ptr<MergeVehicleInfo>>& vehicles() const;
    /// The data asset's wings in editor order (empty without an asset).
    const std::vector<std::shared_ptr<MergeWingsInfo>>& wings() const;
    /// Every creature in play order; position = global level (empty before late initialisation).
    const std::vector<std::shared_ptr<MergeCreatureInfo>>& orderedCreatures() const { return orderedCreatures_; }

    // Content lookups.
    /// The creature of a global level; none outside the content.
    std::shared_ptr<MergeCreatureInfo> GetCreature(int level) const;
    /// The creature's egg stamped with the creature's tier and level; none when the creature is
    /// none or has no egg (empty id).
    std::shared_ptr<MergeEgg> GetEgg(int level) const;
    /// The creature's dark silhouette; none when there is none.
    std::shared_ptr<eng::Sprite> GetDarkSprite(int level) const;
    /// The creature of a tier with the lowest level; none when the tier has none.
    std::shared_ptr<MergeCreatureInfo> GetfirstCreatureInTier(int tier) const;
    /// The creature of a tier with the highest level; none when the tier has none.
    std::shared_ptr<MergeCreatureInfo> GetLastCreatureInTier(int tier) const;
    /// The vehicle at a position of the play order; none outside the list.
    std::shared_ptr<MergeVehicleInfo> GetVehicle(int level) const;
    /// The wings at a position of the play order; none outside the list.
    std::shared_ptr<MergeWingsInfo> GetWings(int level) const;
    /// GetVehicle(0); the tier is not used.
    std::shared_ptr<MergeVehicleInfo> GetFirstVehicleInTier(int tier) const;
    /// GetWings(0); the tier is not used.
    std::shared_ptr<MergeWingsInfo> GetFirstWingsInTier(int tier) const;
    /// The vehicle or wings count; 1 for any other kind.
    int GetCount(GameElementType type) const;
    /// LastCreatureIndex for creatures, the vehicle count - 1 for vehicles, the wings count - 1
    /// for any other kind.
    int GetLastIndex(GameElementType type) const;
    /// The money box of the series at tier modulo the number of series in play; none when that
    /// series has none, the index is negative, or there is no creature.
    std::shared_ptr<MergeMoneyBox> GetMoneyBoxByTier(int tier) const;
    /// GetMoneyBoxByTier of the tier of the creature at a level; none without that creature.
    std::shared_ptr<MergeMoneyBox> GetMoneyBox(int level) const;
    /// True when the record's level modulo 10 is 9 (every series holds 10 creatures).
    bool IsLastInTier(const GameElementInfo& elem) const;
    /// The title of the series at a play-order index; "" outside the list.
    std::string GetSeriesTitle(int series) const;
    /// Its progress icon; none outside the list.
    std::shared_ptr<eng::Sprite> GetSeriesIcon(int series) const;
    /// Its album header background; none outside the list.
    std::shared_ptr<eng::Sprite> GetSeriesAlbumBackground(int series) const;
    /// The board slot layout template of the series; none outside the list or when missing.
    std::shared_ptr<eng::Template> GetSlotStructure(int series) const;
    /// The pet-jump layout template of the series; none outside the list or when missing.
    std::shared_ptr<eng::Template> GetGameplaySlotStructure(int series) const;
    /// The editor index of the series at a play-order index; tier itself when it is outside the
    /// list or that series is not in the editor list.
    int GetOriginalSeriesIndex(int tier) const;
    /// A new instance of "MergeBackgrounds/Series" + (series + 1) in two digits at least, or of
    /// "MergeBackgrounds/Series01" when that one is missing; null (logged) when both are.
    eng::SceneObject* GetBackground(int series) const;
    /// tier once the player's creature level reached the tier's first creature, else tier - 1
    /// but at least 0 (also when the tier has no creature).
    int GetPresentableLevel(int tier) const;
    /// Inner badge colour of the entry at level modulo the colour count; white without colours
    /// or for a negative level.
    eng::Color GetInnerColorByLevel(int level) const;
    /// Outer badge colour, as GetInnerColorByLevel.
    eng::Color GetOuterColorByLevel(int level) const;
    /// The tier of a flight terrain number: terrainNum - 1, 0 for terrainNum <= 0.
    int GetTierNum(int terrainNum) const;
    /// The flight terrain number of a tier: tier + 1; for tier 0 the tutorial-terrain flag (0/1).
    int GetTerrainNum(int tier) const;

    // Economy.
    /// Reads the remote parameters with their defaults; a list that is unreadable, too short,
    /// holds a step of 0 or less, or (spawn weights) no positive weight is logged and replaced by
    /// its default.
    void CalcParams();
    /// 10 during onboarding, else BuyCosts[CountBuy - 4], clamped (0 with no price).
    GameCurrencyType GetSpawnPrice() const;
    /// Stores the purchase count 4.
    void ResetSpawnPrice();
    /// The purchase count of the kind turned into a level over UpgradeLevels; (0, 0, 0) without
    /// steps. A step of 0 or less ends the ladder (logged).
    UpgradeLevel GetUpgradeLevel(UpgradeType upgradeType) const;
    /// The level new elements of a kind are made at: the spawn upgrade level, + 1 for creatures
    /// once its progress is 1 or more and for wings once it is 2 or more.
    int GetSpawnLevel(GameElementType type) const;
    /// Gem cost of a purchase: 0 below 1, else the kind's cost list at upgradeToLevel - 1, clamped.
    GameCurrencyType GetUpgradeCost(UpgradeType type, int upgradeToLevel) const;
    /// 1 + the coins (or gems) income list at the number of Income upgrades bought, clamped.
    float GetIncomeMultiplier(bool isCoins) const;
    /// Price × RVCoinsValuePerSeries[clamp].
    GameCurrencyType CalcRvCoins(int level, int clamp) const;
    /// Price × CreatureEarnCoinsValuePerSeries[creature's tier], at least 1.
    GameCurrencyType CalcCreatureEarn(const MergeCreatureInfo& creature) const;
    /// 100.
    GameCurrencyType CalcVehicleEarn(const MergeVehicleInfo& vehicle) const;
    /// Price × MoneyBoxCoinsValuePerSeries[tier of the creature at level] (the nearest creature
    /// for a level outside the content).
    GameCurrencyType CalcMoneyBoxCoins(int level) const;
    /// Price × GameEarnCoinsValuePerSeries[series].
    GameCurrencyType CalcGameEarnedCoins(int series, int level) const;
    /// The larger of price × the bonus factor and 1.5 × CalcGameEarnedCoins.
    GameCurrencyType CalcBonusCoinsInLevel(int series, int level) const;
    /// Price × SeriesUnlockValuePerSeries[series].
    GameCurrencyType CalcNewSeriesCoinsReward(int series, int creatureLevel) const;
    /// LevelUnlockValuePerSeries[clamp] × price (0 with the default).
    GameCurrencyType CalcNewLevelCoinsReward(int level, int clamp) const;
    /// Price × (IdleCoinsValuePerSeries[tier at level] × sqrt of the span's hours clamped to
    /// 0..MaxIdleCoinsHoursFactor), the bracket in single precision.
    GameCurrencyType CalcCoinsForIdleTime(int level, const eng::TimeSpan& timeDiffFromGoIdle) const;
    /// Hatch seconds: 0.05 below IncubatorFirstSeries, else remote "IncubatorTimerFactor" (5) ×
    /// (egg level - level of that series' first creature + 1). The factor is read on each call.
    float CalcEggTimer(const MergeEgg& egg) const;
    /// Seconds: remote "MoneyBoxTimerFactor" (2, read on each call) × the box's tier.
    float CalcMoneyBoxTimer(const MergeMoneyBox& box) const;
    /// Minutes the promote-time advert skips: 10.
    int CalcPromoteMinuts() const { return 10; }
    /// CreatureGaps[tier], clamped.
    int GetCreatureLevelGap(int tier) const;
    /// BuyNewSlotsMinDistances[terrainIndex - 1, or 0 for terrainIndex <= 0], clamped.
    int GetMinDistanceToOpenSlots(int terrainIndex) const;
    /// A whole number drawn from BoostGemsInterval[0] to [1], both included.
    int GetRandomGemsInFlight() const;
    /// The same over BoostCoinsInterval.
    int GetRandomCoinsInFlight() const;
    /// A kind of the set drawn by weight (creature: SpawnProbabilities[0], wings: [1], any other
    /// kind: [2]), in the set's order. When no kind of the set has a positive weight, the
    /// breadcrumb "No valid spawn types with positive probability." is written and the draw
    /// uses the default weights; an empty set gives Creature.
    GameElementType GetRandomSpawn(const std::vector<GameElementType>& types) const;
    /// True while the current tier is 0 or less.
    static bool IsAbleToCompleteTerrain();
    /// In tier 0 or less: raises the tier and sends "GachaOpen" and "SeriesUp". Then stores the
    /// first creature level L of the current tier as the creature, wings and vehicle level, the
    /// upgrade counts Slingshot 0, Income 0, SpawnLevel 3 × L, and the purchase count 4.
    void CompleteSeries();
    /// Raises the level of saved slot records 0..13 below their kind's minimum (vehicle, wings,
    /// creature for any other type name, the empty one included); true when any was written.
    bool AssureMinLevelInSlots(int creatureLevel, int vehicleLevel, int wingsLevel);
    /// Each group in braces ("{1,2},{3}") as one list of whole numbers; none (logged) when a
    /// piece of a group is not a 32-bit whole number. A text without braces gives no group.
    static std::optional<std::vector<std::vector<int>>> SplitToList(std::string_view input);

    /// The default weights of SpawnProbabilities.
    static const std::vector<float>& DefaultSpawnProbabilities();

private:
    std::vector<std::shared_ptr<MergeSeries>> PlaySeries() const;
    std::shared_ptr<MergeSeries> SeriesAt(int series) const;
    int TierOfLevel(int level) const;
    std::string CheckedOrderText(const std::string& orderName, const std::string& text) const;
    std::vector<int> ReadIndexOrder(GameElementType type);
    void NumberContent();
    std::optional<GameElementType> DrawSpawn(const std::vector<GameElementType>& types,
                                             const std::vector<float>& weights) const;

    bool ready_ = false;
    std::optional<std::vector<std::string>> firstSeriesIndexes_;
    std::vector<int> wingsFirstIndexes_;
    std::vector<int> vehiclesFirstIndexes_;
    std::vector<std::shared_ptr<MergeCreatureInfo>> orderedCreatures_;
    int lastCreatureIndex_ = 0;
};
