// Launches the merge-game executable headless over one data folder, as a player's first and
// second launch, and reads what the application root left behind.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/prefs/Preferences.h"

namespace shell_tests {
namespace {

namespace fs = std::filesystem;

// Each test owns a data folder that its launches share, so a second Launch finds what the first
// one saved. The game runs as a child process, and the test sees its exit status, its output and
// the files it wrote.
class AppBasicsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps tests that run at the same time from sharing saved data.
        dir = fs::temp_directory_path() / ("quorvin-appbasics-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        eng::Preferences::ResetForTests();
        fs::remove_all(dir);
    }

    /// Runs the game headless for the game seconds, with an optional script; returns the output.
    std::string Launch(double seconds, const std::string& script = "") {
        std::string args = "--headless --log-level warning --seconds " + std::to_string(seconds) +
                           " --data-dir " + (dir / "data").string();
        if (!script.empty()) {
            const fs::path file = dir / "script.txt";
            // The temporary stream is closed at the end of this statement, so the script is fully
            // written before the game opens it.
            std::ofstream(file) << script;
            args += " --script " + file.string();
        }
        // Error output is merged into the pipe, so a failed assertion can print everything the
        // game said.
        const std::string cmd = std::string(QUORVIN_BIN_DIR) + "/merge-game " + args + " 2>&1";
        std::string output;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return "popen failed";
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
        const int raw = pclose(pipe);
        // A game ended by a signal has no exit code; -1 makes the tests' check for 0 fail on a
        // crash too.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return output;
    }

    /// Names of the analytics events written so far, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream in(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions turns a broken line into a discarded value, which is not
            // an object and is skipped.
            auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json.contains("name")) names.push_back(json["name"].get<std::string>());
        }
        return names;
    }

    /// A text preference as the saved store holds it ("" when absent).
    std::string Stored(const std::string& key) {
        eng::Preferences::Open((dir / "data").string());
        std::string value = eng::Preferences::HasKey(key) ? eng::Preferences::GetString(key, "<not text>") : "";
        // Closes the store after each read, so a later call opens it again and sees what another
        // launch has written.
        eng::Preferences::ResetForTests();
        return value;
    }

    // Returns -1 when the item is absent, which is below every real position and so also fails an
    // "is later than" check.
    static long IndexOf(const std::vector<std::string>& list, const std::string& item, size_t from = 0) {
        for (size_t i = from; i < list.size(); ++i)
            if (list[i] == item) return static_cast<long>(i);
        return -1;
    }

    fs::path dir;
    int status = -1;
};

TEST_F(AppBasicsRunTest, FirstLaunchSendsFirstInitThenAppInitAndTheSecondOnlyAppInit) {
    std::string out = Launch(12);
    ASSERT_EQ(status, 0) << out;
    const auto first = Events();
    const long firstInit = IndexOf(first, "FirstInit");
    const long appInit = IndexOf(first, "AppInit");
    // With FirstInit known to be at 0 or later, the next check covers both the presence of AppInit
    // and its order.
    ASSERT_GE(firstInit, 0) << out;
    EXPECT_GT(appInit, firstInit);
    EXPECT_FALSE(Stored("FirstRunTime").empty());
    EXPECT_EQ(Stored("CurAppVersion"), "1.0.0");
    EXPECT_EQ(Stored("FirstAppVersion"), "1.0.0");
    const std::string firstRunTime = Stored("FirstRunTime");

    out = Launch(12);
    ASSERT_EQ(status, 0) << out;
    const auto both = Events();
    ASSERT_GT(both.size(), first.size());
    // The second launch appends to the same event file, so its own events are those after the
    // first launch's count.
    const std::vector<std::string> second(both.begin() + static_cast<long>(first.size()), both.end());
    EXPECT_GE(IndexOf(second, "AppInit"), 0) << out;
    EXPECT_EQ(IndexOf(second, "FirstInit"), -1);
    EXPECT_EQ(Stored("FirstRunTime"), firstRunTime) << "the first-run record is kept";
}

TEST_F(AppBasicsRunTest, ScriptPauseAndResumeSendTheirEventsAndStoreTheSessionTime) {
    // The run lasts 13 s, which leaves a second after the resume for its event to be written.
    std::string out = Launch(13, "at 11 pause\nat 12 resume\n");
    ASSERT_EQ(status, 0) << out;
    const auto events = Events();
    const long pause = IndexOf(events, "Pause");
    ASSERT_GE(pause, 0) << out;
    EXPECT_GT(IndexOf(events, "Resume"), pause);
    EXPECT_FALSE(Stored("lastSessionTime").empty());
}

}  // namespace
}  // namespace shell_tests
