/*
 * Exercises the player's saved progress at three depths: the static accessors of UserData, the
 * Preferences store behind them, and the sqlite file that store is saved to. The fixture adds one
 * UserData component, whose work during a frame is what carries changes into the file, and records
 * balance events in arrival order. Tests write through UserData or plant raw values with
 * Preferences, then call Step to let frames pass and Restart where a new launch is meant. Reading
 * a key back through Preferences shows the stored form, while reading it through UserData shows
 * the form after parsing and range limits.
 */
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <sqlite3.h>
#include <gtest/gtest.h>

#include "progress/player/UserData.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "support/EngineFixture.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::Preferences;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

/// One balance event as received.
struct BalanceChange {
    // Holds "coins" or "gems", the two literals the fixture's handlers push.
    std::string event;
    double total;
    bool showAnimation;
    // Lets a test compare a whole list of events at once. Totals are compared exactly, which works
    // because amounts such as 2500.5 have an exact double form.
    bool operator==(const BalanceChange&) const = default;
};

class UserDataTest : public testing_support::EngineFixture {
protected:
    // The handlers are attached before a test body runs, so the list misses no balance change the
    // test makes.
    void SetUp() override {
        EngineFixture::SetUp();
        // Adding the component does not run Init or LateInit. A test that needs the instance, the
        // range pass or the start grants calls them itself.
        userData = eng::SceneObject::Create("UserData")->AddComponent<UserData>();
        // The event carries the new balance, not the amount added: crediting 250 to a balance of
        // 30 is recorded as 280.
        coinsToken = UserData::ActionUpdateCoins().Add([this](const GameCurrencyType& total, bool animate) {
            changes.push_back({"coins", total.Val(), animate});
        });
        // Gems share the list with coins, so a comparison also fixes the order between the two
        // currencies.
        gemsToken = UserData::ActionUpdateDiamonds().Add([this](const GameCurrencyType& total, bool animate) {
            changes.push_back({"gems", total.Val(), animate});
        });
    }

    /// A new launch over the same data folder: the store is saved, closed and read again.
    void Restart() {
        // Only the store is reopened. The UserData component, its handlers and the recorded events
        // live on, which is why tests clear the events themselves after a restart.
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(dataDir));
    }

    /// The value of a key as the store file holds it, read through a second connection.
    static std::optional<std::string> InFile(const std::string& key) {
        // An empty result covers a missing key as well as a store that cannot be opened, so a test
        // that expects no value should first show that the key was there.
        const std::string path = Preferences::FilePath();
        sqlite3* db = nullptr;
        std::optional<std::string> result;
        // A read-only open does not create a missing file, and the separate connection sees
        // committed data only, so unsaved changes stay invisible here.
        if (!path.empty() && sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
                // Parameter numbers start at 1, matching ?1 in the query. SQLITE_TRANSIENT makes
                // sqlite take its own copy of the key.
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                // The column is fetched as text, so a stored integer 2 comes back as "2". The text
                // belongs to the statement and is copied into the string before the statement is
                // finalized.
                if (sqlite3_step(stmt) == SQLITE_ROW)
                    result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
            // Must come before the close, since an unfinalized statement keeps a connection from
            // closing. A null statement, left by a failed prepare, is accepted.
            sqlite3_finalize(stmt);
        }
        // Runs after a failed open too, because sqlite can hand back a handle that still has to be
        // released. A null handle does nothing.
        sqlite3_close(db);
        return result;
    }

    // Looks the key up in the running store rather than the file, by scanning a snapshot. The
    // result keeps the PrefValue form, so a row can expect either an integer or a text.
    static std::optional<eng::PrefValue> Stored(const std::string& key) {
        for (const eng::PrefEntry& e : Preferences::Snapshot())
            if (e.key == key) return e.value;
        return std::nullopt;
    }

    // Not owned by the fixture: the component belongs to its scene object, and one test destroys
    // that object early.
    UserData* userData = nullptr;
    std::vector<BalanceChange> changes;
    eng::EventToken coinsToken = 0;
    eng::EventToken gemsToken = 0;
};

// The record behind kOccupiedJson. The two describe the same slot and have to be edited together.
MergeSlotInfo OccupiedSlot() {
    MergeSlotInfo info;
    info.slotId = "3";
    info.elementTypeName = "Creature";
    info.elementId = "zibby_03";
    info.elementLevel = 12;
    info.creationTime = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    info.locked = LockedState::Unlocked;
    return info;
}

// The exact text expected in the store, so field order and spacing count. The lock state is
// written as a number: 0 for Unlocked here, and 1 for Locked in the slot reset test.
constexpr const char* kOccupiedJson =
    R"({"slotId":"3","elementTypeName":"Creature","elementId":"zibby_03","elementLevel":12,)"
    R"("creationTime":{"value":133485408000000000},"locked":0})";

// Does all the writes first, then one save and one restart, then all the checks. Two accessors
// that shared a key by mistake would overwrite each other and fail here, which a test of one key
// at a time would miss.
TEST_F(UserDataTest, EveryKeySurvivesARestart) {
    const DateTime wheel(2024, 2, 3, 4, 5, 6, DateTimeKind::Utc);
    const DateTime idle(2023, 12, 31, 23, 0, 0, DateTimeKind::Utc);
    // Each key is checked twice after the restart: its raw stored value and what the accessor
    // makes of it. A round trip alone would still pass if a key name or format changed on both the
    // writing and the reading side, yet existing saves would be lost.
    struct Row {
        std::string key;
        eng::PrefValue stored;
        std::function<void()> write;
        std::function<void()> verify;
    };
    using S = std::string;
    // Amounts are stored as text, counts, levels and flags as integers, and lists as
    // comma-separated text. Keys must stay unique within the table, because a later row would
    // overwrite an earlier one before anything is checked.
    const std::vector<Row> rows = {
        {"user.coins", S("1500.5"), [] { UserData::AddCoins(GameCurrencyType(1500.5), "test", false); },
         [] { EXPECT_EQ(UserData::Coins().Val(), 1500.5); }},
        {"user.diamonds", S("42"), [] { UserData::AddDiamonds(GameCurrencyType(42.0), false); },
         [] { EXPECT_EQ(UserData::Diamonds().Val(), 42); }},
        {"PendingGameCoins", S("250"), [] { UserData::SetPendingGameCoins(250.0); },
         [] { EXPECT_EQ(UserData::PendingGameCoins().Val(), 250); }},
        {"PendingGameDiamonds", S("7"), [] { UserData::SetPendingGameDiamonds(7.0); },
         [] { EXPECT_EQ(UserData::PendingGameDiamonds().Val(), 7); }},
        {"PendingBonusCoins", S("2500000"), [] { UserData::SetPendingBonusCoins(2500000.0); },
         [] { EXPECT_EQ(UserData::PendingBonusCoins().Val(), 2500000); }},
        {"current.tier", 3, [] { UserData::SetCurrentTier(3); }, [] { EXPECT_EQ(UserData::CurrentTier(), 3); }},
        {"current.level.Creature", 12, [] { UserData::SetCurrentLevel(GameElementType::Creature, 12); },
         [] { EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Creature), 12); }},
        {"current.level.Egg", 2, [] { UserData::SetCurrentLevel(GameElementType::Egg, 2); },
         [] { EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Egg), 2); }},
        {"current.level.MoneyBox", 5, [] { UserData::SetCurrentLevel(GameElementType::MoneyBox, 5); },
         [] { EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::MoneyBox), 5); }},
        {"current.level.Vehicle", 3, [] { UserData::SetCurrentLevel(GameElementType::Vehicle, 3); },
         [] { EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Vehicle), 3); }},
        {"current.level.Wings", 4, [] { UserData::SetCurrentLevel(GameElementType::Wings, 4); },
         [] { EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Wings), 4); }},
        {"current.level.Slingshot", 6, [] { UserData::SetCurrentLevel(UpgradeType::Slingshot, 6); },
         [] { EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Slingshot), 6); }},
        {"current.level.Income", 7, [] { UserData::SetCurrentLevel(UpgradeType::Income, 7); },
         [] { EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Income), 7); }},
        {"current.level.SpawnLevel", 8, [] { UserData::SetCurrentLevel(UpgradeType::SpawnLevel, 8); },
         [] { EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::SpawnLevel), 8); }},
        {"onboarding.state", 4, [] { UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_MERGE); },
         [] { EXPECT_EQ(UserData::tutorialState(), UserData::TutorialState::TUTORIAL_MERGE); }},
        {"Merges.Count", 11, [] { UserData::SetCountMerges(11); }, [] { EXPECT_EQ(UserData::CountMerges(), 11); }},
        {"Buy.Count", 13, [] { UserData::SetCountBuy(13); }, [] { EXPECT_EQ(UserData::CountBuy(), 13); }},
        {"Unlocked.Slots", 2, [] { UserData::SetSlotsUnlocked(2); }, [] { EXPECT_EQ(UserData::SlotsUnlocked(), 2); }},
        {"locked.slots", S("0,1,7"), [] { UserData::SetLockedSlots(std::vector<int>{0, 1, 7}); },
         [] { EXPECT_EQ(UserData::LockedSlots(), (std::vector<int>{0, 1, 7})); }},
        {"PendingBoxes", 3, [] { UserData::SetPendingBoxes(3); }, [] { EXPECT_EQ(UserData::PendingBoxes(), 3); }},
        {"PendingCreatures", S("5,9"),
         [] {
             // The first call stores "5" and the second extends it to "5,9", so the row covers
             // appending as well as order.
             UserData::AddPendingCreature(5);
             UserData::AddPendingCreature(9);
         },
         [] { EXPECT_EQ(UserData::GetPendingCreatures(), (std::vector<int>{5, 9})); }},
        {"New.creature", 1, [] { UserData::SetNewCreature(true); }, [] { EXPECT_TRUE(UserData::NewCreature()); }},
        {"New.level", 1, [] { UserData::SetNewLevelAchieve(true); }, [] { EXPECT_TRUE(UserData::NewLevelAchieve()); }},
        {"Tier.game.count", 4, [] { UserData::SetCurrentTierGamesPlayed(4); },
         [] { EXPECT_EQ(UserData::CurrentTierGamesPlayed(), 4); }},
        {"last.terrain.open.slot", 2, [] { UserData::SetLastTerrainOpenSlots(2); },
         [] { EXPECT_EQ(UserData::LastTerrainOpenSlots(), 2); }},
        {"tutorial.terrain", 1, [] { UserData::SetIsTutorialTerrainComplete(true); },
         [] { EXPECT_TRUE(UserData::IsTutorialTerrainComplete()); }},
        {"finish.terrain.debug", 1, [] { UserData::SetIsDebugFinishTerrain(true); },
         [] { EXPECT_TRUE(UserData::IsDebugFinishTerrain()); }},
        {"last.stats", S("1,2,3,4"), [] { UserData::SetLastStats(std::vector<int>{1, 2, 3, 4}); },
         [] { EXPECT_EQ(UserData::LastStats(), (std::vector<int>{1, 2, 3, 4})); }},
        {"petjump.game.count", 6, [] { UserData::SetTotalGamesWon(6); }, [] { EXPECT_EQ(UserData::TotalGamesWon(), 6); }},
        {"jump.points", 77, [] { UserData::SetJumpPoints(77); }, [] { EXPECT_EQ(UserData::JumpPoints(), 77); }},
        {"Jungle.jumppoints", 5, [] { UserData::SetTimesPlayed("Jungle", 5); },
         [] { EXPECT_EQ(UserData::GetTimesPlayed("Jungle"), 5); }},
        {"PetJumpHighScore", 900, [] { UserData::SetHighScore("PetJump", 900); },
         [] { EXPECT_EQ(UserData::GetHighScore("PetJump"), 900); }},
        {"PetJump.TutorialDone", 1, [] { UserData::SetTutorialDone("PetJump"); },
         [] { EXPECT_TRUE(UserData::GetTutorialDone("PetJump")); }},
        {"LuckyWheelNextTimeShow", GameUtils::DateToStr(wheel), [wheel] { UserData::SetLuckyWheelNextTimeShow(wheel); },
         [wheel] {
             // Ticks carry no time zone, so the kind is checked on its own below: a date read back
             // as local time could have the same ticks.
             EXPECT_EQ(UserData::LuckyWheelNextTimeShow().Ticks(), wheel.Ticks());
             EXPECT_EQ(UserData::LuckyWheelNextTimeShow().Kind(), DateTimeKind::Utc);
         }},
        {"last.idle", GameUtils::DateToStr(idle), [idle] { UserData::SetLastTimeGoIdle(idle); },
         [idle] { EXPECT_EQ(UserData::LastTimeGoIdle().Ticks(), idle.Ticks()); }},
        {"Slot.3", S(kOccupiedJson), [] { UserData::SetSlot("3", OccupiedSlot()); },
         [] { EXPECT_EQ(UserData::GetSlot("3"), OccupiedSlot()); }},
    };

    for (const Row& row : rows) row.write();
    Step(1);
    Restart();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // A missing key gives an empty optional, which is unequal to any expected value, so a lost
        // key fails here too.
        EXPECT_EQ(Stored(row.key), row.stored);
        row.verify();
    }
}

// Pins the timing of a save: a write marks the data dirty at once, the file stays behind until the
// frame has run, and then the mark is cleared. The rows go through different kinds of setter,
// since one that skipped the dirty mark would lose its change.
TEST_F(UserDataTest, AWriteReachesTheFileAfterTheFrame) {
    struct Row {
        const char* name;
        std::string key;
        std::string inFile;
        std::function<void()> write;
    };
    // Expected text is what sqlite returns, so integers appear as digits in quotes. The reset row
    // looks at slot 14, the last of the fifteen: no slot is locked here, so the three filled slots
    // lie at the front and 14 gets an empty, unlocked record. The date row formats UtcNow while
    // the table is built and writes UtcNow frames later, so it needs a clock that gives the same
    // text both times.
    const std::vector<Row> rows = {
        {"coins", "user.coins", "10", [] { UserData::AddCoins(GameCurrencyType(10.0), "test", false); }},
        {"slot record", "Slot.3", kOccupiedJson, [] { UserData::SetSlot("3", OccupiedSlot()); }},
        {"onboarding step", "onboarding.state", "2",
         [] { UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_PLAYGAME); }},
        {"high score", "CanonHighScore", "120", [] { UserData::SetHighScore("Canon", 120); }},
        {"tutorial flag", "Canon.TutorialDone", "1", [] { UserData::SetTutorialDone("Canon"); }},
        {"slot reset", "Slot.14",
         R"({"slotId":"14","elementTypeName":"","elementId":"","elementLevel":0,"creationTime":{"value":0},"locked":0})",
         [] { UserData::ResetSlots(); }},
        {"pending amount", "PendingGameCoins", "2500.5", [] { UserData::SaveGameCurrency("PendingGameCoins", 2500.5); }},
        {"date", "last.idle", GameUtils::DateToStr(DateTime::UtcNow()), [] { UserData::SetLastTimeGoIdle(DateTime::UtcNow()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Saves whatever the previous row left, so that each row starts clean.
        Step(1);
        // Without a clean start, the dirty mark seen after the write could come from an earlier
        // change.
        ASSERT_FALSE(UserData::IsDirty());
        row.write();
        EXPECT_TRUE(UserData::IsDirty());
        // The new value must not be in the file yet. This separates a save at the end of the frame
        // from a write straight through to disk.
        EXPECT_NE(InFile(row.key), row.inFile);
        Step(1);
        EXPECT_FALSE(UserData::IsDirty());
        EXPECT_EQ(InFile(row.key), row.inFile);
    }

    // A deletion is saved the same way.
    UserData::AddPendingCreature(4);
    Step(1);
    // Shows that the row exists before it is deleted. Otherwise the empty result below would prove
    // nothing.
    ASSERT_EQ(InFile("PendingCreatures"), "4");
    UserData::ResetPendingCreatures();
    Step(1);
    EXPECT_EQ(InFile("PendingCreatures"), std::nullopt);
}

// A count or level stored at the int bounds (a damaged or hand-edited store) reads within range,
// is logged and stored held to the range at start-up, and one more never overflows.
TEST_F(UserDataTest, StoredCountsAtTheIntBoundsReadInRangeAndIncrementWithoutOverflow) {
    // Each row pairs a getter with the usual read, add one, write back sequence that callers use
    // on that key.
    struct Row {
        const char* key;
        std::function<int()> get;
        std::function<void()> increment;
    };
    // The addition is done on the value the getter returns, not on the stored one. With the
    // largest int stored, the getter gives kMaxCount, so adding one stays inside int.
    const std::vector<Row> rows = {
        {"Buy.Count", [] { return UserData::CountBuy(); }, [] { UserData::SetCountBuy(UserData::CountBuy() + 1); }},
        {"Merges.Count", [] { return UserData::CountMerges(); },
         [] { UserData::SetCountMerges(UserData::CountMerges() + 1); }},
        {"Unlocked.Slots", [] { return UserData::SlotsUnlocked(); },
         [] { UserData::SetSlotsUnlocked(UserData::SlotsUnlocked() + 1); }},
        {"Tier.game.count", [] { return UserData::CurrentTierGamesPlayed(); },
         [] { UserData::SetCurrentTierGamesPlayed(UserData::CurrentTierGamesPlayed() + 1); }},
        {"petjump.game.count", [] { return UserData::TotalGamesWon(); },
         [] { UserData::SetTotalGamesWon(UserData::TotalGamesWon() + 1); }},
        {"jump.points", [] { return UserData::JumpPoints(); }, [] { UserData::SetJumpPoints(UserData::JumpPoints() + 1); }},
        {"current.tier", [] { return UserData::CurrentTier(); }, [] { UserData::SetCurrentTier(UserData::CurrentTier() + 1); }},
        {"current.level.Creature", [] { return UserData::GetCurrentLevel(GameElementType::Creature); },
         [] {
             UserData::SetCurrentLevel(GameElementType::Creature, UserData::GetCurrentLevel(GameElementType::Creature) + 1);
         }},
    };
    for (const Row& row : rows) {
        // Both ends are tried: the largest int has to read as kMaxCount and the smallest as 0.
        for (const int stored : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
            SCOPED_TRACE(std::string(row.key) + " = " + std::to_string(stored));
            // Planted through Preferences, which goes round any limit the UserData setters apply.
            Preferences::SetInt(row.key, stored);
            EXPECT_EQ(row.get(), stored > 0 ? Preferences::kMaxCount : 0);
            row.increment();
            // From the smallest int the value reads as 0 and goes to 1. From the largest it must
            // stay at or below kMaxCount after the increment.
            EXPECT_GT(row.get(), 0);
            EXPECT_LE(row.get(), Preferences::kMaxCount);
        }
    }
    // Start-up finds them and stores them held to the range.
    eng::Log::SetCapture(true);
    // The loop above left these keys at ordinary values, so the bad ones are planted again before
    // Init looks at them.
    for (const Row& row : rows) Preferences::SetInt(row.key, std::numeric_limits<int>::max());
    // A second component stands for the next start-up; the fixture's own one has not been
    // initialised in this test.
    UserData* fresh = eng::SceneObject::Create("UserData2")->AddComponent<UserData>();
    fresh->Init();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Read through Preferences, not the UserData getter. The getter limits its result anyway
        // and would hide a store that still held the raw value.
        EXPECT_EQ(Preferences::GetInt(row.key), Preferences::kMaxCount);
        // The quotes around the key tie the warning to this exact key.
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, std::string("'") + row.key + "' is out of range"));
    }
}

// A save that fails (another program holds the store) keeps the frame's changes dirty: a later
// frame writes them without any new change.
TEST_F(UserDataTest, AFailedSaveIsTriedAgainOnALaterFrame) {
    // Gets earlier changes out of the way, so Buy.Count is the one change waiting when the lock is
    // taken.
    Step(1);
    UserData::SetCountBuy(3);
    const std::string path = Preferences::FilePath();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction shuts out other writers until it ends, so the save in the next
    // frame cannot succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Step(1);
    // The dirty mark may be cleared only after a successful save. Clearing it on the attempt would
    // lose the count, as nothing would trigger another save.
    EXPECT_TRUE(UserData::IsDirty());
    // Releases the lock. The transaction changed nothing, so the file is as it was before.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Allows sixty frames for the retry without fixing which of them makes it. No setter is called
    // in between, so the save can come only from the mark that was kept.
    Step(60);
    EXPECT_FALSE(UserData::IsDirty());
    EXPECT_EQ(InFile("Buy.Count"), "3");
}

// The static setters work without a component, but the frame's save depends on one: the change
// stays in the store, marked dirty, and does not reach the file.
TEST_F(UserDataTest, NoSaveWithoutAUserDataObject) {
    eng::DestroyNow(userData->Owner());
    UserData::AddCoins(GameCurrencyType(10.0), "test", false);
    Step(1);
    EXPECT_TRUE(UserData::IsDirty());
    EXPECT_EQ(InFile("user.coins"), std::nullopt);
}

// LateInit has two paths. The first run grants the start amounts and sets a marker per currency;
// later runs skip the grant and credit pending winnings instead. The markers live in the store, so
// the choice survives a restart.
TEST_F(UserDataTest, LateInitGrantsOnceThenCreditsPendingWinnings) {
    userData->Init();
    UserData::SetPendingGameCoins(250.0);  // ignored on the first run
    userData->LateInit();
    EXPECT_EQ(UserData::Coins().Val(), 30);
    EXPECT_EQ(UserData::Diamonds().Val(), 0);
    // These two markers are what stops a second grant at the next launch.
    EXPECT_EQ(Preferences::GetInt("Init.UserCoins"), 1);
    EXPECT_EQ(Preferences::GetInt("Init.UserGems"), 1);
    // The first run neither credits nor clears the pending amount, so it is still there for the
    // launch below.
    EXPECT_EQ(UserData::PendingGameCoins().Val(), 250);
    // Both grants are announced without animation, coins first. The gem event is sent even though
    // its total is 0.
    EXPECT_EQ(changes, (std::vector<BalanceChange>{{"coins", 30, false}, {"gems", 0, false}}));

    // The next launch credits the pending coins with animation and clears them.
    Step(1);
    Restart();
    changes.clear();
    // The same component is used again. With the markers kept in the store, the call takes the
    // crediting path: 30 + 250 = 280.
    userData->LateInit();
    EXPECT_EQ(UserData::Coins().Val(), 280);
    EXPECT_EQ(UserData::PendingGameCoins().Val(), 0);
    // One event only. A pending gem amount of zero sends nothing, unlike the zero gem grant on the
    // first run.
    EXPECT_EQ(changes, (std::vector<BalanceChange>{{"coins", 280, true}}));

    // Gems left pending are credited the same way; nothing else changes.
    UserData::SetPendingGameDiamonds(5.0);
    Step(1);
    Restart();
    changes.clear();
    userData->LateInit();
    EXPECT_EQ(UserData::Coins().Val(), 280);
    EXPECT_EQ(UserData::Diamonds().Val(), 5);
    EXPECT_EQ(UserData::PendingGameDiamonds().Val(), 0);
    EXPECT_EQ(changes, (std::vector<BalanceChange>{{"gems", 5, true}}));

    // A launch with nothing pending adds nothing.
    Step(1);
    Restart();
    changes.clear();
    userData->LateInit();
    EXPECT_EQ(UserData::Coins().Val(), 280);
    EXPECT_EQ(UserData::Diamonds().Val(), 5);
    EXPECT_TRUE(changes.empty());
}

// A pending amount that cannot be credited is set to 0 and logged as an error, and the balance is
// left alone. It must not hold up the other currency, whose pending 5 is still credited.
TEST_F(UserDataTest, DamagedPendingAmountsAreDroppedAndTheBalanceStays) {
    struct Row {
        const char* name;
        const char* coins;    // balance before the launch
        const char* pending;  // stored "PendingGameCoins"
    };
    // The first five rows fail on the pending text itself. In the last one both numbers are
    // finite, but 1.5e308 + 1.797e308 is about 3.3e308, past the largest double of about
    // 1.797e308, so the sum has to be checked as well.
    const Row rows[] = {
        {"Negative", "1239", "-250"},
        {"NotANumber", "1239", "NaN"},
        {"Infinite", "1239", "Infinity"},
        {"PastTheDoubleRange", "1239", "1e309"},
        {"Unreadable", "1239", "12x"},
        {"BalanceWouldOverflow", "1.5e308", "1.7976931348623157e308"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Wipes what the previous row left, markers included, so they are set again below. Without
        // them LateInit would grant the start amounts and not look at the pending ones.
        Preferences::DeleteAll();
        Preferences::SetInt("Init.UserCoins", 1);
        Preferences::SetInt("Init.UserGems", 1);
        Preferences::SetString("user.coins", row.coins);
        Preferences::SetString("PendingGameCoins", row.pending);
        Preferences::SetString("PendingGameDiamonds", "5");  // the other pending value is credited
        Step(1);
        Restart();
        changes.clear();
        // An error logged for an earlier row would otherwise satisfy the check below.
        eng::Log::ClearCapture();
        userData->LateInit();
        // Compared as text, so even rewriting the same balance in another number format would be
        // noticed.
        EXPECT_EQ(Preferences::GetString("user.coins"), row.coins);
        // Stored as 0, so the bad amount is not met again at the next launch.
        EXPECT_EQ(Preferences::GetString("PendingGameCoins"), "0");
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "'PendingGameCoins' is dropped"));
        EXPECT_EQ(UserData::Diamonds().Val(), 5);
        // The gem event alone: a dropped coin amount must not announce a change.
        EXPECT_EQ(changes, (std::vector<BalanceChange>{{"gems", 5, true}}));
    }
}

// The configured amounts replace the grants of 30 and 0 seen without configuration. Order matters:
// the values are set on the fake, the fake is installed, FirebaseHelper is initialised, and only
// then may LateInit read them.
TEST_F(UserDataTest, StartGrantsComeFromRemoteConfiguration) {
    auto remote = std::make_unique<eng::FakeRemoteConfig>();
    remote->SetActiveValues({{"CoinsStart", "100"}, {"GemsStart", "7"}});
    // Ownership moves to the registry here, so the fake can no longer be configured through this
    // pointer.
    eng::Services::InstallRemoteConfig(std::move(remote));
    Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    userData->LateInit();
    EXPECT_EQ(UserData::Coins().Val(), 100);
    EXPECT_EQ(UserData::Diamonds().Val(), 7);
}

// The instance and the ready flag appear with Init, not when the component is added. A second Init
// leaves both as they are.
TEST_F(UserDataTest, InitMakesTheInstanceOnce) {
    EXPECT_EQ(UserData::Instance(), nullptr);
    EXPECT_FALSE(userData->IsReady());
    userData->Init();
    EXPECT_EQ(UserData::Instance(), userData);
    EXPECT_TRUE(userData->IsReady());
    userData->Init();
    EXPECT_EQ(UserData::Instance(), userData);
}

TEST_F(UserDataTest, BalancesChangeWithoutFloorAndRaiseTheReadBackTotal) {
    UserData::AddCoins(GameCurrencyType(10.0), "test", false);
    // A plain double is taken as 0 here, while GameCurrencyType(1000.5) further down keeps its
    // half. The call still sends an event, with the total unchanged at 10.
    UserData::AddCoins(0.5, "test", true);  // 0.5 as an amount is 0
    EXPECT_EQ(UserData::Coins().Val(), 10);
    // A balance may go below zero: 10 - 25 = -15 is stored and announced as it is.
    UserData::DecreaseCoins(GameCurrencyType(25.0), "test", true);
    EXPECT_EQ(UserData::Coins().Val(), -15);
    UserData::AddCoins(GameCurrencyType(1515.0), "test", false);
    UserData::AddCoins(GameCurrencyType(1000.5), "test", false);
    EXPECT_EQ(UserData::Coins().Val(), 2500.5);
    EXPECT_EQ(Preferences::GetString("user.coins"), "2500.5");
    UserData::AddDiamonds(GameCurrencyType(3.0), true);
    UserData::DecreaseDiamonds(GameCurrencyType(5.0), false);
    EXPECT_EQ(UserData::Diamonds().Val(), -2);
    // Each total is the balance after that change: -15 + 1515 = 1500, then 1500 + 1000.5 = 2500.5.
    // The animation flag is passed on from the call.
    EXPECT_EQ(changes, (std::vector<BalanceChange>{{"coins", 10, false},
                                                    {"coins", 10, true},
                                                    {"coins", -15, true},
                                                    {"coins", 1500, false},
                                                    {"coins", 2500.5, false},
                                                    {"gems", 3, true},
                                                    {"gems", -2, false}}));
}

// An overflowing sum is refused as a whole: the stored text stays, an error is logged and no event
// is sent.
TEST_F(UserDataTest, AChangeThatWouldOverflowTheBalanceLeavesItAsItWas) {
    Preferences::SetString("user.coins", "1.7976931348623157e308");
    UserData::AddCoins(GameCurrencyType(1e308), "test", false);
    EXPECT_EQ(Preferences::GetString("user.coins"), "1.7976931348623157e308") << "an infinite sum was stored as 0";
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "would overflow"));
    EXPECT_TRUE(changes.empty());
    // Adding 1 to the largest double rounds back to the same number. The sum is finite, so the
    // change is accepted and announced although the balance looks the same.
    UserData::AddCoins(GameCurrencyType(1.0), "test", false);
    EXPECT_EQ(changes.size(), 1u) << "a change that fits still goes through";
}

// Damaged text gives a default: 0 for amounts, the current time for dates and no record for slots.
// Reading logs the key but does not repair the store.
TEST_F(UserDataTest, UnreadableValuesAreLoggedAndReadAsDefaults) {
    // Taken once and compared by ticks with what the getters return later. That needs a clock that
    // stands still between calls, and no frame is stepped in this test.
    const DateTime now = DateTime::UtcNow();
    struct Row {
        const char* key;
        const char* text;
        std::function<void()> verify;
    };
    // Slot.3 is JSON cut off in the middle, while Slot.4 is well-formed JSON with text where
    // creationTime should be an object. The twenty-digit wheel value is too large for a 64-bit
    // integer.
    const std::vector<Row> rows = {
        {"user.coins", "abc", [] { EXPECT_EQ(UserData::Coins().Val(), 0); }},
        {"user.diamonds", "NaN", [] { EXPECT_EQ(UserData::Diamonds().Val(), 0); }},
        {"PendingGameCoins", "1.2.3", [] { EXPECT_EQ(UserData::PendingGameCoins().Val(), 0); }},
        {"last.idle", "soon", [now] { EXPECT_EQ(UserData::LastTimeGoIdle().Ticks(), now.Ticks()); }},
        {"LuckyWheelNextTimeShow", "99999999999999999999",
         [now] { EXPECT_EQ(UserData::LuckyWheelNextTimeShow().Ticks(), now.Ticks()); }},
        {"Slot.3", R"({"slotId":"3","elementLevel":)", [] { EXPECT_EQ(UserData::GetSlot("3"), std::nullopt); }},
        {"Slot.4", R"({"creationTime":"yesterday"})", [] { EXPECT_EQ(UserData::GetSlot("4"), std::nullopt); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        Preferences::SetString(row.key, row.text);
        // Cleared just before the read, so the error must come from this getter and not from an
        // earlier row.
        eng::Log::ClearCapture();
        row.verify();
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, std::string("'") + row.key + "'"));
        EXPECT_EQ(Preferences::GetString(row.key), row.text);  // left for the next write
    }
    // The next write replaces the damaged text.
    UserData::AddCoins(GameCurrencyType(5.0), "test", false);
    // The damaged "abc" counts as 0, so the sum is 0 + 5.
    EXPECT_EQ(UserData::Coins().Val(), 5);
}

TEST_F(UserDataTest, ClampsDefaultsAndLists) {
    UserData::SetCurrentLevel(GameElementType::Creature, -3);
    // The fallback of 99 tells a stored 0 from a missing key: if nothing had been written, this
    // would read 99.
    EXPECT_EQ(Preferences::GetInt("current.level.Creature", 99), 0);
    UserData::SetCurrentLevel(UpgradeType::Income, -1);
    EXPECT_EQ(Preferences::GetInt("current.level.Income", 99), 0);
    UserData::SetCurrentTier(-1);
    EXPECT_EQ(Preferences::GetInt("current.tier", 99), 0);
    UserData::SetCountBuy(-2);
    EXPECT_EQ(UserData::CountBuy(), 0) << "a count below 0 reads as 0";

    // Defaults on a fresh store: four zeros for the stats, but -1 for the terrain slots, which
    // keeps "not set" apart from a real 0.
    EXPECT_EQ(UserData::LastStats(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(UserData::LastTerrainOpenSlots(), -1);
    EXPECT_TRUE(UserData::GetPendingCreatures().empty());
    EXPECT_TRUE(UserData::LockedSlots().empty());
    Preferences::SetString("PendingCreatures", "3,x,5");
    // An unreadable entry is skipped and its neighbours are kept.
    EXPECT_EQ(UserData::GetPendingCreatures(), (std::vector<int>{3, 5}));
    UserData::AddPendingCreature(9);
    // Adding works on the parsed list and writes it back whole, so the bad entry disappears from
    // the store at this point.
    EXPECT_EQ(Preferences::GetString("PendingCreatures"), "3,5,9");
    UserData::ResetPendingCreatures();
    // The key is removed, not left with an empty list.
    EXPECT_FALSE(Preferences::HasKey("PendingCreatures"));

    // Flags are stored as integers and count as set when above zero, so 2 is true and -1 is false.
    Preferences::SetInt("New.creature", 2);
    EXPECT_TRUE(UserData::NewCreature());
    Preferences::SetInt("New.creature", -1);
    EXPECT_FALSE(UserData::NewCreature());

    // Walks the states by number: 0 to 5 are still in progress, and 6 is the first that counts as
    // done.
    for (int state = 0; state <= 6; ++state) {
        UserData::SetTutorialState(static_cast<UserData::TutorialState>(state));
        EXPECT_EQ(UserData::OnBoardingDone(), state > 5) << state;
    }
    // Moves away from state 6, where the loop ended. Otherwise the check below would pass even if
    // CompleteOnboarding wrote nothing.
    UserData::SetTutorialState(UserData::TutorialState::NONE);
    UserData::CompleteOnboarding();
    EXPECT_EQ(Preferences::GetInt("onboarding.state"), 6);

    UserData::SetCurrentLevel(GameElementType::Creature, 12);
    UserData::SetCurrentLevel(GameElementType::Vehicle, 3);
    UserData::SetCurrentLevel(GameElementType::Wings, 4);
    // The order is Creature, Vehicle, Wings. Three different levels are used so that a swapped
    // pair would show.
    EXPECT_EQ(UserData::GetCurrentLevelString(), "12-3-4");

    EXPECT_EQ(UserData::GetSlot("3"), std::nullopt);
    Preferences::SetString("Slot.3", "");
    EXPECT_EQ(UserData::GetSlot("3"), std::nullopt);
}

// With 0, 1 and 7 locked, the first three unlocked slots are 2, 3 and 4. They receive a Creature,
// Wings and a Vehicle in that order, each at its current level, and the remaining slots are
// written empty.
TEST_F(UserDataTest, ResetSlotsFillsTheFirstThreeUnlockedSlots) {
    UserData::SetLockedSlots(std::vector<int>{0, 1, 7});
    UserData::SetCurrentLevel(GameElementType::Creature, 12);
    UserData::SetCurrentLevel(GameElementType::Wings, 4);
    UserData::SetCurrentLevel(GameElementType::Vehicle, 3);
    UserData::ResetSlots();

    int records = 0;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. Keys such as "locked.slots" are not counted; each match adds 1.
    for (const eng::PrefEntry& e : Preferences::Snapshot()) records += e.key.rfind("Slot.", 0) == 0;
    EXPECT_EQ(records, 15);
    EXPECT_EQ(Preferences::GetString("Slot.0"),
              R"({"slotId":"0","elementTypeName":"","elementId":"","elementLevel":0,"creationTime":{"value":0},"locked":1})");
    // A filled slot carries its kind and level, but the element id stays blank and the creation
    // time is 0.
    EXPECT_EQ(Preferences::GetString("Slot.2"),
              R"({"slotId":"2","elementTypeName":"Creature","elementId":"","elementLevel":12,"creationTime":{"value":0},"locked":0})");
    struct Expect {
        int slot;
        const char* kind;
        int level;
        LockedState locked;
    };
    // Picks the telling slots: the locked pair at the front, the three filled ones, the first
    // empty one after them, locked slot 7 and the last slot.
    const Expect rows[] = {{0, "", 0, LockedState::Locked},    {1, "", 0, LockedState::Locked},
                           {2, "Creature", 12, LockedState::Unlocked}, {3, "Wings", 4, LockedState::Unlocked},
                           {4, "Vehicle", 3, LockedState::Unlocked},   {5, "", 0, LockedState::Unlocked},
                           {7, "", 0, LockedState::Locked},    {14, "", 0, LockedState::Unlocked}};
    for (const Expect& row : rows) {
        SCOPED_TRACE(row.slot);
        const std::optional<MergeSlotInfo> info = UserData::GetSlot(std::to_string(row.slot));
        // Ends the test on a missing record, before the optional is dereferenced below.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->slotId, std::to_string(row.slot));
        EXPECT_EQ(info->elementTypeName, row.kind);
        EXPECT_EQ(info->elementLevel, row.level);
        EXPECT_EQ(info->locked, row.locked);
    }
    // The reset reads the lock list to set each record's state and must leave the list itself
    // unchanged.
    EXPECT_EQ(UserData::LockedSlots(), (std::vector<int>{0, 1, 7}));
}

TEST_F(UserDataTest, PromoteUserTimeMovesBothDatesBack) {
    eng::Log::ClearCapture();
    UserData::PromoteUserTime(2);
    // Worked out after the call, so it matches only while the clock stands still.
    const DateTime twoHoursAgo = DateTime::UtcNow().AddHours(-2);
    EXPECT_EQ(Preferences::GetString("LuckyWheelNextTimeShow"), GameUtils::DateToStr(twoHoursAgo));
    EXPECT_EQ(Preferences::GetString("last.idle"), GameUtils::DateToStr(twoHoursAgo));
    // Two hours before midnight on 1 January 2024, which is the time the test clock has to report.
    // Setting another start time there means changing both texts.
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "LuckyWheelNextTimeShow : 12/31/2023 22:00:00"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "LastTimeGoIdle : 12/31/2023 22:00:00"));
    EXPECT_TRUE(UserData::IsDirty());
}

TEST_F(UserDataTest, ResetDataWipesAndSkipsOnboarding) {
    UserData::AddCoins(GameCurrencyType(500.0), "test", false);
    UserData::SetSlot("3", OccupiedSlot());
    // Puts the coins and the slot into the file first, so the reset has saved rows to remove and
    // not just unsaved changes.
    Step(1);
    UserData::ResetData();
    EXPECT_FALSE(Preferences::HasKey("user.coins"));
    EXPECT_FALSE(Preferences::HasKey("Slot.3"));
    // The wipe is followed by a write: onboarding is stored as done, so a reset player does not go
    // through it again.
    EXPECT_EQ(UserData::tutorialState(), UserData::TutorialState::DONE);
    Step(1);
    EXPECT_EQ(InFile("onboarding.state"), "6");
    // The deletion has to reach the file as well, or the old balance would come back at the next
    // launch.
    EXPECT_EQ(InFile("user.coins"), std::nullopt);
    Restart();
    EXPECT_TRUE(UserData::OnBoardingDone());
    EXPECT_EQ(UserData::Coins().Val(), 0);
}

}  // namespace
