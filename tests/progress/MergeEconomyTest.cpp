// MergeData's economy: remote parameters with their defaults and fallbacks, prices, rewards,
// timers, upgrades, the weighted spawn draw, the series completion and the saved-slot minimum.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "progress/player/MergeSlotInfo.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/time/TimeSpan.h"
#include "tests/progress/MergeDataFixture.h"

using mergedata_tests::MergeDataFixture;

namespace {

// Two helpers carry the random tests: one puts the shared generator in a state whose next draw is
// known, the other counts how often the spawn draw had to give up on its weights. The expected
// amounts are written as plain numbers, so a changed default in MergeData shows up here as a
// failed value.
class MergeEconomyTest : public MergeDataFixture {
protected:
    /// A seed whose first shared draw lies in [low, high].
    static uint32_t SeedWithDraw(float low, float high) {
        // Seeds are tried in a fixed order from 1, so the same bounds give the same seed on every
        // run.
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            eng::Random::InitState(seed);
            const float r = eng::Random::Value();
            if (r >= low && r <= high) {
                // The probe has used up the first draw of this seed. Seeding again restores it, so
                // the next call that draws gets a value inside the range. Any other draw made
                // before that call would take it instead.
                eng::Random::InitState(seed);
                return seed;
            }
        }
        // ADD_FAILURE marks the test as failed but lets it run on, and the generator stays
        // wherever the last probe left it.
        ADD_FAILURE() << "no seed draws in [" << low << ", " << high << "]";
        return 0;
    }

    /// How often the spawn breadcrumb reached the crash log.
    int Breadcrumbs() const {
        // Whole strings are compared, so a message with other wording counts as 0. The tests do
        // not empty the crash log, which makes this a running total within one test.
        return static_cast<int>(std::count(host->crashLog.begin(), host->crashLog.end(),
                                           "No valid spawn types with positive probability."));
    }
};

TEST_F(MergeEconomyTest, PriceFollowsPurchasesAfterOnboarding) {
    MergeData* md = MakeFourSeries();
    // Fifty purchases would be far up the price list once onboarding is done. The price of 10
    // shows that the tutorial state is looked at before the count.
    UserData::SetCountBuy(50);
    EXPECT_EQ(md->GetSpawnPrice().Val(), 10);  // onboarding: always 10

    // The index is purchases - 4, held within the list: 5 purchases read entry 1 (22), 2 purchases
    // would give -2 and read entry 0 (15), and 200 purchases stay on the last entry (854). The two
    // extreme counts must land on the same ends, with no wrap from the subtraction.
    const std::vector<std::pair<int, double>> table = {
        {4, 15}, {5, 22}, {2, 15}, {103, 854}, {200, 854}, {INT_MIN, 15}, {INT_MAX, 854}};
    for (const auto& [purchases, price] : table) {
        SetPurchases(purchases);
        EXPECT_EQ(md->GetSpawnPrice().Val(), price) << purchases;
    }
    // The reset goes to 4 and not to 0, because 4 is the count that maps to entry 0, the 15 coins
    // of the table above.
    md->ResetSpawnPrice();
    EXPECT_EQ(UserData::CountBuy(), 4);
}

TEST_F(MergeEconomyTest, RemoteListsOverrideOrFallBack) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> remote;
        int purchases;
        double price;
        bool fallbackLogged;
    };
    // In the first case 6 purchases ask for entry 2 of a list of two and get the last one, 200. In
    // the second the unreadable piece leaves {100, 300}, so entry 1 is 300. Dropping a piece logs
    // no fallback; only a list with nothing readable in it does, and then the default prices 15
    // and 22 apply.
    const std::vector<Case> cases = {
        {"remote prices", {{"BuyCosts", "100, 200"}}, 6, 200, false},
        {"bad pieces are dropped", {{"BuyCosts", "100,x,300"}}, 5, 300, false},
        {"unreadable list: default", {{"BuyCosts", "abc"}}, 5, 22, true},
        {"empty list: default", {{"BuyCosts", ""}}, 4, 15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a warning logged by an earlier case could answer for the current one.
        eng::Log::ClearCapture();
        SetRemote(c.remote);
        MergeData* md = MakeFourSeries();
        SetPurchases(c.purchases);
        EXPECT_EQ(md->GetSpawnPrice().Val(), c.price);
        EXPECT_EQ(eng::Log::Contains(eng::LogLevel::Warning, "MergeData: remote BuyCosts"), c.fallbackLogged);
    }
}

// The result is {level, purchases into the next level, size of that next step}. Steps are used up
// in turn and the last one repeats without end. With the default "4,5,4", 30 purchases use 4 + 5 +
// 4 = 13 for three levels; the remaining 17 make four more steps of 4 with 1 left over, hence {7,
// 1, 4}.
TEST_F(MergeEconomyTest, UpgradeLevelsTurnPurchasesIntoLevels) {
    using UL = MergeData::UpgradeLevel;
    struct Case {
        std::string steps;  // remote "UpgradeLevels" ("" = default "4,5,4")
        int purchases;
        UL expected;
    };
    // The capped count of 1,000,000,000 works the same way: less 13 it leaves 999,999,987, which
    // is 249,999,996 steps of 4 and 3 over, and the first three levels bring the total to
    // 249,999,999.
    const std::vector<Case> cases = {
        {"", 0, {0, 0, 4}},  {"", 3, {0, 3, 4}},  {"", 4, {1, 0, 5}},    {"", 8, {1, 4, 5}},
        {"", 9, {2, 0, 4}},  {"", 10, {2, 1, 4}}, {"", 13, {3, 0, 4}},   {"", 30, {7, 1, 4}},
        // A stored count reads at most Preferences::kMaxCount (1,000,000,000).
        {"", INT_MAX, {249999999, 3, 4}},         {"2", 5, {2, 1, 2}},   {"3,1", 3, {1, 0, 1}},
        {"3,1", 6, {4, 0, 1}}, {"1", INT_MAX, {1000000000, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps + " / " + std::to_string(c.purchases));
        SetRemote(c.steps.empty() ? std::map<std::string, std::string>{}
                                  : std::map<std::string, std::string>{{"UpgradeLevels", c.steps}});
        MergeData* md = MakeFourSeries();
        UserData::SetCurrentLevel(UpgradeType::Slingshot, c.purchases);
        EXPECT_EQ(md->GetUpgradeLevel(UpgradeType::Slingshot), c.expected);
    }
}

// A step of 0 or less never uses up purchases, so walking such a ladder would not end. Two guards
// are tested: the remote list is refused as a whole when it is read, and the walk itself stops for
// a ladder that was put in the field later.
TEST_F(MergeEconomyTest, UpgradeStepOfZeroOrLessNeverLoops) {
    // A remote ladder with a step of 0 or less is replaced by the default.
    for (const char* steps : {"4,0", "-1", "0"}) {
        SCOPED_TRACE(steps);
        eng::Log::ClearCapture();
        // The remote value has to be in place before MergeData is built, since the field already
        // holds the accepted ladder when Make returns.
        SetRemote({{"UpgradeLevels", steps}});
        MergeData* md = MakeFourSeries();
        EXPECT_EQ(md->UpgradeLevels, (std::vector<int>{4, 5, 4}));
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "MergeData: remote UpgradeLevels"));
    }

    // A ladder set directly ends at its first bad step.
    MergeData* md = MakeFourSeries();
    UserData::SetCurrentLevel(UpgradeType::Income, 10);
    // Ten purchases pass the step of 4 and stop at the 0, which leaves level 1 with 6 purchases
    // over. The step reported is the last good one, 4, and the 3 behind the bad step is not
    // reached.
    md->UpgradeLevels = {4, 0, 3};
    EXPECT_EQ(md->GetUpgradeLevel(UpgradeType::Income), (MergeData::UpgradeLevel{1, 6, 4}));
    // Here two steps are good: 10 - 4 - 5 leaves 1, at level 2, with 5 as the last good step.
    md->UpgradeLevels = {4, 5, -2};
    EXPECT_EQ(md->GetUpgradeLevel(UpgradeType::Income), (MergeData::UpgradeLevel{2, 1, 5}));
    // With no good step at all, the stored 10 purchases count for nothing and all three numbers
    // are 0. An empty ladder gives the same answer.
    md->UpgradeLevels = {0};
    EXPECT_EQ(md->GetUpgradeLevel(UpgradeType::Income), (MergeData::UpgradeLevel{0, 0, 0}));
    md->UpgradeLevels.clear();
    EXPECT_EQ(md->GetUpgradeLevel(UpgradeType::Income), (MergeData::UpgradeLevel{0, 0, 0}));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "step of 0 or less"));
}

// The kinds do not rise together. Within a step the creature gains its level at the first
// purchase, the wings at the second, and the vehicle only when the step is full. Five purchases
// are level 1 with 1 into the next step, so the creature is at 2 while wings and vehicle stay at
// 1. An egg follows the vehicle.
TEST_F(MergeEconomyTest, SpawnLevelPerKind) {
    MergeData* md = MakeFourSeries();
    struct Case {
        int purchases;  // SpawnLevel purchases; "4,5,4" gives level 1 from 4
        int creature, wings, vehicle;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, 0}, {4, 1, 1, 1}, {5, 2, 1, 1},
                                           {6, 2, 2, 1}}) {
        UserData::SetCurrentLevel(UpgradeType::SpawnLevel, c.purchases);
        EXPECT_EQ(md->GetSpawnLevel(GameElementType::Creature), c.creature) << c.purchases;
        EXPECT_EQ(md->GetSpawnLevel(GameElementType::Wings), c.wings) << c.purchases;
        EXPECT_EQ(md->GetSpawnLevel(GameElementType::Vehicle), c.vehicle) << c.purchases;
        EXPECT_EQ(md->GetSpawnLevel(GameElementType::Egg), c.vehicle) << c.purchases;
    }
}

TEST_F(MergeEconomyTest, RewardsWithTheDefaults) {
    MergeData* md = MakeFourSeries();
    // Most amounts below are multiples of this price: the money box pays 5 prices (75), and the
    // rewards of 30 pay 2 prices. Changing the count changes them all.
    SetPurchases(4);  // price 15
    EXPECT_EQ(md->CalcMoneyBoxCoins(0).Val(), 75);
    EXPECT_EQ(md->CalcMoneyBoxCoins(35).Val(), 75);
    EXPECT_EQ(md->CalcBonusCoinsInLevel(0, 0).Val(), 150);  // max(10 prices, 3 prices)
    EXPECT_EQ(md->CalcNewLevelCoinsReward(3, 0).Val(), 0);
    EXPECT_EQ(md->CalcRvCoins(0, 0).Val(), 30);
    EXPECT_EQ(md->CalcGameEarnedCoins(2, 9).Val(), 30);
    EXPECT_EQ(md->CalcNewSeriesCoinsReward(1, 10).Val(), 30);
    EXPECT_EQ(md->CalcVehicleEarn(*md->GetVehicle(0)).Val(), 100);
    EXPECT_EQ(md->CalcCreatureEarn(*md->GetCreature(0)).Val(), 3);  // 15 × 0.2f, floored
    EXPECT_EQ(md->CalcPromoteMinuts(), 10);
    EXPECT_EQ(md->GetCreatureLevelGap(0), 4);
    // Level 11 lies in the second series and 40 is one past the last creature of the four series
    // (39). Both get 7, so a level beyond the content still has a gap.
    EXPECT_EQ(md->GetCreatureLevelGap(11), 7);
    EXPECT_EQ(md->GetCreatureLevelGap(40), 7);
    EXPECT_EQ(md->GetMinDistanceToOpenSlots(0), 100);
    EXPECT_EQ(md->GetMinDistanceToOpenSlots(1), 100);

    SetPurchases(103);  // price 854: amounts above 1000 keep their fraction
    EXPECT_EQ(md->CalcMoneyBoxCoins(0).Val(), 4270);
    EXPECT_EQ(md->CalcBonusCoinsInLevel(0, 0).Val(), 8540);
    EXPECT_EQ(md->CalcCreatureEarn(*md->GetCreature(0)).Val(), 170);  // 170.8, floored

    // During onboarding the price is 10.
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY);
    // The 103 purchases are still stored, yet the tutorial state brings the price back to 10: 10 ×
    // 0.2 is 2, and 5 × 10 is 50.
    EXPECT_EQ(md->CalcCreatureEarn(*md->GetCreature(0)).Val(), 2);
    EXPECT_EQ(md->CalcMoneyBoxCoins(0).Val(), 50);
}

TEST_F(MergeEconomyTest, RewardsWithRemoteOverrides) {
    // The lists differ in length on purpose. A list shorter than the number of series must still
    // answer for the later ones, which the calls below test by asking past its end.
    SetRemote({{"MoneyBoxCoinsValuePerSeries", "5,7,9"},
               {"CreatureEarnCoinsValuePerSeries", "0.01"},
               {"GameEarnCoinsValuePerSeries", "3"},
               {"BonusCoinsValueFactor", "1"},
               {"RVCoinsValuePerSeries", "2,4"},
               {"SeriesUnlockValuePerSeries", "1.5,2.5"},
               {"LevelUnlockValuePerSeries", "1,2"},
               {"BuyNewSlotsMinDistances", "100,200"},
               {"TierGaps", "3"}});
    MergeData* md = MakeFourSeries();
    UserData::SetCountBuy(0);  // onboarding: price 10
    EXPECT_EQ(md->CalcCreatureEarn(*md->GetCreature(0)).Val(), 1);  // 0.1, but at least 1
    SetPurchases(4);  // price 15
    EXPECT_EQ(md->CalcMoneyBoxCoins(0).Val(), 75);
    // Level 10 opens tier 1, whose entry is 7: 7 × 15 = 105. Level 0 reads entry 0, 5 × 15 = 75.
    EXPECT_EQ(md->CalcMoneyBoxCoins(10).Val(), 105);
    EXPECT_EQ(md->CalcMoneyBoxCoins(39).Val(), 135);  // tier 3, clamped to the last entry
    // The 45 is three prices, from GameEarnCoinsValuePerSeries. With the default of two prices the
    // same formula gives 1.5 × 30 = 45, the "3 prices" of the previous test, where the other side
    // of the maximum wins.
    EXPECT_EQ(md->CalcBonusCoinsInLevel(0, 0).Val(), 67);  // max(15, 1.5 × 45 = 67.5), floored
    EXPECT_EQ(md->CalcRvCoins(0, 1).Val(), 60);
    // An index below 0 stops at the first entry: 2 × 15 = 30.
    EXPECT_EQ(md->CalcRvCoins(0, -1).Val(), 30);
    EXPECT_EQ(md->CalcNewSeriesCoinsReward(1, 0).Val(), 37);  // 37.5 floored
    // Index 5 is past the two entries, so the last one counts: 2 × 15 = 30.
    EXPECT_EQ(md->CalcNewLevelCoinsReward(0, 5).Val(), 30);
    // Entries past the end repeat the last distance and a negative index reads the first, so no
    // index is out of range.
    EXPECT_EQ(md->GetMinDistanceToOpenSlots(2), 200);
    EXPECT_EQ(md->GetMinDistanceToOpenSlots(7), 200);
    EXPECT_EQ(md->GetMinDistanceToOpenSlots(-3), 100);
    EXPECT_EQ(md->GetCreatureLevelGap(5), 3);
}

TEST_F(MergeEconomyTest, IdleCoins) {
    MergeData* md = MakeFourSeries();
    SetPurchases(4);  // price 15
    // The reward grows with the square root of the hours: the second 2 is the root of 4. Four
    // times the absence therefore pays only twice as much.
    EXPECT_EQ(md->CalcCoinsForIdleTime(0, eng::TimeSpan::FromHours(4)).Val(), 60);  // 15 × (2 × 2)
    // Capped at 15 hours: 15 × (2 × sqrt(15)) = 116.19..., floored.
    EXPECT_EQ(md->CalcCoinsForIdleTime(0, eng::TimeSpan::FromHours(100)).Val(), 116);
    // A negative span has to be caught before the root is taken, since the root of a negative
    // number is not a number. It pays nothing.
    EXPECT_EQ(md->CalcCoinsForIdleTime(0, eng::TimeSpan::FromHours(-3)).Val(), 0);
}

TEST_F(MergeEconomyTest, EggAndMoneyBoxTimers) {
    MergeData* md = MakeFourSeries();
    EXPECT_FLOAT_EQ(md->CalcEggTimer(*md->GetEgg(3)), 0.05f);
    // From the first incubator series on, the time is factor × (level - first level of that series
    // + 1). With factor 5 and first level 10, egg 10 takes 5 × 1 and egg 20 takes 5 × 11 = 55.
    // Eggs below that series, such as egg 3, get the fixed 0.05.
    EXPECT_FLOAT_EQ(md->CalcEggTimer(*md->GetEgg(10)), 5.0f);
    EXPECT_FLOAT_EQ(md->CalcEggTimer(*md->GetEgg(20)), 55.0f);
    EXPECT_FLOAT_EQ(md->CalcMoneyBoxTimer(*md->GetMoneyBoxByTier(0)), 0.0f);
    // The box time is factor × tier, so tier 0 is ready at once and tier 2 takes 2 × 2 = 4.
    EXPECT_FLOAT_EQ(md->CalcMoneyBoxTimer(*md->GetMoneyBoxByTier(2)), 4.0f);

    // The timer factors are read at every call; the first incubator series at late init.
    SetRemote({{"IncubatorTimerFactor", "2"}, {"MoneyBoxTimerFactor", "3"}, {"IncubatorFirstSeries", "0"}});
    // The new factor counts at once, while the start of the incubators is still level 10: 2 × (20
    // - 10 + 1) = 22. For the same reason egg 3 keeps its 0.05 two lines down.
    EXPECT_FLOAT_EQ(md->CalcEggTimer(*md->GetEgg(20)), 22.0f);
    EXPECT_FLOAT_EQ(md->CalcMoneyBoxTimer(*md->GetMoneyBoxByTier(2)), 6.0f);
    EXPECT_FLOAT_EQ(md->CalcEggTimer(*md->GetEgg(3)), 0.05f);
    // Reads the stored parameters again without building a new MergeData. Only after this does the
    // first incubator series of 0 take effect and give egg 3 a real timer.
    md->CalcParams();
    EXPECT_EQ(MergeData::S().IncubatorFirstSeries, 0);
    EXPECT_FLOAT_EQ(md->CalcEggTimer(*md->GetEgg(3)), 8.0f);  // 2 × (3 - 0 + 1)

    // A first incubator series without creatures counts from level 0.
    MergeData::S().IncubatorFirstSeries = -1;
    EXPECT_FLOAT_EQ(md->CalcEggTimer(*md->GetEgg(3)), 8.0f);
}

// Costs and multipliers count differently. Level n costs entry n - 1 and level 0 or less is free,
// while the multiplier is 1 plus the entry at the number of purchases itself. Both stay on the
// last entry when the index runs past the list.
TEST_F(MergeEconomyTest, UpgradeCostsAndIncome) {
    MergeData* md = MakeFourSeries();
    EXPECT_EQ(md->GetUpgradeCost(UpgradeType::Slingshot, 0).Val(), 0);
    EXPECT_EQ(md->GetUpgradeCost(UpgradeType::Slingshot, 3).Val(), 10);
    EXPECT_FLOAT_EQ(md->GetIncomeMultiplier(true), 1.0f);
    UserData::SetCurrentLevel(UpgradeType::Income, 1);
    EXPECT_FLOAT_EQ(md->GetIncomeMultiplier(true), 1.1f);
    UserData::SetCurrentLevel(UpgradeType::Income, 5);
    EXPECT_FLOAT_EQ(md->GetIncomeMultiplier(true), 1.1f);
    EXPECT_FLOAT_EQ(md->GetIncomeMultiplier(false), 1.0f);

    SetRemote({{"SlingshotCost", "10,20,30"}, {"IncomeCost", "7"}, {"IncomeUpgradeMultiplierGems", "0,0.5,1"}});
    // A new MergeData picks up the lists. The 5 income purchases survive the change, because they
    // are kept in UserData and not in the component.
    md = MakeFourSeries();
    EXPECT_EQ(md->GetUpgradeCost(UpgradeType::Slingshot, 1).Val(), 10);
    EXPECT_EQ(md->GetUpgradeCost(UpgradeType::Slingshot, 2).Val(), 20);
    EXPECT_EQ(md->GetUpgradeCost(UpgradeType::Slingshot, 9).Val(), 30);
    EXPECT_EQ(md->GetUpgradeCost(UpgradeType::Income, 4).Val(), 7);
    EXPECT_EQ(md->GetUpgradeCost(UpgradeType::SpawnLevel, INT_MIN).Val(), 0);
    // Passing false reads the gem list: its last entry is 1, so the multiplier is 1 + 1 = 2.
    EXPECT_FLOAT_EQ(md->GetIncomeMultiplier(false), 2.0f);  // 5 purchases, clamped to the last
}

TEST_F(MergeEconomyTest, FlightPrizesAreDrawnBetweenBothEnds) {
    MergeData* md = MakeFourSeries();
    std::set<int> gems, coins;
    // With four possible gem counts, the chance that 400 draws miss one of them is far too small
    // to matter, so the sets can be compared exactly although no seed is fixed.
    for (int i = 0; i < 400; ++i) {
        gems.insert(md->GetRandomGemsInFlight());
        coins.insert(md->GetRandomCoinsInFlight());
    }
    EXPECT_EQ(gems, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(*coins.begin(), 2);
    EXPECT_EQ(*coins.rbegin(), 10);

    // One entry is too short: the default range is used.
    SetRemote({{"BoostGems", "7"}, {"BoostCoins", "3,3"}});
    md = MakeFourSeries();
    EXPECT_EQ(md->BoostGemsInterval, (std::vector<int>{2, 5}));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "MergeData: remote BoostGems"));
    EXPECT_EQ(md->GetRandomCoinsInFlight(), 3);
}

TEST_F(MergeEconomyTest, RandomSpawnWalksTheWeightsInSetOrder) {
    MergeData* md = MakeFourSeries();
    const std::vector<GameElementType> all = {GameElementType::Creature, GameElementType::Vehicle, GameElementType::Wings};
    // The draw ranges keep a small distance from the running totals, so float rounding at a border
    // cannot change the kind.
    struct Case {
        float low, high;
        GameElementType expected;
    };
    // Running totals 0.33 (creature), 0.67 (vehicle: the third weight), 1.0 (wings).
    for (const Case& c : std::vector<Case>{{0.0f, 0.32f, GameElementType::Creature},
                                           {0.34f, 0.66f, GameElementType::Vehicle},
                                           {0.68f, 1.0f, GameElementType::Wings}}) {
        // This comes directly before the spawn draw, which then uses up the chosen first value.
        SeedWithDraw(c.low, c.high);
        EXPECT_EQ(md->GetRandomSpawn(all), c.expected) << c.low;
    }
    // Without the vehicle the weights are 0.33 and 0.33: wings from a draw above one half.
    SeedWithDraw(0.55f, 0.95f);
    // The draw is scaled to the sum of the weights in the set: 0.55 × 0.66 is about 0.36, beyond
    // the creature's 0.33. A draw of 0.45 gives about 0.30 and stays with the creature.
    EXPECT_EQ(md->GetRandomSpawn({GameElementType::Creature, GameElementType::Wings}), GameElementType::Wings);
    SeedWithDraw(0.05f, 0.45f);
    EXPECT_EQ(md->GetRandomSpawn({GameElementType::Creature, GameElementType::Wings}), GameElementType::Creature);
    EXPECT_EQ(Breadcrumbs(), 0);
}

TEST_F(MergeEconomyTest, SpawnWithoutPositiveWeightFallsBackToTheDefaults) {
    // A remote table without a positive weight (or too short) is replaced by the default.
    for (const char* table : {"0,0,0", "-1,0,-3", "0.5,0.5", "x"}) {
        SCOPED_TRACE(table);
        SetRemote({{"SpawnProbabilities", table}});
        MergeData* md = MakeFourSeries();
        EXPECT_EQ(md->SpawnProbabilities, MergeData::DefaultSpawnProbabilities());
    }

    // A kind set whose kinds all weigh 0: the breadcrumb, then the default weights.
    SetRemote({{"SpawnProbabilities", "0.5,0.5,0"}});
    MergeData* md = MakeFourSeries();
    EXPECT_EQ(md->SpawnProbabilities, (std::vector<float>{0.5f, 0.5f, 0.0f}));
    // The vehicle owns the third weight, here 0, so nothing can be drawn from the set. The default
    // weights let it through, and as the only kind asked for it is the result.
    EXPECT_EQ(md->GetRandomSpawn({GameElementType::Vehicle}), GameElementType::Vehicle);
    EXPECT_EQ(Breadcrumbs(), 1);
    // An empty set has no weights to fall back on either, and the answer is Creature.
    EXPECT_EQ(md->GetRandomSpawn({}), GameElementType::Creature);
    EXPECT_EQ(Breadcrumbs(), 2);
    // The kept kinds still draw by their own weights.
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(md->GetRandomSpawn({GameElementType::Vehicle, GameElementType::Wings}), GameElementType::Vehicle);
}

TEST_F(MergeEconomyTest, CompleteSeriesRaisesTheTierOnceAndResetsProgress) {
    MergeData* md = MakeFourSeries();
    EXPECT_TRUE(MergeData::IsAbleToCompleteTerrain());
    // The starting values differ from those expected afterwards, so each check below proves a
    // write. The 3000 coins also give the events a readable amount, "3K".
    UserData::AddCoins(GameCurrencyType(3000.0), "other", false);
    UserData::SetCurrentLevel(GameElementType::Creature, 7);
    UserData::SetCurrentLevel(UpgradeType::Slingshot, 5);
    UserData::SetCurrentLevel(UpgradeType::Income, 2);
    UserData::SetCountBuy(40);

    md->CompleteSeries();
    EXPECT_EQ(UserData::CurrentTier(), 1);
    EXPECT_FALSE(MergeData::IsAbleToCompleteTerrain());
    // The order of the two events is part of the check, and both are sent with the state after the
    // change: tier 1 and the title of the second series.
    ASSERT_EQ(host->EventNames(), (std::vector<std::string>{"GachaOpen", "SeriesUp"}));
    for (const auto& call : host->analyticsEvents) {
        EXPECT_TRUE(call.sendCountEvent);
        const Quorvin::SDK::Analytics::AnalyticsParams expected{
            {"Tier", 1}, {"TierName", std::string("Title S2")}, {"Coins", std::string("3K")}};
        EXPECT_EQ(call.parameters, expected);
    }
    // With 10 creatures in a series, the first level of tier 1 is 10. Vehicles and wings take over
    // this creature level.
    for (GameElementType kind : {GameElementType::Creature, GameElementType::Wings, GameElementType::Vehicle})
        EXPECT_EQ(UserData::GetCurrentLevel(kind), 10);
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Slingshot), 0);
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Income), 0);
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::SpawnLevel), 30);
    EXPECT_EQ(UserData::CountBuy(), 4);
    // The 30 purchases stored for SpawnLevel are upgrade level 7 with 1 into the next step. That
    // one purchase already lifts the creature to 8, while wings and vehicle stay at 7.
    EXPECT_EQ(md->GetSpawnLevel(GameElementType::Creature), 8);
    EXPECT_EQ(md->GetSpawnLevel(GameElementType::Wings), 7);
    EXPECT_EQ(md->GetSpawnLevel(GameElementType::Vehicle), 7);

    // Again in tier 1: no events, the levels go back to the first creature of tier 1.
    UserData::SetCurrentLevel(GameElementType::Creature, 14);
    // The level is set and not merely raised: 14 goes down to 10. The unchanged event count shows
    // that the tier step is not reported twice.
    md->CompleteSeries();
    EXPECT_EQ(UserData::CurrentTier(), 1);
    EXPECT_EQ(host->analyticsEvents.size(), 2u);
    EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Creature), 10);
}

// Tier 1 is entered even though only one series exists. The level reset needs the first creature
// of that tier; without one the old levels remain and the host records an error, so the game does
// not end up with a level taken from nothing.
TEST_F(MergeEconomyTest, CompleteSeriesWithoutANextSeriesKeepsTheLevels) {
    MergeData* md = Make({Series("Only", 10)}, Data(20, 20));
    UserData::SetCurrentLevel(GameElementType::Creature, 7);
    md->CompleteSeries();
    EXPECT_EQ(UserData::CurrentTier(), 1);
    EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Creature), 7);
    EXPECT_TRUE(std::any_of(host->exceptions.begin(), host->exceptions.end(), [](const auto& e) {
        return e.message.find("CompleteSeries: tier 1 has no creature") != std::string::npos;
    }));
}

TEST_F(MergeEconomyTest, AssureMinLevelInSlotsRaisesLowRecords) {
    MergeData* md = MakeFourSeries();
    // The records are compared as a whole later, so the lock state and element id given here also
    // prove that only the level is rewritten. An empty type gets an empty id, like a slot without
    // an element.
    auto record = [](const char* id, const char* type, int level) {
        MergeSlotInfo info;
        info.slotId = id;
        info.elementTypeName = type;
        info.elementId = type[0] ? "7" : "";
        info.elementLevel = level;
        info.locked = LockedState::LockedRV;
        return info;
    };
    UserData::SetSlot("0", record("0", "Wings", 2));
    UserData::SetSlot("1", record("1", "Creature", 12));
    UserData::SetSlot("2", record("2", "", -1));
    UserData::SetSlot("3", record("3", "Vehicle", 4));
    UserData::SetSlot("4", record("4", "Egg", 3));
    UserData::SetSlot("14", record("14", "Creature", 0));

    // The three minimums are for creature, vehicle and wings, in that order. An egg and an empty
    // slot use the creature's 10, so level -1 becomes 10 too. Levels at or above their minimum
    // stay, and slot 14 lies beyond the slots that are gone through.
    EXPECT_TRUE(md->AssureMinLevelInSlots(10, 4, 6));
    EXPECT_EQ(*UserData::GetSlot("0"), record("0", "Wings", 6));
    EXPECT_EQ(*UserData::GetSlot("1"), record("1", "Creature", 12));
    EXPECT_EQ(*UserData::GetSlot("2"), record("2", "", 10));
    EXPECT_EQ(*UserData::GetSlot("3"), record("3", "Vehicle", 4));
    EXPECT_EQ(*UserData::GetSlot("4"), record("4", "Egg", 10));
    EXPECT_EQ(*UserData::GetSlot("14"), record("14", "Creature", 0));
    // A slot without a record is passed over and no record is made for it.
    EXPECT_FALSE(UserData::GetSlot("5").has_value());
    // The return value tells whether a record changed. After the first pass nothing is too low, so
    // a second one reports false.
    EXPECT_FALSE(md->AssureMinLevelInSlots(10, 4, 6));
}

TEST_F(MergeEconomyTest, SplitToListReadsGroupsInBraces) {
    using Rows = std::vector<std::vector<int>>;
    // No value and an empty list mean different things. Text without a complete group is an empty
    // list, as for "1,2,3" or the unclosed "{1,2", while a piece inside a group that is no int
    // makes the whole text fail. An empty group adds no row, and groups need no comma between
    // them.
    const std::vector<std::pair<std::string, std::optional<Rows>>> cases = {
        {"{1,2},{3}", Rows{{1, 2}, {3}}},
        {"", Rows{}},
        {"1,2,3", Rows{}},
        {"{ 4 , -5 }", Rows{{4, -5}}},
        {"{}{7}", Rows{{7}}},
        {"{1,2", Rows{}},
        {"{1,x}", std::nullopt},
        {"{1,,2}", std::nullopt},
        {"{{1}", std::nullopt},
        {"{99999999999}", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(MergeData::SplitToList(text), expected) << text;
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "MergeData::SplitToList: 'x' in '{1,x}'"));
}

}  // namespace
