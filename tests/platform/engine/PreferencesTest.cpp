/*
 * Exercises the static Preferences calls on an SQLite file in the fixture's folder `dir`, and the
 * lock that gives that folder one holder. Most tests open the store, set values in memory, Save,
 * and Reopen to read them from disk. The fault tests break, block, lock or remove the file, then
 * check three things together: the log, the state the store reports (last damage, busy, pending
 * count, last error) and the values that survive. The store is shared by the whole process, so
 * loops over fault cases reset it first, and a child process either opens its own connection or
 * starts from a reset store.
 */
#include "platform/engine/prefs/Preferences.h"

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

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/DataFolderLock.h"
#include "tests/platform/engine/PrefsTest.h"

using eng::Log;
using eng::LogLevel;
using eng::Preferences;
using eng::PrefEntry;
using eng::PrefType;
using PreferencesTest = prefs_test::PrefsTest;

namespace {

// Gives the raw bits of a float, so that NaN can equal itself and -0.0 can differ from 0.0 in a
// check.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Prepares a file with plain SQL, without going through Preferences; SQLite creates the file if
// there is none. ASSERT needs a void function and leaves just this one when it fails.
void ExecSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST_F(PreferencesTest, FirstStepsValuesSurviveReopen) {
    ASSERT_TRUE(Preferences::Open(dir));
    Preferences::SetInt("Coins", 120);
    Preferences::SetFloat("EngagementTime", 12.5f);
    Preferences::SetString("GateApproved", "01/02/2024 10:00:00");
    ASSERT_TRUE(Preferences::Save());
    // Never saved, so it must be gone after Reopen, which therefore may not flush pending changes
    // on its way.
    Preferences::SetInt("Unsaved", 1);

    Reopen();
    EXPECT_EQ(Preferences::GetInt("Coins"), 120);
    EXPECT_EQ(Preferences::GetFloat("EngagementTime"), 12.5f);
    EXPECT_EQ(Preferences::GetString("GateApproved"), "01/02/2024 10:00:00");
    EXPECT_FALSE(Preferences::HasKey("Unsaved"));
    EXPECT_EQ(Preferences::FilePath(), StorePath());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

TEST_F(PreferencesTest, EdgeValuesRoundTripExactly) {
    // 0x7fc01234 is a NaN whose low bits are set, so a store that replaced it with the standard
    // NaN would fail the bit comparison.
    const float nan = std::bit_cast<float>(0x7fc01234u);
    // Covers values that a careless conversion changes: a fraction with no exact binary form, the
    // smallest and largest floats, the int limits, text with a zero byte inside, and a string
    // longer than a database page.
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
    ASSERT_TRUE(Preferences::Open(dir));
    for (const auto& row : table) {
        // One of the three conditions holds for a row. The type tag and the variant must agree, as
        // std::get throws on another alternative.
        if (row.type == PrefType::Int) Preferences::SetInt(row.key, std::get<int>(row.value));
        if (row.type == PrefType::Float) Preferences::SetFloat(row.key, std::get<float>(row.value));
        if (row.type == PrefType::String) Preferences::SetString(row.key, std::get<std::string>(row.value));
    }
    ASSERT_TRUE(Preferences::Save());
    Reopen();
    for (const auto& row : table) {
        SCOPED_TRACE("key '" + row.key + "'");
        ASSERT_TRUE(Preferences::HasKey(row.key));
        if (row.type == PrefType::Int) {
            // The default passed to each getter is a value that no row of that type stores, so a
            // missing entry shows as a mismatch.
            EXPECT_EQ(Preferences::GetInt(row.key, -1), std::get<int>(row.value));
        }
        if (row.type == PrefType::Float) {
            EXPECT_EQ(Bits(Preferences::GetFloat(row.key, 1.0f)), Bits(std::get<float>(row.value)));
        }
        if (row.type == PrefType::String) {
            EXPECT_EQ(Preferences::GetString(row.key, "?"), std::get<std::string>(row.value));
        }
    }
    auto snapshot = Preferences::Snapshot();
    // Also catches keys that were cut or folded together on the way to the file.
    ASSERT_EQ(snapshot.size(), table.size());
    EXPECT_EQ(snapshot.front().key, "");  // ordered by key
    EXPECT_EQ(snapshot.front().type, PrefType::Int);
}

// Runs six passes, three types in memory and after a reopen, and requires that a value is visible
// through the getter of its own type and no other.
TEST_F(PreferencesTest, ReadingWithAnotherTypeGivesTheDefault) {
    struct Row {
        const char* name;
        std::function<void()> set;
    };
    const std::vector<Row> rows = {
        {"int", [] { Preferences::SetInt("k", 5); }},
        {"float", [] { Preferences::SetFloat("k", 5.0f); }},
        {"string", [] { Preferences::SetString("k", "5"); }},
    };
    for (const auto& row : rows) {
        for (bool reopened : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (reopened ? " after reopen" : " in memory"));
            ASSERT_TRUE(Preferences::Open(dir));
            // Each pass starts on a store that already holds "k" from the pass before, except the
            // first, so the old entry is cleared.
            Preferences::DeleteAll();
            row.set();
            ASSERT_TRUE(Preferences::Save());
            if (reopened) Reopen();
            std::string type = row.name;
            // In the "float" row 5.0 is a whole number, yet GetInt must still answer -1.
            EXPECT_EQ(Preferences::GetInt("k", -1), type == "int" ? 5 : -1);
            EXPECT_EQ(Preferences::GetFloat("k", -1.0f), type == "float" ? 5.0f : -1.0f);
            EXPECT_EQ(Preferences::GetString("k", "d"), type == "string" ? "5" : "d");
            EXPECT_TRUE(Preferences::HasKey("k"));
        }
    }
    // A set with another type replaces the value and its type.
    Preferences::SetInt("k", 9);
    ASSERT_TRUE(Preferences::Save());
    Reopen();
    EXPECT_EQ(Preferences::GetInt("k", -1), 9);
    // "k" last held the string "5" on disk; the default here shows that the int took over the same
    // entry.
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllArePersisted) {
    ASSERT_TRUE(Preferences::Open(dir));
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    ASSERT_TRUE(Preferences::Save());

    Preferences::DeleteKey("a");
    // An absent key is accepted in the batch, and the Save below must still succeed.
    Preferences::DeleteKey("absent");
    // Three changes to one key in one batch collapse to the last, 31, although the file holds 3 at
    // this point.
    Preferences::SetInt("c", 30);
    Preferences::DeleteKey("c");
    Preferences::SetInt("c", 31);
    EXPECT_FALSE(Preferences::HasKey("a"));
    ASSERT_TRUE(Preferences::Save());
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);
    EXPECT_EQ(Preferences::GetInt("c"), 31);

    // Deletes entries that are on disk and then sets a new one before saving; the save must apply
    // the two in that order, or "after" would vanish too.
    Preferences::DeleteAll();
    Preferences::SetString("after", "x");
    EXPECT_FALSE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    Reopen();
    ASSERT_EQ(Preferences::Snapshot().size(), 1u);
    EXPECT_EQ(Preferences::GetString("after"), "x");
}

// The first SetInt has to open the store by itself, in the folder given to Application just
// before.
TEST_F(PreferencesTest, OpensLazilyInTheDataFolder) {
    ASSERT_TRUE(eng::Application::SetDataFolder(dir));
    Preferences::SetInt("lazy", 4);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::FilePath(), StorePath());
    EXPECT_TRUE(std::filesystem::exists(StorePath()));
    Reopen();
    EXPECT_EQ(Preferences::GetInt("lazy"), 4);
}

// A damaged store is kept aside byte for byte, logged and reported, and the game starts with the
// entries SQLite still reads from it: none for a file that is no database, the rows of the
// sound pages for overwritten ones.
TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndLogged) {
    struct Row {
        const char* name;
        std::function<void(const std::string& path)> damage;
        const char* reason;
        // True where some entries must be read back from the broken file. Rows that leave it out
        // expect an empty store.
        bool salvages = false;
    };
    const std::vector<Row> rows = {
        {"not a database", [](const std::string& p) { WriteFile(p, std::string(3000, 'z') + "\n"); },
         "not a database"},
        {"tables of another program",
         [](const std::string& p) { ExecSql(p, "CREATE TABLE scores(x INTEGER); INSERT INTO scores VALUES(1);"); },
         "another format"},
        {"newer schema version",
         [](const std::string& p) {
             // All three columns exist, so version 7 is the reason to refuse the file. The row
             // after it has version 1 and lacks a column instead.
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
             ASSERT_TRUE(Preferences::Open(std::filesystem::path(p).parent_path().string()));
             for (int i = 0; i < 500; ++i) Preferences::SetString(fmt::format("key{}", i), std::string(200, 'v'));
             // Close must write the 500 unsaved entries, since the bytes are read from the file
             // directly afterwards.
             Preferences::Close();
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 8 * 4096u);
             // Fills bytes 4096 to 32767 and spares the first 4096, which hold SQLite's header.
             // The file still opens as a database, but this row expects no entry to be salvaged.
             for (std::size_t i = 4096; i < 8 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(p, bytes);
         },
         "damaged"},
        {"overwritten last pages",
         [](const std::string& p) {
             ASSERT_TRUE(Preferences::Open(std::filesystem::path(p).parent_path().string()));
             for (int i = 0; i < 500; ++i) Preferences::SetString(fmt::format("key{}", i), std::string(200, 'v'));
             Preferences::Close();
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 8 * 4096u);
             // Overwrites the last 8192 bytes of a file that is larger than 32768, so most pages
             // stay readable and part of the 500 entries can be salvaged.
             for (std::size_t i = bytes.size() - 2 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(p, bytes);
         },
         "damaged", true},
        {"cut to one byte", [](const std::string& p) { WriteFile(p, "S"); }, "cut to 1 bytes"},
        {"cut to 50 bytes",
         [](const std::string& p) {
             ASSERT_TRUE(Preferences::Open(std::filesystem::path(p).parent_path().string()));
             Preferences::SetInt("coins", 5);
             Preferences::Close();
             // An SQLite header takes 100 bytes, so 50 bytes are a real beginning without a
             // complete header.
             WriteFile(p, ReadFile(p).substr(0, 50));
         },
         "cut to 50 bytes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset comes before the folder is removed, so no store from the row before still has
        // its file open there.
        Preferences::ResetForTests();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        row.damage(StorePath());
        // Must be read before Open moves the file; it is compared with the copy byte for byte.
        std::string original = ReadFile(StorePath());
        Log::ClearCapture();

        // Damage does not make Open fail: it returns true and reports through the log and
        // LastDamage.
        EXPECT_TRUE(Preferences::Open(dir));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "is damaged"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, row.reason));
        auto aside = FilesContaining(std::string(Preferences::kFileName) + ".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == original) << "the file moved aside differs from the damaged file";
        const auto damage = Preferences::Store().LastDamage();
        ASSERT_TRUE(damage.has_value());
        // The report must name the very file found in the folder, so that a caller can point to
        // it.
        EXPECT_EQ(damage->copy, aside[0]);
        EXPECT_FALSE(damage->why.empty());
        const auto kept = Preferences::Snapshot();
        // The reported number has to match what is really in memory: 0 for most rows, between 1
        // and 499 for the row that salvages.
        EXPECT_EQ(damage->salvaged, kept.size());
        if (row.salvages) {
            EXPECT_GT(kept.size(), 0u);
            EXPECT_LT(kept.size(), 500u);
            // A salvaged entry must be whole; a value with overwritten bytes in it may not be
            // passed on.
            for (const auto& entry : kept) EXPECT_EQ(std::get<std::string>(entry.value), std::string(200, 'v'));
        } else {
            EXPECT_TRUE(kept.empty());
        }

        Preferences::SetInt("fresh", 1);
        ASSERT_TRUE(Preferences::Save());
        Reopen();
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
        // With nothing salvaged the count is 1, the "fresh" key alone; otherwise the salvaged
        // entries come on top, which shows that they reached the new file.
        EXPECT_EQ(Preferences::Snapshot().size(), kept.size() + 1) << "the salvaged entries were saved";
        // The report belongs to the latest open, and this one found a sound file.
        EXPECT_FALSE(Preferences::Store().LastDamage().has_value());
        EXPECT_EQ(FilesContaining(".damaged-").size(), 1u);
    }
}

// SQLite reads an empty file, or one with the table and no rows, as a new store. Where the
// folder was used before, that is lost progress: kept aside and reported like any damage.
TEST_F(PreferencesTest, AStoreWithoutValuesIsDamagedOnlyWhereTheFolderWasUsedBefore) {
    // `make` leaves a file at the path that SQLite accepts but that holds no values.
    struct Row {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Row> rows = {
        {"empty file", [](const std::string& p) { WriteFile(p, ""); }},
        {"table without rows",
         [](const std::string& p) {
             // The Save first puts a row on disk; DeleteAll and Close then remove it, which leaves
             // the table in place with no rows.
             ASSERT_TRUE(Preferences::Open(std::filesystem::path(p).parent_path().string()));
             Preferences::SetInt("k", 1);
             ASSERT_TRUE(Preferences::Save());
             Preferences::DeleteAll();
             ASSERT_TRUE(Preferences::Close());
         }},
    };
    for (const auto& row : rows) {
        for (const bool usedBefore : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (usedBefore ? ", folder used before" : ", new folder"));
            Preferences::ResetForTests();
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            row.make(StorePath());
            // The maker may have used the store, so it is reset again. The expectation is set
            // after this, directly before the Open it applies to.
            Preferences::ResetForTests();
            Log::ClearCapture();
            if (usedBefore) Preferences::Store().ExpectEntriesAtNextOpen();
            ASSERT_TRUE(Preferences::Open(dir));
            // The same file gives opposite results: with `usedBefore` false it is a new store,
            // with true it is damage with one copy kept aside.
            EXPECT_EQ(Preferences::Store().LastDamage().has_value(), usedBefore);
            EXPECT_EQ(FilesContaining(".damaged-").size(), usedBefore ? 1u : 0u);
            EXPECT_EQ(Log::Contains(LogLevel::Error, "no saved values"), usedBefore);
            // Saving a value means the reopened store is no longer empty, and its reopening must
            // come without a damage report.
            Preferences::SetInt("new", 1);
            ASSERT_TRUE(Preferences::Save());
            // The expectation holds for one open only.
            Reopen();
            EXPECT_FALSE(Preferences::Store().LastDamage().has_value());
            EXPECT_EQ(Preferences::GetInt("new"), 1);
        }
    }
}

// Another program holds the store in an exclusive transaction: a save does not wait for it (it
// fails at once, though the lock goes 0.3 s later), says busy, keeps its changes, and a later
// save writes them; the file was never replaced.
TEST_F(PreferencesTest, ABusyStoreFailsTheSaveAtOnceAndALaterSaveWritesTheChanges) {
    ASSERT_TRUE(Preferences::Open(dir));
    Preferences::SetInt("coins", 1);
    ASSERT_TRUE(Preferences::Save());
    Log::ClearCapture();

    // The child uses the pipe to say that it holds the lock, so the parent does not save too
    // early.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child works through a connection of its own and leaves with _exit, so it neither
        // uses the parent's open store nor runs the test program's exit handlers.
        close(fds[0]);
        sqlite3* db = nullptr;
        if (sqlite3_open(StorePath().c_str(), &db) != SQLITE_OK) _exit(2);
        // Takes the lock at once, where a plain BEGIN would wait for the first statement. The
        // ready byte is therefore sent with the lock already held.
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
        const char ready = 'r';
        if (write(fds[1], &ready, 1) != 1) _exit(4);
        // Long enough for the parent to try both saves while the lock is held.
        usleep(300 * 1000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    close(fds[1]);
    char ready = 0;
    // Blocks until the child has the lock. If the child ended early, its end of the pipe is closed
    // and read returns 0, so the test stops here.
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);

    Preferences::SetInt("coins", 2);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::Save());
    // Busy is a state of its own, to be told apart from a failing disk or a file that was
    // replaced.
    EXPECT_TRUE(Preferences::Store().IsBusy());
    int busyLines = 0;
    // Counts the lines since ClearCapture: two refused saves may produce one message, not two.
    for (const auto& line : Log::Captured()) busyLines += line.message.find("is busy") != std::string::npos ? 1 : 0;
    EXPECT_EQ(busyLines, 1) << "a busy store is reported once";
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "removed or replaced"));
    // "coins" is the one changed key, and trying twice must not count it twice.
    EXPECT_EQ(Preferences::Store().PendingCount(), 1u);

    int status = 0;
    // The child exits after its COMMIT, so once this returns the lock is gone. Exit codes 2 to 4
    // would tell which of its steps failed.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Nothing was set again: this Save writes the 2 that was kept, and it must also clear the busy
    // state.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_FALSE(Preferences::Store().IsBusy());
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "removed or replaced"));
    Reopen();
    EXPECT_EQ(Preferences::GetInt("coins"), 2);
}

// Tests run as root, so permissions cannot make a save fail; these faults do.
TEST_F(PreferencesTest, FailedSaveIsLoggedAndRetried) {
    // `fail` puts the fault in place after a good first save; `mend` takes it away before the
    // results are checked.
    struct Row {
        const char* name;
        std::function<void(const std::string& path)> fail;
        std::function<void(const std::string& path)> mend;
    };
    const std::vector<Row> rows = {
        {"disk full",
         [](const std::string&) {
             // Without this the first write over the limit would end the test process by signal,
             // and Save could not return false.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // A soft limit of 0 makes any write to a regular file fail. The hard limit is left
             // alone, so the soft one can be restored from it.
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
             for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(p + suffix);
             // Creates the store path as a folder with something in it, so SQLite can neither open
             // it as a file nor have it cleared away by a simple remove.
             std::filesystem::create_directories(p + "/blocker");
         },
         [](const std::string& p) { std::filesystem::remove_all(p); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Preferences::ResetForTests();
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(Preferences::Open(dir));
        Preferences::SetInt("kept", 1);
        Preferences::SetInt("gone", 1);
        ASSERT_TRUE(Preferences::Save());
        Log::ClearCapture();

        row.fail(StorePath());
        // An update, an insert and a delete are all pending when the saves fail, and each is
        // checked after the final Reopen.
        Preferences::SetInt("kept", 2);
        Preferences::SetString("added", "new");
        Preferences::DeleteKey("gone");
        // No check stands between the failed saves and `mend`, since the size limit also affects
        // what the test program itself writes to files.
        bool saved = Preferences::Save();
        bool savedAgain = Preferences::Save();
        row.mend(StorePath());
        EXPECT_FALSE(saved);
        EXPECT_FALSE(savedAgain);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "changes kept for the next save"));
        int errors = 0;
        for (const auto& line : Log::Captured()) errors += line.level == LogLevel::Error ? 1 : 0;
        // Two saves failed, but a game that saves often must not fill the log with the same error.
        EXPECT_EQ(errors, 1) << "a failing save is reported once";
        EXPECT_FALSE(Preferences::LastError().empty());
        EXPECT_GT(Preferences::Store().PendingCount(), 0u);
        EXPECT_EQ(Preferences::GetInt("kept"), 2);

        // Writes the kept changes without any new set, and the log must then say that saving works
        // again.
        ASSERT_TRUE(Preferences::Save());
        EXPECT_TRUE(Log::Contains(LogLevel::Info, "again"));
        EXPECT_EQ(Preferences::Store().PendingCount(), 0u);
        Reopen();
        EXPECT_EQ(Preferences::GetInt("kept"), 2);
        EXPECT_EQ(Preferences::GetString("added"), "new");
        EXPECT_FALSE(Preferences::HasKey("gone"));
    }
}

// A store that exists but cannot be opened is never read as an empty one: Open says so and
// leaves the file as it was; the lost changes at close are reported too.
TEST_F(PreferencesTest, StoreThatCannotBeOpenedIsLeftAloneAndReported) {
    // Makes a good store in `dir` and remembers its bytes. The blocked opens below use a
    // subfolder, so they must not change this file.
    ASSERT_TRUE(Preferences::Open(dir));
    Preferences::SetString("user.coins", "1239");
    ASSERT_TRUE(Preferences::Close());
    const std::string before = ReadFile(StorePath());

    struct Row {
        const char* name;
        std::function<void()> block;
        // Must run before the next row, because both rows put something different at the same
        // path.
        std::function<void()> unblock;
    };
    // Used as a data folder that cannot be opened: first it is a plain file, then a folder that
    // has another folder under the store's file name.
    const std::string folder = dir + "/blocked";
    const std::vector<Row> rows = {
        {"folder is a file",
         [&] { std::ofstream(folder) << "x"; },
         [&] { std::filesystem::remove(folder); }},
        {"store is a folder",
         [&] { std::filesystem::create_directories(folder + "/" + Preferences::kFileName); },
         [&] { std::filesystem::remove_all(folder); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Log::ClearCapture();
        row.block();
        EXPECT_FALSE(Preferences::Open(folder));
        EXPECT_FALSE(Preferences::LastError().empty());
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot open"));
        // A set is still accepted after the failed Open but has no file to go to, which is why
        // Close has to return false.
        Preferences::SetInt("changed", 1);
        EXPECT_FALSE(Preferences::Close()) << "the change is lost at close";
        row.unblock();
    }
    // "changed" must not have ended up in the store that was open before.
    EXPECT_EQ(ReadFile(StorePath()), before);
    // After two failed opens the same process must still be able to open the good store.
    ASSERT_TRUE(Preferences::Open(dir));
    EXPECT_EQ(Preferences::GetString("user.coins"), "1239");
}

// Deleting the data folder's files while the store is open (an app reset) must not send later
// saves into the deleted file.
TEST_F(PreferencesTest, RemovedStoreFileIsWrittenAgainAtNextSave) {
    ASSERT_TRUE(Preferences::Open(dir));
    Preferences::SetInt("before", 1);
    ASSERT_TRUE(Preferences::Save());
    // The write-ahead log and shared-memory files go too. The store still holds open handles, and
    // on POSIX those keep working on files that have no name any more.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(StorePath() + suffix);

    Preferences::SetInt("after", 2);
    // Just "after" is a new change, yet "before" must be in the new file as well, so this save has
    // to write all entries again.
    ASSERT_TRUE(Preferences::Save());
    Reopen();
    EXPECT_EQ(Preferences::GetInt("before"), 1);
    EXPECT_EQ(Preferences::GetInt("after"), 2);
}

// A child saves a consistent set of keys in a loop and is killed at a random point; the store
// must open cleanly with all keys from one save, no older than the last save reported done.
TEST_F(PreferencesTest, KillDuringSaveLoopLeavesOldOrNewValues) {
    constexpr int kKeys = 40;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        // The fork must happen with no SQLite connection open. Values in the folder stay from
        // round to round.
        Preferences::ResetForTests();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log::SetCapture(false);
            if (!Preferences::Open(dir)) _exit(2);
            // Starts one above the number on disk, or at 1 in the first round. The loop has no end
            // of its own: it runs until the kill or a failed step.
            for (int i = Preferences::GetInt("k0", 0) + 1;; ++i) {
                for (int k = 0; k < kKeys; ++k) Preferences::SetInt(fmt::format("k{}", k), i);
                Preferences::SetString("text", std::to_string(i));
                Preferences::SetFloat("half", static_cast<float>(i) / 2.0f);
                if (!Preferences::Save()) _exit(3);
                // Reports a number after its save is done. Four bytes go into a pipe in one piece,
                // so the parent never reads half a number.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // While the parent held this end open, the reading loop after the kill would wait for
        // ever.
        close(fds[1]);
        int last = 0;
        int value = 0;
        // Reads 5 more than 23 times the round, for example 74 reports in round 3, before it lets
        // the kill happen.
        for (int seen = 0; seen < 5 + round * 23 && read(fds[0], &value, sizeof value) == sizeof value; ++seen) {
            last = value;
        }
        // Adds a pause that differs per round, such as 274 microseconds in round 2 and 196 in
        // round 8 (1096 % 900).
        usleep(static_cast<useconds_t>(round * 137 % 900));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // An ordinary exit means that a step failed in the child: 2 for Open, 3 for Save, 4 for
        // the pipe.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with status " << status;
        while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
        // By now the pipe has been read to its end, so `last` also covers reports sent between the
        // last counted read and the kill.
        close(fds[0]);

        Log::ClearCapture();
        ASSERT_TRUE(Preferences::Open(dir));
        EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
        int saved = Preferences::GetInt("k0", -1);
        // Less than `last` would mean that a finished save was lost. One more is possible, when
        // the kill came between the save and its report.
        EXPECT_TRUE(saved == last || saved == last + 1) << "saved " << saved << ", last reported " << last;
        // The int keys, the text and the float were set with one number before each save, so a
        // difference here means that a save was split.
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(Preferences::GetInt(fmt::format("k{}", k), -1), saved) << k;
        EXPECT_EQ(Preferences::GetString("text"), std::to_string(saved));
        EXPECT_EQ(Preferences::GetFloat("half"), static_cast<float>(saved) / 2.0f);
    }
}

// One holder at a time: a second holder (another open of the lock file, as another program's
// would be) is refused at once until the first lets go; a folder where no file can be made
// gives no lock.
TEST_F(PreferencesTest, TheDataFolderLockHasOneHolderAtATime) {
    eng::DataFolderLock first, second;
    std::string why;
    EXPECT_EQ(first.Acquire(dir), eng::DataFolderLock::Result::Held);
    // Both objects live in one process, so the lock must belong to the open file: a lock owned by
    // the process, as fcntl's F_SETLK gives, would let the second one in.
    EXPECT_EQ(second.Acquire(dir, &why), eng::DataFolderLock::Result::InUse);
    // The text names the lock file, so a message built from it can tell the user what is in the
    // way.
    EXPECT_NE(why.find(eng::DataFolderLock::kFileName), std::string::npos) << why;
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    // The refused object can be used again after the release; a failed Acquire leaves it ready for
    // another try.
    EXPECT_EQ(second.Acquire(dir), eng::DataFolderLock::Result::Held);
    // Acquire does not create the missing folders, and it answers NoLock rather than InUse, so a
    // caller can tell "no lock possible" from "someone else has it".
    EXPECT_EQ(first.Acquire(dir + "/missing/folder"), eng::DataFolderLock::Result::NoLock);
}
