#pragma once
// The advertising manager's banner state, a part of AdManager: the network whose banner is up,
// the flow of the last request, the hiding under modal panels, the periodic upkeep and the log
// of a zero banner height. Main thread.
#include <memory>

#include "platform/engine/core/RepeatedLine.h"
#include "sdk/ads/network/IAdNetwork.h"
#include "sdk/ads/types/AdFlow.h"

namespace Quorvin::SDK {

class AdManager;

class AdBanner {
public:
    using NetworkPtr = std::shared_ptr<Ads::IAdNetwork>;

    explicit AdBanner(AdManager& manager) : manager_(manager) {}

    /// The network whose banner is up, or none.
    const NetworkPtr& ActiveNet() const { return activeNet_; }
    /// The flow of the last banner request.
    Ads::Enums::AdFlow Flow() const { return flow_; }
    void SetFlow(Ads::Enums::AdFlow flow) { flow_ = flow; }
    /// A modal panel is open: the banner hides under it.
    bool BlockedByPopup() const { return blockedByPopup_; }
    void SetBlockedByPopup(bool blocked) { blockedByPopup_ = blocked; }
    /// The next frame's upkeep runs at once.
    void ForceUpdate() { lastUpdateTime_ = -100.0; }
    /// Puts up the banner of the network available for the flow; a failure it reports later
    /// forgets that network's banner.
    void TryActivate(bool sendFailureEvents);
    /// Takes the active banner down (the host re-fits the screen in every case).
    void HideActive();
    /// At least AdManager::kUpkeepIntervalSeconds of game time after the last: the banner view
    /// is updated without failure events and every network refreshed.
    void Upkeep();
    /// The banner network's height read as 0, logged once for as long as it lasts.
    eng::RepeatedLine& ZeroHeight() { return zeroHeight_; }

private:
    AdManager& manager_;
    Ads::Enums::AdFlow flow_ = Ads::Enums::AdFlow::AppBanner;
    bool blockedByPopup_ = false;
    NetworkPtr activeNet_;
    double lastUpdateTime_ = 0.0;
    eng::RepeatedLine zeroHeight_{eng::LogLevel::Error};
};

}  // namespace Quorvin::SDK
