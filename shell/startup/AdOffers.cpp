/*
 * Forwards advert requests to the test backend when one is set and to the advertising manager
 * otherwise. The templates test at compile time whether the manager type has the needed operation,
 * so a manager without it still builds and the request falls through. Interstitials carry a
 * completion that callers rely on to continue, which is why it is wrapped to run once.
 */
#include "shell/startup/AdOffers.h"

#include <memory>

#include "sdk/ads/manager/AdManager.h"
#include "platform/engine/core/RunState.h"

using Quorvin::SDK::AdManager;
using AdFlow = AdOffers::AdFlow;

namespace {

template <class Ads>
void Interstitial(Ads* ads, AdFlow flow, const std::function<void()>& completion, bool wait) {
    if constexpr (requires { ads->TryShowAd(flow, completion, nullptr, nullptr, nullptr, wait); }) {
        if (ads) {
            ads->TryShowAd(flow, completion, nullptr, nullptr, nullptr, wait);
            return;
        }
    }
    // Reached with no manager or no matching operation; the caller's flow would stall if the
    // completion were not run here.
    completion();
}

template <class Ads> void Banner(Ads* ads) {
    if constexpr (requires { ads->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true); }) {
        if (ads) ads->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    }
}

template <class Ads> void Hide(Ads* ads) {
    if constexpr (requires { ads->Hide(); }) {
        if (ads) ads->Hide();
    }
}

template <class Ads> void ModalShowing(Ads* ads, bool active) {
    if constexpr (requires { ads->OnModalPanelShowing(active); }) {
        if (ads) ads->OnModalPanelShowing(active);
    }
}

}  // namespace
AdOffers::Statics& AdOffers::S() { return eng::RunState<Statics>(); }


void AdOffers::TryShowInterstitial(AdFlow flow, std::function<void()> completion, bool wait) {
    auto pending = std::make_shared<std::function<void()>>(std::move(completion));
    // Copies of a std::function share this state through the shared pointer, so a second call
    // through another copy finds it empty.
    std::function<void()> once = [pending] {
        // The completion is taken out before it runs, so a nested call of once does nothing.
        std::function<void()> run = std::move(*pending);
        *pending = nullptr;
        if (run) run();
    };
    if (S().backend_)
        S().backend_->TryShowAd(flow, once, wait);
    else
        Interstitial(AdManager::Instance(), flow, once, wait);
}

void AdOffers::RequestBanner() {
    if (S().backend_)
        S().backend_->RequestBanner();
    else
        Banner(AdManager::Instance());
}

void AdOffers::HideBanner() {
    if (S().backend_)
        S().backend_->HideBanner();
    else
        Hide(AdManager::Instance());
}

void AdOffers::SetModalPanelShowing(bool isPanelActive) {
    if (S().backend_)
        S().backend_->OnModalPanelShowing(isPanelActive);
    else
        ModalShowing(AdManager::Instance(), isPanelActive);
}
