/*
 * Checks the cross-promotion catalogue from resource names to the creative that is shown: how ids
 * are read from names, which resource sets make construction throw, how a remote id list picks an
 * image, and how playable JSON becomes records. The catalogue tests first register resources
 * through the fixture and then call Catalogue(), which builds the shared instance on first access,
 * so a resource has to be registered before that call. Errors from construction reach the tests as
 * exception text, and ResetForTests drops the instance when a test needs a second build.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "sdk/ads/crosspromo/CampaignCreatives.h"
#include "tests/sdk/ads/CrossPromoFixture.h"

namespace crosspromo_tests {
namespace {

using Quorvin::SDK::Ads::CampaignCreatives;
using Quorvin::SDK::Ads::PlayableAction;

TEST(CrossPromoCreativeIdTest, ReadsTheFirstNumberOfThePieces) {
    struct Row {
        const char* name;
        int id;
    };
    // A piece with its digits between letters is passed over, so a7b-12 gives 12, while 7c gives 7
    // and v2 gives 2. 99999999999 does not fit a 32-bit int and is passed over as well, which
    // leaves 5. Leading zeros do not switch to octal: 0010 is 10, not 8.
    for (const Row& row : {Row{"04-create-desc", 4}, Row{"banner_v2", 2}, Row{"a7b-12", 12}, Row{"x_1", 1},
                           Row{"7c", 7}, Row{"--3--", 3}, Row{"99999999999-5", 5}, Row{"img-0010", 10}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CampaignCreatives::GetCreativeId(row.name), row.id);
    }
    for (const char* name : {"create-desc", "", "a7b", "99999999999"}) {
        SCOPED_TRACE(name);
        // The failure line is reached only when the call returns. An exception of another type is
        // not caught here and gtest fails the test for it, so both the type and the exact text are
        // fixed.
        try {
            CampaignCreatives::GetCreativeId(name);
            ADD_FAILURE() << "no error";
        } catch (const Quorvin::SDK::FormatException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Unable to locate ID for creative ") + name);
        }
    }
}

TEST(CrossPromoCreativeIdTest, CreativeIdStringsReplaceSpaces) {
    // The prefix is joined with a dash and spaces inside the name become dashes too, so the result
    // is a single token. Dashes already in the name stay as they are.
    EXPECT_EQ(CrossPromoCampaigns::CreateCreativeIdString("i", "01 big castle"), "i-01-big-castle");
    EXPECT_EQ(CrossPromoCampaigns::CreateCreativeIdString("v", "02-run"), "v-02-run");
}

class CrossPromoCatalogueTest : public CrossPromoFixture {
protected:
    // Turns a throwing construction into its message, and gives an empty string when construction
    // succeeds or the instance already exists. The text is copied into the returned string because
    // the exception object ends with the handler.
    std::string ConstructionError() {
        try {
            Catalogue();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(CrossPromoCatalogueTest, ResourcesThatBreakTheRulesFailTheConstruction) {
    // 01-x and x_1 both give id 1, although the number is written differently and stands in
    // another place. Ids are compared as numbers, not as text.
    AddTexture(CrossCampaign::Rurazu, "Images", "01-x");
    AddTexture(CrossCampaign::Rurazu, "Images", "x_1");
    EXPECT_EQ(ConstructionError(),
              "Duplicate prefix value found (1) for creative: CrossPromotion\\Rurazu\\Images\\x_1");
    // A failed construction leaves no catalogue: the next access reports the same error.
    EXPECT_EQ(CrossPromoCampaigns::ExistingInstance(), nullptr);
    EXPECT_EQ(ConstructionError(),
              "Duplicate prefix value found (1) for creative: CrossPromotion\\Rurazu\\Images\\x_1");
}

TEST_F(CrossPromoCatalogueTest, CreativeWithoutIdFailsWithItsPath) {
    AddTexture(CrossCampaign::Tarvel, "Banners", "wide-banner");
    EXPECT_EQ(ConstructionError(), "Invalid creative file name: CrossPromotion\\Tarvel\\Banners\\wide-banner. "
                                   "Expecting unique numeric prefix, e.g. '04-create-desc'");
}

TEST_F(CrossPromoCatalogueTest, IconsOrVideosNeedImages) {
    AddTexture(CrossCampaign::Murvale, "Icons", "01-icon");
    EXPECT_EQ(ConstructionError(), "Must put Images for Murvale campaign");
    // Murvale's icon stays registered, so adding an image completes that campaign. The second
    // error then names Pelto, which has a video but no image, and so covers the other half of the
    // rule.
    CrossPromoCampaigns::ResetForTests();
    AddTexture(CrossCampaign::Murvale, "Images", "01-image");
    AddVideo(CrossCampaign::Pelto, "01-pelto-run");
    EXPECT_EQ(ConstructionError(), "Must put Images for Pelto campaign");
}

TEST_F(CrossPromoCatalogueTest, CampaignWithoutTableRowFails) {
    // The erase acts on the shared table that construction reads, so it has to come before the
    // first Catalogue() call.
    CrossPromoCampaigns::CrossCampaignInfo().erase(CrossCampaign::PeltoPet);
    EXPECT_EQ(ConstructionError(),
              "Missing CrossCampaignInfo for CrossCampaign PeltoPet. see instructions in README file");
}

TEST_F(CrossPromoCatalogueTest, TwoPlayableRecordsForOneVideoNameFail) {
    AddTexture(CrossCampaign::Rurazu, "Images", "01-a");
    AddTexture(CrossCampaign::Tarvel, "Images", "01-b");
    AddVideo(CrossCampaign::Rurazu, "01-run");
    AddVideo(CrossCampaign::Tarvel, "01-run");
    // Playable records are keyed by video name alone, without the campaign. Two campaigns may each
    // own a video 01-run, but a record for both would make the lookup ambiguous.
    AddPlayable(CrossCampaign::Rurazu, "01-run", R"({"pauseData": []})");
    AddPlayable(CrossCampaign::Tarvel, "01-run", R"({"pauseData": []})");
    EXPECT_NE(ConstructionError().find("01-run"), std::string::npos);
    // The failed build must not leave the first of the two records behind in the static
    // dictionary.
    EXPECT_TRUE(CrossPromoCampaigns::PlayablesDict().empty());
}

TEST_F(CrossPromoCatalogueTest, HostAppHasNoCreativesAndArraysAreSortedByName) {
    // The fixture sets the host package to the ZibbyMerge game, so this campaign would advertise
    // the app to itself. Its image is registered but the catalogue gives no creatives for it.
    AddTexture(CrossCampaign::ZibbyMerge, "Images", "01-own");
    // The images are registered out of order (03, 01, 02), so the expected order below can only
    // come from sorting.
    AddTexture(CrossCampaign::Rurazu, "Images", "03-b");
    AddTexture(CrossCampaign::Rurazu, "Images", "01-A");
    AddTexture(CrossCampaign::Rurazu, "Images", "02-c");
    CrossPromoCampaigns& catalogue = Catalogue();
    EXPECT_EQ(catalogue.Creatives(CrossCampaign::ZibbyMerge), nullptr);
    EXPECT_FALSE(catalogue.IsCampaignHasImages(CrossCampaign::ZibbyMerge));
    const auto* rurazu = catalogue.Creatives(CrossCampaign::Rurazu);
    ASSERT_NE(rurazu, nullptr);
    std::vector<std::string> names;
    for (const auto& t : rurazu->Images) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"01-A", "02-c", "03-b"}));
    EXPECT_TRUE(catalogue.IsCampaignHasImages(CrossCampaign::Rurazu));
    EXPECT_FALSE(catalogue.IsCampaignHasBanners(CrossCampaign::Rurazu));
    EXPECT_FALSE(catalogue.IsCampaignHasVideos(CrossCampaign::Rurazu));
    EXPECT_EQ(catalogue.GetVideoCreative(CrossCampaign::Rurazu), nullptr);
    EXPECT_EQ(catalogue.GetBannerCreative(CrossCampaign::Rurazu), nullptr);
}

TEST_F(CrossPromoCatalogueTest, RemoteIdListChoosesTheImage) {
    for (const char* name : {"1-a", "3-b", "7-c"}) AddTexture(CrossCampaign::Rurazu, "Images", name);
    struct Row {
        const char* list;
        const char* shown;
        bool error;
    };
    // A single id picks its image. An id that no image has (9) falls back to the first image
    // without an error, while a list that cannot be parsed (x) falls back and reports. With
    // several ids any listed image may come up, hence the null name in the last row.
    for (const Row& row : {Row{"3", "3-b", false}, Row{"9", "1-a", false}, Row{"x", "1-a", true},
                           Row{"", "1-a", true}, Row{"3,7", nullptr, false}}) {
        SCOPED_TRACE(row.list);
        // The fake host keeps its reports across rows, so they are cleared to make the counts
        // below belong to this row.
        host->crashLog.clear();
        host->exceptions.clear();
        // The catalogue is not reset between rows, so a newly fetched list has to take effect on
        // an instance that already exists.
        Remote({{"CrossPromoRurazuCreatives", row.list}});
        for (int i = 0; i < 20; ++i) {
            auto sprite = Catalogue().GetInterstitialCreative(CrossCampaign::Rurazu);
            ASSERT_NE(sprite, nullptr);
            if (row.shown)
                EXPECT_EQ(sprite->name, row.shown);
            else
                EXPECT_TRUE(sprite->name == "3-b" || sprite->name == "7-c") << sprite->name;
            EXPECT_EQ(sprite->Pivot(), eng::Vector2(0.0f, 0.0f));
        }
        if (row.error) {
            // Each of the 20 failing calls reports once to the crash log and once as an exception.
            // The problem is not remembered or reported just the first time.
            ASSERT_EQ(host->crashLog.size(), 20u);
            EXPECT_EQ(host->crashLog[0], std::string("Error in CrossPromoIAds.LoadSprite: suffix: Creatives, index: 0, "
                                                     "conf: '") + row.list + "', textures: 3");
            ASSERT_EQ(host->exceptions.size(), 20u);
            EXPECT_EQ(host->exceptions[0].message.rfind("Unable to load Cross Promo image (", 0), 0u);
            EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "Error in CrossPromoIAds.LoadSprite"));
        } else {
            EXPECT_TRUE(host->crashLog.empty());
        }
    }
}

TEST_F(CrossPromoCatalogueTest, DefaultListShowsBothFirstCreativesAboutEvenly) {
    AddTexture(CrossCampaign::Tarvel, "Images", "0-x");
    AddTexture(CrossCampaign::Tarvel, "Images", "1-y");
    AddTexture(CrossCampaign::Tarvel, "Images", "2-z");
    // A fixed seed makes the 400 draws repeatable. An even split expects 200 each with a standard
    // deviation of 10, so the bound of 160 lies four deviations below.
    eng::Random::InitState(7);
    int x = 0, y = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string name = Catalogue().GetInterstitialCreative(CrossCampaign::Tarvel)->name;
        x += name == "0-x";
        y += name == "1-y";
    }
    // The sum proves that 2-z was not drawn at all: without a remote list, just the first two
    // images take part.
    EXPECT_EQ(x + y, 400);
    EXPECT_GT(x, 160);
    EXPECT_GT(y, 160);
}

TEST_F(CrossPromoCatalogueTest, PlayableRecordsAreReadByVideoName) {
    // Image 01-a and video 01-play share id 1 without an error, because ids have to be unique
    // within one kind, not across the campaign.
    AddTexture(CrossCampaign::Rurazu, "Images", "01-a");
    AddVideo(CrossCampaign::Rurazu, "01-play");
    AddVideo(CrossCampaign::Rurazu, "02-plain");
    AddVideo(CrossCampaign::Rurazu, "03-broken");
    // The second pause carries an unknown key, which is ignored, and a point without y, which is
    // read as 0.
    AddPlayable(CrossCampaign::Rurazu, "01-play",
                R"({"pauseData": [{"frame": 30, "action": 0, "points": [{"x": 0.5, "y": 0.25}]},
                                  {"frame": 90, "action": 1, "extra": true,
                                   "points": [{"x": 0.1, "y": 0.2}, {"x": 0.9}]}]})");
    AddPlayable(CrossCampaign::Rurazu, "03-broken", R"({"pauseData": [{"frame": "thirty"}]})");
    // Construction fills the records that the static lookups below read, so it has to run first.
    // The broken JSON of 03-broken does not make it throw; that video simply has no record.
    Catalogue();
    EXPECT_EQ(CrossPromoCampaigns::TryGetPlayableData("02-plain"), nullptr);
    EXPECT_EQ(CrossPromoCampaigns::TryGetPlayableData("03-broken"), nullptr);
    const auto* record = CrossPromoCampaigns::TryGetPlayableData("01-play");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->pauseData.size(), 2u);
    EXPECT_EQ(record->pauseData[0].frame, 30);
    EXPECT_EQ(record->pauseData[0].action, PlayableAction::Continue);
    EXPECT_EQ(record->pauseData[0].points, (std::vector<eng::Vector2>{{0.5f, 0.25f}}));
    EXPECT_EQ(record->pauseData[1].action, PlayableAction::OpenLink);
    EXPECT_EQ(record->pauseData[1].points, (std::vector<eng::Vector2>{{0.1f, 0.2f}, {0.9f, 0.0f}}));
    EXPECT_EQ(Catalogue().GetVideoCreative(CrossCampaign::Rurazu)->name, "01-play");
}

TEST_F(CrossPromoCatalogueTest, PlayableJsonThatCannotBeReadGivesNothing) {
    // Wrong types are refused at each level: an array as the root, an object for pauseData, a
    // number for points. A missing pauseData is accepted, as the {} case below shows.
    for (const char* text : {"", "not json", "[1, 2]", R"({"pauseData": {}})", R"({"pauseData": [{"points": 3}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Quorvin::SDK::Ads::PlayableData::FromJson(text).has_value());
    }
    EXPECT_TRUE(Quorvin::SDK::Ads::PlayableData::FromJson("{}").has_value());
    EXPECT_FALSE(CrossPromoCampaigns::TryReadJson("Rurazu", "no-such-video").has_value());
}

}  // namespace
}  // namespace crosspromo_tests
