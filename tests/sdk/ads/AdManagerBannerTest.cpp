/*
 * Drives the banner side of AdManager against fakes for two ad networks, the device and the host,
 * all set up by AdShowFixture. A test sets readiness, heights and connectivity, calls Start, asks
 * for the AppBanner flow and then looks at the active network and the reported height. An accepted
 * request stands after the call, so later upkeep can put a banner up, swap networks or take it
 * down without being asked again. Upkeep runs at an interval or, after a forced update, on the
 * next frame, so tests must step frames to see its effect.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/render/display/Screen.h"
#include "tests/sdk/ads/AdShowFixture.h"

namespace admanager_tests {
namespace {

// Adds two counters over the logs that the fakes keep.
class AdBannerTest : public AdShowFixture {
protected:
    // Counts the "refit" entries in the log of calls; each match adds 1.
    int Refits() const {
        int n = 0;
        for (const auto& c : show->calls) n += c == "refit";
        return n;
    }
    // Other ad types are logged in the same list, so only the banner entries are counted.
    size_t BannerShows(const FakeAdNetwork& net) const {
        size_t n = 0;
        for (AdType t : net.shows) n += t == AdType::Banner;
        return n;
    }
};

TEST_F(AdBannerTest, AcceptedRequestPutsTheBannerUpAndCompletesAtOnce) {
    Start();
    standard->bannerHeight = 150;
    int completed = 0, unavailable = 0;
    // The completion callback has run by the time this call returns; no frame is stepped before
    // the checks.
    manager->TryShowAd(AdFlow::AppBanner, [&] { ++completed; }, nullptr, nullptr, [&] { ++unavailable; }, true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(unavailable, 0);
    EXPECT_EQ(manager->ActiveBannerNet(), standard);
    EXPECT_EQ(BannerShows(*standard), 1u);
    EXPECT_EQ(Refits(), 1);
    EXPECT_EQ(AdManager::BannerHeight(), 150);
    // The whole height belongs to the bottom edge, and the top reports 0.
    EXPECT_EQ(AdManager::BannerHeightBottom(), 150);
    EXPECT_EQ(AdManager::BannerHeightTop(), 0);
    // A banner on screen does not count as an ad being played.
    EXPECT_FALSE(manager->IsPlayingAd());

    // Hiding clears the active network and the height together, tells the host the ad is done and
    // asks the network to hide.
    manager->Hide();
    EXPECT_EQ(manager->ActiveBannerNet(), nullptr);
    EXPECT_EQ(AdManager::BannerHeight(), 0);
    ASSERT_NE(host->Last("AdDone"), nullptr);
    EXPECT_FALSE(standard->hides.empty());
}

// The 24-hour minimum makes the request be refused. The first call shows that missing callbacks
// are tolerated, and the second repeats it with a counter to prove that it really was refused.
TEST_F(AdBannerTest, BannerFlowWithoutCallbacksCallsNothing) {
    Start({{"AdBannerMinHours", "24"}});
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(manager->ActiveBannerNet(), nullptr);
    int unavailable = 0;
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, [&] { ++unavailable; }, true);
    EXPECT_EQ(unavailable, 1);
}

TEST_F(AdBannerTest, ModalPanelTakesTheBannerDownAndClosingPutsItBack) {
    Start();
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    ASSERT_EQ(manager->ActiveBannerNet(), standard);
    // The banner comes down within the call and is reported as "Finished", like a normal end
    // rather than a failure.
    manager->OnModalPanelShowing(true);
    EXPECT_EQ(manager->ActiveBannerNet(), nullptr);
    const PolicyHost::Sent* done = host->Last("AdDone");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(std::get<std::string>(*done->parameters.Find("result")), "Finished");
    manager->OnModalPanelShowing(false);
    EXPECT_EQ(manager->ActiveBannerNet(), standard);
    // The second show comes from closing the panel, without another request.
    EXPECT_EQ(BannerShows(*standard), 2u);
}

TEST_F(AdBannerTest, OfflineRequestStandsAndUpkeepSwitchesFromCrossToStandard) {
    standard->SetReady(AdType::Banner, false);
    cross->bannerHeight = -1;
    device->SetReachability(eng::InternetReachability::NotReachable);
    Start();
    standard->bannerHeight = 120;
    // Offline and with the standard network not ready, the request falls to the cross-promotion
    // network.
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    ASSERT_EQ(manager->ActiveBannerNet(), cross);

    device->SetReachability(eng::InternetReachability::ReachableViaLocalAreaNetwork);
    standard->SetReady(AdType::Banner, true);
    const int refreshes = standard->refreshes;
    // One ordinary frame passes with the standard network ready again, to show that readiness
    // alone does not swap the banner.
    Step();
    EXPECT_EQ(manager->ActiveBannerNet(), cross);  // only the upkeep switches
    const double asked = eng::Time::GetTime();
    ASSERT_TRUE(StepUntil([&] { return manager->ActiveBannerNet() == standard; }, 400));
    // The switch may take up to one full interval; the extra 0.1 second allows for the length of a
    // frame.
    EXPECT_LE(eng::Time::GetTime() - asked, AdManager::kUpkeepIntervalSeconds + 0.1);
    EXPECT_GT(standard->refreshes, refreshes);
}

TEST_F(AdBannerTest, ForcedUpdateRunsTheUpkeepOnTheNextFrame) {
    standard->SetReady(AdType::Banner, false);
    Start();
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    // Nothing is shown, but the request stands. That is why the forced update below can put the
    // banner up with no second TryShowAd.
    ASSERT_EQ(manager->ActiveBannerNet(), nullptr);
    Step();
    standard->SetReady(AdType::Banner, true);
    manager->ForceUpdateBannerView();
    Step();
    EXPECT_EQ(manager->ActiveBannerNet(), standard);
}

TEST_F(AdBannerTest, FailedBannerIsForgottenAndNotReadyBannerIsTakenDown) {
    Start();
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    // A failure clears the active network at once, without a frame. The request remains, so the
    // next upkeep shows the same network again.
    ASSERT_TRUE(standard->Finish(AdResult::Failed));
    EXPECT_EQ(manager->ActiveBannerNet(), nullptr);
    manager->ForceUpdateBannerView();
    Step();
    ASSERT_EQ(manager->ActiveBannerNet(), standard);
    // Readiness is checked for a banner already on screen too: the next upkeep takes it down.
    standard->SetReady(AdType::Banner, false);
    manager->ForceUpdateBannerView();
    Step();
    EXPECT_EQ(manager->ActiveBannerNet(), nullptr);
}

TEST_F(AdBannerTest, HeightFallbacks) {
    eng::Log::SetCapture(true);
    Start();
    standard->bannerHeight = 100;
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(AdManager::BannerHeight(), 100);
    // A network reporting 0 does not shrink the layout: the last good height of 100 is kept and an
    // error is logged.
    standard->bannerHeight = 0;
    EXPECT_EQ(AdManager::BannerHeight(), 100);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Banner network returned 0 height"));

    // The cross-promotion banner draws inside the game: the largest height seen stands.
    standard->SetReady(AdType::Banner, false);
    cross->bannerHeight = -1;
    // Ends the standard banner, so the new request has to choose a network again under the changed
    // conditions.
    manager->Hide();
    device->SetReachability(eng::InternetReachability::NotReachable);
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    ASSERT_EQ(manager->ActiveBannerNet(), cross);
    // The 100 was measured on the standard network and now serves the cross-promotion banner,
    // which reports -1.
    EXPECT_EQ(AdManager::BannerHeight(), 100);
}

TEST_F(AdBannerTest, NoNetworkGivesTheDefaultHeight) {
    eng::Log::SetCapture(true);
    standard->SetReady(AdType::Banner, false);
    Start();
    manager->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    // The default is the smaller of 9% of the screen height and the width divided by 6.4, rounded
    // up. On a 1080 by 1920 screen that is min(172.8, 168.75), giving 169.
    const int expected = static_cast<int>(std::ceil(std::min(0.09f * eng::Screen::Height(), eng::Screen::Width() / 6.4f)));
    EXPECT_EQ(AdManager::BannerHeight(), expected);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Unable to retrieve banner height"));
}

}  // namespace
}  // namespace admanager_tests
