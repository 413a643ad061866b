// Runs the merge-game executable as a tester would.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string output;
};

// The command is one shell line, so the shell splits and unquotes args: a JSON payload needs its
// own single quotes. env is joined straight to the program path and must end with a space.
RunResult RunGame(const std::string& args, const std::string& env = "") {
    std::string cmd = env + std::string(QUORVIN_BIN_DIR) + "/merge-game " + args + " 2>&1";
    // The caller gets -1 and no output when popen fails. A program the shell cannot start comes
    // back as an ordinary nonzero status instead.
    RunResult r{-1, ""};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    // The loop above has to reach end of file first; closing earlier would lose output and could
    // kill the child with SIGPIPE while it still writes.
    int raw = pclose(pipe);
    // pclose returns a wait status rather than the exit code: on Linux an exit with 2 arrives as
    // 512 until WEXITSTATUS unpacks it.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("quorvin-run-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the full path as a string, ready to be appended to a command line.
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path dir;
};

TEST_F(HeadlessRunTest, RunsFramesAndQuitsCleanly) {
    auto r = RunGame("--headless --frames 60 --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.status, 0) << r.output;
    // The test does not create the data folder, so finding the log also shows that the run made
    // the folder itself.
    EXPECT_TRUE(fs::exists(dir / "data" / "game.log"));
}

TEST_F(HeadlessRunTest, VersionPrintsTheNameAndTheSettingsVersion) {
    auto r = RunGame("--version");
    EXPECT_EQ(r.status, 0) << r.output;
    // Compares the whole output, and stderr is merged into it, so even one extra warning line
    // fails the test.
    EXPECT_EQ(r.output, "Quorvin Merge 1.0.0\n");
}

// The terminal shows warnings and errors unless --log-level says otherwise; game.log keeps info
// and above whatever the terminal shows.
TEST_F(HeadlessRunTest, TheTerminalShowsItsLevelAndGameLogKeepsInfo) {
    struct Case {
        const char* level;  // "": the default
        bool terminalInfo;
    };
    const Case cases[] = {{"", false}, {"warning", false}, {"none", false}, {"info", true}, {"debug", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each level gets its own folder; with a shared one, the log of an earlier case could
        // satisfy the check of a later one.
        const fs::path data = dir / (std::string("data-") + c.level);
        // The empty level leaves the option out altogether, which is how the default gets tested.
        const std::string level = *c.level ? std::string(" --log-level ") + c.level : "";
        auto r = RunGame("--headless --frames 30 --data-dir " + data.string() + level);
        ASSERT_EQ(r.status, 0) << r.output;
        // Comparing two booleans checks both directions: info lines must appear for info and
        // debug, and must be absent for the other three.
        EXPECT_EQ(r.output.find("[info]") != std::string::npos, c.terminalInfo) << r.output;
        std::ifstream in(data / "game.log");
        const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find("[info] Main Thread Dispatcher Loaded"), std::string::npos) << log;
    }
}

TEST_F(HeadlessRunTest, ANotificationPayloadOfTheGamesFormIsHandled) {
    auto r = RunGame("--headless --frames 60 --opened-from-notification '{\"list\":[\"300100\",\"app\",\"content0\"]}' "
                     "--data-dir " + (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir / "data" / "crash.log");
    const std::string crumbs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text after the tilde is the second element of the list, so this shows the payload was
    // taken apart and not merely accepted.
    EXPECT_NE(crumbs.find("HandleClickedNotification ~ app"), std::string::npos) << crumbs;
}

TEST_F(HeadlessRunTest, BadOptionsExitWithStatusTwo) {
    // Both payloads at the end are valid JSON of the wrong form: one has no list, the other holds
    // the number 300100 where the accepted form has the string "300100".
    const char* cases[] = {"--headless --frames abc", "--headless --no-such-option", "--headless --window 12",
                           "--headless --log-level loud", "--headless --script /nonexistent/file",
                           "--headless --opened-from-notification '{\"id\":1}'",
                           "--headless --opened-from-notification '{\"list\":[300100,\"app\",\"content0\"]}'"};
    for (const char* args : cases) {
        auto r = RunGame(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_FALSE(r.output.empty()) << args;
    }
}

TEST_F(HeadlessRunTest, BadScriptLineStopsBeforeTheRun) {
    // The first line is good and due at time 0, the second is not. If lines ran as they were
    // parsed, never.json would exist by the time the bad one was met.
    auto script = Write("bad.txt", "at 0 dump " + (dir / "never.json").string() + "\nat 1 fly 2 3\n");
    auto r = RunGame("--headless --frames 10 --data-dir " + (dir / "data").string() + " --script " + script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("script:2: unknown command 'fly'"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "never.json"));
}

TEST_F(HeadlessRunTest, ScriptDumpsScenesAndQuits) {
    auto out = (dir / "dump.json").string();
    auto script = Write("dump.txt", "at 0.5 dump " + out + "\nat 1 quit\n");
    // The limit of 100 seconds lies far beyond the quit at 1, so the script is what ends this run.
    auto r = RunGame("--headless --seconds 100 --data-dir " + (dir / "data").string() + " --script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(out);
    ASSERT_TRUE(in.good());
    auto json = nlohmann::json::parse(in);
    ASSERT_TRUE(json["scenes"].is_array());
    bool found = false;
    for (auto& s : json["scenes"])
        if (s["name"] == "QS_AppBasics") found = true;
    EXPECT_TRUE(found) << json.dump();
    EXPECT_TRUE(json["prefs"].is_object());
    // The dump is due at 0.5 and the quit at 1, so a time below 1.0 places the dump before the
    // quit.
    EXPECT_LT(json["time"].get<double>(), 1.0);
}

TEST_F(HeadlessRunTest, WindowWithoutDisplayNamesHeadless) {
    auto r = RunGame("--frames 1 --data-dir " + (dir / "data").string(), "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_NE(r.status, 0);
    // A nonzero status alone could come from some other failure; the message must also point the
    // user to the option that works without a display.
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunTest, ScreenshotWithoutDisplayWritesPng) {
    auto shot = (dir / "shot.png").string();
    // This is the environment in which the test above fails; asking for a screenshot is what lets
    // the run succeed without --headless.
    auto r = RunGame("--frames 3 --screenshot " + shot + " --data-dir " + (dir / "data").string(),
                     "env -u DISPLAY -u WAYLAND_DISPLAY ");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(shot, std::ios::binary);
    // Zero-filled so that a missing or short file gives a failed comparison instead of a read of
    // uninitialised bytes.
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
