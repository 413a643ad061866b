/*
 * Checks the real banner strip: which campaign image it shows, where it sits on the screen, and
 * what it reports when shown or tapped. Show compares the given campaigns with the current set; a
 * different set is shuffled, starts at its first entry and reports an impression, while the same
 * set carries on where it was. Since the order is random, the tests read it back from the banner
 * instead of assuming it. Placement is checked separately for each screen edge against several
 * safe areas.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/graphics/Image.h"
#include "tests/sdk/ads/CrossPromoUiFixture.h"

namespace crosspromo_tests {
namespace {

using C = CrossCampaign;
using List = std::vector<CrossCampaign>;

class CrossPromoBannerTest : public CrossPromoUiFixture {
protected:
    void SetUp() override {
        CrossPromoUiFixture::SetUp();
        Build();
    }
    // Gives an empty string while no sprite is set, so a test can compare names without a null
    // check.
    std::string Shown() const {
        const auto& sprite = banner->Owner()->GetComponent<eng::Image>()->GetSprite();
        return sprite ? sprite->name : "";
    }
    // The cast is unchecked and relies on the banner being a UI object, whose transform is a
    // RectTransform.
    eng::RectTransform* Rect() const { return static_cast<eng::RectTransform*>(banner->Owner()->GetTransform()); }

    // A reference width of 1080 on a 1440-pixel screen: 0.75 canvas units a pixel.
    void Place(const std::string& edge, const std::vector<std::pair<eng::Rect, float>>& rows) {
        canvas->GetComponent<eng::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        eng::Screen::SetSize(1440, 3040);
        const bool top = edge == "top";
        // Each row pairs a safe area in pixels with the expected offset in canvas units.
        for (const auto& [safe, y] : rows) {
            SCOPED_TRACE(y);
            eng::Screen::SetSafeArea(safe);
            banner->Show({C::Rurazu});
            EXPECT_NEAR(Rect()->AnchoredPosition().y, y, 1e-3f);
            // The strip is stretched over the full width and pinned to one edge, so only y has to
            // follow the safe area.
            EXPECT_EQ(Rect()->AnchorMin(), eng::Vector2(0, top ? 1.0f : 0.0f));
            EXPECT_EQ(Rect()->AnchorMax(), eng::Vector2(1, top ? 1.0f : 0.0f));
            EXPECT_FLOAT_EQ(Rect()->Pivot().y, top ? 1.0f : 0.0f);
            // No banner requested from the advertising manager: a strip of height 0.
            EXPECT_FLOAT_EQ(Rect()->SizeDelta().y, 0.0f);
            // Moves the strip away on purpose; within two frames it must be back, which shows that
            // the position is kept up while the banner is visible and not only set in Show.
            Rect()->SetAnchoredPosition({0, 999});
            Step(2);
            EXPECT_NEAR(Rect()->AnchoredPosition().y, y, 1e-3f);
            // Hidden again so that the next row starts with a fresh Show.
            banner->Hide();
        }
    }
};

TEST_F(CrossPromoBannerTest, HiddenAtCreationAndShownWithItsFirstImage) {
    EXPECT_FALSE(banner->Owner()->ActiveSelf());
    EXPECT_TRUE(banner->IsInitilized());
    EXPECT_FALSE(banner->IsActive());
    banner->Show({C::Rurazu, C::Tarvel, C::Murvale});
    EXPECT_TRUE(banner->IsActive());
    // The first campaign depends on the shuffle, so the expected names are built from whatever
    // came first.
    const C first = banner->CurrentCampaigns()[0];
    EXPECT_EQ(Shown(), "01-" + Quorvin::SDK::Ads::ToString(first) + "-banner");
    EXPECT_EQ(banner->CurrentCreativeImageId(), "b-" + Shown());
    ASSERT_EQ(attribution->Impressions().size(), 1u);
    EXPECT_EQ(attribution->Impressions()[0].campaign,
              Catalogue().GetCrossPromoDefaultCampaignName(first) + "-banner");
    EXPECT_EQ(attribution->Impressions()[0].parameters,
              (eng::AttributionValues{{"af_ad", banner->CurrentCreativeImageId()}, {"af_adset", ""}}));
    // An empty list hides the banner instead of leaving the old image up.
    banner->Show({});
    EXPECT_FALSE(banner->Owner()->ActiveSelf());
}

TEST_F(CrossPromoBannerTest, SameSetKeepsItsOrderAndImage) {
    banner->Show({C::Rurazu, C::Tarvel, C::Murvale});
    const List order = banner->CurrentCampaigns();
    banner->LoadNext();
    const std::string image = Shown();
    EXPECT_EQ(attribution->Impressions().size(), 2u);
    banner->Hide();
    // The same three campaigns in another order count as the same set: order, index 1 and image
    // are kept, and no third impression is reported.
    banner->Show({C::Murvale, C::Rurazu, C::Tarvel});
    EXPECT_EQ(banner->CurrentCampaigns(), order);
    EXPECT_EQ(banner->CampaignIndex(), 1);
    EXPECT_EQ(Shown(), image);
    EXPECT_EQ(attribution->Impressions().size(), 2u);
}

TEST_F(CrossPromoBannerTest, NewSetIsShuffledAndThePositionWraps) {
    // A fixed seed makes the shuffles repeat from run to run.
    eng::Random::InitState(3);
    banner->Show({C::Rurazu, C::Tarvel, C::Murvale});
    banner->LoadNext();
    banner->LoadNext();
    EXPECT_EQ(banner->CampaignIndex(), 2);
    EXPECT_EQ(attribution->Impressions().size(), 3u);
    banner->Show({C::Rurazu, C::Tarvel});
    // Sorted because the shuffle may give either order; only the membership is certain.
    List sorted = banner->CurrentCampaigns();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (List{C::Rurazu, C::Tarvel}));
    EXPECT_EQ(banner->CampaignIndex(), 0);
    EXPECT_EQ(attribution->Impressions().size(), 4u);
    // Over many shuffles every order turns up.
    std::set<List> orders;
    for (int i = 0; i < 40; ++i) {
        banner->Show({C::Rurazu, C::Tarvel, C::Murvale});
        orders.insert(banner->CurrentCampaigns());
        // Showing a different set in between forces a new shuffle; otherwise the next Show would
        // keep the old order. Three campaigns have 3! = 6 orders, and 40 rounds make it very
        // unlikely that one is missed.
        banner->Show({C::Rurazu});
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(CrossPromoBannerTest, MissingBannerImageKeepsThePreviousOne) {
    // Gives Pelto a picture under "Images" but no banner. The strip then keeps the earlier image,
    // logs an error and reports no impression for Pelto.
    AddTexture(C::Pelto, "Images", "01-pelto");
    banner->Show({C::Rurazu});
    const std::string image = Shown();
    banner->Show({C::Pelto});
    EXPECT_EQ(Shown(), image);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Trying to load banner for campaign: Pelto but it is missing"));
    EXPECT_EQ(attribution->Impressions().size(), 1u);
}

// The banner edge is read once per process, so each edge has its own test.
TEST_F(CrossPromoBannerTest, PlacedAboveTheBottomInset) {
    Remote({{"BannerPosition", "bottom"}});
    // The safe area starts 60 pixels up, and 60 x 0.75 = 45 units. The 80 pixels missing at the
    // top of the first row have no effect on this edge.
    Place("bottom", {{{0, 60, 1440, 2900}, 45.0f}, {{0, 0, 1440, 3040}, 0.0f}});
}

TEST_F(CrossPromoBannerTest, PlacedBelowTheTopInset) {
    Remote({{"BannerPosition", "top"}});
    // The first safe area ends at 2960 of 3040 pixels, leaving 80, and 80 x 0.75 = 60 units
    // downwards. The second reaches the top, so its 40-pixel bottom inset must not move the strip.
    Place("top", {{{0, 0, 1440, 2960}, -60.0f}, {{0, 40, 1440, 3000}, 0.0f}});
}

TEST_F(CrossPromoBannerTest, TapOpensTheShownCampaignsLink) {
    banner->Show({C::Tarvel});
    ASSERT_TRUE(banner->Owner()->GetComponent<eng::Button>()->Press());
    ASSERT_EQ(attribution->StoreRedirects().size(), 1u);
    EXPECT_EQ(attribution->StoreRedirects()[0].campaign, "cross-zyq2tvz-banner");
    EXPECT_EQ(attribution->StoreRedirects()[0].parameters,
              (eng::AttributionValues{{"af_ad", "b-01-Tarvel-banner"}, {"af_adset", ""}}));
    // A banner tap sends just the link event and leaves the clicked key unset, unlike a tap on a
    // carousel page, which also sends "CrossAdClicked" and stores that key.
    EXPECT_EQ(host->EventNames(), (std::vector<std::string>{"OpenTarvelLink"}));
    EXPECT_FALSE(eng::Preferences::HasKey("CrossPromoTarvelClicked"));
}

}  // namespace
}  // namespace crosspromo_tests
