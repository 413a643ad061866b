#pragma once
// The ad-mediation network: keeps at most one advert per format (rewarded, interstitial,
// app-open, banner) from the ad-mediation SDK, passes the player's age and privacy choices to it,
// and reports loads and paid revenue to the advertising manager. Main thread, except the SDK's
// callbacks, which are handed to the main thread before they touch any record. A load is not
// started again while one of the format is in flight; a superseded load's result and events of
// an advert object no longer held are dropped (paid revenue still counts).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/time/DateTime.h"
#include "platform/services/admediation/AdMediationSdk.h"
#include "sdk/ads/network/AdData.h"
#include "sdk/ads/network/IAdNetwork.h"

namespace Quorvin::SDK {
class AdManager;
}

namespace Quorvin::SDK::Ads::Providers {

class AdmobAds : public IAdNetwork {
public:
    static constexpr int EUWaitSeconds = 10;
    static constexpr const char* kName = "AdMob";

    /// Production: the ids given (an empty id switches its format off); initialises.
    AdmobAds(bool isMature, float loadDelay, std::string appId, std::string interstitialId,
             std::string interstitialIdExperiment, std::string rewardedId, std::string bannerId,
             std::string appOpenId);
    /// Test: the SDK's sample units for every format; initialises.
    AdmobAds(bool isMature, float loadDelay, std::string appId);
    ~AdmobAds() override;

    std::string GetName() override { return kName; }
    AdSegment GetSegment(AdType type) override;
    std::string GetMediatedNetwork(AdType type) override;
    bool IsReady(AdType type) override;
    void TryLoadByDemand(AdType type) override;
    void Show(AdType type, std::function<void(AdResult)> onComplete, std::function<void()> onClick) override;
    void Refresh() override;
    void Hide(bool logError) override;
    void OnApplicationPause(bool) override {}
    int BannerHeight() override;
    void LoadBanner() override;
    void ForceAdFinish(AdType type) override;

    /// Sends the do-not-sell signal (once per process unless forced).
    static void SetMediationRDP(bool force);
    /// Forgets the process's initialisation and signal flags (tests).
    static void ResetForTests();

    /// The record of a format, or none (tests).
    const Data::AdData* Record(AdType type) const;
    /// True while a load of the format waits for the SDK (tests).
    bool IsLoading(AdType type) const;

private:
    void Construct(bool isMature, float loadDelay);
    static void InitAdmob(bool isMature, std::function<void()> completion);
    static void SetAudienceCoppaCompliance(bool isMature);
    static void SetConsent();
    static eng::AdRequest GetRequest();
    void OnInitialized(float loadDelay, double startedRealTime);

    bool VerifyEUStatus(AdType type, bool reload);
    void LoadRewarded();
    void LoadRewardedNow();
    void LoadInterstitialNow();
    void LoadAppOpenAd();
    void LoadFullScreen(AdType type, const std::string& unitId);
    void HandleLoadResult(AdType type, int token, eng::AdLoadResult result);
    void SubscribeEvents(AdType type, int handle);
    void HandleOnAdFailed(AdType type, const std::string& message);
    void HandleClosed(AdType type);
    void HandlePaid(AdType type, const eng::AdPaidEvent& paid);
    void DelayedFinalizeAndReload(AdType type, float delay);
    void FinalizeAdAndReload(AdType type);
    void ReadResponseInfo(AdType type);
    int& HandleOf(AdType type);
    /// Runs the action on the main thread if the network (its alive token) still lives then.
    static void OnMain(std::weak_ptr<int> alive, std::function<void()> action);
    static bool DebugTrace();

    std::string appId_, interstitialId_, interstitialIdExperiment_, rewardedId_, bannerId_, appOpenId_;
    bool useAdaptiveAnchorBanner_ = true;
    int interstitial_ = 0, rewarded_ = 0, appOpen_ = 0, bannerView_ = 0;
    std::map<AdType, Data::AdData> adData_;
    std::map<AdType, eng::DateTime> showTimes_;
    std::map<AdType, int> loadToken_;  // the token of the latest load of each format
    std::map<AdType, bool> loading_;   // a load waits for the SDK
    eng::DateTime loadTime_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    // State of the run (see eng::RunState).
    struct Statics {
        bool admobInitCalled_ = false;
        bool admobReady_ = false;
        bool isFinalConsentStatusSent_ = false;
        bool isRDPStatusSent_ = false;
        std::vector<std::function<void()>> onInitAdmob_;
    };
    static Statics& S();
};

}  // namespace Quorvin::SDK::Ads::Providers
