/*
 * Drives the static PlayerPrefs calls against an SQLite file in the fixture's folder `dir` and
 * checks what comes back. The usual path is Open, a few sets that stay in memory, Save to the
 * file, then Reopen and reads that must come from disk. Later tests damage or remove the file,
 * make writes fail, or kill a saving process, and then look at the log, the folder and the
 * surviving values. The store is one shared state for the whole process, so tests that loop over
 * fault cases call ResetForTests before each case.
 */
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/platform/engine/PrefsTest.h"

using eng::Log;
using eng::LogLevel;
using eng::PlayerPrefs;
using eng::PrefEntry;
using eng::PrefType;
using PlayerPrefsTest = prefs_test::PrefsTest;

namespace {

// Compares floats by bit pattern, because with == a NaN differs from itself and -0.0 equals 0.0.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Runs one or more SQL statements on the file at path, which sqlite3_open creates if it is absent.
// A failed ASSERT returns from this helper alone; the calling test goes on with the failure
// recorded.
void ExecSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closed before the store under test opens the same file, so this connection holds no lock on
    // it.
    sqlite3_close(db);
}

}  // namespace

TEST_F(PlayerPrefsTest, FirstStepsValuesSurviveReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Coins", 120);
    PlayerPrefs::SetFloat("EngagementTime", 12.5f);
    PlayerPrefs::SetString("GateApproved", "01/02/2024 10:00:00");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Set after the Save, so it exists in memory alone. The HasKey check below also requires that
    // Reopen drops pending changes instead of writing them.
    PlayerPrefs::SetInt("Unsaved", 1);

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
    // 12.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(PlayerPrefs::GetFloat("EngagementTime"), 12.5f);
    EXPECT_EQ(PlayerPrefs::GetString("GateApproved"), "01/02/2024 10:00:00");
    EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));
    EXPECT_EQ(PlayerPrefs::FilePath(), StorePath());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

TEST_F(PlayerPrefsTest, EdgeValuesRoundTripExactly) {
    // A quiet NaN with extra payload bits (0x1234). SQLite turns a NaN bound as REAL into NULL and
    // writes -0.0 as 0.0, so these rows fail if floats are stored as plain REAL values.
    const float nan = std::bit_cast<float>(0x7fc01234u);
    // Each row's type must match the alternative held in its value, or std::get throws below.
    // "s.nul" passes the length 3 because the constructor without a length would stop at the zero
    // byte and keep just "a".
    const std::vector<PrefEntry> table = {
        {"f.tenth", PrefType::Float, 0.1f},
        {"f.negzero", PrefType::Float, -0.0f},
        {"f.denorm", PrefType::Float, std::numeric_limits<float>::denorm_min()},
        {"f.max", PrefType::Float, std::numeric_limits<float>::max()},
        {"f.inf", PrefType::Float, -std::numeric_limits<float>::infinity()},
        {"f.nan", PrefType::Float, nan},
        {"i.min", PrefType::Int, std::numeric_limits<int>::min()},
        {"i.max", PrefType::Int, std::numeric_limits<int>::max()},
        {"s.empty", PrefType::String, std::string()},
        {"s.utf8", PrefType::String, std::string("h\xc3\xa9llo \xe2\x9c\x93")},
        {"s.nul", PrefType::String, std::string("a\0b", 3)},
        {"s.long", PrefType::String, std::string(100000, 'x')},
        {"", PrefType::Int, 7},
    };
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (const auto& row : table) {
        if (row.type == PrefType::Int) PlayerPrefs::SetInt(row.key, std::get<int>(row.value));
        if (row.type == PrefType::Float) PlayerPrefs::SetFloat(row.key, std::get<float>(row.value));
        if (row.type == PrefType::String) PlayerPrefs::SetString(row.key, std::get<std::string>(row.value));
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    for (const auto& row : table) {
        SCOPED_TRACE("key '" + row.key + "'");
        ASSERT_TRUE(PlayerPrefs::HasKey(row.key));
        if (row.type == PrefType::Int) {
            // The defaults -1, 1.0f and "?" differ from the stored values of their type, so a lost
            // entry cannot pass by returning its default.
            EXPECT_EQ(PlayerPrefs::GetInt(row.key, -1), std::get<int>(row.value));
        }
        if (row.type == PrefType::Float) {
            // The bit comparison also checks the sign of zero and the NaN payload.
            EXPECT_EQ(Bits(PlayerPrefs::GetFloat(row.key, 1.0f)), Bits(std::get<float>(row.value)));
        }
        if (row.type == PrefType::String) {
            EXPECT_EQ(PlayerPrefs::GetString(row.key, "?"), std::get<std::string>(row.value));
        }
    }
    auto snapshot = PlayerPrefs::Snapshot();
    // Equal counts show that no two keys were merged and no extra entry appeared.
    ASSERT_EQ(snapshot.size(), table.size());
    EXPECT_EQ(snapshot.front().key, "");  // ordered by key
    EXPECT_EQ(snapshot.front().type, PrefType::Int);
}

// Stores "k" as each type in turn and reads it with all three getters, once from memory and once
// from the file. A getter of another type must return its default without converting.
TEST_F(PlayerPrefsTest, ReadingWithAnotherTypeGivesTheDefault) {
    struct Row {
        const char* name;
        std::function<void()> set;
    };
    const std::vector<Row> rows = {
        {"int", [] { PlayerPrefs::SetInt("k", 5); }},
        {"float", [] { PlayerPrefs::SetFloat("k", 5.0f); }},
        {"string", [] { PlayerPrefs::SetString("k", "5"); }},
    };
    for (const auto& row : rows) {
        for (bool reopened : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (reopened ? " after reopen" : " in memory"));
            ASSERT_TRUE(PlayerPrefs::Open(dir));
            // Clears the "k" left by the pass before, whose type differs when a new row starts.
            PlayerPrefs::DeleteAll();
            row.set();
            ASSERT_TRUE(PlayerPrefs::Save());
            if (reopened) Reopen();
            std::string type = row.name;
            // For the "float" row the stored 5.0 must give -1 here, not 5, and for the "string"
            // row "5" is not parsed as a number.
            EXPECT_EQ(PlayerPrefs::GetInt("k", -1), type == "int" ? 5 : -1);
            EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), type == "float" ? 5.0f : -1.0f);
            EXPECT_EQ(PlayerPrefs::GetString("k", "d"), type == "string" ? "5" : "d");
            // HasKey ignores the type: it is true even where two of the three getters gave their
            // defaults.
            EXPECT_TRUE(PlayerPrefs::HasKey("k"));
        }
    }
    // A set with another type replaces the value and its type.
    PlayerPrefs::SetInt("k", 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 9);
    // The last row had saved the string "5" under "k"; getting "d" shows that no string entry
    // remains beside the int.
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllArePersisted) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set must neither fail the next Save nor disturb the other
    // keys.
    PlayerPrefs::DeleteKey("absent");
    // Set, delete and set again before a single Save: the last call wins, so the file must hold
    // 31, not 30, the older 3 or no entry.
    PlayerPrefs::SetInt("c", 30);
    PlayerPrefs::DeleteKey("c");
    PlayerPrefs::SetInt("c", 31);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 31);

    // The order inside one unsaved batch matters: DeleteAll removes "b" and "c", which are already
    // on disk, but must not remove "after", set later.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("after", "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    ASSERT_EQ(PlayerPrefs::Snapshot().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("after"), "x");
}

// Open is never called directly here. The data path has to be set before the first SetInt, since
// the store takes its folder from it.
TEST_F(PlayerPrefsTest, OpensLazilyInTheDataFolder) {
    ASSERT_TRUE(eng::Application::SetPersistentDataPath(dir));
    PlayerPrefs::SetInt("lazy", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), StorePath());
    EXPECT_TRUE(std::filesystem::exists(StorePath()));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("lazy"), 4);
}

// A damaged store is kept aside byte for byte, logged, and the game starts with an empty store.
TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndLogged) {
    // `damage` writes the broken file at the given path, and `reason` is text that the logged
    // error must contain.
    struct Row {
        const char* name;
        std::function<void(const std::string& path)> damage;
        const char* reason;
    };
    const std::vector<Row> rows = {
        {"not a database", [](const std::string& p) { WriteFile(p, std::string(3000, 'z') + "\n"); },
         "not a database"},
        {"tables of another program",
         [](const std::string& p) { ExecSql(p, "CREATE TABLE scores(x INTEGER); INSERT INTO scores VALUES(1);"); },
         "another format"},
        {"newer schema version",
         [](const std::string& p) {
             // The table has key, type and value columns, so the version number is what must be
             // refused. The next row is the reverse: version 1, but no value column.
             ExecSql(p, "CREATE TABLE entries(key TEXT PRIMARY KEY, type INTEGER, value); PRAGMA user_version=7;");
         },
         "schema version 7"},
        {"table without the value column",
         [](const std::string& p) {
             ExecSql(p, "CREATE TABLE entries(key TEXT PRIMARY KEY, type INTEGER); PRAGMA user_version=1;");
         },
         "value"},
        {"overwritten pages",
         [](const std::string& p) {
             // Builds a real store first: 500 values of 200 characters are about 100,000 bytes,
             // well past the 32,768 that the size check asks for.
             ASSERT_TRUE(PlayerPrefs::Open(std::filesystem::path(p).parent_path().string()));
             for (int i = 0; i < 500; ++i) PlayerPrefs::SetString(fmt::format("key{}", i), std::string(200, 'v'));
             // No Save came before, so Close itself has to write the entries into the file that is
             // read next.
             PlayerPrefs::Close();
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 8 * 4096u);
             // Overwrites bytes 4096 to 32767. The first 4096 bytes, with SQLite's header, stay
             // intact, so the file still looks like a database and the damage shows up further in.
             for (std::size_t i = 4096; i < 8 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(p, bytes);
         },
         "damaged"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the open store of the row before, then empties the folder, so that the count of
        // files moved aside starts at zero.
        PlayerPrefs::ResetForTests();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        row.damage(StorePath());
        // Read before Open, which moves the file away. The log is cleared after the damage step so
        // that messages from building the file do not count.
        std::string original = ReadFile(StorePath());
        Log::ClearCapture();

        EXPECT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "is damaged"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, row.reason));
        auto aside = FilesContaining(std::string(PlayerPrefs::kFileName) + ".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == original) << "the file moved aside differs from the damaged file";
        EXPECT_TRUE(PlayerPrefs::Snapshot().empty());

        // The replacement store must be usable, and opening it again must not report damage a
        // second time: the count of moved files stays at one.
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_EQ(FilesContaining(".damaged-").size(), 1u);
    }
}

// Tests run as root, so permissions cannot make a save fail; these faults do.
TEST_F(PlayerPrefsTest, FailedSaveIsLoggedAndRetried) {
    // `fail` makes writes to the store impossible, and `mend` undoes that so the next Save can
    // succeed.
    struct Row {
        const char* name;
        std::function<void(const std::string& path)> fail;
        std::function<void(const std::string& path)> mend;
    };
    const std::vector<Row> rows = {
        {"disk full",
         [](const std::string&) {
             // A write past the file size limit raises SIGXFSZ, which ends the process by default.
             // Ignored, the write fails with EFBIG, an error the store can handle.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // Lowers just the soft limit; the hard limit stays, so `mend` can raise the soft one
             // back up to it.
             limit.rlim_cur = 0;
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [](const std::string&) {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
        {"store file replaced by a folder",
         [](const std::string& p) {
             // Removes the database with its write-ahead log and shared-memory files, then puts a
             // folder in its place. The entry inside keeps that folder from being removed as if it
             // were an empty one.
             for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(p + suffix);
             std::filesystem::create_directories(p + "/blocker");
         },
         [](const std::string& p) { std::filesystem::remove_all(p); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerPrefs::ResetForTests();
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        PlayerPrefs::SetInt("kept", 1);
        PlayerPrefs::SetInt("gone", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Log::ClearCapture();

        row.fail(StorePath());
        // Leaves an update, an insert and a delete pending, so the retry has to carry all three
        // kinds of change.
        PlayerPrefs::SetInt("kept", 2);
        PlayerPrefs::SetString("added", "new");
        PlayerPrefs::DeleteKey("gone");
        // Both results are kept and checked after `mend`, because the file size limit applies to
        // the whole process, including the test's own output files.
        bool saved = PlayerPrefs::Save();
        bool savedAgain = PlayerPrefs::Save();
        row.mend(StorePath());
        EXPECT_FALSE(saved);
        EXPECT_FALSE(savedAgain);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "changes kept for the next save"));
        EXPECT_GT(PlayerPrefs::Store().PendingCount(), 0u);
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);

        // No new set comes before this Save: it must write the changes kept from the two failed
        // ones.
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::Store().PendingCount(), 0u);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
        EXPECT_EQ(PlayerPrefs::GetString("added"), "new");
        EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    }
}

// Deleting the data folder's files while the store is open (an app reset) must not send later
// saves into the deleted file.
TEST_F(PlayerPrefsTest, RemovedStoreFileIsWrittenAgainAtNextSave) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("before", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // On POSIX systems an open file stays writable after its name is removed, so a store that kept
    // its old handle would save without an error and lose the data.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(StorePath() + suffix);

    // Just "after" is pending now. That "before" also returns shows that the save writes the
    // entries held in memory, not the changes alone.
    PlayerPrefs::SetInt("after", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

// A child saves a consistent set of keys in a loop and is killed at a random point; the store
// must open cleanly with all keys from one save, no older than the last save reported done.
TEST_F(PlayerPrefsTest, KillDuringSaveLoopLeavesOldOrNewValues) {
    constexpr int kKeys = 40;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        // Closes the store before the fork, as an SQLite connection must not be carried into a
        // child. The folder is kept, so each round goes on from the values of the last.
        PlayerPrefs::ResetForTests();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log::SetCapture(false);
            if (!PlayerPrefs::Open(dir)) _exit(2);
            // Continues from the saved number, so values keep rising across rounds and an old
            // state cannot be taken for a new one.
            for (int i = PlayerPrefs::GetInt("k0", 0) + 1;; ++i) {
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt(fmt::format("k{}", k), i);
                PlayerPrefs::SetString("text", std::to_string(i));
                PlayerPrefs::SetFloat("half", static_cast<float>(i) / 2.0f);
                if (!PlayerPrefs::Save()) _exit(3);
                // The number is sent after Save returned true, so the parent never hears of a save
                // that was not finished.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // The parent must close its own write end, or the reads after the kill would never reach
        // the end of the pipe.
        close(fds[1]);
        int last = 0;
        int value = 0;
        // Waits for 5 reports in round 0 and for 212 in round 9 (5 + 9 * 23), so the kill falls at
        // different depths.
        for (int seen = 0; seen < 5 + round * 23 && read(fds[0], &value, sizeof value) == sizeof value; ++seen) {
            last = value;
        }
        // Shifts the kill within a save by 0 to 899 microseconds: round 3 waits 411, round 7 waits
        // 59 (959 % 900).
        usleep(static_cast<useconds_t>(round * 137 % 900));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with status " << status;
        while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
        close(fds[0]);

        Log::ClearCapture();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
        int saved = PlayerPrefs::GetInt("k0", -1);
        // One more than the last report is allowed: the child may die after Save finished but
        // before it wrote the number to the pipe.
        EXPECT_TRUE(saved == last || saved == last + 1) << "saved " << saved << ", last reported " << last;
        // Each of the 40 keys must carry the same number as "k0"; a mix would mean that half a
        // save reached the file.
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(PlayerPrefs::GetInt(fmt::format("k{}", k), -1), saved) << k;
        EXPECT_EQ(PlayerPrefs::GetString("text"), std::to_string(saved));
        EXPECT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(saved) / 2.0f);
    }
}
