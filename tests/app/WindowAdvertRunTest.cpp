// A full-screen advert in the window, under a virtual display: the no-money popup's rewarded
// claim shows the advert debug panel; each of its three buttons ends the advert and takes the
// panel away, and no panel of the advertising overlay is left over the game after a tap on BUY.
#include <filesystem>
#include <string>

#include "support/GameRun.h"
#include "support/ScriptRunTest.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

struct AdvertCase {
    const char* name;
    const char* button;  // of DebugAdPanel
};

class WindowAdvertRunTest : public testing_support::ScriptRunTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(WindowAdvertRunTest, ThePanelClosesWithTheAdvertInEveryOutcome) {
    const AdvertCase& c = GetParam();
    testing_support::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << display.Error();
    const fs::path data = dir / "data";
    ASSERT_EQ(Seed(data, "--onboarded --coins 3 --slot 0=Creature:1"), 0) << Out();
    // The window's clock is real time and a loaded machine draws slowly: each step leaves the one
    // before it seconds to show.
    const std::string script =
        "at 10 click SpawnButton\n"
        "at 13 click NoMoneyMessage/PopupInner/ClaimButton\n"
        "at 16 dump " + (dir / "advert.json").string() + "\n" +
        "at 17 click DebugAdPanel/" + c.button + "\n" +
        "at 20 dump " + (dir / "ended.json").string() + "\n" +
        "at 21 key escape\n"   // closes the no-money popup when it is still open
        "at 23 tap 270 120\n"  // BUY
        "at 26 dump " + (dir / "tapped.json").string() + "\n" +
        "at 27 quit\n";
    ASSERT_EQ(testing_support::RunMergeGameInWindow(dir, display.Name(), "--log-level info --data-dir " + data.string(),
                                                    script, 200),
              0)
        << Out();
    ASSERT_TRUE(Shows(Dump("advert.json"), "DebugAdPanel")) << "the advert did not show";
    EXPECT_FALSE(Shows(Dump("ended.json"), "DebugAdPanel")) << "the panel stayed after the advert ended";
    // No other panel of the advertising overlay is left over the game.
    for (const char* panel : {"DebugAdPanel", "AdBackupClose", "TestSuitePanel"})
        EXPECT_FALSE(Shows(Dump("tapped.json"), panel)) << panel;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, WindowAdvertRunTest,
                         ::testing::Values(AdvertCase{"Watched", "CloseButton"},
                                           AdvertCase{"Skipped", "SkipButton"},
                                           AdvertCase{"Failed", "FailButton"}),
                         [](const ::testing::TestParamInfo<AdvertCase>& info) { return std::string(info.param.name); });

}  // namespace
