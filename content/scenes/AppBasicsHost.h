#pragma once
// The host adapter of the application scene: routes the SDK's analytics events, crash-report
// lines, caught errors, first-run facts and busy-panel requests to the application root, takes
// the privacy answers from the gate when the scene has one (otherwise the user counts as a
// child), and answers every advert question neutrally: no networks, no flow map, nothing
// refused. Main thread.
#include "sdk/ads/ApplicationHelperBase.h"

namespace content {

class AppBasicsHost : public Quorvin::SDK::Ads::ApplicationHelperBase {
public:
    bool IsFirstRun() const override;
    eng::DateTime FirstRunTime() const override;
    std::string GDPRPublisherId() const override;
    bool IsCoppaChild() const override;
    bool IsSenior() const override;
    bool IsNotificationRegistered() const override { return false; }
    std::string CurrentMusicTrackId() const override { return ""; }
    Quorvin::SDK::INotificationProvider* NotificationProvider() const override { return nullptr; }
    void ShowNotificationNoInternet() override;
    std::string PackageName() const override;
    NetworkPtr GetStandardAdNetwork(bool isMature) override;
    NetworkPtr GetSecondaryAdNetwork(bool) override { return nullptr; }
    NetworkPtr GetCrossPromotionNetwork(bool) override { return nullptr; }
    NetworkPtr GetRequestCrossPromotionNetwork() override { return nullptr; }
    NetworkPtr SelectBannerNetwork(NetworkPtr main, NetworkPtr, bool) override { return main; }
    void InitializeAds(bool) override {}
    void EnableHeavyGraphics() override {}
    void DisableHeavyGraphics() override {}
    void SetBusyPanel(bool isOn) override;
    void PostAdHandler(AdType, bool, bool, AdResult) override {}
    bool IsFlowSecondary(AdFlow) override { return false; }
    bool IsFlowCrossPromo(AdFlow) override { return false; }
    bool IsFlowRequestCrossPromo(AdFlow) override { return false; }
    bool IsGDPRPersonalizationApproved() override;
    std::string GetAdNotAllowedReason(AdFlow, bool) override { return ""; }
    std::string RequestAdByFlow(AdFlow, bool, Quorvin::SDK::Ads::IAdNetwork*) override { return ""; }
    AdFlow GetBackupFlow(AdFlow flow, const std::string&) override { return flow; }
    int GetBannerHeightMargin() override { return 0; }
    void PromptAttPanel() override {}
    eng::DateTime GetCrossPromoReleventStartTime() override { return FirstRunTime(); }
    void InitAppStateChangeEvents() override {}
    void SendToCrashAnalyticsLog(std::string_view message) override;
    void LogException(std::string_view message, const std::exception& error, const eng::Object* context) override;
    void OnBannerViewUpdate() override {}

protected:
    FlowToAdMapping GenerateFlowToAdMapping() override { return {}; }
    int OnAnalyticsEvent(std::string_view eventName, const AnalyticsParams& eventData, bool sendCountEvent,
                         std::optional<float> valueToSum) override;
};

}  // namespace content
