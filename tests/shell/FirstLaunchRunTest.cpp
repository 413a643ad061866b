// A headless first launch of the merge-game executable: the player passes the age gate by
// script, the launch flow runs, and the board's scene opens behind a transition with the
// screen named in the analytics.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

class FirstLaunchRunTest : public testing_support::ScriptRunTest {
protected:
    int Run(double seconds, const std::string& script, const std::string& extraOptions = "") {
        return ScriptRunTest::Run(dir / "data", seconds, script, extraOptions);
    }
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
    ASSERT_EQ(Run(22, script), 0) << Out();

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
    for (const auto& e : Events(dir / "data", "screen_view"))
        if (e["params"].value("screen_name", "") == "Merge") screenNamed = true;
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
        ASSERT_EQ(Run(3, "at 2.5 dump " + dump.string() + "\n", c.options), 0) << Out();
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
