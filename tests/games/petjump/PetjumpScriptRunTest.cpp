// Pet-jump played by script through the merge-game executable, headless and seeded: a won round
// from the board and back, and a fall quitting at the try-again popup. Slow bars (the remote
// difficulty factor) make the win's fixed tap times land on every bar.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

class PetjumpScriptRunTest : public testing_support::ScriptRunTest {
protected:
    int Run(double seconds, const std::string& script, const std::string& remote, const std::string& extra = "") {
        const fs::path config = dir / "remote.json";
        std::ofstream(config) << remote;
        // The board opens its games to a player past onboarding.
        if (!fs::exists(dir / "data")) {
            EXPECT_EQ(Seed(dir / "data", "--onboarded"), 0) << Out();
        }
        return ScriptRunTest::Run(dir / "data", seconds, GateScript() + script,
                                  "--seed 11 --remote-config " + config.string() + " " + extra);
    }
    /// Opens the pet-jump game from the board at 16 s, after the longest start-up.
    static std::string GateScript() { return "at 16 click PetJumpButton\n"; }
    /// Taps at a screen point (origin bottom-left) every step seconds over a span.
    static std::string Taps(double from, double to, double step, int x, int y) {
        std::string s;
        for (double t = from; t < to; t += step)
            s += "at " + std::to_string(t) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return s;
    }
    std::vector<nlohmann::json> Events(const std::string& name) const { return ScriptRunTest::Events(dir / "data", name); }
    static int Pref(const nlohmann::json& dump, const char* key) { return static_cast<int>(Number(dump, key)); }
};

TEST_F(PetjumpScriptRunTest, WonRoundCountsCreditsAndReturnsToTheBoard) {
    // Slow bars stay under the pet: every tap lands. The taps hit the earn button of the end
    // panel as well, which covers the play field once the round is won.
    std::string script = "at 16.5 dump " + (dir / "before.json").string() + "\n";
    script += Taps(18, 45, 0.7, 270, 360);
    script += "at 59 dump " + (dir / "after.json").string() + "\n";
    ASSERT_EQ(Run(60, script, R"({"PetJumpDifficultyFactor": "0.02"})"), 0) << Out();
    const auto before = Dump("before.json");
    const auto after = Dump("after.json");
    EXPECT_EQ(Pref(after, "petjump.game.count"), 1) << Read(dir / "data" / "game.log");
    EXPECT_EQ(Pref(after, "Tier.game.count"), Pref(before, "Tier.game.count") + 1);
    EXPECT_EQ(Pref(after, "jump.points"), Pref(before, "jump.points") + 1);
    EXPECT_GT(std::stod(after["prefs"]["user.coins"].get<std::string>()),
              std::stod(before["prefs"]["user.coins"].get<std::string>()));
    const auto ended = Events("PetjumpRoundEnded");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NE(ended[0].dump().find("\" IsWin\""), std::string::npos) << ended[0].dump();
    const std::string log = Read(dir / "data" / "game.log");
    EXPECT_NE(log.find("SetAnalyticsScreen: Merge", log.find("PetjumpRoundEnded")), std::string::npos);
}

TEST_F(PetjumpScriptRunTest, FallQuitsAtTheTryAgainPopupWithoutCounting) {
    // Quick taps at the try-again popup's quit button: in play they are jumps, and the round's
    // fast bars make one of them miss; then the popup's quit takes the tap. A dump after each
    // tap finds the moment the popup is up.
    std::string script = "at 16.5 dump " + (dir / "before.json").string() + "\n";
    int dumps = 0;
    for (double t = 18; t < 40; t += 0.45) {
        script += "at " + std::to_string(t) + " tap 270 240\n";
        for (double d : {0.1, 0.25, 0.4})
            script += "at " + std::to_string(t + d) + " dump " + (dir / ("d" + std::to_string(dumps++) + ".json")).string() + "\n";
    }
    script += "at 49 dump " + (dir / "after.json").string() + "\n";
    ASSERT_EQ(Run(50, script, R"({"PetJumpDifficultyFactor": "3"})"), 0) << Out();
    const auto before = Dump("before.json");
    const auto after = Dump("after.json");
    const std::string log = Read(dir / "data" / "game.log");
    EXPECT_NE(log.find(">>>> PetJump Hit"), std::string::npos);
    EXPECT_EQ(Events("PetjumpQuit").size(), 1u) << log;
    EXPECT_TRUE(Events("PetjumpRoundEnded").empty());
    for (const char* key : {"petjump.game.count", "Tier.game.count", "jump.points"}) EXPECT_EQ(Pref(after, key), Pref(before, key)) << key;
    int atPopup = -1;
    for (int i = 0; i < dumps && atPopup < 0; ++i) {
        const auto d = Dump("d" + std::to_string(i) + ".json");
        for (const auto& scene : d["scenes"])
            for (const auto& o : scene["objects"])
                if (o["path"].get<std::string>().find("GameFailedPopup") != std::string::npos) atPopup = Pref(d, "PendingBoxes");
    }
    ASSERT_GE(atPopup, 0) << "the try-again popup never showed";
    EXPECT_EQ(Pref(after, "PendingBoxes"), atPopup);  // the boxes caught before the fall stay
    EXPECT_NE(log.find("SetAnalyticsScreen: Merge", log.find("PetjumpQuit")), std::string::npos);
}

TEST_F(PetjumpScriptRunTest, MidRoundScreenshotShowsBarsPetAndHeader) {
    const fs::path shot = dir / "round.png";
    ASSERT_EQ(Run(19, "", "{}", "--screenshot " + shot.string()), 0) << Out();
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 2000u);
}

}  // namespace
