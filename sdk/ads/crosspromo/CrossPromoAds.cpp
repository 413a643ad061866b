/*
 * Serves the app's own campaigns through the ad network interface, as a full-screen carousel or a
 * banner strip. Show asks the catalogue for a campaign list, then either opens the carousel and
 * wires the buttons of each page it returns, or hands the list to the banner, which Refresh
 * rotates on a timer. Page impressions arrive separately, through a subscription kept in run state
 * and checked against the list of campaigns already viewed, which Show empties. The scene objects
 * are held as refs and looked up at each use, so a null carousel or banner has to be expected.
 */
#include "sdk/ads/crosspromo/CrossPromoAds.h"

#include <algorithm>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Ads::Providers {
namespace {

using Utilities::CanvasUtils;

void Increment(const std::string& key) { eng::Preferences::IncrementCount(key); }

}  // namespace

CrossPromoAds::Statics& CrossPromoAds::S() { return eng::RunState<Statics>(); }

CrossPromoAds::CrossPromoAds() {
    eng::Log::Info(eng::Format("GeneratingCrossPromoAdsInstance: panelName={0}", panelName));
    eng::SceneObject* carouselObject = CanvasUtils::FindEntityInCanvas(panelName);
    if (!carouselObject->GetComponent<Components::ICrossPromoCarousel>())
        throw NullReferenceException(eng::Format("The object {0} has no cross-promotion carousel", panelName));
    carousel_ = carouselObject;
    // The list doubles as the mark that the handler is subscribed. A second instance in the same
    // run finds it filled in and skips this block, so one page impression does not reach the
    // handler twice.
    if (!S().carouselViewedCampaigns_) {
        S().carouselViewedCampaigns_.emplace();
        S().impressionSubscription_ = Carousel()->PanelShowing().Subscribe(&CrossPromoAds::HandleCampaignPanelImpression);
    }
    // The banner is optional, so its absence is only logged. The ref then stays empty, Banner()
    // answers null and IsReady refuses the banner type.
    eng::Transform* bannerNode = CanvasUtils::FindInCanvas(kBannerName);
    if (bannerNode && bannerNode->Owner()->GetComponent<ICrossPromoBanner>())
        crossPromoBanner_ = bannerNode->Owner();
    else
        eng::Log::Error(eng::Format("The cross promo banner object \"{0}\" is missing from the scene: add its object "
                                    "template to the cross-promotion canvas",
                                    kBannerName));
    // The lambda captures nothing, so it stays callable after this object is gone. It asks
    // ExistingInstance rather than Instance, because a request for details must not build the
    // catalogue and load its creatives; before the build the campaign reads as None.
    AdManager::SetCrossPromoShowDetails([] {
        CrossPromoCampaigns* catalogue = CrossPromoCampaigns::ExistingInstance();
        return AdManager::CrossPromoShowDetails{
            ToString(catalogue ? catalogue->CurrentCampaign() : CrossCampaign::None),
            Components::CrossPromoCarousel::IsLastVideo()};
    });
}

CrossPromoAds::~CrossPromoAds() { *alive_ = false; }

Components::ICrossPromoCarousel* CrossPromoAds::Carousel() const {
    eng::SceneObject* object = carousel_.Get();
    return object ? object->GetComponent<Components::ICrossPromoCarousel>() : nullptr;
}

ICrossPromoBanner* CrossPromoAds::Banner() const {
    eng::SceneObject* object = crossPromoBanner_.Get();
    return object ? object->GetComponent<ICrossPromoBanner>() : nullptr;
}

// The interstitial answer comes from a complete campaign choice whose list is thrown away, and
// Show makes its own choice afterwards. The banner answer looks only at the view, so Show can
// still report Failed when no campaign has a banner.
bool CrossPromoAds::IsReady(AdType type) {
    if (type == AdType::Banner) return Banner() != nullptr;
    if (type != AdType::Interstitial) return false;
    try {
        return !CrossPromoCampaigns::Instance().ChooseMainCampaignAndSort().empty();
    } catch (const std::exception& e) {
        // A catalogue that cannot be built serves nothing; the caller's wait must still end.
        eng::Log::Error(std::string("CrossPromoAds: the campaign catalogue failed: ") + e.what());
        if (ApplicationHelperBase* host = AdManager::Helper())
            host->LogException("CrossPromoAds: the campaign catalogue failed", e, nullptr);
        return false;
    }
}

void CrossPromoAds::Show(AdType type, std::function<void(AdResult)> resultCallback, std::function<void()>) {
    eng::Log::Info(eng::Format("ShowingCrossPromoAds: type={0}", Enums::ToString(type)));
    // Emptied before the carousel opens, so a campaign reported during an earlier show can report
    // again in this one.
    S().carouselViewedCampaigns_.emplace();
    std::vector<CrossCampaign> campaigns;
    // An exception leaves the list empty, so the check below turns it into Failed and the caller
    // gets its answer.
    try {
        CrossPromoCampaigns& catalogue = CrossPromoCampaigns::Instance();
        campaigns = type == AdType::Banner ? catalogue.GetAvailableCampaigns(true) : catalogue.ChooseMainCampaignAndSort();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("CrossPromoAds: the campaign catalogue failed: ") + e.what());
        if (ApplicationHelperBase* host = AdManager::Helper())
            host->LogException("CrossPromoAds: the campaign catalogue failed", e, nullptr);
    }
    if (campaigns.empty()) {
        if (resultCallback) resultCallback(AdResult::Failed);
        return;
    }
    if (type != AdType::Banner) {
        Components::ICrossPromoCarousel* carousel = Carousel();
        if (!carousel) {
            if (resultCallback) resultCallback(AdResult::Failed);
            return;
        }
        // One result per show, whichever page's close button ends it.
        auto pending = std::make_shared<std::function<void(AdResult)>>(std::move(resultCallback));
        // All pages share the one stored callback. The exchange empties it before the call, so a
        // second tap, a tap on another page or a close request made from inside the callback finds
        // nothing to run.
        auto onClosed = [pending](AdResult result) {
            if (auto callback = std::exchange(*pending, nullptr)) callback(result);
        };
        // The buttons can outlive this object, and their handlers hold a raw this. The weak
        // pointer expires when alive_ is destroyed with the object, and the handlers then do
        // nothing. The panel is captured as a shared pointer, so its campaign and image id remain
        // readable at the tap.
        std::weak_ptr<bool> alive = alive_;
        for (const std::shared_ptr<CampaignPanel>& panel : carousel->Show(campaigns)) {
            if (eng::Button* select = panel->SelectButton.Get())
                select->onClick.Add([this, alive, panel] {
                    if (!alive.expired()) HandleCampaignClicked(*panel);
                });
            if (eng::Button* close = panel->CloseButton.Get())
                close->onClick.Add([this, alive, panel, onClosed] {
                    if (!alive.expired()) HandleCarouselCloseRequested(*panel, onClosed);
                });
        }
        // Counted only once the carousel has opened; the Failed returns above leave both counters
        // alone. A type that prints as Interstitial gives the second key
        // DInterstitialCrossPromoCounter.
        Increment(kDailyCounterKey);
        Increment(eng::Format("D{0}CrossPromoCounter", Enums::ToString(type)));
        return;
    }
    ICrossPromoBanner* banner = Banner();
    if (!banner) return;
    eng::Log::Info("Activating cross promo banner");
    bannerRefreshIntervalSeconds_ = FirebaseHelper::GetFloat("CrossPromoBannerRefreshInterval", 60.0f);
    banner->Show(campaigns);
    // Must be set before Refresh, which returns at once while the flag is false. The interval was
    // read just above, so a changed remote value takes effect at the next banner show.
    isBannerShowing_ = true;
    Refresh();
}

void CrossPromoAds::HandleCampaignClicked(const CampaignPanel& panel) {
    eng::Log::Info("CrossPromoIAds: HandlingCampaignSelected: panel=" + panel.Name());
    // Written before the link opens, so the click stays recorded even if OpenLink raises. For
    // Rurazu the key is CrossPromoRurazuClicked.
    eng::Preferences::SetInt(eng::Format("CrossPromo{0}Clicked", ToString(panel.Campaign)), 1);
    CrossPromoCampaigns::Instance().OpenLink(panel.Campaign, panel.ImageID, panel.VideoID());
}

void CrossPromoAds::HandleCarouselCloseRequested(const CampaignPanel& panel,
                                                 const std::function<void(AdResult)>& onClosed) {
    eng::Log::Info("CrossPromoIAds: HandlingCarouselClosedByUser: panel=" + panel.Name());
    // The result is delivered while the carousel is still open. The carousel is looked up only
    // afterwards, so one that is no longer there is skipped.
    if (onClosed) onClosed(AdResult::Finished);
    if (Components::ICrossPromoCarousel* carousel = Carousel()) carousel->Close();
}

void CrossPromoAds::HandleCampaignPanelImpression(const CampaignPanel& panel) {
    if (!S().carouselViewedCampaigns_) S().carouselViewedCampaigns_.emplace();
    auto& viewed = *S().carouselViewedCampaigns_;
    if (std::find(viewed.begin(), viewed.end(), panel.Campaign) != viewed.end()) return;
    eng::Log::Info("CrossPromoIAds: HandlingCampaignPanelFirstImpression: panel=" + panel.Name());
    // Marked before reporting, so a failing report is not tried again in the same show. Paging
    // Rurazu, Tarvel, Rurazu gives two impressions.
    viewed.push_back(panel.Campaign);
    CrossPromoCampaigns& catalogue = CrossPromoCampaigns::Instance();
    catalogue.RegisterCrossAdAppsflyerAction(catalogue.GetLink(panel.Campaign), CrossAdAction::Impression,
                                             panel.ImageID, panel.VideoID(), catalogue.InterstitialCampaignSuffix());
}

void CrossPromoAds::Refresh() {
    ICrossPromoBanner* banner = Banner();
    if (!isBannerShowing_ || !banner || !banner->IsActive()) return;
    const float now = static_cast<float>(eng::Time::GetTime());
    // The starting value of -99999 lets the first call through. After a load at 100 with an
    // interval of 60, a call at 160 does nothing and the first one past 160 loads. The time
    // survives Hide, so hiding and showing again quickly does not rotate early.
    if (now > bannerLastLoadTime_ + bannerRefreshIntervalSeconds_) {
        banner->LoadNext();
        bannerLastLoadTime_ = now;
    }
}

void CrossPromoAds::Hide(bool) {
    ICrossPromoBanner* banner = Banner();
    // With the banner missing or inactive this does nothing. Otherwise the cleared flag also stops
    // Refresh from rotating until the next banner Show.
    if (banner && banner->IsActive()) {
        banner->Hide();
        isBannerShowing_ = false;
    }
}


}  // namespace Quorvin::SDK::Ads::Providers
