// MergeData: remote parameters, prices, rewards, timers, upgrades, random spawn and the series
// completion.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "progress/content/MergeData.h"
#include "progress/player/ProgressReports.h"
#include "progress/player/UserData.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberParse.h"
#include "platform/engine/random/Random.h"
#include "platform/math/FloatMath.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"

namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::FirebaseHelper;

// GetSpawnPrice takes the first of these 100 entries at a purchase count of 4 and the next at 5,
// so the price goes from 15 to 22; the last, 854, is reached at a count of 103.
constexpr const char* kDefaultBuyCosts =
    "15, 22, 30, 37, 44, 51, 58, 64, 71, 77, 84, 90, 96, 102, 108, 114, 120, 126, 132, 138, 143, 149, 155, "
    "161, 166, 172, 178, 184, 190, 196, 202, 208, 214, 220, 226, 232, 239, 245, 252, 258, 265, 272, 279, 285, "
    "293, 300, 307, 314, 322, 330, 337, 345, 353, 361, 370, 378, 386, 395, 404, 413, 422, 431, 440, 449, 459, "
    "469, 478, 488, 498, 508, 519, 529, 540, 550, 561, 572, 583, 594, 605, 616, 627, 639, 650, 662, 673, 685, "
    "697, 709, 721, 733, 745, 757, 769, 781, 793, 805, 818, 830, 842, 854";
// The order is fixed by DrawSpawn: creature, wings, then every other kind.
constexpr const char* kDefaultSpawnProbabilities = "0.33,0.33,0.34";
constexpr const char* kNoSpawnWeight = "No valid spawn types with positive probability.";

/// Which rule a remote list must meet besides reading as at least one number.
struct ListRule {
    // One entry at least, so a text that yields no numbers fails the rule.
    size_t minCount = 1;
    // For lists whose entries are added up as steps, where 0 or less would stop the progress.
    bool positiveSteps = false;
};

template <class T>
bool Meets(const std::vector<T>& list, const ListRule& rule) {
    if (list.size() < rule.minCount) return false;
    // Written as !(v > 0) instead of v <= 0 so that a NaN entry fails too.
    if (rule.positiveSteps && std::any_of(list.begin(), list.end(), [](T v) { return !(v > 0); })) return false;
    return true;
}

/// The remote list of a key; its default when the remote one breaks the rule (logged). A key whose
/// default is empty has no rule.
template <class T, class Split>
std::vector<T> RemoteList(const char* key, const char* defaultText, Split split, ListRule rule = {}) {
    const std::string text = FirebaseHelper::GetString(key, defaultText);
    std::vector<T> list = split(text);
    std::vector<T> defaults = split(defaultText);
    if (defaults.empty() || Meets(list, rule)) return list;
    eng::Log::Warning("MergeData: remote " + std::string(key) + " '" + text + "' is unreadable, too short or out of range; " +
                      "the default '" + defaultText + "' is used");
    return defaults;
}

std::vector<int> Ints(const std::string& text) { return GameUtils::SplitToInts(text); }
std::vector<float> Floats(const std::string& text) { return GameUtils::SplitToFloats(text); }

/// GetClamped with an index that may lie beyond 32 bits.
template <class T>
T ClampedAt(const std::vector<T>& list, int64_t index) {
    // The clamp has to come before the cast: an index of 2^32 would otherwise wrap to 0 and pick
    // the first entry instead of a late one.
    return GameUtils::GetClamped(list, static_cast<int>(std::clamp<int64_t>(index, 0, INT_MAX)));
}

// The product is built by the currency's double constructor, which drops the fraction of small
// amounts: 22 * 0.2 gives 4, not 4.4.
GameCurrencyType Times(const GameCurrencyType& price, float factor) { return price * static_cast<double>(factor); }

}  // namespace

const std::vector<float>& MergeData::DefaultSpawnProbabilities() {
    static const std::vector<float> defaults = GameUtils::SplitToFloats(kDefaultSpawnProbabilities);
    return defaults;
}

// Reads the remote values into the fields that the price, reward and upgrade methods below index.
// Each list is replaced as a whole, so a repeated call leaves no old entries behind. The two timer
// factors are not among them; CalcEggTimer and CalcMoneyBoxTimer fetch theirs on every call.
void MergeData::CalcParams() {
    CreatureGaps = RemoteList<int>("TierGaps", "4,4,4,4,5,5,5,6,6,7,7,7", Ints);
    MoneyBoxCoinsValuePerSeries = RemoteList<float>("MoneyBoxCoinsValuePerSeries", "5", Floats);
    CreatureEarnCoinsValuePerSeries = RemoteList<float>("CreatureEarnCoinsValuePerSeries", "0.2", Floats);
    GameEarnCoinsValuePerSeries = RemoteList<float>("GameEarnCoinsValuePerSeries", "2", Floats);
    RVCoinsValuePerSeries = RemoteList<float>("RVCoinsValuePerSeries", "2", Floats);
    SeriesUnlockValuePerSeries = RemoteList<float>("SeriesUnlockValuePerSeries", "2", Floats);
    LevelUnlockValuePerSeries = RemoteList<float>("LevelUnlockValuePerSeries", "", Floats);
    IdleCoinsValuePerSeries = RemoteList<float>("IdleCoinsValuePerSeries", "2", Floats);
    MaxIdleCoinsHoursFactor = FirebaseHelper::GetFloat("MaxIdleCoinsHoursFactor", 15.0f);
    // A factor on the spawn price: with 10, CalcBonusCoinsInLevel pays at least ten times the
    // current price.
    amountCreaturesToBuyWithBonusCoins = FirebaseHelper::GetFloat("BonusCoinsValueFactor", 10.0f);
    S().IncubatorFirstSeries = FirebaseHelper::GetInt("IncubatorFirstSeries", 1);
    // GetUpgradeLevel divides by the last step and adds up the others, so each one has to be above
    // 0.
    UpgradeLevels = RemoteList<int>("UpgradeLevels", "4,5,4", Ints, {.positiveSteps = true});
    UpgradesCosts.clear();
    UpgradesCosts[UpgradeType::Slingshot] = RemoteList<int>("SlingshotCost", "10", Ints);
    UpgradesCosts[UpgradeType::Income] = RemoteList<int>("IncomeCost", "10", Ints);
    UpgradesCosts[UpgradeType::SpawnLevel] = RemoteList<int>("SpawnLevelCost", "10", Ints);
    // Indexed by the income purchases and added to 1 in GetIncomeMultiplier: the default gives 1.0
    // before the first purchase and 1.1 after it.
    IncomeUpgradeMultiplierCoins = RemoteList<float>("IncomeUpgradeMultiplierCoins", "0,0.1", Floats);
    IncomeUpgradeMultiplierGems = RemoteList<float>("IncomeUpgradeMultiplierGems", "0", Floats);
    BuyCosts = RemoteList<int>("BuyCosts", kDefaultBuyCosts, Ints);
    BuyNewSlotsMinDistances = RemoteList<int>("BuyNewSlotsMinDistances", "100", Ints);
    // Two entries are needed because DrawInclusive reads them as the low and high end.
    BoostGemsInterval = RemoteList<int>("BoostGems", "2,5", Ints, {.minCount = 2});
    BoostCoinsInterval = RemoteList<int>("BoostCoins", "2,10", Ints, {.minCount = 2});
    SpawnProbabilities = RemoteList<float>("SpawnProbabilities", kDefaultSpawnProbabilities, Floats, {.minCount = 3});
    // The list holds at least three entries here, either by the rule above or from the default, so
    // begin() + 3 stays in range. Entries after the third are not checked because DrawSpawn does
    // not read them.
    if (!std::any_of(SpawnProbabilities.begin(), SpawnProbabilities.begin() + 3, [](float w) { return w > 0; })) {
        eng::Log::Warning("MergeData: remote SpawnProbabilities has no positive weight; the default '" +
                          std::string(kDefaultSpawnProbabilities) + "' is used");
        SpawnProbabilities = DefaultSpawnProbabilities();
    }
}

// Prices and upgrades.

GameCurrencyType MergeData::GetSpawnPrice() const {
    // The flat price also feeds the rewards below that multiply GetSpawnPrice, so they are scaled
    // from 10 until the onboarding is done.
    if (!UserData::OnBoardingDone()) return GameCurrencyType(10);
    // A count below 4 gives a negative index, which ClampedAt turns into the first entry. The
    // subtraction is done in 64 bits so that it cannot overflow.
    return GameCurrencyType(ClampedAt(BuyCosts, static_cast<int64_t>(UserData::CountBuy()) - 4));
}

// 4 is the offset that GetSpawnPrice subtracts, so the next price is the first entry of BuyCosts.
void MergeData::ResetSpawnPrice() { UserData::SetCountBuy(4); }

// Turns a total purchase count into the level reached, the purchases made since then and the size
// of the current step. With steps 4,5,4, level 1 starts at 4 purchases, level 2 at 9, level 3 at
// 13, and each later level takes 4 more. A count of 10 gives level 2, progress 1, step 4.
MergeData::UpgradeLevel MergeData::GetUpgradeLevel(UpgradeType upgradeType) const {
    if (UpgradeLevels.empty()) return {};
    const auto& steps = UpgradeLevels;
    const int64_t last = static_cast<int64_t>(steps.size()) - 1;
    if (steps[0] <= 0) {
        eng::Log::Warning("MergeData: UpgradeLevels starts with a step of 0 or less; no upgrade level");
        return {};
    }
    // Despite the getter's name, the stored value counts purchases; the level is derived from it
    // here.
    const int64_t count = UserData::GetCurrentLevel(upgradeType);
    int64_t level = 0;
    int64_t start = 0;
    int64_t next = steps[0];
    int64_t step = steps[0];
    while (next <= count) {
        // The purchases reach the next level.
        const int64_t nextIndex = std::min<int64_t>(level + 1, last);
        const int64_t nextStep = steps[static_cast<size_t>(nextIndex)];
        if (nextStep <= 0) {
            eng::Log::Warning("MergeData: UpgradeLevels holds a step of 0 or less; the ladder ends there");
            ++level;
            // The level just reached still counts, but step keeps its old size and progress can
            // grow past it, as no further level follows.
            start = next;
            break;
        }
        if (nextIndex == last) {
            // Every further step is the last entry: take them all at once.
            const int64_t taken = (count - next) / nextStep + 1;
            level += taken;
            start = next + (taken - 1) * nextStep;
            step = nextStep;
            break;
        }
        ++level;
        step = nextStep;
        start = next;
        next += step;
    }
    return {static_cast<int>(std::min<int64_t>(level, INT_MAX)), static_cast<int>(count - start),
            static_cast<int>(step)};
}

// Within a step the kinds move up one after another: creatures with the first purchase, wings with
// the second, the rest only when the level itself rises. With steps 4,5,4 and 5 purchases,
// creatures spawn at level 2 and wings still at 1; the sixth purchase lifts the wings.
int MergeData::GetSpawnLevel(GameElementType type) const {
    const UpgradeLevel spawn = GetUpgradeLevel(UpgradeType::SpawnLevel);
    if (type == GameElementType::Creature && spawn.progress >= 1) return spawn.level + 1;
    if (type == GameElementType::Wings && spawn.progress >= 2) return spawn.level + 1;
    return spawn.level;
}

GameCurrencyType MergeData::GetUpgradeCost(UpgradeType type, int upgradeToLevel) const {
    // Target levels count from 1, so level 1 reads entry 0. Targets below 1 and types without a
    // cost list cost 0.
    if (upgradeToLevel < 1) return GameCurrencyType(0);
    auto it = UpgradesCosts.find(type);
    if (it == UpgradesCosts.end()) return GameCurrencyType(0);
    return GameCurrencyType(ClampedAt(it->second, static_cast<int64_t>(upgradeToLevel) - 1));
}

float MergeData::GetIncomeMultiplier(bool isCoins) const {
    const auto& list = isCoins ? IncomeUpgradeMultiplierCoins : IncomeUpgradeMultiplierGems;
    return 1.0f + GameUtils::GetClamped(list, UserData::GetCurrentLevel(UpgradeType::Income));
}

// Rewards.

int MergeData::TierOfLevel(int level) const {
    // Must come before the clamp: with no creatures, last would be -1 and std::clamp is undefined
    // when its upper bound is below the lower one.
    if (orderedCreatures_.empty()) return 0;
    const int last = static_cast<int>(orderedCreatures_.size()) - 1;
    return orderedCreatures_[static_cast<size_t>(std::clamp(level, 0, last))]->tier;
}

GameCurrencyType MergeData::CalcRvCoins(int /*level*/, int clamp) const {
    // The parameter named clamp is the index into the factor list; the level has no influence.
    return Times(GetSpawnPrice(), GameUtils::GetClamped(RVCoinsValuePerSeries, clamp));
}

GameCurrencyType MergeData::CalcCreatureEarn(const MergeCreatureInfo& creature) const {
    const GameCurrencyType earn = Times(GetSpawnPrice(), GameUtils::GetClamped(CreatureEarnCoinsValuePerSeries, creature.tier));
    // A small product is floored and can become 0, for example 10 * 0.05, so each creature earns
    // at least 1.
    return GameCurrencyType::Max(earn, GameCurrencyType(1));
}

GameCurrencyType MergeData::CalcVehicleEarn(const MergeVehicleInfo& /*vehicle*/) const { return GameCurrencyType(100); }

GameCurrencyType MergeData::CalcMoneyBoxCoins(int level) const {
    // The level is first mapped to its creature's tier, which picks the factor: with the default 5
    // and a price of 15 the box holds 75.
    return Times(GetSpawnPrice(), GameUtils::GetClamped(MoneyBoxCoinsValuePerSeries, TierOfLevel(level)));
}

GameCurrencyType MergeData::CalcGameEarnedCoins(int series, int /*level*/) const {
    return Times(GetSpawnPrice(), GameUtils::GetClamped(GameEarnCoinsValuePerSeries, series));
}

GameCurrencyType MergeData::CalcBonusCoinsInLevel(int series, int level) const {
    // With default factors and a price of 15 this compares 10 * 15 = 150 with 1.5 * 30 = 45 and
    // pays 150; the second term wins once a series factor is large enough.
    return GameCurrencyType::Max(Times(GetSpawnPrice(), amountCreaturesToBuyWithBonusCoins),
                                 1.5 * CalcGameEarnedCoins(series, level));
}

GameCurrencyType MergeData::CalcNewSeriesCoinsReward(int series, int /*creatureLevel*/) const {
    return Times(GetSpawnPrice(), GameUtils::GetClamped(SeriesUnlockValuePerSeries, series));
}

GameCurrencyType MergeData::CalcNewLevelCoinsReward(int /*level*/, int clamp) const {
    return static_cast<double>(GameUtils::GetClamped(LevelUnlockValuePerSeries, clamp)) * GetSpawnPrice();
}

GameCurrencyType MergeData::CalcCoinsForIdleTime(int level, const eng::TimeSpan& timeDiffFromGoIdle) const {
    // The lower bound keeps a negative time span, such as after the clock was set back, from
    // reaching the square root as a negative number. The upper bound caps the paid hours.
    const float hours = eng::FloatMath::Clamp(static_cast<float>(timeDiffFromGoIdle.TotalHours()), 0.0f, MaxIdleCoinsHoursFactor);
    // The root makes long absences pay less per hour: with factor 2, 4 hours are worth 4 spawn
    // prices and 15 hours about 7.7.
    const float bracket = GameUtils::GetClamped(IdleCoinsValuePerSeries, TierOfLevel(level)) * eng::FloatMath::Sqrt(hours);
    return Times(GetSpawnPrice(), bracket);
}

// Timers and flight.

float MergeData::CalcEggTimer(const MergeEgg& egg) const {
    // Tiers before the first incubator series get a short fixed timer; CalcParams sets that
    // boundary.
    if (egg.tier < S().IncubatorFirstSeries) return 0.05f;
    const auto first = GetfirstCreatureInTier(S().IncubatorFirstSeries);
    const int64_t firstLevel = first ? first->level : 0;
    const float factor = FirebaseHelper::GetFloat("IncubatorTimerFactor", 5.0f);
    // The +1 gives the first creature of the boundary tier one full factor: 5 for it, 10 for the
    // next level and so on. If that tier has no creature, levels count from 0.
    return factor * static_cast<float>(static_cast<int64_t>(egg.level) - firstLevel + 1);
}

float MergeData::CalcMoneyBoxTimer(const MergeMoneyBox& box) const {
    return FirebaseHelper::GetFloat("MoneyBoxTimerFactor", 2.0f) * static_cast<float>(box.tier);
}

int MergeData::GetCreatureLevelGap(int tier) const { return GameUtils::GetClamped(CreatureGaps, tier); }

int MergeData::GetMinDistanceToOpenSlots(int terrainIndex) const {
    // Terrains count from 1 here: terrain 1 reads entry 0 and terrain 2 entry 1, while 0 and below
    // share entry 0.
    return GameUtils::GetClamped(BuyNewSlotsMinDistances, terrainIndex <= 0 ? 0 : terrainIndex - 1);
}

namespace {

/// A whole number from the first to the second entry, both included (the lists hold two or more).
int DrawInclusive(const std::vector<int>& interval) {
    if (interval.size() < 2) return GameUtils::GetClamped(interval, 0);
    const int low = interval[0];
    const int high = interval[1];
    // The 1 is added to include the high end: "2,5" becomes Range(2, 6). At INT_MAX the addition
    // would overflow, so it is left out.
    return eng::Random::Range(low, high == INT_MAX ? high : high + 1);
}

}  // namespace

int MergeData::GetRandomGemsInFlight() const { return DrawInclusive(BoostGemsInterval); }

int MergeData::GetRandomCoinsInFlight() const { return DrawInclusive(BoostCoinsInterval); }

// Random kind.

std::optional<GameElementType> MergeData::DrawSpawn(const std::vector<GameElementType>& types,
                                                    const std::vector<float>& weights) const {
    // Only kinds with a positive weight are kept, so a kind weighted 0 cannot be drawn even at a
    // threshold of 0. The weights need not add up to 1, since the draw is scaled by the sum of
    // those kept.
    std::vector<std::pair<GameElementType, float>> kept;
    float sum = 0.0f;
    for (GameElementType type : types) {
        const size_t index = type == GameElementType::Creature ? 0 : type == GameElementType::Wings ? 1 : 2;
        // A weight list that is too short counts as 0 for the kinds it lacks.
        const float weight = index < weights.size() ? weights[index] : 0.0f;
        if (!(weight > 0.0f)) continue;
        kept.emplace_back(type, weight);
        sum += weight;
    }
    if (kept.empty() || !(sum > 0.0f)) return std::nullopt;
    // For creature and vehicle at 0.33 and 0.34 the sum is 0.67. A random value of 0.5 sets the
    // threshold to 0.335, which is past the creature's 0.33, so the vehicle is returned.
    const float threshold = sum * eng::Random::Value();
    float running = 0.0f;
    for (const auto& [type, weight] : kept) {
        running += weight;
        if (running >= threshold) return type;
    }
    // The running total repeats the additions of sum in the same order and ends at the same value,
    // so this is reached only by a threshold above the sum.
    return kept.back().first;
}

GameElementType MergeData::GetRandomSpawn(const std::vector<GameElementType>& types) const {
    if (auto type = DrawSpawn(types, SpawnProbabilities)) return *type;
    // Remote weights can be valid as a whole and still leave nothing for these types: "1,0,0" with
    // only wings allowed. The default weights then decide, and an empty type list ends at
    // Creature.
    ProgressReports::CrashlyticsLog(kNoSpawnWeight);
    if (auto type = DrawSpawn(types, DefaultSpawnProbabilities())) return *type;
    return GameElementType::Creature;
}

// Series completion and saved slots.

bool MergeData::IsAbleToCompleteTerrain() { return UserData::CurrentTier() <= 0; }

// Only a tier of 0 or less is advanced and reported, but the reset of levels, upgrades and price
// runs on every call, whatever the tier.
void MergeData::CompleteSeries() {
    if (UserData::CurrentTier() <= 0) {
        UserData::SetCurrentTier(UserData::CurrentTier() + 1);
        // Read again after the write, so both events carry the tier just entered.
        const int tier = UserData::CurrentTier();
        const Quorvin::SDK::Analytics::AnalyticsParams params{
            {"Tier", tier},
            {"TierName", GetSeriesTitle(tier)},
            {"Coins", UserData::Coins().ToString(0)},
        };
        ProgressReports::AnalyticsEvent("GachaOpen", params, true);
        ProgressReports::AnalyticsEvent("SeriesUp", params, true);
    }
    // Looked up after the tier change, so the levels below belong to the new tier. If it has no
    // creature, the new tier stays stored while the rest is untouched.
    const auto first = GetfirstCreatureInTier(UserData::CurrentTier());
    if (!first) {
        ProgressReports::LogException("CompleteSeries: tier " + std::to_string(UserData::CurrentTier()) +
                                      " has no creature; levels and upgrades are left as they are");
        return;
    }
    const int level = first->level;
    // All three kinds start at the level of the tier's first creature, although vehicles and wings
    // have their own order.
    UserData::SetCurrentLevel(GameElementType::Creature, level);
    UserData::SetCurrentLevel(GameElementType::Wings, level);
    UserData::SetCurrentLevel(GameElementType::Vehicle, level);
    UserData::SetCurrentLevel(UpgradeType::Slingshot, 0);
    UserData::SetCurrentLevel(UpgradeType::Income, 0);
    // This is a purchase count, not a level: three purchases for each creature level. The product
    // is formed in 64 bits and capped before it is narrowed.
    UserData::SetCurrentLevel(UpgradeType::SpawnLevel, static_cast<int>(std::min<int64_t>(3LL * level, INT_MAX)));
    UserData::SetCountBuy(4);
}

// Only raises levels and never lowers them. The result tells whether at least one of the 14 slots
// was written.
bool MergeData::AssureMinLevelInSlots(int creatureLevel, int vehicleLevel, int wingsLevel) {
    bool written = false;
    for (int slot = 0; slot < 14; ++slot) {
        const std::string id = std::to_string(slot);
        auto record = UserData::GetSlot(id);
        if (!record) continue;
        // Every type name other than Vehicle and Wings, known or not, falls under the creature
        // minimum.
        const int minimum = record->elementTypeName == "Vehicle" ? vehicleLevel
                            : record->elementTypeName == "Wings" ? wingsLevel
                                                                 : creatureLevel;
        if (record->elementLevel >= minimum) continue;
        record->elementLevel = minimum;
        UserData::SetSlot(id, *record);
        written = true;
    }
    return written;
}

// Reads "{1,2},{3}" as the rows 1,2 and 3. Text between the groups is skipped, and a group without
// a closing brace ends the reading but keeps the rows found so far.
std::optional<std::vector<std::vector<int>>> MergeData::SplitToList(std::string_view input) {
    std::vector<std::vector<int>> groups;
    size_t pos = 0;
    while (pos < input.size()) {
        const size_t open = input.find('{', pos);
        if (open == std::string_view::npos) break;
        const size_t close = input.find('}', open + 1);
        if (close == std::string_view::npos) break;
        if (close == open + 1) {  // "{}" is no group
            // The search goes on behind the opening brace; the closing one left over is skipped as
            // text between groups.
            pos = open + 1;
            continue;
        }
        const std::string_view group = input.substr(open + 1, close - open - 1);
        std::vector<int> row;
        size_t start = 0;
        while (true) {
            const size_t comma = group.find(',', start);
            const std::string_view piece = group.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            int value = 0;
            if (!eng::NumberParse::TryParseInt32(piece, value)) {
                eng::Log::Warning("MergeData::SplitToList: '" + std::string(piece) + "' in '" + std::string(input) +
                                  "' is not a whole number");
                // One bad piece discards everything, including rows already read, so a caller gets
                // no partial list from unreadable numbers.
                return std::nullopt;
            }
            row.push_back(value);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        groups.push_back(std::move(row));
        pos = close + 1;
    }
    return groups;
}
