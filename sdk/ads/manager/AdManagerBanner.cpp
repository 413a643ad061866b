// The advertising manager's banner: requests and withdrawals, hiding under modal panels, the
// periodic upkeep that puts the banner of the right network up and takes it down, and its height.
#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/render/display/Screen.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

namespace Quorvin::SDK {

namespace {

int DefaultBannerHeight() {
    const float byHeight = 0.09f * static_cast<float>(eng::Screen::Height());
    const float byWidth = static_cast<float>(eng::Screen::Width()) / 6.4f;
    return static_cast<int>(std::ceil(std::min(byHeight, byWidth)));
}

}  // namespace

bool AdManager::TryShowBannerAd(AdFlow flow) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return false;
    if (!S().DEBUG_ADS_FORCE_SHOW && (eng::DateTime::UtcNow() - host->FirstRunTime()).TotalHours() < AdBannerMinHours) {
        Hide();
        return false;
    }
    const std::string reason = GetAdNotAllowedReason(flow, false);
    if (!reason.empty() && reason != "no_internet") {
        Hide();
        return false;
    }
    S().bannerRequested_ = true;
    bannerFlow_ = flow;
    UpdateBannerView(true);
    return true;
}

void AdManager::Hide() {
    if (!isInitialized_) return;
    S().bannerRequested_ = false;
    UpdateBannerView(true);
}

void AdManager::OnModalPanelShowing(bool isPanelActive) {
    if (!isInitialized_) return;
    bannerBlockedByPopup_ = isPanelActive;
    UpdateBannerView(true);
}

void AdManager::UpdateBannerView(bool sendFailureEvents) {
    if (!isInitialized_) return;
    if (S().bannerRequested_ && !bannerBlockedByPopup_) {
        if (activeBannerNet_ && activeBannerNet_ == networkCross_) {
            NetworkPtr bannerNet = GetBannerNet(true);
            if (bannerNet && bannerNet != activeBannerNet_) HideBanner();
        }
        if (!activeBannerNet_)
            TryActivateBannerNetwork(sendFailureEvents);
        else if (!activeBannerNet_->IsReady(AdType::Banner))
            HideBanner();
        return;
    }
    HideBanner();
    for (const NetworkPtr& net : networks_)
        if (net) net->Hide(false);
}

void AdManager::TryActivateBannerNetwork(bool sendFailureEvents) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return;
    NetworkPtr net = GetNetworkIfAvailable(bannerFlow_, false, sendFailureEvents);
    if (!net) return;
    host->SendToCrashAnalyticsLog("[VRN/AdManager]: about to show banner.");
    activeBannerNet_ = net;
    eng::Ref<AdManager> self(this);
    std::weak_ptr<IAdNetwork> weakNet = net;
    net->Show(
        AdType::Banner,
        [self, weakNet](AdResult result) {
            AdManager* manager = self.Get();
            if (!manager || result != AdResult::Failed) return;
            // Only the banner of the network that failed is forgotten.
            if (manager->activeBannerNet_ == weakNet.lock()) manager->activeBannerNet_ = nullptr;
        },
        [self, weakNet] {
            AdManager* manager = self.Get();
            NetworkPtr n = weakNet.lock();
            if (manager && n) manager->HandleAdClick(n.get(), AdType::Banner, manager->bannerFlow_);
        });
    host->OnBannerViewUpdate();
}

void AdManager::HideBanner() {
    Ads::ApplicationHelperBase* host = Helper();
    if (activeBannerNet_) {
        NetworkPtr net = std::move(activeBannerNet_);
        activeBannerNet_ = nullptr;
        if (host) host->SendToCrashAnalyticsLog("[VRN/AdManager]: about to hide banner.");
        AdDoneEvent(bannerFlow_, net.get(), AdResult::Finished);
        net->Hide(true);
    }
    if (host) host->OnBannerViewUpdate();
}

void AdManager::BannerUpkeep() {
    const double now = eng::Time::GetTime();
    if (now - lastBannerUpdateTime_ < kUpkeepIntervalSeconds) return;
    UpdateBannerView(false);
    lastBannerUpdateTime_ = now;
    for (const NetworkPtr& net : networks_)
        if (net) net->Refresh();
}

int AdManager::BannerHeight() {
    if (!S().bannerRequested_) return 0;
    Ads::ApplicationHelperBase* host = Helper();
    const int margin = host ? host->GetBannerHeightMargin() : 0;
    AdManager* manager = Instance();
    if (!manager) return margin + S().lastBannerHeight_;
    NetworkPtr bannerNet = manager->GetBannerNet(true);
    if (bannerNet) {
        int h = bannerNet->BannerHeight();
        if (h == 0) {
            manager->zeroBannerHeight_.Hold("Banner network returned 0 height");
            h = S().lastBannerHeight_;
        } else {
            manager->zeroBannerHeight_.End();
            if (h < 0) h = S().lastBannerHeight_;
        }
        S().lastBannerHeight_ = h;
        S().maxBannerHeight_ = std::max(S().maxBannerHeight_, h);
    } else if (S().lastBannerHeight_ == 0) {
        S().lastBannerHeight_ = DefaultBannerHeight();
        S().maxBannerHeight_ = std::max(S().maxBannerHeight_, S().lastBannerHeight_);
        eng::Log::Error("Unable to retrieve banner height");
    }
    const NetworkPtr& active = manager->activeBannerNet_;
    if (active && active->BannerHeight() < 0) return margin + S().maxBannerHeight_;
    return margin + S().lastBannerHeight_;
}

}  // namespace Quorvin::SDK
