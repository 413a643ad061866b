// A headless first launch of the merge-game executable: the player passes the age gate by
// script, the launch flow runs, and the board's scene opens behind a transition with the
// screen named in the analytics.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class FirstLaunchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvin-firstlaunch-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(double seconds, const std::string& script, const std::string& extraOptions = "") {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        const std::string cmd = std::string(QUORVIN_BIN_DIR) + "/merge-game --headless --log-level info --seconds " +
                                std::to_string(seconds) + " --data-dir " + (dir / "data").string() + " --script " +
                                file.string() + " " + extraOptions + " > " + (dir / "out.txt").string() + " 2>&1";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Read(const fs::path& path) const {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /// Analytics events written, as (name, params).
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json.contains("name")) out.push_back(json);
        }
        return out;
    }

    fs::path dir;
};

/// The first position of text at or after from, or npos.
size_t Find(const std::string& log, const std::string& text, size_t from = 0) { return log.find(text, from); }

TEST_F(FirstLaunchRunTest, GateThenLaunchFlowOpensTheBoardBehindATransition) {
    // The gate shows once start-up has finished (at most 10 s on a first launch); the picker's
    // arrows choose a year and the continue button passes the gate. The taps come after the
    // latest start-up, so the script does not depend on the exact start-up time; a click that
    // finds no button would fail the run.
    std::string script;
    script += "at 11 click YearSelector/NextButton\n";
    script += "at 11.2 click YearSelector/NextButton\n";
    script += "at 11.6 click YearSelector/ContinueButton\n";
    const fs::path dump = dir / "dump.json";
    script += "at 21.5 dump " + dump.string() + "\n";
    ASSERT_EQ(Run(22, script), 0) << Read(dir / "out.txt");

    const std::string log = Read(dir / "data" / "game.log");
    const size_t gate = Find(log, "GatePanelShow");
    ASSERT_NE(gate, std::string::npos) << "the gate never showed";
    const size_t covering = Find(log, "TransitionPanel: covering", gate);
    ASSERT_NE(covering, std::string::npos) << log;
    const size_t covered = Find(log, "TransitionPanel: covered", covering);
    ASSERT_NE(covered, std::string::npos) << log;
    const size_t named = Find(log, "SetAnalyticsScreen: Merge", covered);
    ASSERT_NE(named, std::string::npos) << log;
    const size_t uncovered = Find(log, "TransitionPanel: uncovered", named);
    ASSERT_NE(uncovered, std::string::npos) << log;

    bool screenNamed = false;
    for (const auto& e : Events())
        if (e["name"] == "screen_view" && e["params"].value("screen_name", "") == "Merge") screenNamed = true;
    EXPECT_TRUE(screenNamed) << Read(dir / "data" / "analytics.jsonl");

    std::ifstream in(dump);
    ASSERT_TRUE(in.good());
    auto json = nlohmann::json::parse(in);
    EXPECT_TRUE(json["prefs"].contains("GateApproved"));
    bool board = false, commonUI = false, blocker = false;
    for (const auto& scene : json["scenes"]) {
        for (const auto& o : scene["objects"]) {
            const std::string path = o["path"];
            if (scene["name"] == "QS_Merge" && path == "MergeManager") board = true;
            if (scene["name"] == "QS_QmergeCommonUI" && path == "QmergeCommonUI") commonUI = true;
            if (path.size() >= 7 && path.compare(path.size() - 7, 7, "Blocker") == 0) blocker = true;
        }
    }
    EXPECT_TRUE(board) << "the board's scene is not shown";
    EXPECT_TRUE(commonUI);
    EXPECT_FALSE(blocker) << "the transition still covers the screen";
}

TEST_F(FirstLaunchRunTest, AFreshLaunchGetsTheEUAnswerFromTheConsentStandIn) {
    struct Case {
        const char* options;
        int adIsEU;
    };
    for (const Case& c : {Case{"", 0}, Case{"--in-eea", 1}}) {
        SCOPED_TRACE(std::string("options '") + c.options + "'");
        TearDown();
        SetUp();
        const fs::path dump = dir / "dump.json";
        ASSERT_EQ(Run(3, "at 2.5 dump " + dump.string() + "\n", c.options), 0) << Read(dir / "out.txt");
        const std::string log = Read(dir / "data" / "game.log");
        EXPECT_EQ(Find(log, "GDPR Error While Sending"), std::string::npos) << log;
        EXPECT_NE(Find(log, "GDPR Received: "), std::string::npos) << log;

        // Sent before analytics starts, so the funnel's log line is its record.
        const std::string sent = std::string("Sent an Analytics Event: AdGDPR - isEU: ") + (c.adIsEU ? "True" : "False") +
                                 ", error: , ";
        EXPECT_NE(Find(log, sent), std::string::npos) << log;
        EXPECT_EQ(Find(log, "AdGDPR", Find(log, sent) + sent.size()), std::string::npos) << "answered once";

        std::ifstream in(dump);
        ASSERT_TRUE(in.good());
        auto json = nlohmann::json::parse(in);
        ASSERT_TRUE(json["prefs"].contains("AdIsEU")) << json["prefs"].dump();
        EXPECT_EQ(json["prefs"]["AdIsEU"].dump(), std::to_string(c.adIsEU));
    }
}

}  // namespace
