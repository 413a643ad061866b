/*
 * Puts up, takes down and periodically refreshes the banner on behalf of the manager. The manager
 * chooses the network, activeNet_ remembers it, and the callbacks given to Show report failures
 * and clicks back. Every path works on the manager's networks and needs the host adapter for
 * screen re-fitting.
 */
#include "sdk/ads/manager/AdBanner.h"

#include "platform/engine/time/Time.h"
#include "sdk/ads/manager/AdManager.h"

namespace Quorvin::SDK {

using Ads::Enums::AdResult;
using Ads::Enums::AdType;

void AdBanner::TryActivate(bool sendFailureEvents) {
    Ads::ApplicationHelperBase* host = AdManager::Helper();
    if (!host) return;
    NetworkPtr net = manager_.GetNetworkIfAvailable(flow_, false, sendFailureEvents);
    if (!net) return;
    host->SendToCrashAnalyticsLog("[VRN/AdManager]: about to show banner.");
    // Stored before Show, so a failure reported from inside that call can still clear it.
    activeNet_ = net;
    // The callbacks hold neither object strongly, so a late result or click finds nothing and is
    // ignored once the manager or network is gone.
    eng::Ref<AdManager> self(&manager_);
    std::weak_ptr<Ads::IAdNetwork> weakNet = net;
    net->Show(
        AdType::Banner,
        [self, weakNet](AdResult result) {
            AdManager* manager = self.Get();
            if (!manager || result != AdResult::Failed) return;
            // Only the banner of the network that failed is forgotten.
            if (manager->banner_.activeNet_ == weakNet.lock()) manager->banner_.activeNet_ = nullptr;
        },
        [self, weakNet] {
            AdManager* manager = self.Get();
            NetworkPtr n = weakNet.lock();
            if (manager && n) manager->HandleAdClick(n.get(), AdType::Banner, manager->banner_.flow_);
        });
    host->OnBannerViewUpdate();
}

void AdBanner::HideActive() {
    Ads::ApplicationHelperBase* host = AdManager::Helper();
    if (activeNet_) {
        // The member is emptied before the event and Hide run, so code they reach sees no active
        // banner; the local pointer keeps the network alive until both finish.
        NetworkPtr net = std::move(activeNet_);
        activeNet_ = nullptr;
        if (host) host->SendToCrashAnalyticsLog("[VRN/AdManager]: about to hide banner.");
        manager_.AdDoneEvent(flow_, net.get(), AdResult::Finished);
        net->Hide(true);
    }
    if (host) host->OnBannerViewUpdate();
}

void AdBanner::Upkeep() {
    const double now = eng::Time::GetTime();
    // ForceUpdate sets the stamp to -100, so at 3 s the difference is 103 and the pass runs.
    if (now - lastUpdateTime_ < AdManager::kUpkeepIntervalSeconds) return;
    manager_.UpdateBannerView(false);
    lastUpdateTime_ = now;
    for (const NetworkPtr& net : manager_.Networks())
        if (net) net->Refresh();
}

}  // namespace Quorvin::SDK
