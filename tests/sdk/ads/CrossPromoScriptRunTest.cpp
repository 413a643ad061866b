// The cross-promotion carousel played by script through the merge-game executable, headless and
// offline: the board's album button offers the album's interstitial, which falls back to the
// carousel; the script pages it with its arrow, closes it and the album opens.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/prefs/Preferences.h"
#include "app/SaveSeed.h"
#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

class CrossPromoScriptRunTest : public testing_support::ScriptRunTest {
protected:
    /// A save whose onboarding is over (adverts are offered from the first screen change on) and
    /// whose cross-promotion flow is armed (its counter at 1, as an earlier refused offer left it).
    void SeedOnboardedSave() {
        fs::create_directories(dir / "data");
        ASSERT_TRUE(eng::Preferences::Open((dir / "data").string()));
        seed::SaveSeed save;
        save.onboarded = true;
        seed::WriteSaveSeed(save);
        eng::Preferences::SetInt("AdCrossPromoAltInterstitialCounter", 1);
        ASSERT_TRUE(eng::Preferences::Close());
        eng::Preferences::ResetForTests();
    }
    int Run(double seconds, const std::string& script, const std::string& remote, const std::string& extra = "") {
        const fs::path config = dir / "remote.json";
        std::ofstream(config) << remote;
        return ScriptRunTest::Run(dir / "data", seconds, script,
                                  "--offline --seed 5 --remote-config " + config.string() + " " + extra);
    }
    /// The calls of that name in attribution.jsonl.
    std::vector<nlohmann::json> Attribution(const std::string& call) const {
        return Records(dir / "data" / "attribution.jsonl", "call", call);
    }
};

TEST_F(CrossPromoScriptRunTest, AlbumButtonOfflineShowsTheCarouselWhichPagesClosesAndOpensTheAlbum) {
    SeedOnboardedSave();
    // Offline the album's interstitial has no standard advert: the carousel takes its place.
    std::string script = "at 8 click AlbumButton\n"
                         "at 11 dump " + (dir / "shown.json").string() + "\n" +
                         "at 11 screenshot " + (dir / "carousel.png").string() + "\n" +
                         "at 11.5 click MoveRightButton\n"
                         "at 13 dump " + (dir / "paged.json").string() + "\n" +
                         "at 13.5 click CloseButton\n"
                         "at 17 dump " + (dir / "after.json").string() + "\n";
    // No delay between adverts; the album's flow and the cross-promotion flow offer every time.
    const std::string remote = R"({"AdAlbumOpenCounterMax": "1", "AdCrossPromoAltInterstitialCounterMax": "1",
                                   "AdDelaySeconds": "0", "AdDelayFromEndSeconds": "0", "CrossPromoVideoMode": "0"})";
    ASSERT_EQ(Run(18, script, remote, "--screenshot " + (dir / "last.png").string()), 0) << Out();
    const std::string log = Read(dir / "data" / "game.log");
    const auto shown = Dump("shown.json");
    EXPECT_TRUE(Shows(shown, "CrossPromoCarousel")) << log;
    EXPECT_TRUE(Shows(shown, "MoveRightButton"));
    EXPECT_FALSE(Shows(shown, "MoveLeftButton"));  // the first page
    EXPECT_TRUE(Shows(Dump("paged.json"), "MoveLeftButton"));
    ASSERT_TRUE(fs::exists(dir / "carousel.png"));
    EXPECT_GT(fs::file_size(dir / "carousel.png"), 2000u);
    const auto after = Dump("after.json");
    EXPECT_FALSE(Shows(after, "CrossPromoCarousel"));
    EXPECT_EQ(Number(after, "DInterstitialCrossPromoCounter"), 1);
    // The carousel's impressions (the banner's campaigns end in "-banner"): the first page, then
    // the second.
    std::vector<std::string> pages;
    for (const auto& call : Attribution("RecordCrossPromoteImpression")) {
        const std::string campaign = call.value("campaign", "");
        if (campaign.size() < 7 || campaign.compare(campaign.size() - 7, 7, "-banner") != 0) pages.push_back(campaign);
    }
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_NE(log.find("SetAnalyticsScreen: MergeAlbum", log.find("CrossAdShowInterstitial")), std::string::npos) << log;
}

}  // namespace
