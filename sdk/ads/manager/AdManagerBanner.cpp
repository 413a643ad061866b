// The advertising manager's banner: requests and withdrawals, hiding under modal panels, the
// view update that puts the banner of the right network up and takes it down, and its height.
#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/render/display/Screen.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

namespace Quorvin::SDK {

namespace {

// The smaller of 9% of the height and width / 6.4, rounded up. A 1080x1920 screen gives min(172.8,
// 168.75), so 169; 1920x1080 gives min(97.2, 300), so 98.
int DefaultBannerHeight() {
    const float byHeight = 0.09f * static_cast<float>(eng::Screen::Height());
    const float byWidth = static_cast<float>(eng::Screen::Width()) / 6.4f;
    return static_cast<int>(std::ceil(std::min(byHeight, byWidth)));
}

}  // namespace

// True means the request was accepted, not that a banner is visible: a modal panel or a network
// that is not ready can still keep it off the screen.
bool AdManager::TryShowBannerAd(AdFlow flow) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return false;
    // Too soon after the first run, a refusal also withdraws an earlier request through Hide(), so
    // a banner already up comes down.
    if (!S().DEBUG_ADS_FORCE_SHOW && (eng::DateTime::UtcNow() - host->FirstRunTime()).TotalHours() < AdBannerMinHours) {
        Hide();
        return false;
    }
    const std::string reason = GetAdNotAllowedReason(flow, false);
    // Being offline does not cancel the request, as ValidateReadyNet has a cross-promo fallback
    // for exactly this reason.
    if (!reason.empty() && reason != "no_internet") {
        Hide();
        return false;
    }
    S().bannerRequested_ = true;
    // The flow goes in before the view update, which may activate the banner at once.
    banner_.SetFlow(flow);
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
    // bannerRequested_ stays as it was, so the update after the panel closes can bring the banner
    // back without a new request.
    banner_.SetBlockedByPopup(isPanelActive);
    UpdateBannerView(true);
}

// Brings the screen in line with the request and the popup block. Call it after changing either.
void AdManager::UpdateBannerView(bool sendFailureEvents) {
    if (!isInitialized_) return;
    if (S().bannerRequested_ && !banner_.BlockedByPopup()) {
        const NetworkPtr& active = banner_.ActiveNet();
        // A cross-promo banner is only a stopgap: it gives way as soon as GetBannerNet finds a
        // ready network. ActiveNet() is read again below, so a cleared slot can be filled in the
        // same call.
        if (active && active == networkCross_) {
            NetworkPtr bannerNet = GetBannerNet(true);
            if (bannerNet && bannerNet != active) HideBanner();
        }
        if (!banner_.ActiveNet())
            banner_.TryActivate(sendFailureEvents);
        else if (!banner_.ActiveNet()->IsReady(AdType::Banner))
            HideBanner();
        return;
    }
    HideBanner();
    // Every network is told to hide, not just the active one, so a banner the view is not tracking
    // goes too.
    for (const NetworkPtr& net : networks_)
        if (net) net->Hide(false);
}

// Works without an instance by using the last height kept in the shared state. The result includes
// the helper's margin, but is plain 0 when no banner is requested.
int AdManager::BannerHeight() {
    if (!S().bannerRequested_) return 0;
    Ads::ApplicationHelperBase* host = Helper();
    const int margin = host ? host->GetBannerHeightMargin() : 0;
    AdManager* manager = Instance();
    if (!manager) return margin + S().lastBannerHeight_;
    NetworkPtr bannerNet = manager->GetBannerNet(true);
    if (bannerNet) {
        // Zero and negative both fall back to the last known height, but only zero starts the
        // ZeroHeight hold; a negative value ends it like a real height does.
        int h = bannerNet->BannerHeight();
        if (h == 0) {
            manager->banner_.ZeroHeight().Hold("Banner network returned 0 height");
            h = S().lastBannerHeight_;
        } else {
            manager->banner_.ZeroHeight().End();
            if (h < 0) h = S().lastBannerHeight_;
        }
        S().lastBannerHeight_ = h;
        S().maxBannerHeight_ = std::max(S().maxBannerHeight_, h);
    } else if (S().lastBannerHeight_ == 0) {
        S().lastBannerHeight_ = DefaultBannerHeight();
        S().maxBannerHeight_ = std::max(S().maxBannerHeight_, S().lastBannerHeight_);
        eng::Log::Error("Unable to retrieve banner height");
    }
    const NetworkPtr& active = manager->banner_.ActiveNet();
    // An active network with a negative height gets the largest height seen so far: with a margin
    // of 10, a last height of 100 and a maximum of 120, the result is 130.
    if (active && active->BannerHeight() < 0) return margin + S().maxBannerHeight_;
    return margin + S().lastBannerHeight_;
}

}  // namespace Quorvin::SDK
