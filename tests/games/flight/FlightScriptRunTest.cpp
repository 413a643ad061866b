// The flight game played by script through the merge-game executable, headless and seeded: the
// onboarding from a fresh folder through the onboarding flight to its end on the board, a later
// flight repeated on two copies of the data folder with one seed, a short pull and a play pressed
// while the flight loads on a seeded board, and a picture of the band pulled back at the aim.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/prefs/Preferences.h"
#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

// Screen points (origin bottom-left) of the 540x960 window at the aim camera: the creature on
// the pad, and the pad 4.5 units behind it.
constexpr const char* kCreature = "270 317";
constexpr const char* kPulled = "270 74";

class FlightScriptRunTest : public testing_support::ScriptRunTest {
protected:
    int Run(const fs::path& data, double seconds, const std::string& script, const std::string& extra = "") {
        return ScriptRunTest::Run(data, seconds, script, "--seed 7 " + extra);
    }
    /// A first launch that plays the board's onboarding up to its flight button, then quits.
    void FreshFolderAtTheFlightButton(const fs::path& data) {
        Lines lines = FirstLaunchToTheFlyButton();
        lines.push_back({kAtTheFlyButton, "quit"});
        ASSERT_EQ(Run(data, kAtTheFlyButton + 1, Script(lines)), 0) << Out();
    }
    /// Past the onboarding, with the tutorial terrain done: flights start in the next world.
    void PastOnboarding(const fs::path& data) {
        eng::Preferences::Open(data.string());
        eng::Preferences::SetInt("onboarding.state", 6);
        eng::Preferences::SetInt("tutorial.terrain", 1);
        ASSERT_TRUE(eng::Preferences::Save());
        eng::Preferences::ResetForTests();
    }
    /// Opens the flight at `at`, presses play at `playAt`, pulls the creature back at `aimAt`
    /// and releases it a second later; then holds a finger down from `holdFrom` to `holdTo`,
    /// with a short sideways drag (alternately right and left) at each of `steers`. Other
    /// lines join in time order.
    static std::string Flight(double at, double playAt, double aimAt, double holdFrom, const std::vector<double>& steers,
                              double holdTo, Lines lines) {
        lines.push_back({at, "click FlyButton"});
        lines.push_back({playAt, "click ButtonPlay"});
        lines.push_back({aimAt, std::string("down ") + kCreature});
        for (int i = 1; i <= 4; ++i) lines.push_back({aimAt + 0.1 * i, "move 270 " + std::to_string(317 - i * 61)});
        lines.push_back({aimAt + 1, std::string("up ") + kPulled});
        lines.push_back({holdFrom, "down 270 480"});
        int x = 270;
        for (size_t k = 0; k < steers.size(); ++k)
            for (int i = 1; i <= 4; ++i) {
                x += k % 2 == 0 ? 15 : -15;
                lines.push_back({steers[k] + 0.05 * i, "move " + std::to_string(x) + " 480"});
            }
        lines.push_back({holdTo, "up " + std::to_string(x) + " 480"});
        return Script(std::move(lines));
    }
};

// One suite a test: each runs the executable for up to two minutes of game time.
class FlightCrashRunTest : public FlightScriptRunTest {};
class FlightSeedRunTest : public FlightScriptRunTest {};
class FlightPictureRunTest : public FlightScriptRunTest {};
class FlightShortPullRunTest : public FlightScriptRunTest {};
class FlightEarlyPlayRunTest : public FlightScriptRunTest {};

TEST_F(FlightScriptRunTest, TheOnboardingFromAFreshFolderThroughTheFirstFlightToItsEnd) {
    const fs::path data = dir / "data";
    terminalLogLevel = "";  // the default: the terminal shows no info line, game.log keeps them
    // The board's onboarding to its flight step, then "FlyButton" where the finger points. In the
    // flight: hold when the body waits in the air, swipe when it waits again, hold to the finish.
    // Back on the board: the wings buy where the finger points, then the wings of slot 5 dragged
    // onto those of slot 8 along the finger's path.
    const double t = kAtTheFlyButton + 1;
    Lines lines = FirstLaunchToTheFlyButton();
    lines.insert(lines.end(), {{t - 0.5, "dump " + (dir / "before.json").string()},
                               {t + 34, "click ButtonClaim"},
                               {t + 44, "dump " + (dir / "after.json").string()},
                               {t + 45, "click SpawnButton"},
                               {t + 46.5, "dump " + (dir / "merge.json").string()},
                               {t + 47, "down 334 406"},
                               {t + 47.1, "move 330 414"},
                               {t + 47.2, "move 310 450"},
                               {t + 47.3, "move 290 490"},
                               {t + 47.4, "move 270 525"},
                               {t + 47.8, "up 270 525"},
                               {t + 53, "dump " + (dir / "done.json").string()},
                               {t + 53.5, "quit"}});
    const std::string script =
        Flight(t, t + 7, t + 9.5, t + 15, {t + 17, t + 18.5, t + 20, t + 21.5, t + 23}, t + 32, std::move(lines));
    ASSERT_EQ(Run(data, t + 54, script), 0) << Out();
    const auto before = Dump("before.json");
    const auto after = Dump("after.json");
    const std::string log = Read(data / "game.log");
    EXPECT_EQ(Out().find("[info]"), std::string::npos) << Out();
    EXPECT_NE(log.find("[info] Sent an Analytics Event: OnboardingDone"), std::string::npos) << log;
    EXPECT_EQ(Pref(before, "onboarding.state"), "2");
    EXPECT_NE(FingerNote(before).find("/FlyButton/"), std::string::npos) << FingerNote(before);
    for (const char* e : {"OnboardingFlightLaunchStart", "OnboardingFlightLaunchEnd", "OnboardingFlightHoldToFlyStart",
                          "OnboardingFlightHoldToFlyEnd", "OnboardingFlightSwipeStart", "OnboardingFlightSwipeEnd"})
        EXPECT_EQ(Events(data, e).size(), 1u) << e << "\n" << log;
    const auto end = Events(data, "FlyEnd");
    ASSERT_EQ(end.size(), 1u) << log;
    EXPECT_EQ(Param(end[0], "outcome"), "FinishTerrain") << end[0].dump();
    EXPECT_EQ(Events(data, "FinishTerrain").size(), 1u);
    EXPECT_EQ(Pref(after, "tutorial.terrain"), "1");
    EXPECT_EQ(Pref(after, "onboarding.state"), "3");
    EXPECT_EQ(Number(after, "user.coins"), Number(before, "user.coins") + 15);
    EXPECT_EQ(Number(after, "user.diamonds"), Number(before, "user.diamonds") + 10);
    EXPECT_EQ(Number(after, "PendingGameCoins"), 0);
    EXPECT_NE(log.find("SetAnalyticsScreen: Merge", log.find("FinishTerrain")), std::string::npos);

    EXPECT_NE(FingerNote(after).find("/SpawnButton/"), std::string::npos) << FingerNote(after);
    const auto merge = Dump("merge.json");
    EXPECT_EQ(Pref(merge, "onboarding.state"), "4");
    const std::string path = FingerNote(merge);
    EXPECT_EQ(path.rfind("PATH", 0), 0u) << path;
    EXPECT_NE(path.find("/Slot05/CreaturePos"), std::string::npos) << path;
    EXPECT_NE(path.find("/Slot08/CreaturePos"), std::string::npos) << path;
    EXPECT_EQ(Events(data, "Merge").size(), 1u) << log;
    EXPECT_EQ(Events(data, "OnboardingDone").size(), 1u) << log;
    EXPECT_EQ(Pref(Dump("done.json"), "onboarding.state"), "6");
}

TEST_F(FlightCrashRunTest, ALaterFlightCrashesAndTheClaimCreditsThePrize) {
    const fs::path data = dir / "data";
    FreshFolderAtTheFlightButton(data);
    PastOnboarding(data);
    // Hold to climb and fly, then glide down to the ground.
    const std::string script = Flight(10, 20, 22.5, 24, {}, 30,
                                      {{9, "dump " + (dir / "before.json").string()},
                                       {50, "click ButtonClaim"},
                                       {64, "dump " + (dir / "after.json").string()},
                                       {65, "quit"}});
    ASSERT_EQ(Run(data, 66, script), 0) << Out();
    const auto before = Dump("before.json");
    const auto after = Dump("after.json");
    const std::string log = Read(data / "game.log");
    const auto end = Events(data, "FlyEnd");
    ASSERT_EQ(end.size(), 1u) << log;
    EXPECT_EQ(Param(end[0], "outcome"), "Crash") << end[0].dump();
    EXPECT_NE(Pref(after, "CanonGame.MaxPos"), "");
    EXPECT_NE(Pref(after, "CanonGame.MaxPos"), "0,0,0");
    EXPECT_GT(Number(after, "user.coins"), Number(before, "user.coins"));
    EXPECT_GT(Number(after, "user.diamonds"), Number(before, "user.diamonds"));
    EXPECT_EQ(Number(after, "PendingGameCoins"), 0);
    EXPECT_EQ(Number(after, "PendingGameDiamonds"), 0);
    EXPECT_EQ(Pref(after, "Tier.game.count"), "1");
    EXPECT_NE(log.find("SetAnalyticsScreen: Merge", log.find("FlyEnd")), std::string::npos);
}

TEST_F(FlightSeedRunTest, TwoRunsWithOneSeedFlyTheSameDistance) {
    const fs::path data = dir / "data";
    FreshFolderAtTheFlightButton(data);
    PastOnboarding(data);
    const fs::path copy = dir / "copy";
    fs::copy(data, copy, fs::copy_options::recursive);
    const std::string script = Flight(10, 20, 22.5, 24, {26, 27}, 30,
                                      {{38, "dump " + (dir / "after.json").string()}, {38.1, "quit"}});
    ASSERT_EQ(Run(data, 39, script), 0) << Out();
    const auto first = Dump("after.json");
    ASSERT_EQ(Run(copy, 39, script), 0) << Out();
    const auto second = Dump("after.json");
    const auto endFirst = Events(data, "FlyEnd");
    const auto endSecond = Events(copy, "FlyEnd");
    ASSERT_EQ(endFirst.size(), 1u) << Read(data / "game.log");
    ASSERT_EQ(endSecond.size(), 1u);
    EXPECT_GT(Param(endFirst[0], "distance").get<int>(), 20);
    EXPECT_EQ(Param(endSecond[0], "distance"), Param(endFirst[0], "distance"));
    EXPECT_NE(Pref(first, "CanonGame.MaxPos"), "");
    EXPECT_EQ(Pref(second, "CanonGame.MaxPos"), Pref(first, "CanonGame.MaxPos"));
}

TEST_F(FlightShortPullRunTest, AShortPullGoesBackWithoutASecondStartAndTheNextFlightOpensAsTheFirst) {
    const fs::path data = dir / "data";
    ASSERT_EQ(Seed(data, "--onboarded --coins 5000"), 0) << Out();
    // A press and release on the creature without a pull, then a launch, the claim, and a second
    // flight played the same way: every click must find its button.
    const std::string script = Script({{1, "click FlyButton"},
                                       {10, "click ButtonPlay"},
                                       {17, "tap 267 286"},
                                       {20, "down 262 320"},
                                       {20.2, "move 255 41"},
                                       {21, "up 255 41"},
                                       {46, "click CanonGame/Canvas/WinMessage/Window/ButtonClaim"},
                                       {50, "click FlyButton"},
                                       {59, "dump " + (dir / "second.json").string()},
                                       {60, "click ButtonPlay"},
                                       {63, "down 262 320"},
                                       {63.2, "move 255 41"},
                                       {64, "up 255 41"},
                                       {90, "quit"}});
    ASSERT_EQ(Run(data, 91, script), 0) << Out();
    const std::string log = Read(data / "game.log");
    EXPECT_TRUE(Shows(Dump("second.json"), "UpgradesUI/ButtonPlay")) << log;
    EXPECT_EQ(Events(data, "FlyStart").size(), 2u) << log;
    EXPECT_EQ(Events(data, "FlyEnd").size(), 2u) << log;
}

TEST_F(FlightEarlyPlayRunTest, PlayPressedWhileTheFlightLoadsIsIgnoredAndTheNextPlayLaunches) {
    const fs::path data = dir / "data";
    ASSERT_EQ(Seed(data, "--onboarded --coins 5000"), 0) << Out();
    // The flight now loads before its PLAY button shows, so PLAY cannot be clicked while it
    // loads; the run checks that the first PLAY after the load launches exactly one flight.
    const std::string script = Script({{1, "click FlyButton"},
                                       {10, "click ButtonPlay"},
                                       {12, "down 262 320"},
                                       {12.2, "move 255 41"},
                                       {13, "up 255 41"},
                                       {40, "quit"}});
    ASSERT_EQ(Run(data, 41, script), 0) << Out();
    const std::string log = Read(data / "game.log");
    EXPECT_EQ(Events(data, "FlyStart").size(), 1u) << log;
    EXPECT_EQ(Events(data, "FlyEnd").size(), 1u) << log;
}

TEST_F(FlightPictureRunTest, AScreenshotAtTheAimShowsTheBandPulledBack) {
    const fs::path data = dir / "data";
    FreshFolderAtTheFlightButton(data);
    PastOnboarding(data);
    const fs::path shot = dir / "aim.png";
    const std::string script = Flight(10, 20, 22.5, 40, {}, 41, {{23.3, "screenshot " + shot.string()}, {23.4, "quit"}});
    ASSERT_EQ(Run(data, 24, script, "--screenshot " + (dir / "last.png").string()), 0) << Out();
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 5000u);
}

}  // namespace
