#pragma once
// The advert requests of the navigation, made through the advertising manager as far as it
// offers them. Without a manager, or while the manager cannot show adverts yet, an interstitial
// request runs its completion at once (as an unavailable advert does) and the banner requests
// do nothing. A backend set for tests receives every request instead. Main thread.
#include <functional>

#include "sdk/ads/types/AdFlow.h"

class AdOffers {
public:
    using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;

    /// Where the requests go instead of the advertising manager (tests).
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void TryShowAd(AdFlow flow, std::function<void()> completion, bool wait) = 0;
        virtual void RequestBanner() = 0;
        virtual void HideBanner() = 0;
        virtual void OnModalPanelShowing(bool isPanelActive) = 0;
    };

    /// Offers an advert of the flow; completion runs exactly once, whatever the outcome.
    static void TryShowInterstitial(AdFlow flow, std::function<void()> completion, bool wait);
    /// Requests the banner (no actions, waiting allowed).
    static void RequestBanner();
    /// Withdraws the banner.
    static void HideBanner();
    /// Tells the advertising manager whether a popup blocks the banner.
    static void SetModalPanelShowing(bool isPanelActive);

    /// Sends every request to backend (null: back to the advertising manager).
    static void SetBackendForTests(Backend* backend) { S().backend_ = backend; }
    /// Back to the advertising manager.
    static void ResetStatics() { S().backend_ = nullptr; }

private:
    // State of the run (see eng::RunState).
    struct Statics {
        Backend* backend_ = nullptr;
    };
    static Statics& S();
};
