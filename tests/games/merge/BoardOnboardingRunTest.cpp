// The board's guidance played by script through the merge-game executable: a first launch
// follows the tutorial finger through the guided buys to the flight button (with a picture of
// the finger over the spawn button), and an onboarded board left idle points at a merge pair.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

// The hand's colour and the spawn button's rectangle in the 540x960 picture (rows from the top).
constexpr int kHand[3] = {250, 219, 189};
constexpr int kSpawnLeft = 204, kSpawnRight = 336, kSpawnTop = 782, kSpawnBottom = 898;

/// Pixels of the hand's colour inside the spawn button's rectangle (-1 when the picture does not load).
int HandPixelsOverTheSpawnButton(const fs::path& png) {
    const testing_support::Picture picture(png);
    if (!picture.Ok()) return -1;
    int count = 0;
    for (int y = kSpawnTop; y < std::min(kSpawnBottom, picture.Height()); ++y)
        for (int x = kSpawnLeft; x < std::min(kSpawnRight, picture.Width()); ++x) {
            const testing_support::Pixel p = picture.At(x, y);
            count += std::abs(p.r - kHand[0]) <= 3 && std::abs(p.g - kHand[1]) <= 3 && std::abs(p.b - kHand[2]) <= 3;
        }
    return count;
}

class BoardOnboardingRunTest : public testing_support::ScriptRunTest {
protected:
    static bool PointsAt(const std::string& note, const std::string& button) {
        return note.rfind("POINT_BUTTON ", 0) == 0 && note.find("/" + button + "/") != std::string::npos;
    }
};

TEST_F(BoardOnboardingRunTest, AFirstLaunchFollowsTheFingerThroughTheGuidedBuysToTheFlyButton) {
    const fs::path data = dir / "data";
    Lines lines = FirstLaunchToTheFlyButton();
    lines.insert(lines.end(), {{17, "dump " + (dir / "intro.json").string()},
                               {19.5, "screenshot " + (dir / "buy.png").string()},
                               {19.5, "dump " + (dir / "buy1.json").string()},
                               {21.5, "dump " + (dir / "buy2.json").string()},
                               {23.5, "dump " + (dir / "buy3.json").string()},
                               {kAtTheFlyButton, "dump " + (dir / "fly.json").string()}});
    ASSERT_EQ(Run(data, kAtTheFlyButton + 0.5, Script(lines), "--seed 5 --screenshot " + (dir / "last.png").string()), 0)
        << Out();
    const std::string log = Read(data / "game.log");

    EXPECT_TRUE(Shows(Dump("intro.json"), "/FTUE")) << "the first-start overlay shows before its close";
    for (const char* name : {"buy1.json", "buy2.json", "buy3.json"}) {
        const auto dump = Dump(name);
        EXPECT_FALSE(Shows(dump, "/FTUE")) << name;
        EXPECT_EQ(Pref(dump, "onboarding.state"), "1") << name;
        EXPECT_TRUE(PointsAt(FingerNote(dump), "SpawnButton")) << name << ": " << FingerNote(dump);
    }
    std::vector<std::string> bought;
    for (const auto& e : Events(data, "ItemBuy")) bought.push_back(Param(e, "type").get<std::string>());
    EXPECT_EQ(bought, (std::vector<std::string>{"Vehicle", "Wings", "Creature"})) << log;

    const auto fly = Dump("fly.json");
    EXPECT_EQ(Pref(fly, "onboarding.state"), "2");
    EXPECT_TRUE(PointsAt(FingerNote(fly), "FlyButton")) << FingerNote(fly);
    EXPECT_TRUE(Shows(fly, "/FlyButton"));

    // The hand covers much of the button in the picture of the first guided buy.
    EXPECT_GT(HandPixelsOverTheSpawnButton(dir / "buy.png"), 2000) << "hand pixels over the spawn button";
}

TEST_F(BoardOnboardingRunTest, AnOnboardedBoardLeftIdlePointsAtAMergePair) {
    const fs::path data = dir / "data";
    ASSERT_EQ(Seed(data, "--onboarded --coins 5000 --slot 4=Creature:1 --slot 9=Creature:1 --slot 2=Vehicle:1"), 0) << Out();
    // A tap on an empty slot of the idle board restarts the hint's count.
    const std::string script = Script({{4, "tap 135 275"},
                                       {8.5, "dump " + (dir / "early.json").string()},
                                       {10, "dump " + (dir / "idle.json").string()}});
    ASSERT_EQ(Run(data, 10.5, script, "--seed 5"), 0) << Out();
    const std::string early = FingerNote(Dump("early.json"));
    EXPECT_EQ(early.find("Slot"), std::string::npos) << "no hint 4.5 s after the tap: " << early;
    // A path from one creature to the other, before the purchase the coins would allow.
    const std::string idle = FingerNote(Dump("idle.json"));
    EXPECT_EQ(idle.rfind("PATH", 0), 0u) << idle;
    EXPECT_NE(idle.find("/Slot04/CreaturePos "), std::string::npos) << idle;
    EXPECT_NE(idle.find("/Slot09/CreaturePos"), std::string::npos) << idle;
    EXPECT_EQ(idle.find("Slot02"), std::string::npos) << idle;
}

}  // namespace
