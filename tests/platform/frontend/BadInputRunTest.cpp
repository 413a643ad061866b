// Bad input through the built executable: every case ends with its documented status, without a
// signal or a hang, and a returning player's progress is as it was.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/platform/frontend/GameRun.h"

namespace {

namespace fs = std::filesystem;
using frontend_test::RunGame;

/// Every string and int entry of a store file, read through its own connection.
std::map<std::string, std::string> StoredValues(const fs::path& store) {
    // Any failure to open or query leaves the map empty without failing the test, so callers check
    // for the keys they need.
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    // Read-only, so looking at a store cannot create a missing file or change an existing one.
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // The value is fetched as a blob before its size is asked for, and the size bounds
                // the string, so bytes after an embedded zero are kept. SQLite returns a null
                // pointer for an empty blob, which becomes an empty string.
                const void* data = sqlite3_column_blob(stmt, 1);
                const int size = sqlite3_column_bytes(stmt, 1);
                out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : "";
            }
        }
        sqlite3_finalize(stmt);
    }
    // SQLite hands out a connection even when opening fails, so the close stands outside the
    // check. Closing a null handle does nothing.
    sqlite3_close(db);
    return out;
}

/// Writes one string entry straight into a store file.
void StoreString(const fs::path& store, const std::string& key, const std::string& bytes) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, 3, ?2)", -1, &stmt,
                                 nullptr),
              SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes. Parameters count from 1.
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

/// Number of lines of analytics.jsonl naming the event.
int EventCount(const std::string& analytics, const std::string& name) {
    int n = 0;
    std::istringstream in(analytics);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not valid JSON yields a discarded value. That
        // is no object, so such a line is passed over.
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.value("name", "") == name) ++n;
    }
    return n;
}

// Each launch is a process of its own, and launches of a test share nothing but the files under
// the data folder. MakeReturningPlayer takes a snapshot of that folder's progress, the test then
// does its damage, and ExpectProgressKept compares against the snapshot, so it has to come after
// MakeReturningPlayer.
class BadInputRunTest : public frontend_test::GameRunTest {
protected:
    /// A player who has launched once: start-up ran to the end and granted the start coins.
    void MakeReturningPlayer() {
        auto r = RunGame("--headless --seconds 12 --data-dir " + Data());
        ASSERT_EQ(r.status, 0) << r.output;
        progress = StoredValues(Store());
        ASSERT_EQ(progress.count("Init.UserCoins"), 1u) << "start-up did not finish";
        ASSERT_EQ(progress.count("FirstRunTime"), 1u);
        // The count is kept as a baseline, since this first run may log the event once or not at
        // all. Later checks ask only that it has not grown.
        firstInits = EventCount(Read(dir / "data" / "analytics.jsonl"), "FirstInit");
        ASSERT_LE(firstInits, 1);
    }
    std::string Data() const { return (dir / "data").string(); }
    fs::path Store() const { return dir / "data" / "prefs.sqlite3"; }

    /// The progress of MakeReturningPlayer is still in the store, and no second first launch ran.
    void ExpectProgressKept() {
        const auto now = StoredValues(Store());
        for (const char* key : {"FirstRunTime", "Init.UserCoins", "user.coins"}) {
            SCOPED_TRACE(key);
            // Stops here if the key is gone, because the lookup on the next line would throw.
            ASSERT_EQ(now.count(key), 1u);
            EXPECT_EQ(now.at(key), progress.at(key));
        }
        EXPECT_EQ(EventCount(Read(dir / "data" / "analytics.jsonl"), "FirstInit"), firstInits);
    }

    // Snapshot of the store taken by MakeReturningPlayer, empty until then.
    std::map<std::string, std::string> progress;
    int firstInits = 0;
};

TEST_F(BadInputRunTest, NonFiniteAndOutOfRangeOptionsAreRefusedInOneLine) {
    // Besides not-a-number and infinity there are negative values, 1e999, which is beyond the
    // range of a double, a fixed step of 5, which is too large, and frame counts that are zero or
    // not whole.
    const char* cases[] = {"--seconds nan",   "--seconds inf",  "--seconds -1",    "--seconds 1e999",
                           "--fixed-dt nan",  "--fixed-dt 5",   "--fixed-dt -inf", "--time-scale nan",
                           "--time-scale -1", "--frames -1",    "--frames 0",      "--frames 1.5"};
    for (const char* option : cases) {
        SCOPED_TRACE(option);
        auto r = RunGame(std::string("--headless ") + option + " --data-dir " + Data());
        EXPECT_EQ(r.status, 2) << r.output;
        // Needed for the next check: on empty output the search result and size minus one would
        // both be the largest size_t, and they would compare equal.
        ASSERT_FALSE(r.output.empty());
        // The first line break must be the last character, which rules out a second line as well
        // as a missing final break.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
        EXPECT_LT(r.output.size(), 160u) << r.output;
        EXPECT_FALSE(fs::exists(Store())) << "nothing ran";
    }
}

TEST_F(BadInputRunTest, LimitsAndScriptTimesCountTheRunnersClockWhateverTheTimeScale) {
    // At a time scale of 0 the game's own clock stands still, so a limit measured on it would
    // never be reached.
    auto r = RunGame("--headless --time-scale 0 --seconds 2 --data-dir " + Data(), "", 60);
    EXPECT_EQ(r.status, 0) << r.output;

    auto quit = Write("quit.txt", "at 1 quit\n");
    r = RunGame("--headless --time-scale 0 --script " + quit + " --data-dir " + Data(), "", 60);
    EXPECT_EQ(r.status, 0) << r.output;

    auto dump = (dir / "dump.json").string();
    // Both commands are due at the same moment and the dump stands first, so it is written before
    // the run ends. The limit of 100 seconds only has to lie well beyond that moment.
    auto late = Write("late.txt", "at 3 dump " + dump + "\nat 3 quit\n");
    r = RunGame("--headless --time-scale 0.25 --seconds 100 --script " + late + " --data-dir " + Data(), "", 60);
    ASSERT_EQ(r.status, 0) << r.output;
    auto json = nlohmann::json::parse(Read(dump), nullptr, false);
    ASSERT_TRUE(json.is_object());
    // Three seconds on the runner's clock times 0.25 gives 0.75 of game time.
    EXPECT_NEAR(json["time"].get<double>(), 0.75, 0.05) << "game time runs at a quarter of the runner's clock";
}

TEST_F(BadInputRunTest, DeeplyNestedRemoteValuesNeverStopAReturningPlayer) {
    MakeReturningPlayer();
    // A hundred thousand brackets are opened and none is closed. A parser that calls itself for
    // each level could use up its stack on this, so the depth has to be noticed on the way down,
    // before the missing ends.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + "}";
    auto source = Write("deep.json", deep);
    auto r = RunGame("--headless --seconds 8 --remote-config " + source + " --data-dir " + Data());
    // Output is cut to 2000 characters in failure messages, as it might repeat the huge input.
    EXPECT_EQ(r.status, 0) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find("nested deeper than"), std::string::npos);
    ExpectProgressKept();

    // The same text kept as the activated values: moved aside, and the next launches start.
    Write("data/remote-config-active.json", deep);
    // Two launches, to show that the first deals with the damaged file for good.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        r = RunGame("--headless --seconds 8 --data-dir " + Data());
        EXPECT_EQ(r.status, 0) << r.output.substr(0, 2000);
    }
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir / "data"))
        if (e.path().filename().string().starts_with("remote-config-active.json.damaged-")) ++aside;
    // One copy after two launches: the first moved the file away and the second found nothing more
    // to move.
    EXPECT_EQ(aside, 1);
    EXPECT_NE(Read(dir / "data" / "game.log").find("moved aside"), std::string::npos);
    ExpectProgressKept();

    // A notification payload is checked as an option: refused in one line, nothing runs.
    auto deepPayload = "'{\"list\":" + std::string(5000, '[') + "}'";
    // The payload brings its own single quotes, which keep its braces and double quotes together
    // as one argument.
    r = RunGame("--headless --seconds 8 --opened-from-notification " + deepPayload + " --data-dir " + Data());
    EXPECT_EQ(r.status, 2) << r.output.substr(0, 2000);
    EXPECT_LT(r.output.size(), 200u) << r.output.substr(0, 2000);
    ExpectProgressKept();
}

TEST_F(BadInputRunTest, AStoreThatCannotBeWrittenStopsTheRunAndIsLeftAlone) {
    MakeReturningPlayer();
    auto listing = [&] {
        // Directory iteration has no fixed order, so the names are sorted before two listings are
        // compared.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "data")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // Taken before permissions change, so that contents and file names can be compared after the
    // run.
    const std::string before = Read(Store());
    const auto files = listing();
    // Root writes anywhere: the run goes as an ordinary user, who may read but not write the
    // folder; an ordinary tester takes the write permission away instead.
    std::string prefix;
    if (geteuid() == 0) {
        // Without a way to drop root's rights the store would stay writable and the test would
        // prove nothing.
        if (std::system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "needs setpriv to run unprivileged";
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        // The unprivileged user must be able to enter the test's folder to reach the data folder
        // inside it.
        fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    } else {
        // Both are needed: a read-only file stops writes to the store, and a read-only folder
        // stops SQLite from creating its journal files beside it.
        fs::permissions(dir / "data", fs::perms::owner_write, fs::perm_options::remove);
        fs::permissions(Store(), fs::perms::owner_write, fs::perm_options::remove);
    }
    auto r = RunGame("--headless --seconds 5 --data-dir " + Data(), prefix);
    // Write permission comes back right after the run, ahead of the checks, so a failing one
    // cannot leave a folder that cleanup is unable to empty.
    fs::permissions(dir / "data", fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(Store(), fs::perms::owner_write, fs::perm_options::add);
    // Status 1 is a run that could not go on, distinct from the 2 of a refused option.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot use the saved progress in " + Store().string()), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("FirstInit"), std::string::npos) << "not a new player";
    EXPECT_EQ(Read(Store()), before);
    // The same names as before, so no copy was set aside and no new store or journal was left
    // behind.
    EXPECT_EQ(listing(), files);
    ExpectProgressKept();
}

// A returning player's store that cannot be read: kept aside byte for byte, the run goes on as a
// new player with status 0, the first screen says so and names the copy, the log has the error.
TEST_F(BadInputRunTest, ADamagedStoreIsKeptAsideAndThePlayerIsToldInTheGame) {
    // Contents that replace the store of a returning player.
    struct Row {
        const char* name;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {"a text file in its place", "these are not the saved values\n"},
        {"cut to 0 bytes", ""},
        {"cut to 1 byte", "S"},
    };
    std::string script;
    // One dump a second from 2 to 14, as the moment when the message shows is not fixed.
    for (int t = 2; t <= 14; ++t) script += "at " + std::to_string(t) + " dump " + (dir / ("d" + std::to_string(t) + ".json")).string() + "\n";
    const std::string scriptFile = Write("dumps.txt", script);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from an empty data folder, so the copies counted below come from this
        // row. The script lies outside that folder and survives.
        fs::remove_all(dir / "data");
        MakeReturningPlayer();
        // SQLite's side files go too. Left in place, a write-ahead log from the old store could be
        // applied to the replacement, and the damage would no longer be what the row describes.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(Store().string() + suffix);
        Write("data/prefs.sqlite3", row.bytes);
        auto r = RunGame("--headless --seconds 15 --data-dir " + Data() + " --script " + scriptFile);
        EXPECT_EQ(r.status, 0) << r.output;
        std::vector<fs::path> copies;
        for (const auto& e : fs::directory_iterator(dir / "data"))
            if (e.path().filename().string().starts_with("prefs.sqlite3.damaged-")) copies.push_back(e.path());
        // Exactly one, and checked with an assertion because the lines below use the first
        // element.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(Read(copies[0]), row.bytes);
        EXPECT_NE(Read(dir / "data" / "game.log").find("[error] Preferences: " + Store().string() + " is damaged"),
                  std::string::npos);
        bool told = false;
        for (int t = 2; t <= 14 && !told; ++t) {
            const std::string dump = Read(dir / ("d" + std::to_string(t) + ".json"));
            // The notice and the copy's file name have to appear in the same dump, and the loop
            // stops at the first dump that has both.
            told = dump.find("could not be read") != std::string::npos &&
                   dump.find(copies[0].filename().string()) != std::string::npos;
        }
        EXPECT_TRUE(told) << "no message on the first screen";
        // The next launch is an ordinary one.
        r = RunGame("--headless --seconds 3 --data-dir " + Data());
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("is damaged"), std::string::npos) << r.output;
    }
}

TEST_F(BadInputRunTest, ScriptLinesThatFailWhenTheyRunFailTheRun) {
    struct Row {
        const char* name;
        std::string line;
        const char* message;
    };
    const Row rows[] = {
        {"MissingButton", "at 0.5 click NoSuchButton", "script:2: no active button named 'NoSuchButton'"},
        {"UnwritableDump", "at 0.5 dump " + (dir / "missing" / "dump.json").string(), "script:2: cannot write the dump"},
        {"NoScreenshotHeadless", "at 0.5 screenshot " + (dir / "shot.png").string(), "script:2: screenshots need"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto script = Write("script.txt", "# one failing line\n" + row.line + "\nat 1 quit\n");
        auto r = RunGame("--headless --seconds 5 --script " + script + " --data-dir " + Data());
        // Reaching the quit normally does not hide the failure: the status is 3, not 0.
        EXPECT_EQ(r.status, 3) << r.output;
        // Searches from the back, so the closing count must follow the last mention of the
        // message. If the message is missing, the second search fails too.
        const size_t at = r.output.rfind(row.message);
        EXPECT_NE(at, std::string::npos) << r.output;
        EXPECT_NE(r.output.find("1 script line failed", at), std::string::npos) << "named again at the end";
    }
}

TEST_F(BadInputRunTest, HeadlessScreenshotIsRenderedOffscreen) {
    auto shot = (dir / "shot.png").string();
    // The command is started with both display variables unset, so it cannot fall back on a window
    // of the tester's desktop.
    auto r = RunGame("--headless --frames 3 --screenshot " + shot + " --data-dir " + Data(),
                     "env -u DISPLAY -u WAYLAND_DISPLAY");
    ASSERT_EQ(r.status, 0) << r.output;
    // A PNG file begins with one byte that is not text, followed by these three letters, hence the
    // offset of 1.
    EXPECT_EQ(Read(shot).substr(1, 3), "PNG");
}

// The picture is taken when the run ends: without --frames, --seconds or a quitting script the
// run is refused at once instead of never ending; a script's quit is an end.
TEST_F(BadInputRunTest, ScreenshotWithoutAnEndIsRefusedAndAQuittingScriptIsAnEnd) {
    const std::string shot = (dir / "shot.png").string();
    // A script that taps but never quits gives the run no end, so it must not count as one.
    const std::string noQuit = Write("taps.txt", "at 0.5 tap 10 10\n");
    // The first round has no script at all, the second has the one without a quit. Both get the
    // same refusal.
    for (const std::string& extra : {std::string(), " --script " + noQuit}) {
        SCOPED_TRACE(extra);
        auto r = RunGame("--headless --screenshot " + shot + extra + " --data-dir " + Data(),
                         "env -u DISPLAY -u WAYLAND_DISPLAY", 30);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_EQ(r.output, "merge-game: --screenshot needs --frames, --seconds or a script that quits\n");
        EXPECT_FALSE(fs::exists(Store())) << "nothing ran";
        EXPECT_FALSE(fs::exists(shot));
    }
    const std::string quits = Write("quit.txt", "at 0.2 quit\n");
    // No frame or time limit is given, so the script's quit is the single thing that ends this
    // run.
    auto r = RunGame("--headless --screenshot " + shot + " --script " + quits + " --data-dir " + Data(),
                     "env -u DISPLAY -u WAYLAND_DISPLAY", 60);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Read(shot).substr(1, 3), "PNG");
}

TEST_F(BadInputRunTest, DumpReplacesInvalidUtf8InSavedTexts) {
    MakeReturningPlayer();
    // The bytes FF and FE occur nowhere in valid UTF-8. The literal is split because the e of
    // "end" is a hex digit and would be read as part of the escape.
    StoreString(Store(), "Damaged.Text", "ok\xff\xfe" "end");
    auto dump = (dir / "dump.json").string();
    auto script = Write("dump.txt", "at 0.5 dump " + dump + "\nat 1 quit\n");
    auto r = RunGame("--headless --seconds 5 --script " + script + " --data-dir " + Data());
    ASSERT_EQ(r.status, 0) << r.output;
    auto json = nlohmann::json::parse(Read(dump), nullptr, false);
    // The JSON parser rejects invalid UTF-8, so an object here already shows that the raw bytes
    // were not written through.
    ASSERT_TRUE(json.is_object()) << Read(dump).substr(0, 200);
    // Each bad byte turns into one replacement character, U+FFFD, which is EF BF BD in UTF-8. Two
    // bytes give two of them, and the text around them stays.
    EXPECT_EQ(json["prefs"]["Damaged.Text"], "ok\xEF\xBF\xBD\xEF\xBF\xBD" "end");
    ExpectProgressKept();
}

}  // namespace
