/*
 * Declares a scriptable host for the advertising SDK. A test sets the answer fields, lets the SDK
 * call the overrides and then reads the record fields; the lists keep the order of calls, while
 * the counters keep only totals. Some overrides give a fixed reply or ignore the call, so those
 * can be neither scripted nor checked here.
 */
#pragma once
// A host adapter for tests: answers from public fields, records every call the SDK makes into
// the application (analytics after the duplicate filter, crash-log lines, caught errors, alerts,
// busy panel, music), and can make an advertising manager carrying it.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/ads/host/ApplicationHelperBase.h"

namespace Quorvin::SDK {
class AdManager;
}

namespace testing_support {

class FakeApplicationHelper : public Quorvin::SDK::Ads::ApplicationHelperBase {
public:
    // One analytics call with its arguments copied, so the record stays valid after the caller's
    // data is gone.
    struct AnalyticsCall {
        std::string name;
        AnalyticsParams parameters;
        bool sendCountEvent = false;
        // Empty when the event came without a value, which differs from a value of 0.
        std::optional<float> valueToSum;
    };
    // One reported exception: the caller's message and the exception's own text are kept apart so
    // a test can check either.
    struct ExceptionCall {
        std::string message;
        std::string what;
        // Not owned and not kept alive, so compare it by address unless the object is known to
        // exist.
        const eng::Object* context = nullptr;
    };

    /// The format of each flow as the game's map gives it (all 25 flows).
    static FlowToAdMapping DefaultFlowMap();
    /// A new object "AppBasics" with a FakeApplicationHelper and then an AdManager (whose
    /// creation takes the helper); the helper is returned, the manager is AdManager::Instance().
    static FakeApplicationHelper* CreateWithAdManager(const std::string& objectName = "AppBasics");

    // Answers.
    bool firstRun = false;
    // Serves two answers: the first-run time and the start time for cross promotion. Changing it
    // moves both.
    eng::DateTime firstRunTime = eng::DateTime(2024, 1, 1, eng::DateTimeKind::Utc);
    std::string publisherId = "pub-0000000000000000";
    bool coppaChild = false;
    bool senior = true;
    bool notificationRegistered = false;
    std::string musicTrackId;
    // Not owned; a provider set here must outlive its use by the SDK. Null by default.
    Quorvin::SDK::INotificationProvider* notificationProvider = nullptr;
    std::string packageName = "com.quorvin.merge.test";
    // GenerateFlowToAdMapping returns a copy, so a later change does not reach a map that was
    // already handed out.
    FlowToAdMapping flowMap = DefaultFlowMap();
    // The network factories get the isMature flag of the request. One left unset makes its request
    // return null, which is the state of all four by default.
    std::function<NetworkPtr(bool)> standardNetwork;
    std::function<NetworkPtr(bool)> secondaryNetwork;
    std::function<NetworkPtr(bool)> crossNetwork;
    std::function<NetworkPtr()> requestCrossNetwork;
    /// What OnAnalyticsEvent answers.
    int analyticsResult = 0;
    /// Reasons by flow (absent: allowed).
    std::map<AdFlow, std::string> notAllowedReasons;
    // Texts that RequestAdByFlow answers by flow; a flow not listed gets an empty string. Kept
    // apart from notAllowedReasons so the two questions can be answered differently.
    std::map<AdFlow, std::string> flowReasons;
    // Empty by default, so no flow counts as secondary until a test adds it.
    std::set<AdFlow> secondaryFlows;
    int bannerHeightMargin = 0;

    // Records.
    std::vector<AnalyticsCall> analyticsEvents;
    std::vector<std::string> crashLog;
    // Only the texts and the context are kept, not the exception object, so its type cannot be
    // checked.
    std::vector<ExceptionCall> exceptions;
    std::vector<std::string> devAlerts;
    // Holds the on and off calls in order, so {true, false} means the panel was raised and lowered
    // again.
    std::vector<bool> busyPanel;
    std::vector<std::string> musicFades;
    std::vector<bool> initializeAdsCalls;
    // Enabling and disabling are counted separately, so a test can tell a balanced pair of calls
    // from no calls at all.
    int heavyGraphicsEnabled = 0;
    int heavyGraphicsDisabled = 0;
    int noInternetNotices = 0;
    int appStateChangeInits = 0;

    /// Names of the recorded analytics events, in order.
    std::vector<std::string> EventNames() const;
    /// The last recorded event of that name, or none.
    const AnalyticsCall* LastEvent(const std::string& name) const;

    // The simple getters read their field on every call, so a test may change an answer halfway
    // and the next call sees it.
    bool IsFirstRun() const override { return firstRun; }
    eng::DateTime FirstRunTime() const override { return firstRunTime; }
    std::string GDPRPublisherId() const override { return publisherId; }
    bool IsCoppaChild() const override { return coppaChild; }
    bool IsSenior() const override { return senior; }
    bool IsNotificationRegistered() const override { return notificationRegistered; }
    std::string CurrentMusicTrackId() const override { return musicTrackId; }
    Quorvin::SDK::INotificationProvider* NotificationProvider() const override { return notificationProvider; }
    void ShowNotificationNoInternet() override { ++noInternetNotices; }
    std::string PackageName() const override { return packageName; }
    NetworkPtr GetStandardAdNetwork(bool isMature) override;
    NetworkPtr GetSecondaryAdNetwork(bool isMature) override;
    NetworkPtr GetCrossPromotionNetwork(bool isMature) override;
    NetworkPtr GetRequestCrossPromotionNetwork() override;
    NetworkPtr SelectBannerNetwork(NetworkPtr main, NetworkPtr secondary, bool isAdReadyRequired) override;
    void InitializeAds(bool isNewUser) override { initializeAdsCalls.push_back(isNewUser); }
    void EnableHeavyGraphics() override { ++heavyGraphicsEnabled; }
    void DisableHeavyGraphics() override { ++heavyGraphicsDisabled; }
    void SetBusyPanel(bool isOn) override { busyPanel.push_back(isOn); }
    // Ignored without a record, so a test cannot tell from this class whether it was called.
    void PostAdHandler(AdType, bool, bool, AdResult) override {}
    bool IsFlowSecondary(AdFlow flow) override { return secondaryFlows.contains(flow); }
    bool IsFlowCrossPromo(AdFlow flow) override;
    bool IsFlowRequestCrossPromo(AdFlow) override { return false; }
    // Consent is fixed as given; a test that needs a refusal has to override this in a subclass.
    bool IsGDPRPersonalizationApproved() override { return true; }
    std::string GetAdNotAllowedReason(AdFlow flow, bool performChanges) override;
    std::string RequestAdByFlow(AdFlow flow, bool performChanges, Quorvin::SDK::Ads::IAdNetwork* readyNet) override;
    // The flow is its own backup, so asking for one never switches to another flow.
    AdFlow GetBackupFlow(AdFlow flow, const std::string&) override { return flow; }
    int GetBannerHeightMargin() override { return bannerHeightMargin; }
    void PromptAttPanel() override {}
    eng::DateTime GetCrossPromoReleventStartTime() override { return firstRunTime; }
    void InitAppStateChangeEvents() override { ++appStateChangeInits; }
    // The view is turned into an owned string, as its text may not outlive the call.
    void SendToCrashAnalyticsLog(std::string_view message) override { crashLog.emplace_back(message); }
    void LogException(std::string_view message, const std::exception& error, const eng::Object* context) override;
    void OnBannerViewUpdate() override {}
    void ShowDevAlert(std::string_view alertType) override { devAlerts.emplace_back(alertType); }
    void FadeMusicTrack(std::string_view nextTrackId) override { musicFades.emplace_back(nextTrackId); }

protected:
    FlowToAdMapping GenerateFlowToAdMapping() override { return flowMap; }
    int OnAnalyticsEvent(std::string_view eventName, const AnalyticsParams& eventData, bool sendCountEvent,
                         std::optional<float> valueToSum) override;
};

}  // namespace testing_support
