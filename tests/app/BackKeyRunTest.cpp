// The back key on each popup, played by script through the merge-game executable headless: the
// popup is opened as a player opens it, Escape is pressed, and the popup is gone while the
// screen under it stays.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SaveSeed.h"
#include "platform/engine/prefs/Preferences.h"
#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

struct BackCase {
    const char* name;
    /// Lines that open the popup, all before 8 s.
    std::string open;
    /// An active object of the popup (a path suffix) and one of the screen that stays.
    const char* popup;
    const char* stays;
    /// Offline with the cross-promotion flow armed and offered at the album's screen change.
    bool crossPromo = false;
};

class BackKeyRunTest : public testing_support::ScriptRunTest, public ::testing::WithParamInterface<BackCase> {
protected:
    void Seed(bool crossPromo) {
        fs::create_directories(dir / "data");
        ASSERT_TRUE(eng::Preferences::Open((dir / "data").string()));
        seed::SaveSeed save;
        save.onboarded = true;
        save.coins = 3;
        save.slots.push_back({0, GameElementType::Creature, 1});
        seed::WriteSaveSeed(save);
        if (crossPromo) eng::Preferences::SetInt("AdCrossPromoAltInterstitialCounter", 1);
        ASSERT_TRUE(eng::Preferences::Close());
        eng::Preferences::ResetForTests();
    }
};

TEST_P(BackKeyRunTest, EscapeClosesThePopupAndLeavesTheScreenUnderIt) {
    const BackCase& c = GetParam();
    Seed(c.crossPromo);
    const std::string script = c.open + "at 9 dump " + (dir / "open.json").string() +
                               "\nat 9.5 key escape\nat 11 dump " + (dir / "closed.json").string() + "\n";
    std::string options = "--seed 3";
    if (c.crossPromo) {
        std::ofstream(dir / "remote.json") << R"({"AdAlbumOpenCounterMax": "1", "AdCrossPromoAltInterstitialCounterMax": "1",
            "AdDelaySeconds": "0", "AdDelayFromEndSeconds": "0", "CrossPromoVideoMode": "0"})";
        options += " --offline --remote-config " + (dir / "remote.json").string();
    }
    ASSERT_EQ(Run(dir / "data", 11.5, script, options), 0) << Out();
    const auto open = Dump("open.json");
    const auto closed = Dump("closed.json");
    EXPECT_TRUE(Shows(open, c.popup)) << "the popup did not open";
    EXPECT_FALSE(Shows(closed, c.popup)) << "Escape left the popup open";
    EXPECT_TRUE(Shows(closed, c.stays));
    EXPECT_GE(Events(dir / "data", "AndroidBackButton").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, BackKeyRunTest,
    ::testing::Values(
        BackCase{"NoMoney", "at 3 click SpawnButton\n", "NoMoneyMessage/PopupInner", "SpawnButton"},
        BackCase{"Settings", "at 3 click SettingsButton\n", "SettingsPopup/PopupInner", "SpawnButton"},
        BackCase{"InfoCard", "at 3 click InfoButton\n", "FTUE/Card", "SpawnButton"},
        // The first press asks whether to quit; the second, on the popup, keeps playing.
        BackCase{"PetjumpQuit", "at 3 click PetJumpButton\nat 7.5 key escape\n", "GameQuitControls/CancelButton",
                 "PauseButton"},
        // Closing the carousel goes on to the album it stood in front of.
        BackCase{"CrossPromoCarousel", "at 3 click AlbumButton\n", "CrossPromoCarousel", "BackButton", true}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

}  // namespace
