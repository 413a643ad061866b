// A buy on a seeded board, through the merge-game executable: its price, "Buy.Count" and the
// bought element reach the store together, whether the run quits cleanly during the element's
// flight to its slot or is killed at any moment of it; and two games on one data folder.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/prefs/Preferences.h"
#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSeed = "--coins 5000 --slot 0=Creature:1 --onboarded";
// The click is at frame 60; the element lands in its slot 27 frames later.
constexpr const char* kBuy = "at 1.0 click SpawnButton\n";

/// What the store holds of a buy: the count, the coins and the slots holding an element.
struct Stored {
    int buys = 0;
    double coins = 0;
    int elements = 0;
};

Stored ReadStore(const fs::path& data) {
    eng::Preferences::ResetForTests();
    Stored s;
    if (!eng::Preferences::Open(data.string())) return s;
    s.buys = eng::Preferences::GetInt("Buy.Count");
    s.coins = std::stod(eng::Preferences::GetString("user.coins", "0"));
    for (int i = 0; i < 14; ++i) {
        const auto record = nlohmann::json::parse(eng::Preferences::GetString("Slot." + std::to_string(i)), nullptr, false);
        if (record.is_object() && !record.value("elementTypeName", std::string()).empty()) ++s.elements;
    }
    eng::Preferences::ResetForTests();
    return s;
}

/// "Buy.Count" as another program reads the store while the game runs (-1 when unreadable).
int BuysNow(const fs::path& data) {
    sqlite3* db = nullptr;
    int buys = -1;
    const std::string path = (data / "prefs.sqlite3").string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'Buy.Count'", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            const int rc = sqlite3_step(stmt);
            buys = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : rc == SQLITE_DONE ? 0 : -1;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return buys;
}

/// Starts merge-game headless on a folder with a script; its output goes to `log`.
pid_t StartGame(const fs::path& data, const fs::path& script, const fs::path& log, const std::string& seconds) {
    const std::string game = std::string(QUORVIN_BIN_DIR) + "/merge-game";
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execl(game.c_str(), game.c_str(), "--headless", "--log-level", "info", "--seconds", seconds.c_str(),
              "--data-dir", data.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

class PurchaseRunTest : public testing_support::ScriptRunTest {};
class PurchaseKillRunTest : public testing_support::ScriptRunTest {};
class DataFolderInUseRunTest : public testing_support::ScriptRunTest {};

TEST_F(PurchaseRunTest, AQuitDuringTheElementsFlightKeepsItsPriceAndTheElementTogether) {
    // Quits at the click's frame, during the flight (15 frames after the click) and after it.
    for (const int frames : {61, 75, 86, 100}) {
        SCOPED_TRACE(frames);
        const fs::path data = dir / ("data" + std::to_string(frames));
        ASSERT_EQ(Seed(data, kSeed), 0) << Out();
        const Stored before = ReadStore(data);
        ASSERT_EQ(Run(data, 10, kBuy, "--frames " + std::to_string(frames)), 0) << Out();
        const Stored after = ReadStore(data);
        EXPECT_EQ(after.buys, before.buys + 1);
        EXPECT_LT(after.coins, before.coins);
        EXPECT_EQ(after.elements, before.elements + 1);
    }
}

TEST_F(PurchaseKillRunTest, AKillDuringTheElementsFlightLeavesThePriceAndTheElementOrNeither) {
    const fs::path script = dir / "buy.txt";
    std::ofstream(script) << kBuy;
    // Killed as soon as another reader sees the buy counted, then a few milliseconds later.
    for (const int delayMs : {0, 0, 2, 5, 10}) {
        SCOPED_TRACE(delayMs);
        const fs::path data = dir / ("data" + std::to_string(delayMs) + "-" + std::to_string(std::rand()));
        ASSERT_EQ(Seed(data, kSeed), 0) << Out();
        const Stored before = ReadStore(data);
        const pid_t pid = StartGame(data, script, dir / "game.txt", "10");
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool seen = false;
        int status = 0;
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) break;
            seen = BuysNow(data) > before.buys;
            if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        if (seen) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(seen) << "the buy never reached the store: " << Read(dir / "game.txt");
        const Stored after = ReadStore(data);
        ASSERT_EQ(after.buys, before.buys + 1);
        EXPECT_LT(after.coins, before.coins);
        EXPECT_EQ(after.elements, before.elements + 1) << "charged for an element the store does not hold";
    }
}

TEST_F(DataFolderInUseRunTest, ASecondGameOnAFolderInUseExitsWithOneLineAndLeavesItAlone) {
    const fs::path data = dir / "data";
    ASSERT_EQ(Seed(data, kSeed), 0) << Out();
    const fs::path script = dir / "idle.txt";
    std::ofstream(script) << "at 30 quit\n";
    const pid_t first = StartGame(data, script, dir / "first.txt", "31");
    ASSERT_GT(first, 0);
    // The first game holds the folder once its log exists.
    for (int i = 0; i < 600 && !fs::exists(data / "game.log"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(data / "game.log"));
    const std::string logBefore = Read(data / "game.log");

    EXPECT_EQ(Run(data, 5, "at 1 click SpawnButton\n"), 1);
    const std::string out = Out();
    EXPECT_NE(out.find(data.string()), std::string::npos) << out;
    EXPECT_NE(out.find("in use"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(Seed(data, "--coins 1"), 1) << Out();

    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_EQ(Read(data / "game.log").rfind(logBefore, 0), 0u) << "the second game wrote to the first one's log";
    EXPECT_EQ(Run(data, 1, ""), 0) << Out();
}

}  // namespace
