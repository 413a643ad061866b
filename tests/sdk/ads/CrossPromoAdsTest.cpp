/*
 * Runs the cross-promotion network over a carousel and a banner that only record what they are
 * asked to do, with buttons and page turns worked by the test. A show passes the chosen campaigns
 * to the fake, which raises page events back; the network answers with attribution impressions,
 * store redirects, stored counters and one result for the caller. The fakes are found through the
 * scene, so the canvas and its named objects must exist before a network is built. Remote values
 * and extra creatives are likewise set up first.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/crosspromo/CrossPromoAds.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "tests/sdk/ads/CrossPromoFixture.h"

namespace crosspromo_tests {
namespace {

using C = CrossCampaign;
using Quorvin::SDK::Ads::ICrossPromoBanner;
using Quorvin::SDK::Ads::Enums::AdResult;
using Quorvin::SDK::Ads::Enums::AdType;
using Quorvin::SDK::Ads::Providers::CrossPromoAds;
using Quorvin::SDK::Components::CampaignPanel;
using Quorvin::SDK::Components::CampaignPanelSnapEvent;
using Quorvin::SDK::Components::ICrossPromoCarousel;

// Pages with real buttons; the test turns pages by hand.
class FakeCarousel : public eng::GameBehaviour, public ICrossPromoCarousel {
public:
    // Builds a page for each campaign and raises the event for the first one before returning. A
    // listener must therefore be attached before Show is called, and it hears of the first page
    // before the caller has the panels.
    std::vector<std::shared_ptr<CampaignPanel>> Show(const std::vector<CrossCampaign>& campaigns) override {
        ++shows;
        panels.clear();
        for (CrossCampaign c : campaigns) {
            auto panel = std::make_shared<CampaignPanel>();
            eng::SceneObject* page =
                eng::CreateUIObject("CrossPromotionCampaignPanel_" + Quorvin::SDK::Ads::ToString(c), GetTransform());
            panel->Root = page;
            panel->Campaign = c;
            // This id comes back as "af_ad" in the impression, such as "i-01-Murvale".
            panel->ImageID = "i-01-" + Quorvin::SDK::Ads::ToString(c);
            panel->SelectButton = eng::CreateUIObject("SelectButton", page->GetTransform())->AddComponent<eng::Button>();
            panel->CloseButton = eng::CreateUIObject("CloseButton", page->GetTransform())->AddComponent<eng::Button>();
            panels.push_back(panel);
        }
        // With no campaigns there is no page 0 to index.
        if (!panels.empty()) Page(0);
        return panels;
    }
    void Close() override { ++closes; }
    CampaignPanelSnapEvent& PanelShowing() override { return showing; }
    // The index isn't checked; it must refer to a panel of the latest Show.
    void Page(int i) { showing.Invoke(*panels[static_cast<size_t>(i)]); }

    CampaignPanelSnapEvent showing;
    std::vector<std::shared_ptr<CampaignPanel>> panels;
    int shows = 0;
    int closes = 0;
};

class FakeBanner : public eng::GameBehaviour, public ICrossPromoBanner {
public:
    void Show(const std::vector<CrossCampaign>& c) override { shown.push_back(c); }
    void Hide() override { ++hides; }
    void LoadNext() override { ++nexts; }
    bool IsActive() override { return active; }

    std::vector<std::vector<CrossCampaign>> shown;
    int hides = 0;
    int nexts = 0;
    // Set by the tests to imitate a banner that is hidden without the network having asked for it.
    bool active = true;
};

// The canvas, carousel and banner pointers don't own their objects. Tests may destroy those
// through the scene, after which the matching pointer must not be used.
class CrossPromoAdsTest : public CrossPromoFixture {
protected:
    void SetUp() override {
        CrossPromoFixture::SetUp();
        AddBasicCreatives({C::Rurazu, C::Tarvel, C::Murvale});
        eng::SceneObject::Create("Tracking")->AddComponent<Quorvin::SDK::Tracking::TrackingManager>();
        canvas = eng::CreateUIObject("CrossProCanvas");
        // The object names matter, since the network looks them up: its log and error messages
        // quote "CrossPromoCarousel" and "CrossPromoBanner".
        carousel = eng::CreateUIObject("CrossPromoCarousel", canvas->GetTransform())->AddComponent<FakeCarousel>();
        banner = eng::CreateUIObject("CrossPromoBanner", canvas->GetTransform())->AddComponent<FakeBanner>();
        Quorvin::SDK::Utilities::CanvasUtils::SetCanvas("CrossProCanvas");
    }

    // Built on request and not in SetUp, so a test can change the remote values, the creatives or
    // the scene first.
    std::shared_ptr<CrossPromoAds> Make() { return std::make_shared<CrossPromoAds>(); }

    // Returns a copy of what was reported during the call itself. The callback keeps writing to
    // the member, so a result caused by a later button press is found in results, not in the
    // returned list.
    std::vector<AdResult> ShowInterstitial(CrossPromoAds& ads) {
        results.clear();
        ads.Show(AdType::Interstitial, [this](AdResult r) { results.push_back(r); }, nullptr);
        return results;
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : host->analyticsEvents) n += e.name == name;
        return n;
    }

    eng::SceneObject* canvas = nullptr;
    FakeCarousel* carousel = nullptr;
    FakeBanner* banner = nullptr;
    std::vector<AdResult> results;
};

TEST_F(CrossPromoAdsTest, BuildsWithTheCarouselAndOptionalBanner) {
    eng::Log::SetLevel(eng::LogLevel::Info);
    auto ads = Make();
    EXPECT_TRUE(eng::Log::Contains("GeneratingCrossPromoAdsInstance: panelName=CrossPromoCarousel"));
    EXPECT_EQ(ads->GetName(), "Cross promotion");
    EXPECT_EQ(ads->GetMediatedNetwork(AdType::Banner), "none");
    EXPECT_EQ(ads->BannerHeight(), -1);
    EXPECT_TRUE(ads->IsReady(AdType::Banner));
    EXPECT_FALSE(ads->IsReady(AdType::Rewarded));
    EXPECT_TRUE(ads->IsReady(AdType::Interstitial));

    // The network was built with this banner and has to notice that it has since gone.
    eng::DestroyNow(banner->Owner());
    EXPECT_FALSE(ads->IsReady(AdType::Banner));
    auto second = Make();
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "\"CrossPromoBanner\" is missing"));
    EXPECT_FALSE(second->IsReady(AdType::Banner));
    // Having no banner object is silent: the callback isn't called, whereas having no campaign
    // reports Failed.
    second->Show(AdType::Banner, [this](AdResult r) { results.push_back(r); }, nullptr);
    EXPECT_TRUE(results.empty());

    // The banner is optional, but without a carousel the constructor throws.
    eng::DestroyNow(carousel->Owner());
    EXPECT_THROW(Make(), Quorvin::SDK::NullReferenceException);
}

TEST_F(CrossPromoAdsTest, CarouselReportsEachCampaignOnceAShow) {
    // Zero ratios for the other two make Murvale the first page, so the order of the impressions
    // can be predicted.
    Remote({{"CrossPromoRurazuRatio", "0"}, {"CrossPromoTarvelRatio", "0"}});
    auto ads = Make();
    EXPECT_TRUE(ShowInterstitial(*ads).empty());
    ASSERT_EQ(carousel->panels.size(), 3u);
    EXPECT_EQ(carousel->panels[0]->Campaign, C::Murvale);
    EXPECT_EQ(carousel->panels[1]->Campaign, C::Rurazu);
    auto impressionCampaigns = [&] {
        std::vector<std::string> out;
        for (const auto& i : attribution->Impressions()) out.push_back(i.campaign);
        return out;
    };
    EXPECT_EQ(impressionCampaigns(), (std::vector<std::string>{"cross-zyq2mvk"}));
    // After page 0 the visits are 1, 0, 2, 1. Only the first visits to 1 and 2 are new, which
    // makes three impressions in all.
    carousel->Page(1);
    carousel->Page(0);
    carousel->Page(2);
    carousel->Page(1);
    EXPECT_EQ(impressionCampaigns(), (std::vector<std::string>{"cross-zyq2mvk", "cross-zyq2blq", "cross-zyq2tvz"}));
    EXPECT_EQ(attribution->Impressions()[0].parameters,
              (eng::AttributionValues{{"af_ad", "i-01-Murvale"}, {"af_adset", ""}}));
    // A new show reports again.
    ShowInterstitial(*ads);
    // Three from the first show plus one for the first page of the second.
    EXPECT_EQ(attribution->Impressions().size(), 4u);
}

TEST_F(CrossPromoAdsTest, ClosingFromAnyPageFinishesOnce) {
    auto ads = Make();
    ShowInterstitial(*ads);
    EXPECT_EQ(eng::Preferences::GetInt("DailyCrossPromoCounter", 0), 1);
    EXPECT_EQ(eng::Preferences::GetInt("DInterstitialCrossPromoCounter", 0), 1);
    // Two pages are closed one after the other. Each press closes the carousel, but only the first
    // gives the caller a result.
    carousel->panels[2]->CloseButton->Press();
    carousel->panels[0]->CloseButton->Press();
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Finished}));
    EXPECT_EQ(carousel->closes, 2);
    // A new show starts afresh after the finished one and is counted again.
    ShowInterstitial(*ads);
    EXPECT_EQ(eng::Preferences::GetInt("DInterstitialCrossPromoCounter", 0), 2);
}

TEST_F(CrossPromoAdsTest, TappingAPageOpensItsLinkEachTime) {
    auto ads = Make();
    ShowInterstitial(*ads);
    const auto panel = carousel->panels[1];
    panel->SelectButton->Press();
    panel->SelectButton->Press();
    EXPECT_EQ(attribution->StoreRedirects().size(), 2u);
    // Each tap sends its events and redirect, but the stored value for the campaign is still 1
    // after two taps.
    EXPECT_EQ(Count("CrossAdClicked"), 2);
    EXPECT_EQ(Count("Open" + Quorvin::SDK::Ads::ToString(panel->Campaign) + "Link"), 2);
    EXPECT_EQ(eng::Preferences::GetInt("CrossPromo" + Quorvin::SDK::Ads::ToString(panel->Campaign) + "Clicked", 0), 1);
    // Tapping leaves the show open: no result and no close until a close button is pressed.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(carousel->closes, 0);
}

TEST_F(CrossPromoAdsTest, NoCampaignFailsAtOnce) {
    // A campaign with an empty link can't be offered, so this removes all three.
    Remote({{"CrossLinkRurazu", ""}, {"CrossLinkTarvel", ""}, {"CrossLinkMurvale", ""}});
    auto ads = Make();
    EXPECT_FALSE(ads->IsReady(AdType::Interstitial));
    EXPECT_EQ(ShowInterstitial(*ads), (std::vector<AdResult>{AdResult::Failed}));
    EXPECT_EQ(carousel->shows, 0);
    results.clear();
    ads->Show(AdType::Banner, [this](AdResult r) { results.push_back(r); }, nullptr);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Failed}));
    EXPECT_TRUE(banner->shown.empty());
    // A show that failed for lack of campaigns isn't counted.
    EXPECT_EQ(eng::Preferences::GetInt("DInterstitialCrossPromoCounter", 0), 0);
}

TEST_F(CrossPromoAdsTest, BrokenCatalogueMakesTheNetworkNotReady) {
    // Pelto now has an icon but nothing under "Images", which breaks the catalogue as a whole: the
    // three complete campaigns can't be shown either. The error is reported to the host, and
    // callers see only a network that isn't ready.
    AddTexture(C::Pelto, "Icons", "01-icon");
    auto ads = Make();
    EXPECT_FALSE(ads->IsReady(AdType::Interstitial));
    ASSERT_EQ(host->exceptions.size(), 1u);
    EXPECT_EQ(host->exceptions[0].what, "Must put Images for Pelto campaign");
    EXPECT_EQ(ShowInterstitial(*ads), (std::vector<AdResult>{AdResult::Failed}));
}

TEST_F(CrossPromoAdsTest, BannerRotatesAtOnceThenAfterItsInterval) {
    Remote({{"CrossPromoBannerRefreshInterval", "58"}});
    auto ads = Make();
    ads->Show(AdType::Banner, [this](AdResult r) { results.push_back(r); }, nullptr);
    ASSERT_EQ(banner->shown.size(), 1u);
    EXPECT_EQ(banner->shown[0], (std::vector<CrossCampaign>{C::Rurazu, C::Tarvel, C::Murvale}));
    EXPECT_EQ(banner->nexts, 1);
    EXPECT_TRUE(ads->IsBannerShowing());
    // A banner that was shown gives no result; only a failure is reported.
    EXPECT_TRUE(results.empty());
    // Refreshes every 5 s: the next rotation comes at the first refresh more than 58 s later.
    int refreshes = 0;
    // 300 frames of 1/60 s are 5 s. After 11 refreshes 55 s have passed, short of 58; the twelfth
    // comes at 60 s and rotates. The limit of 20 ends the loop if no rotation happens.
    while (banner->nexts == 1 && refreshes < 20) {
        Step(300, 1.0f / 60.0f);
        ads->Refresh();
        ++refreshes;
    }
    EXPECT_EQ(banner->nexts, 2);
    EXPECT_EQ(refreshes, 12);

    // While the banner is inactive, Hide is ignored and the network still counts it as showing.
    banner->active = false;
    ads->Hide(false);
    EXPECT_TRUE(ads->IsBannerShowing());
    EXPECT_EQ(banner->hides, 0);
    // Nearly 62 s pass, so a rotation is due, but it is withheld from an inactive banner.
    Step(3700, 1.0f / 60.0f);
    ads->Refresh();
    EXPECT_EQ(banner->nexts, 2);
    banner->active = true;
    ads->Hide(false);
    EXPECT_FALSE(ads->IsBannerShowing());
    EXPECT_EQ(banner->hides, 1);
}

}  // namespace
}  // namespace crosspromo_tests
