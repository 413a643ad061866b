/*
 * Plays a screen-change advert offline, from the offer through AdManager to the completion
 * callback, with the real carousel on screen. SetUp builds the interface and cuts the connection,
 * then StartWithCrossPromotion gives the host the cross-promotion network and starts the manager.
 * The test makes two offers: the first is refused and completes at once, the second opens the
 * carousel and completes only after it is closed.
 */
#include <gtest/gtest.h>

#include "content/templates/shell/CrossPromotionTemplates.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/engine/prefs/Preferences.h"
#include "support/fakes/FakeBrowser.h"
#include "platform/ui/controls/Button.h"
#include "sdk/ads/crosspromo/CrossPromoAds.h"
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/InstallFake.h"
#include "tests/sdk/ads/AdShowFixture.h"

namespace admanager_tests {
namespace {

using Quorvin::SDK::Ads::Providers::CrossPromoAds;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// The game's host with the shipped cross-promotion interface: offline, a screen-change advert
// falls back to the carousel.
class CrossPromoOfflineTest : public AdShowFixture {
protected:
    void SetUp() override {
        AdShowFixture::SetUp();
        testing_support::InstallFake<eng::FakeBrowser>(eng::Services::InstallBrowser);
        eng::SceneObject::Create("Tracking")->AddComponent<Quorvin::SDK::Tracking::TrackingManager>();
        canvas = content::OverlayCanvas("CrossProCanvas", nullptr, content::kCrossPromoCanvasSortingOrder);
        content::AddCrossPromotion(canvas->GetTransform());
        Quorvin::SDK::Utilities::CanvasUtils::SetCanvas("CrossProCanvas");
        crossPromo = std::make_shared<CrossPromoAds>();
        device->SetReachability(eng::InternetReachability::NotReachable);
    }
    // Start with the cross-promotion network in place of the scripted one.
    void StartWithCrossPromotion(std::map<std::string, std::string> values) {
        eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
        show = root->AddComponent<ShowHost>();
        // Both pointers refer to the same component, so fields set through host are also seen
        // through show.
        host = show;
        host->firstRunTime = Now().AddHours(-9);
        host->standard = standard;
        host->cross = crossPromo;
        manager = root->AddComponent<AdManager>();
        // The host's fields and the remote values are in place before Init, so the manager starts
        // with them.
        Remote(std::move(values));
        manager->Init(true);
        Settle();
    }
    eng::Button* Button(const std::string& name) { return GameUtils::DeepChild<eng::Button>(canvas, name); }

    eng::SceneObject* canvas = nullptr;
    std::shared_ptr<CrossPromoAds> crossPromo;
};

TEST_F(CrossPromoOfflineTest, ScreenChangeAdvertShowsTheCarouselUntilItIsClosed) {
    StartWithCrossPromotion({{"AdAlbumOpenCounterMax", "1"}, {"AdCrossPromoAltInterstitialCounterMax", "1"}, {"CrossPromoVideoMode", "0"}});
    Calls calls;
    // The cross-promotion flow's counter starts at 0: the first request only arms it.
    manager->TryShowAd(AdFlow::AlbumOpen, calls.Make("complete"));
    // A refused offer still calls back at once, so the game can go on to its next screen.
    EXPECT_EQ(calls.names, std::vector<std::string>{"complete"});
    EXPECT_FALSE(manager->IsPlayingAd());

    // Drops the first offer's callback; otherwise the check that nothing has completed yet would
    // fail.
    calls.names.clear();
    manager->TryShowAd(AdFlow::AlbumOpen, calls.Make("complete"));
    Step();
    auto* carousel = GameUtils::DeepChild(canvas, "CrossPromoCarousel");
    ASSERT_TRUE(carousel->ActiveSelf());
    EXPECT_TRUE(manager->IsPlayingAd());
    EXPECT_TRUE(calls.names.empty());
    // Counts carousels shown, not offers made: two requests so far, but only the second one opened
    // it.
    EXPECT_EQ(eng::Preferences::GetInt("DInterstitialCrossPromoCounter", 0), 1);
    ASSERT_NE(host->Last("CrossAdShowInterstitial"), nullptr);
    const auto* shown = host->Last("CrossAdShowInterstitial");
    EXPECT_EQ(std::get<std::string>(*shown->parameters.Find("AdFormat")), "Image");
    // Opening records an impression for the first page alone; the next page adds its own when the
    // arrow brings it in.
    EXPECT_EQ(attribution->Impressions().size(), 1u);

    ASSERT_TRUE(Button("MoveRightButton")->Press());
    Step(60);
    EXPECT_EQ(attribution->Impressions().size(), 2u);
    // Tapping a page offline tells the player and keeps the carousel open.
    const auto& panels = carousel->GetComponent<Quorvin::SDK::Components::CrossPromoCarousel>()->CampaignPanels();
    // The page at index 1 is the one the arrow moved to, and it is used below, so the test stops
    // here if it does not exist.
    ASSERT_GE(panels.size(), 2u);
    panels[1]->SelectButton->Press();
    EXPECT_EQ(host->Count("CrossAdClicked"), 1);
    EXPECT_TRUE(carousel->ActiveSelf());

    panels[1]->CloseButton->Press();
    // Completion is checked a few frames after the press, giving the close time to run.
    Step(5);
    EXPECT_EQ(calls.names, std::vector<std::string>{"complete"});
    EXPECT_FALSE(manager->IsPlayingAd());
    EXPECT_FALSE(carousel->ActiveSelf());
    ASSERT_NE(host->Last("CrossAdDone"), nullptr);
    // Closing by the button counts as a finished advert, even though a page was tapped before.
    EXPECT_EQ(std::get<std::string>(*host->Last("CrossAdDone")->parameters.Find("result")), "Finished");
}

}  // namespace
}  // namespace admanager_tests
