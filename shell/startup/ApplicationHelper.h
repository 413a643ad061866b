#pragma once
// The game's host adapter for the SDK's advertising layer: the map from flows to formats, the
// per-flow interstitial counters kept in the preferences store ("Ad" + flow + "Counter" and
// "...Played", with the remote maximum "...Max"), the secondary and cross-promotion flows, the
// game's reasons to refuse an advert, the network factories and banner choices, and the bridges
// to the application root (analytics funnel, crash log, busy panel), the music manager, the
// toast and screen fitting. Sits on the advertising manager's object. Main thread.
#include <map>
#include <string>
#include <vector>

#include "sdk/ads/host/ApplicationHelperBase.h"
#include "sdk/ads/types/BannerPosition.h"

class ApplicationHelper : public Quorvin::SDK::Ads::ApplicationHelperBase {
public:
    using IAdNetwork = Quorvin::SDK::Ads::IAdNetwork;

    /// The application's ad-network account data.
    static constexpr const char* ADMOB_PUBLISHER_ID = "pub-7315540278311746";
    static constexpr const char* ADMOB_APP_ID = "ca-app-pub-7315540278311746~2094711520";
    static constexpr const char* ADMOB_INTERSTITIAL_ID = "ca-app-pub-7315540278311746/4417806301";
    static constexpr const char* ADMOB_INTERSTITIAL_ID_EXPERIMENT = "ca-app-pub-7315540278311746/4417806302";
    static constexpr const char* ADMOB_BANNER_ID = "ca-app-pub-7315540278311746/6830159214";
    static constexpr const char* ADMOB_REWARDED_ID = "ca-app-pub-7315540278311746/5502746633";
    static constexpr const char* ADMOB_INTERSTITIAL_SECONDARY_ID = "ca-app-pub-7315540278311746/8921066407";
    static constexpr const char* ADMOB_INTERSTITIAL_SECONDARY_EXPERIMENT_ID = "ca-app-pub-7315540278311746/8921066407";
    /// The application's own package id.
    static constexpr const char* kPackageName = "com.quorvin.zibbymerge";
    /// Seconds the networks wait before their first load, on the first run and afterwards.
    static constexpr float kFirstRunLoadDelaySeconds = 20.0f;
    static constexpr float kLoadDelaySeconds = 0.2f;
    /// Cross-fade of the music back after an advert.
    static constexpr float kMusicFadeSeconds = 0.5f;

    ApplicationHelper();

    /// The reset list: the 16 flows whose counters advert start-up restarts, each with its
    /// default maximum (0), in order.
    const std::vector<std::pair<AdFlow, int>>& FlowToMaxDef() const { return flowToMaxDef_; }
    /// Whether the application banner may show (remote "AdBannerShowPlay" at advert start-up).
    bool AdBannerShowPlay = true;

    // Counter keys and accessors.
    /// "Ad" + flow + "Counter", then "Max" when max and "Played" when played.
    static std::string GetFlowKey(AdFlow flow, bool max, bool played);
    /// The stored counter (absent: 0).
    static int GetCounter(AdFlow flow);
    static void SetCounter(AdFlow flow, int val);
    static bool HasCounter(AdFlow flow);
    /// The stored "Played" value is above 0.
    static bool GetPlayed(AdFlow flow);
    /// Stores 1.
    static void SetPlayed(AdFlow flow);
    /// The remote maximum "Ad" + flow + "CounterMax" with the default def.
    static int GetMax(AdFlow flow, int def);
    /// The counter rule of an interstitial flow: "" when the counter was 1, else "counter_<flow>";
    /// with modifyCounters the counter counts down or returns to the maximum (kept at 1 when it
    /// allowed without a ready network) and "Played" becomes 1.
    std::string RequestAdInterstitial(AdFlow flow, bool modifyCounters, IAdNetwork* readyNet);
    /// Adds "AD_SHOW_PLAY_BANNER" and, while at most 8 entries, each reset-list flow's maximum.
    void UpdateRemoteSettingsParams(AnalyticsParams& parameters);
    /// Bottom.
    static Quorvin::SDK::Ads::Enums::BannerPosition GetBannerPosition();
    /// False.
    bool IsRewardedBehavior(AdFlow flow);
    /// The networks' wait before their first load: 20 s on the first run, else 0.2 s.
    float LoadDelaySeconds() const;

    bool IsFirstRun() const override;
    eng::DateTime FirstRunTime() const override;
    std::string GDPRPublisherId() const override { return ADMOB_PUBLISHER_ID; }
    bool IsCoppaChild() const override;
    bool IsSenior() const override;
    bool IsNotificationRegistered() const override;
    std::string CurrentMusicTrackId() const override;
    Quorvin::SDK::INotificationProvider* NotificationProvider() const override;
    void ShowNotificationNoInternet() override;
    std::string PackageName() const override { return kPackageName; }
    NetworkPtr GetStandardAdNetwork(bool isMature) override;
    NetworkPtr GetSecondaryAdNetwork(bool isMature) override;
    NetworkPtr GetCrossPromotionNetwork(bool isMature) override;
    NetworkPtr GetRequestCrossPromotionNetwork() override { return nullptr; }
    NetworkPtr SelectBannerNetwork(NetworkPtr main, NetworkPtr secondary, bool isAdReadyRequired) override;
    void InitializeAds(bool isNewUser) override;
    void EnableHeavyGraphics() override;
    void DisableHeavyGraphics() override;
    void SetBusyPanel(bool isOn) override;
    void PostAdHandler(AdType, bool, bool, AdResult) override {}
    bool IsFlowSecondary(AdFlow flow) override;
    bool IsFlowCrossPromo(AdFlow flow) override;
    bool IsFlowRequestCrossPromo(AdFlow) override { return false; }
    bool IsGDPRPersonalizationApproved() override;
    std::string GetAdNotAllowedReason(AdFlow flow, bool performChanges) override;
    std::string RequestAdByFlow(AdFlow flow, bool performChanges, IAdNetwork* readyNet) override;
    AdFlow GetBackupFlow(AdFlow flow, const std::string&) override { return flow; }
    int GetBannerHeightMargin() override { return 0; }
    void PromptAttPanel() override {}
    std::optional<AdFlow> GetCrossPromoAlternativeFlow(AdType type) override;
    eng::DateTime GetCrossPromoReleventStartTime() override { return FirstRunTime(); }
    void InitAppStateChangeEvents() override {}
    void Cancel(AdFlow) override {}
    void SendToCrashAnalyticsLog(std::string_view message) override;
    void LogException(std::string_view message, const std::exception& error, const eng::Object* context) override;
    void OnBannerViewUpdate() override;
    void FadeMusicTrack(std::string_view nextTrackId) override;
    void SetBusyPanelButtonAction(std::function<void()> onClick) override;

protected:
    FlowToAdMapping GenerateFlowToAdMapping() override;
    int OnAnalyticsEvent(std::string_view eventName, const AnalyticsParams& eventData, bool sendCountEvent,
                         std::optional<float> valueToSum) override;

private:
    std::vector<std::pair<AdFlow, int>> flowToMaxDef_;
};
