// One flight script played through the merge-game executable at 30, 60 and 120 frames a second
// (`--fixed-dt`, one seed, a `seed-save --onboarded` folder past the tutorial terrain): a held
// flight lands as far and pays the same prize, and a swipe lands the body as far to the side.
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/prefs/Preferences.h"
#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

struct Landing {
    int distance = 0;
    int coins = 0;
    float x = 0;
};

class FlightFrameRateRunTest : public testing_support::ScriptRunTest {
protected:
    /// The flight at each frame rate, on copies of one seeded folder: the play button, a pull
    /// back and release, a finger held from the launch to 40 s, and (swipe) four 15-pixel
    /// moves to the left while it flies.
    std::vector<Landing> Fly(bool swipe) {
        const fs::path seeded = dir / "seeded";
        EXPECT_EQ(Seed(seeded, "--onboarded"), 0) << Out();
        eng::Preferences::Open(seeded.string());
        eng::Preferences::SetInt("tutorial.terrain", 1);
        EXPECT_TRUE(eng::Preferences::Save());
        eng::Preferences::ResetForTests();
        Lines lines = {{10, "click FlyButton"}, {20, "click ButtonPlay"}, {22.5, "down 270 317"},
                       {23.5, "up 270 74"},     {24, "down 270 480"},     {40, "up 270 480"}};
        for (int i = 1; i <= 4; ++i) {
            lines.push_back({22.5 + 0.1 * i, "move 270 " + std::to_string(317 - i * 61)});
            if (swipe) lines.push_back({29 + 0.05 * i, "move " + std::to_string(270 - 15 * i) + " 480"});
        }
        std::vector<Landing> out;
        for (const char* dt : {"0.0333333333333", "0.0166666666667", "0.0083333333333"}) {
            SCOPED_TRACE(dt);
            const fs::path data = dir / (std::string("data") + dt);
            fs::copy(seeded, data, fs::copy_options::recursive);
            Lines run = lines;
            run.push_back({55, "dump " + (dir / "after.json").string()});
            run.push_back({55.1, "quit"});
            EXPECT_EQ(Run(data, 56, Script(run), std::string("--seed 7 --fixed-dt ") + dt), 0) << Out();
            Landing l;
            const auto end = Events(data, "FlyEnd");
            EXPECT_EQ(end.size(), 1u) << Read(data / "game.log");
            if (!end.empty()) {
                l.distance = Param(end[0], "distance").get<int>();
                l.coins = Param(end[0], "coins_earned").get<int>();
            }
            // The first flight's crash is its best one.
            std::istringstream at(Pref(Dump("after.json"), "CanonGame.MaxPos"));
            char comma = 0;
            at >> l.x >> comma;
            out.push_back(l);
        }
        return out;
    }
};

// One suite a test: each runs the executable three times for a minute of game time.
class FlightFrameRateSwipeRunTest : public FlightFrameRateRunTest {};

TEST_F(FlightFrameRateRunTest, AHeldFlightLandsAsFarAndPaysTheSamePrizeAtThreeFrameRates) {
    const std::vector<Landing> at = Fly(false);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_GT(at[1].distance, 20);
    for (size_t row : {0u, 2u}) {
        SCOPED_TRACE(row == 0 ? "30 Hz" : "120 Hz");
        EXPECT_LE(std::abs(at[row].distance - at[1].distance), 1);
        EXPECT_EQ(at[row].coins, at[1].coins);
    }
}

TEST_F(FlightFrameRateSwipeRunTest, ASwipeLandsTheBodyAsFarToTheSideAtThreeFrameRates) {
    const std::vector<Landing> at = Fly(true);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_LT(at[1].x, -1) << "the swipe steers left";
    for (size_t row : {0u, 2u}) {
        SCOPED_TRACE(row == 0 ? "30 Hz" : "120 Hz");
        EXPECT_NEAR(at[row].x, at[1].x, 0.05f * std::fabs(at[1].x));
        EXPECT_LE(std::abs(at[row].distance - at[1].distance), 1);
        EXPECT_EQ(at[row].coins, at[1].coins);
    }
}

}  // namespace
