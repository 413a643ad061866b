#pragma once
// The ad network of the maker's own apps: its interstitial is the carousel of campaign pages
// (closing it is the only end, always Finished), its banner the rotating cross-promotion
// banner. Found below the canvas root the application set (CanvasUtils): the carousel object
// "CrossPromoCarousel" (required: construction raises NullReferenceException without it) and
// the banner object "CrossPromoBanner" (optional). A plain object owned by the advertising
// manager; loads nothing over the network. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "sdk/ads/crosspromo/CampaignPanel.h"
#include "sdk/ads/crosspromo/CrossCampaign.h"
#include "sdk/ads/network/IAdNetwork.h"
#include "sdk/ads/crosspromo/ICrossPromoBanner.h"
#include "sdk/ads/crosspromo/ICrossPromoCarousel.h"

namespace Quorvin::SDK::Ads::Providers {

class CrossPromoAds : public IAdNetwork {
public:
    using CampaignPanel = Components::CampaignPanel;

    static constexpr const char* panelName = "CrossPromoCarousel";
    static constexpr const char* kBannerName = "CrossPromoBanner";
    /// Preference keys of the carousel shows.
    static constexpr const char* kDailyCounterKey = "DailyCrossPromoCounter";

    CrossPromoAds();
    ~CrossPromoAds() override;

    std::string GetName() override { return "Cross promotion"; }
    AdSegment GetSegment(AdType) override { return AdSegment::General; }
    std::string GetMediatedNetwork(AdType) override { return "none"; }
    /// Banner: the banner view still exists. Interstitial: a fresh campaign draw finds one (a
    /// catalogue that fails to build is logged and answers false). Others: false.
    bool IsReady(AdType type) override;
    void TryLoadByDemand(AdType) override {}
    /// Interstitial: opens the carousel (Failed at once without campaigns). Banner: shows the
    /// banner and rotates it once (Failed at once without campaigns that have banners).
    void Show(AdType type, std::function<void(AdResult)> resultCallback, std::function<void()> clickCallback) override;
    /// Rotates the showing banner once its interval has passed.
    void Refresh() override;
    void Hide(bool logError) override;
    void OnApplicationPause(bool) override {}
    int BannerHeight() override { return -1; }
    void LoadBanner() override {}
    void ForceAdFinish(AdType) override {}

    /// A tap on a page's call-to-action: the "Clicked" key and the campaign's link.
    void HandleCampaignClicked(const CampaignPanel& panel);
    /// A tap on a page's close button: Finished, then the carousel closes.
    void HandleCarouselCloseRequested(const CampaignPanel& panel, const std::function<void(AdResult)>& onClosed);
    /// A page became the shown page: one attribution impression per campaign per carousel show.
    static void HandleCampaignPanelImpression(const CampaignPanel& panel);

    /// Campaigns whose impression was reported since the last Show; none before the first network.
    static const std::optional<std::vector<CrossCampaign>>& CarouselViewedCampaigns() {
        return S().carouselViewedCampaigns_;
    }
    bool IsBannerShowing() const { return isBannerShowing_; }

private:
    Components::ICrossPromoCarousel* Carousel() const;
    ICrossPromoBanner* Banner() const;

    // State of the run (see eng::RunState).
    struct Statics {
        std::optional<std::vector<CrossCampaign>> carouselViewedCampaigns_;
        eng::Subscription impressionSubscription_;
    };
    static Statics& S();

    eng::Ref<eng::SceneObject> carousel_;
    eng::Ref<eng::SceneObject> crossPromoBanner_;
    bool isBannerShowing_ = false;
    float bannerLastLoadTime_ = -99999.0f;
    float bannerRefreshIntervalSeconds_ = 60.0f;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quorvin::SDK::Ads::Providers
