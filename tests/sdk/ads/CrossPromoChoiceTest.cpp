/*
 * Checks which campaigns may be shown and which one is picked. Availability depends on creatives,
 * links, clicks and age; the weighted draw then works on remote ratios and installed apps, and
 * ChooseMainCampaignAndSort puts the drawn or forced campaign at the head of the list. The four
 * campaigns get their creatives in SetUp, before the first Catalogue() call builds the instance.
 * Draws are random, so the tests either fix the seed and allow a margin or repeat a draw whose
 * outcome must not vary.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "tests/sdk/ads/CrossPromoFixture.h"

namespace crosspromo_tests {
namespace {

using C = CrossCampaign;
using List = std::vector<CrossCampaign>;

class CrossPromoChoiceTest : public CrossPromoFixture {
protected:
    // The base SetUp comes first because it hides the shipped creatives and installs the fakes;
    // the small set added after it is then what the catalogue finds.
    void SetUp() override {
        CrossPromoFixture::SetUp();
        AddBasicCreatives({C::Rurazu, C::Tarvel, C::Murvale, C::Pelto});
    }

    // Counts the results of n interstitial draws. A campaign that was not drawn has no entry, and
    // reading it with the index operator gives 0.
    std::map<CrossCampaign, int> Draws(int n) {
        std::map<CrossCampaign, int> counts;
        for (int i = 0; i < n; ++i) ++counts[Catalogue().ChooseCampaign(false)];
        return counts;
    }
};

TEST_F(CrossPromoChoiceTest, AvailabilityTable) {
    struct Row {
        const char* name;
        std::map<std::string, std::string> remote;
        bool clickedRurazu;
        bool senior;
        List interstitial;
        // An empty list here means that banners are not checked for the row, not that no banner
        // campaign is expected.
        List banner;
    };
    const std::vector<Row> rows = {
        {"all with creatives", {}, false, true, {C::Rurazu, C::Tarvel, C::Murvale, C::Pelto},
         {C::Rurazu, C::Tarvel, C::Murvale, C::Pelto}},
        {"clicked stays by default", {}, true, true, {C::Rurazu, C::Tarvel, C::Murvale, C::Pelto}, {}},
        {"clicked hidden", {{"CrossPromoShowAfterClick", "false"}}, true, true, {C::Tarvel, C::Murvale, C::Pelto}, {}},
        {"empty link", {{"CrossLinkTarvel", "  "}}, false, true, {C::Rurazu, C::Murvale, C::Pelto},
         {C::Rurazu, C::Murvale, C::Pelto}},
        {"adult only, child", {{"CrossPromoMtrOnlyCampaigns", "Pelto"}}, false, false, {C::Rurazu, C::Tarvel, C::Murvale},
         {}},
        {"adult only, adult", {{"CrossPromoMtrOnlyCampaigns", "Pelto"}}, false, true,
         {C::Rurazu, C::Tarvel, C::Murvale, C::Pelto}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The click mark lives in preferences and outlasts a catalogue, so both are cleared;
        // otherwise a clicked row would leak into the next one.
        CrossPromoCampaigns::ResetForTests();
        eng::Preferences::DeleteAll();
        if (row.clickedRurazu) eng::Preferences::SetInt("CrossPromoRurazuClicked", 1);
        host->senior = row.senior;
        Remote(row.remote);
        Catalogue().ChooseCampaign(false);  // rebuilds the adult-only set
        EXPECT_EQ(Catalogue().GetAvailableCampaigns(false), row.interstitial);
        if (!row.banner.empty()) {
            EXPECT_EQ(Catalogue().GetAvailableCampaigns(true), row.banner);
        }
    }
}

TEST_F(CrossPromoChoiceTest, AdultOnlyListSkipsEmptyAndJunkEntries) {
    // Entries are trimmed and matched without regard to case, so " pelto " counts. The empty entry
    // is skipped, Nobody is logged without stopping the rest, and 2 is taken as the numeric value
    // of Tarvel. Renumbering the enum would therefore change what such a remote value means.
    Remote({{"CrossPromoMtrOnlyCampaigns", " pelto ,,Nobody, 2"}});
    Catalogue().UpdateMatureCampaigns();
    EXPECT_EQ(Catalogue().MtrOnlyCampaigns(), (std::set<CrossCampaign>{C::Pelto, C::Tarvel}));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Error parsing CrossPromoMtrOnlyCampaign: 'Nobody'"));
}

TEST_F(CrossPromoChoiceTest, WeightedChoiceFollowsTheRatios) {
    // The weights add up to 5, so of 1000 draws Tarvel expects 3/5 = 600 and Rurazu 1/5 = 200. The
    // margins of 60 and 50 are about four standard deviations.
    Remote({{"CrossPromoRurazuRatio", "1"},
            {"CrossPromoTarvelRatio", "3"},
            {"CrossPromoMurvaleRatio", "0"},
            {"CrossPromoPeltoRatio", "1"}});
    eng::Random::InitState(11);
    std::map<CrossCampaign, int> counts = Draws(1000);
    EXPECT_EQ(counts[C::Murvale], 0);
    EXPECT_EQ(counts[C::None], 0);
    EXPECT_NEAR(counts[C::Tarvel], 600, 60);
    EXPECT_NEAR(counts[C::Rurazu], 200, 50);
    for (int i = 0; i < 20; ++i) {
        List list = Catalogue().ChooseMainCampaignAndSort();
        // A weight of 0 keeps Murvale from being drawn as the main campaign but not from the list,
        // which still has four entries.
        ASSERT_EQ(list.size(), 4u);
        EXPECT_NE(list[0], C::Murvale);
        EXPECT_EQ(Catalogue().CurrentCampaign(), list[0]);
    }
}

TEST_F(CrossPromoChoiceTest, ZeroWeightBeforeTheFirstWeightedOneIsNeverDrawnByZero) {
    // Rurazu stands first with weight 0, so a draw of 0 tested with "less than or equal" would
    // stop there. The -2 has to count as 0: summed as it is, it would bring the total to -1 and
    // spoil the range of the draw.
    Remote({{"CrossPromoRurazuRatio", "0"}, {"CrossPromoTarvelRatio", "-2"}, {"CrossPromoMurvaleRatio", "0"},
            {"CrossPromoPeltoRatio", "1"}});
    // Every draw, a draw of exactly 0 included, must land on the only weighted campaign.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        eng::Random::InitState(seed);
        ASSERT_EQ(Catalogue().ChooseCampaign(false), C::Pelto) << seed;
    }
}

TEST_F(CrossPromoChoiceTest, NothingToChooseGivesNone) {
    struct Row {
        const char* name;
        std::map<std::string, std::string> remote;
        bool installAll;
    };
    for (const Row& row : {Row{"ratios 0", {{"CrossPromoRurazuRatio", "0"}, {"CrossPromoTarvelRatio", "0"},
                                             {"CrossPromoMurvaleRatio", "0"}, {"CrossPromoPeltoRatio", "0"}}, false},
                           Row{"all installed", {}, true}}) {
        SCOPED_TRACE(row.name);
        Remote(row.remote);
        device->SetInstalledPackages(row.installAll ? CrossPromoCampaigns::GetAllPackageNames() : std::set<std::string>{});
        EXPECT_EQ(Catalogue().ChooseCampaign(false), C::None);
        // The campaigns still have creatives and links, but without a main campaign the list is
        // empty rather than headless, and the current campaign is None.
        EXPECT_TRUE(Catalogue().ChooseMainCampaignAndSort().empty());
        EXPECT_EQ(Catalogue().CurrentCampaign(), C::None);
    }
}

TEST_F(CrossPromoChoiceTest, InstalledAppsWeighNothingOnlyInBlockMode) {
    device->SetInstalledPackages({"com.quorvin.rurazu", "com.quorvin.tarvel", "com.quorvin.murvale"});
    // No mode is set, so this shows that blocking installed apps is the default. With three of
    // four installed, Pelto takes all 50 draws.
    Remote({});
    std::map<CrossCampaign, int> counts = Draws(50);
    EXPECT_EQ(counts[C::Pelto], 50);
    EXPECT_FALSE(Catalogue().IsCampaignRelevant(C::Rurazu));
    EXPECT_TRUE(Catalogue().IsCampaignRelevant(C::Pelto));
    EXPECT_FALSE(Catalogue().IsCampaignRelevant(C::None));
    // In mode 0 installed apps keep their weight, so Rurazu turns up again although the device has
    // not changed.
    Remote({{"CrossPromoBlockInstalledMode", "0"}});
    counts = Draws(200);
    EXPECT_GT(counts[C::Rurazu], 0);
    EXPECT_GT(counts[C::Pelto], 0);
}

TEST_F(CrossPromoChoiceTest, AdultOnlyCampaignIsChosenOnlyForAdults) {
    Remote({{"CrossPromoMtrOnlyCampaigns", "Rurazu,Tarvel,Murvale"}});
    // The age is changed on the live host without a reset. It takes effect because ChooseCampaign
    // rebuilds the adult-only set at each draw.
    host->senior = false;
    EXPECT_EQ(Draws(30)[C::Pelto], 30);
    host->senior = true;
    EXPECT_LT(Draws(100)[C::Pelto], 100);
}

TEST_F(CrossPromoChoiceTest, ForcedCampaignIsUsedOnceWithItsSuffix) {
    // Murvale is left as the one campaign with weight, so the second choice below is certain.
    Remote({{"CrossPromoRurazuRatio", "0"}, {"CrossPromoTarvelRatio", "0"}, {"CrossPromoPeltoRatio", "0"}});
    Catalogue().ForceInterstitialCampaign(C::Pelto, "promo");
    // The forced Pelto leads despite its ratio of 0. The others follow in the order in which they
    // are available; just the main campaign is moved.
    EXPECT_EQ(Catalogue().ChooseMainCampaignAndSort(), (List{C::Pelto, C::Rurazu, C::Tarvel, C::Murvale}));
    EXPECT_FALSE(Catalogue().InterstitialCampaignForced());
    // The force flag is used up by the choice, but the suffix stays readable for the show that
    // follows and is cleared by the next choice.
    EXPECT_EQ(Catalogue().InterstitialCampaignSuffix(), "promo");
    EXPECT_EQ(Catalogue().ChooseMainCampaignAndSort(), (List{C::Murvale, C::Rurazu, C::Tarvel, C::Pelto}));
    EXPECT_EQ(Catalogue().InterstitialCampaignSuffix(), "");
}

TEST_F(CrossPromoChoiceTest, ClickedCampaignIsLeftOutWhenShowAfterClickIsOff) {
    Remote({{"CrossPromoShowAfterClick", "false"}});
    eng::Preferences::SetInt("CrossPromoRurazuClicked", 1);
    // Repeated because the head of the list is random; the clicked campaign must be missing
    // whichever one is drawn.
    for (int i = 0; i < 30; ++i) {
        List list = Catalogue().ChooseMainCampaignAndSort();
        EXPECT_EQ(std::count(list.begin(), list.end(), C::Rurazu), 0);
        EXPECT_EQ(list.size(), 3u);
    }
}

TEST_F(CrossPromoChoiceTest, ButtonTextAndBackground) {
    Remote({{"CrossPromoTarvelButtonColor", "5"}, {"CrossPromoMurvaleButtonColor", "-1"},
            {"CrossPromoPeltoButtonColor", "1"}, {"CrossPromoPeltoButtonText", "PLAY FREE"}});
    // Without a remote value the index is 2, which is valid for three backgrounds. With two it is
    // out of range and becomes 0, the same fallback that 5 and -1 get, so the caller can use the
    // result to index its backgrounds.
    EXPECT_EQ(Catalogue().GetButtonBackgroundIndex(C::Rurazu, 3), 2);
    EXPECT_EQ(Catalogue().GetButtonBackgroundIndex(C::Rurazu, 2), 0);
    EXPECT_EQ(Catalogue().GetButtonBackgroundIndex(C::Tarvel, 3), 0);
    EXPECT_EQ(Catalogue().GetButtonBackgroundIndex(C::Murvale, 3), 0);
    EXPECT_EQ(Catalogue().GetButtonBackgroundIndex(C::Pelto, 3), 1);
    EXPECT_EQ(Catalogue().GetCampaignButtonText(C::Rurazu), "DOWNLOAD NOW");
    EXPECT_EQ(Catalogue().GetCampaignButtonText(C::Pelto), "PLAY FREE");
}

}  // namespace
}  // namespace crosspromo_tests
