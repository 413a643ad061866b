#pragma once
// The SDK's advertising manager: one behaviour on the application root, reached through
// Instance(). On creation it takes the host adapter from its own object (Helper(), the way every
// SDK service reaches the game) and has it build its flow-to-format map. It is also the host of
// the SDK foundation's frame-stepped tasks (it provides the SdkHost while it lives), so it must
// exist before the application root starts.
//
// It decides whether an advert of a flow may show now: its own not-allowed reason (timing
// stamps, cross-promotion delay and daily limit, connectivity), the host's reasons, and the
// flow-level reason (the host's per-flow counters, then the rewarded limiter). A refusal is a
// reason text; the empty text allows. It also sends the advert analytics and attribution events
// and keeps the impression revenue total. Main thread, except NotifyAdLoaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"
#include "sdk/ads/types/AdFlow.h"
#include "sdk/ads/types/AdResult.h"
#include "sdk/ads/types/AdSegment.h"
#include "sdk/ads/types/AdType.h"
#include "sdk/ads/manager/AdBanner.h"
#include "sdk/ads/manager/AdManagerDebugUI.h"
#include "sdk/ads/manager/AdTiming.h"
#include "sdk/ads/host/ApplicationHelperBase.h"
#include "sdk/ads/types/BannerPosition.h"
#include "sdk/ads/network/IAdNetwork.h"
#include "sdk/foundation/consent/EUStat.h"
#include "sdk/foundation/dispatch/SdkHost.h"

namespace Quorvin::SDK {

class AdManager : public eng::GameBehaviour, public ISdkHost {
public:
    using AdFlow = Ads::Enums::AdFlow;
    using AdType = Ads::Enums::AdType;
    using AdResult = Ads::Enums::AdResult;
    using AdSegment = Ads::Enums::AdSegment;
    using IAdNetwork = Ads::IAdNetwork;
    using NetworkPtr = std::shared_ptr<Ads::IAdNetwork>;

    /// Whether the player counts as being in the EU for consent purposes.
    using EUStat = GDPR::EUStat;

    /// What a cross-promotion show event reports of the campaign: its name ("App") and whether
    /// the carousel's last creative was a video ("AdFormat" "Video", else "Image").
    struct CrossPromoShowDetails {
        std::string app;
        bool lastWasVideo = false;
    };

    /// Preference key of the EU check's answer (1 or 0; absent until a check succeeded).
    static constexpr const char* AD_IS_EU_KEY = "AdIsEU";
    /// Seconds the mediation network waits for an unknown EU status (the manager does not).
    static constexpr int EU_WAIT_SECONDS = 10;
    /// Preference keys.
    static constexpr const char* kIsAskedRDPKey = "IsAskedRDP";
    static constexpr const char* kUserRVCountKey = "UserRVCount";
    static constexpr const char* kRewardedLastTimeKey = "AdRewardedLastTime";
    static constexpr const char* kTotalAdRevenueKey = "TTTAAARRR";
    static constexpr const char* kTargetReachedSentKey = "TargetReachedSent";
    /// Game seconds rewarded adverts are refused after any failed advert.
    static constexpr double kRewardedBlockAfterFailureSeconds = 10.0;
    /// Game seconds between two EU checks after a failure.
    static constexpr double kEUCheckRetrySeconds = 60.0;
    /// Game seconds between two upkeep passes (banner view, network refresh).
    static constexpr double kUpkeepIntervalSeconds = 5.0;

    /// Developer switches. FORCE_SHOW lets the manager's and the host's rules allow everything
    /// (a ready network is still needed); NO_INTERNET makes the device count as offline;
    /// USE_TEST_ADS is always off.
    // State of the run (see eng::RunState).
    struct Statics {
        bool DEBUG_ADS_FORCE_SHOW = false;
        bool DEBUG_ADS_NO_INTERNET = false;
        eng::Ref<AdManager> instance_;
        eng::Ref<Ads::ApplicationHelperBase> helper_;
        bool isBannerPosLoaded_ = false;
        Ads::Enums::BannerPosition bannerPosition_ = Ads::Enums::BannerPosition::Bottom;
        int lastBannerHeight_ = 0;
        int maxBannerHeight_ = 0;
        bool bannerRequested_ = false;
        std::function<CrossPromoShowDetails()> crossPromoShowDetails_;
    };
    static Statics& S();
    /// A switch of the process (tests turn the creation-time EU check off), not of a run.
    inline static bool euCheckOnCreation_ = true;
    static constexpr bool DEBUG_ADS_USE_TEST_ADS = false;

    // Settings set on the scene object; remote configuration overrides all but
    // NewUserHoursThreshold and AdInitialDelayMinutes (InitAds).
    /// Hours after the first run before banners may show.
    int AdBannerMinHours = 0;
    /// A player is new up to this many hours after the first run.
    int NewUserHoursThreshold = 8;
    /// Rewarded adverts per period (never 0 after InitAds).
    int AdRewardedPerPeriod = 20;
    /// Delay of the first interstitial for a new player; 0 for good once the player is not new.
    float AdInitialDelayMinutes = 0.3333333f;
    /// Length of the rewarded period.
    float AdRewardedPeriodMinutes = 20.0f;
    /// Spacing between interstitial starts.
    float AdDelaySeconds = 50.0f;
    /// Spacing from the end of the last advert.
    float AdDelayFromEndSeconds = 25.0f;
    /// Spacing after the end of a rewarded or secondary advert.
    float AdDelayFromEndByRewarded = 0.0f;
    /// Spacing after the start of a rewarded advert.
    float AdDelayByRewarded = 20.0f;
    /// Spacing after the start of a secondary interstitial.
    float AdDelayBySecondary = 5.0f;

    /// The live manager, or none.
    static AdManager* Instance();
    /// A live manager exists.
    static bool Exists();
    /// The host adapter taken from the manager's object at its creation, or none.
    static Ads::ApplicationHelperBase* Helper();

    /// Becomes the instance and takes the host adapter, which must be on the object already (add
    /// it first, or build the object in a scene or template). A second live manager raises
    /// InvalidOperationException "Multiple AdManager objects found in: <object>"; a missing host
    /// adapter raises NullReferenceException. Then installs the advert flag of the engagement
    /// timer and starts the EU check.
    void OnCreate() override;
    /// Raises the host's developer alerts of the switches that are on.
    void Start() override;
    /// Every 5 s of game time once initialised: refreshes every network.
    void Update() override;
    /// Pause: every network pauses. Resume: notes the real time, InitAds, networks resume.
    void OnApplicationPause(bool paused) override;

    /// One-time set-up with the host's networks (maturity is stored on every call); subscribes
    /// to remote-configuration updates, reads the settings and sets the timing stamps. A factory
    /// error propagates after the set-up finished.
    void Init(bool isMature);
    /// Re-reads the remote settings and runs the host's advert start-up.
    void InitAds();
    /// InitAds, then "AdSettings".
    void RemoteSettingsUpdated();
    /// Init has run.
    bool IsInitialized() const { return isInitialized_; }
    /// The maturity passed to Init.
    bool IsMature() const { return isMature_; }

    /// A full-screen advert is on screen.
    bool IsPlayingAd() const { return isPlayingAd_; }
    /// Set by the show pipeline while a full-screen advert is on screen.
    void SetPlayingAd(bool playing) { isPlayingAd_ = playing; }

    // Show pipeline.
    /// Shows an advert of the flow if possible and calls exactly one callback at its end (each
    /// may be empty; a missing onUnavailable becomes onComplete). Banner flows request the banner
    /// and answer at once. A full-screen flow without onComplete raises ArgumentException before
    /// any wait. With wait, the remote "AdLoadWait<format>" seconds (at most 12) are given to a
    /// load; the request may end inside the call when no wait is needed.
    void TryShowAd(AdFlow flow, std::function<void()> onComplete, std::function<void()> onError = {},
                   std::function<void()> onSkip = {}, std::function<void()> onUnavailable = {}, bool wait = true);
    /// Shows at once if a network serves the flow now (no wait); false when nothing was shown.
    bool ShowIfAvailable(AdFlow flow, std::function<void()> onComplete, std::function<void()> onError = {},
                         std::function<void()> onSkip = {});
    /// Hands a chosen full-screen advert to its network; the result runs HandleAdResult.
    void FinalizeAdShow(AdFlow flow, NetworkPtr network, std::function<void()> onComplete,
                        std::function<void()> onError, std::function<void()> onSkip);
    /// The player tapped the busy panel during an advert that began at adPlayTime (real seconds):
    /// "AdBusyTap", and with remote "AdBusyRelease" (default true) the network's ForceAdFinish.
    void HandleBusyTapEvent(AdFlow flow, const NetworkPtr& network, double adPlayTime);
    /// Maximum seconds a show waits for a load; larger remote values count as 0.
    static constexpr float kMaxAdLoadWaitSeconds = 12.0f;

    // Banner.
    /// The banner branch of the show requests: false (and Hide) when the banner may not show now;
    /// otherwise the request stands (offline too) and the banner view is updated.
    bool TryShowBannerAd(AdFlow flow);
    /// The screen no longer wants the banner.
    void Hide();
    /// A modal panel opened (true) or all closed: the banner hides under it.
    void OnModalPanelShowing(bool isPanelActive);
    /// The next frame's upkeep runs at once.
    void ForceUpdateBannerView() { banner_.ForceUpdate(); }
    /// Takes the active banner down (the host re-fits the screen in every case).
    void HideBanner() { banner_.HideActive(); }
    /// The developer overlay taken or added on creation (a do-nothing one without the app's).
    Ads::AdManagerDebugUI* DebugUI() const { return debugUI_.Get(); }
    /// The network whose banner is up, or none.
    const NetworkPtr& ActiveBannerNet() const { return banner_.ActiveNet(); }
    /// A screen wants the banner.
    static bool IsBannerRequested() { return S().bannerRequested_; }

    // Rules.
    /// The manager's reason to refuse the flow now (host reasons, connectivity, cross-promotion
    /// delay and daily limit, the timing stamps); empty allows. Raises ArgumentException
    /// "Unexpected type: <format>" for a timed flow of a format other than Interstitial/AppOpen.
    std::string GetAdNotAllowedReason(AdFlow flow, bool performChanges);
    /// The flow-level reason: the host's per-flow rule, then for rewarded flows the limiter.
    std::string RequestAdByFlowAndType(AdFlow flow, bool performChanges, IAdNetwork* readyNet);
    /// The rewarded limiter: "limit_rewarded" or empty; a grant advances the stored running time
    /// by one interval when modifyCounters. Without a ready network it allows and records nothing.
    std::string RequestAdRewarded(bool modifyCounters, IAdNetwork* readyNet);
    /// A full-screen advert of the flow was handed to its network: moves the start stamp.
    void AdvanceStartStamp(AdFlow flow) { timing_.AdvanceStartStamp(flow); }
    /// A full-screen advert of the flow reported its result: moves the end stamps.
    void AdvanceEndStamps(AdFlow flow) { timing_.AdvanceEndStamps(flow); }
    /// An advert failed: rewarded adverts are refused for the next 10 s of game time.
    void BlockRewardedAfterFailure() { timing_.BlockRewardedAfterFailure(); }

    /// The timing model's stamps and working spacings (minutes).
    eng::DateTime LastAdTime() const { return timing_.LastAdTime(); }
    eng::DateTime LastAdEndTime() const { return timing_.LastAdEndTime(); }
    eng::DateTime LastAdAppOpenEndTime() const { return timing_.LastAdAppOpenEndTime(); }
    float AdDelayMinutes() const { return timing_.AdDelayMinutes(); }
    float AdDelayFromEndMinutes() const { return timing_.AdDelayFromEndMinutes(); }
    float AdDelayAppOpenFromEndMinutes() const { return timing_.AdDelayAppOpenFromEndMinutes(); }
    /// Real seconds since start at the last resume (0 before the first).
    double LastResumeTime() const { return lastResumeTime_; }

    // Networks and availability.
    /// The networks by role (any may be none) and all four in role order.
    const NetworkPtr& StandardNetwork() const { return networkStandard_; }
    const NetworkPtr& SecondaryNetwork() const { return networkSecondary_; }
    const NetworkPtr& CrossNetwork() const { return networkCross_; }
    const NetworkPtr& RequestCrossNetwork() const { return networkRequestCross_; }
    const std::vector<NetworkPtr>& Networks() const { return networks_; }
    /// The host's choice of the banner network among the standard and secondary networks.
    NetworkPtr GetBannerNet(bool isAdReadyRequired);
    /// The network that would serve the flow now, or none.
    NetworkPtr GetReadyNetworkByFlow(AdFlow flow);
    /// The manager's reason, the network for the flow, then ValidateReadyNet.
    NetworkPtr GetNetworkIfAvailable(AdFlow flow, bool performChanges, bool sendFailureEvents);
    /// The final verdict: failure events, the flow-level reason, the cross-promotion backup and
    /// the host's backup flow; the network to use, or none.
    NetworkPtr ValidateReadyNet(AdFlow flow, NetworkPtr ready, std::string reason, bool performChanges,
                                bool sendFailureEvents);
    /// Initialised and a network would serve the flow now; consumes no counter and no limiter
    /// (the cross-promotion day reset and the networks' own readiness checks still run).
    bool IsAvailable(AdFlow flow, bool sendFailureAnalytics);
    /// Initialised and the standard network is ready for the format.
    bool IsStandardAdLoaded(AdType type);

    // Privacy.
    /// Waiting while "AdIsEU" is absent; Yes when it is 1 or remote "GDPRAsEU" (default false)
    /// is true; No otherwise.
    EUStat GetUserEUStatus() const;
    /// The SDK host: the host adapter, this manager as the task runner, GetUserEUStatus.
    IHostAdapter* HostAdapter() const override;
    eng::GameBehaviour& TaskRunner() override { return *this; }
    EUStat UserEUStatus() const override { return GetUserEUStatus(); }
    /// Remote "GDPRAsEU" (default false): players outside the EU are treated as inside.
    static bool IsNonEuPrivacyConsentRequired();
    /// The host's answer.
    bool IsGDPRPersonalizationApproved();
    /// Remote "RequireRDP" (default false).
    bool RequireRDP();
    /// Stored "IsAskedRDP" is 1, or the player is not an adult.
    bool IsAskedRDP();
    /// Stores the player's restricted-data-processing choice.
    void UserSetRDP(bool rdp);
    /// Has the mediation network send its restricted-data-processing signal again.
    void UserSendRDP();
    /// Remote "AdExperiment<format>" (default 0) is above 0.
    bool IsExperiment(AdType type);

    // Small services.
    /// Rewarded adverts started, ever ("UserRVCount").
    static int UserRVCount();
    static void SetUserRVCount(int count);
    /// The developer offline switch is off and the device reports some reachability.
    bool IsInternetReachable();
    /// Forwards to the host.
    void Cancel(AdFlow flow);
    /// Logs "Debug Ads Mode: <flag>" and sets the force-show and offline switches.
    static void SetDebugMode(bool adsForceShow, bool adsNoInternet);
    /// Sets the offline switch and raises "DEBUG_ADS_NO_INTERNET: True|False".
    void SetDebugAdsNoInternet(bool isActive);

    // Events and revenue.
    /// AppOpen counts as Interstitial; every other format itself.
    static AdType GetTypeForAnalytics(AdType type);
    /// "AdShow"/"CrossAdShow" + format (and the "Secondary" twin for the secondary network).
    void AdShowEvent(AdFlow flow, IAdNetwork* network);
    /// "AdDone"/"CrossAdDone" with the result.
    void AdDoneEvent(AdFlow flow, IAdNetwork* network, AdResult result);
    /// "AdClick" + format.
    void HandleAdClick(IAdNetwork* network, AdType type, AdFlow flow);
    /// "AdNotReady" for the flow.
    void AdNotReadyEvent(AdFlow flow);
    /// "AdNotAllowed" for the flow with the reason.
    void AdNotAllowedEvent(AdFlow flow, const std::string& reason);
    /// "AdLoadedAfterWait<format>" with the real seconds waited.
    void AdLoadedAfterWaitEvent(AdFlow flow, float delaySeconds);
    /// "AdBusyTap" with the whole real seconds since the show began and since the last resume.
    void AdBusyTapEvent(AdFlow flow, IAdNetwork* network, double adPlayRealTime);
    /// "AdBackupClose".
    void OnAdBackupClose();
    /// From any thread: posts to the main thread a report that sends "AdLoaded" one frame later,
    /// with the seconds from the load start (UTC) to the report.
    void NotifyAdLoaded(AdType type, AdSegment segment, eng::DateTime loadStartUtc, std::string networkName,
                        std::string mediatedName);
    /// A paid impression: "ad_revenue" attribution in every currency; in USD the total grows,
    /// "ad_impression" and "custom_ad_impression" go out, and "ad_target" once when the total
    /// reaches remote "AdTargetTotal" within "AdTargetHours" whole hours of the first run.
    void RegisterImpressionRevenue(const std::string& platform, const std::string& adSource,
                                   const std::string& adUnit, AdType adType, const std::string& currency,
                                   double revenue, IAdNetwork* net);
    /// The stored USD revenue total ("TTTAAARRR").
    static float TotalAdRevenue();
    static void SetTotalAdRevenue(float total);
    /// "ad_target" was sent ("TargetReachedSent" above 0).
    static bool TargetReachedSent();
    static void SetTargetReachedSent(bool sent);
    /// Installs what cross-promotion show events report of the campaign (none: empty "App",
    /// "AdFormat" "Image").
    static void SetCrossPromoShowDetails(std::function<CrossPromoShowDetails()> source);

    // Banner state read by screen fitting.
    /// The banner height in pixels with the host's margin; 0 while no banner is requested.
    static int BannerHeight();
    /// BannerHeight on the configured edge, 0 on the other.
    static int BannerHeightTop();
    static int BannerHeightBottom();
    /// Remote "BannerPosition" (default "bottom") read once: Top for "top", else Bottom.
    static Ads::Enums::BannerPosition GetBannerPosition();
    /// Remote "SmartBannerMode" (default 1) is 1.
    static bool IsBannerAdaptive();
    /// The flow of the last banner request (its show reports go with impressions).
    AdFlow BannerFlow() const { return banner_.Flow(); }

    /// Whether a new manager starts the EU check (on in the game).
    static void SetEUCheckOnCreation(bool enabled) { euCheckOnCreation_ = enabled; }
    /// Forgets the instance, the host adapter, the switches, the banner statics and the
    /// cross-promotion details source. Turns the EU check on creation off, so fixtures that
    /// create a manager see no "AdGDPR" event unless a test switches it on.
    static void ResetForTests();

private:
    friend class AdBanner;

    using Callback = std::function<void()>;
    using NetworkCallback = std::function<void(NetworkPtr)>;
    eng::Task GetNetworkIfAvailableAsync(AdFlow flow, bool performChanges, NetworkCallback callback,
                                         bool sendFailureEvents, bool wait);
    void HandleAdResult(AdFlow flow, AdResult result, const NetworkPtr& network, const Callback& onComplete,
                        const Callback& onError, const Callback& onSkip, const std::string& musicTrackId);
    void UpdateBannerView(bool sendFailureEvents);
    void StartEUCheck();
    eng::Task RetryEUCheckLater();
    /// After the advert wait's limit, takes the busy overlay down when that show is still
    /// without a result.
    eng::Task DropBusyOverlayLater(int show);
    void OnEUCheckAnswer(bool isEU, const std::string& error);
    std::string CrossPromoReason(const std::string& base);
    Analytics::AnalyticsParams NetworkParams(AdType type, IAdNetwork* network) const;
    void SendEvent(std::string_view name, const Analytics::AnalyticsParams& parameters, bool sendCountEvent = false,
                   std::optional<float> valueToSum = {});
    std::string ShowClass(AdType type, IAdNetwork* network) const;
    void CheckRevenueTarget();


    bool isPlayingAd_ = false;
    int showCount_ = 0;  // full-screen shows handed to a network
    bool isInitialized_ = false;
    bool isMature_ = false;
    double lastResumeTime_ = 0.0;
    eng::Ref<Ads::AdManagerDebugUI> debugUI_;
    AdBanner banner_{*this};
    std::vector<NetworkPtr> networks_;
    NetworkPtr networkStandard_;
    NetworkPtr networkSecondary_;
    NetworkPtr networkCross_;
    NetworkPtr networkRequestCross_;
    AdTiming timing_{*this};
};

}  // namespace Quorvin::SDK
