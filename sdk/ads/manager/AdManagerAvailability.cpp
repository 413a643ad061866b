// The advertising manager's choice of a network for a flow and its final verdict, as the
// availability test and the show requests use them.
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

namespace Quorvin::SDK {

// Returns null without a helper; otherwise the helper picks between the standard and secondary
// networks. Cross-promo is not among the candidates passed here.
AdManager::NetworkPtr AdManager::GetBannerNet(bool isAdReadyRequired) {
    Ads::ApplicationHelperBase* host = Helper();
    return host ? host->SelectBannerNetwork(networkStandard_, networkSecondary_, isAdReadyRequired) : nullptr;
}

// Picks by the flow's kind, and the order of the tests decides when several apply. Null means
// nothing can serve the flow now; the reason for that is worked out by the callers.
AdManager::NetworkPtr AdManager::GetReadyNetworkByFlow(AdFlow flow) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return nullptr;
    const AdType type = host->GetAdType(flow);
    // Banners leave before the flow tests, so a banner flow marked secondary or cross-promo still
    // goes through the helper's choice.
    if (type == AdType::Banner) return GetBannerNet(true);
    if (host->IsFlowSecondary(flow))
        return networkSecondary_ && networkSecondary_->IsReady(type) ? networkSecondary_ : nullptr;
    // This network is returned without an IsReady test, unlike the others. The test comes before
    // the plain cross-promo one, so a flow matching both gets this network.
    if (host->IsFlowRequestCrossPromo(flow)) return networkRequestCross_;
    if (host->IsFlowCrossPromo(flow)) return networkCross_ && networkCross_->IsReady(type) ? networkCross_ : nullptr;
    return networkStandard_ && networkStandard_->IsReady(type) ? networkStandard_ : nullptr;
}

AdManager::NetworkPtr AdManager::GetNetworkIfAvailable(AdFlow flow, bool performChanges, bool sendFailureEvents) {
    std::string reason = GetAdNotAllowedReason(flow, performChanges);
    // The search is skipped once a reason exists. In ValidateReadyNet a null network with an empty
    // reason therefore means "allowed but not loaded", while a filled reason means "not allowed".
    NetworkPtr ready = reason.empty() ? GetReadyNetworkByFlow(flow) : nullptr;
    return ValidateReadyNet(flow, std::move(ready), std::move(reason), performChanges, sendFailureEvents);
}

// Turns the first choice into the final one: it may keep the network, drop it, or start again with
// another flow through GetNetworkIfAvailable, which calls back here for that flow.
AdManager::NetworkPtr AdManager::ValidateReadyNet(AdFlow flow, NetworkPtr ready, std::string reason,
                                                  bool performChanges, bool sendFailureEvents) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return nullptr;
    const AdType type = host->GetAdType(flow);
    // Sent before the fallbacks are tried, so this event can go out for a flow that another
    // network then serves.
    if (!ready && reason.empty() && sendFailureEvents) AdNotReadyEvent(flow);

    // Runs even when a network is ready. Its answer is kept apart from reason because the
    // cross-promo test below needs to know which of the two objected.
    const std::string flowReason = RequestAdByFlowAndType(flow, performChanges, ready.get());

    const std::optional<AdFlow> alternative = host->GetCrossPromoAlternativeFlow(type);
    const bool backupFormat =
        (type == AdType::Interstitial && !host->IsFlowSecondary(flow)) || type == AdType::Banner;
    // Flows that are already cross-promo are left out, so a cross-promo alternative does not enter
    // this branch again when it comes back through here.
    if (alternative && flowReason.empty() && !ready && !host->IsFlowCrossPromo(flow) && backupFormat) {
        const int mode = type == AdType::Banner ? FirebaseHelper::GetInt("CrossPromoBannerBackupMode", 1)
                                                : FirebaseHelper::GetInt("CrossPromoBackupMode", 1);
        // Mode 1, the default, falls back only when offline; mode 2 also does so when the advert
        // is allowed but not loaded; 0 turns the fallback off. Other reasons, such as a rule
        // against the advert, never lead here.
        if ((mode >= 1 && reason == "no_internet") || (mode >= 2 && reason.empty())) {
            // A banner takes the cross-promo network directly and ends here, so neither the backup
            // flow nor AdNotAllowedEvent follows, even when the result is null.
            if (type == AdType::Banner)
                return networkCross_ && networkCross_->IsReady(AdType::Banner) ? networkCross_ : nullptr;
            return GetNetworkIfAvailable(*alternative, performChanges, sendFailureEvents);
        }
    }

    if (reason.empty()) reason = flowReason;
    if (!reason.empty()) {
        // The helper answers with the same flow when there is no backup. A different flow restarts
        // the whole check, and only the last flow tried reports AdNotAllowed.
        const AdFlow backupFlow = host->GetBackupFlow(flow, reason);
        if (backupFlow != flow) return GetNetworkIfAvailable(backupFlow, performChanges, sendFailureEvents);
        // A loaded network is dropped too, since flowReason can forbid the flow although its
        // advert is ready.
        ready = nullptr;
    }
    if (sendFailureEvents && !reason.empty()) AdNotAllowedEvent(flow, reason);
    return ready;
}

// Passes false for performChanges because this is only a query, though failure events still go out
// when asked for.
bool AdManager::IsAvailable(AdFlow flow, bool sendFailureAnalytics) {
    return isInitialized_ && GetNetworkIfAvailable(flow, false, sendFailureAnalytics) != nullptr;
}

// Tests loading on the standard network alone: no flow rules, no secondary or cross-promo network,
// no events.
bool AdManager::IsStandardAdLoaded(AdType type) {
    return isInitialized_ && networkStandard_ && networkStandard_->IsReady(type);
}

}  // namespace Quorvin::SDK
