// The board's guidance played by script through the merge-game executable: a first launch
// follows the tutorial finger through the guided buys to the flight button (with a picture of
// the hand beside the spawn button's label), and an onboarded board left idle points at a merge pair.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

// Rectangles of the 540x960 picture (rows from the top): where the hand hangs beside the spawn
// button's point (its centre), and the button's label and price.
struct Box {
    int left, top, right, bottom;
};
constexpr Box kBesideTheSpawnButton{260, 840, 360, 960};
constexpr Box kSpawnLabelAndPrice{225, 790, 292, 885};

/// Pixels of the hand's skin and of its dark outline inside a box ({-1, -1} when the picture does
/// not load). The skin is shaded from light to dark; the orange and grey buttons and the grass
/// around are not skin, and nothing but the hand draws dark lines there.
struct Hand {
    int skin = -1, outline = -1;
};
Hand HandPixels(const fs::path& png, const Box& box) {
    const testing_support::Picture picture(png);
    if (!picture.Ok()) return {};
    Hand hand{0, 0};
    for (int y = box.top; y < std::min(box.bottom, picture.Height()); ++y)
        for (int x = box.left; x < std::min(box.right, picture.Width()); ++x) {
            const testing_support::Pixel p = picture.At(x, y);
            hand.skin += p.r > 120 && p.b > 80 && p.r - p.g >= 15 && p.g - p.b >= 10 && p.r - p.b <= 120;
            hand.outline += p.Sum() < 250;
        }
    return hand;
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

    // In the picture of the first guided buy the hand hangs beside the button's point and leaves
    // its label and price readable.
    const Hand beside = HandPixels(dir / "buy.png", kBesideTheSpawnButton);
    EXPECT_GT(beside.skin, 400) << "no hand beside the spawn button";
    EXPECT_GT(beside.outline, 50) << "no hand beside the spawn button";
    EXPECT_LT(HandPixels(dir / "buy.png", kSpawnLabelAndPrice).outline, 5) << "the hand covers the label or the price";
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
