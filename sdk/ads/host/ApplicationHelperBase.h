#pragma once
// The host adapter: every question the SDK has about the application goes through this abstract
// behaviour, which the application places on the advertising manager's object (AdManager keeps
// it as Helper()). It is also the SDK's analytics route: SendAnalyticsEvent drops repeated
// advert-failure events of one flow, then hands the event to OnAnalyticsEvent. The SDK foundation
// sees only its IHostAdapter part. Virtual operations are in slot order; pure ones have no base
// behaviour. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "sdk/ads/types/AdFlow.h"
#include "sdk/ads/types/AdResult.h"
#include "sdk/ads/types/AdType.h"
#include "sdk/ads/network/IAdNetwork.h"
#include "sdk/foundation/dispatch/IHostAdapter.h"
#include "sdk/foundation/tracking/IAnalyticsService.h"
#include "sdk/foundation/components/INotificationProvider.h"
#include "sdk/foundation/tracking/TrackingEventData.h"

namespace Quorvin::SDK::Ads {

class ApplicationHelperBase : public eng::GameBehaviour, public IHostAdapter {
public:
    using AdFlow = Enums::AdFlow;
    using AdType = Enums::AdType;
    using AdResult = Enums::AdResult;
    using AnalyticsParams = Analytics::AnalyticsParams;
    using FlowToAdMapping = std::map<AdFlow, AdType>;
    using NetworkPtr = std::shared_ptr<IAdNetwork>;

    /// Drops a repeated "AdNotReady"/"AdNotAllowed" event of one flow (result 0); otherwise the
    /// result of OnAnalyticsEvent with the same arguments.
    int SendAnalyticsEvent(std::string_view eventName, const AnalyticsParams& parameters = {},
                           bool sendCountEvent = false, std::optional<float> valueToSum = {}) final;

protected:
    /// The flow-to-format map of the application.
    virtual FlowToAdMapping GenerateFlowToAdMapping() = 0;

public:

    /// Builds the flow-to-format map; the advertising manager calls it once, on its creation.
    void Initialize();
    /// The format the map gives the flow; a flow missing from the map logs the error
    /// "given flow element is not mapped to any ad type: flow=<flow>" and counts as Interstitial.
    AdType GetAdType(AdFlow flow) const;
    /// Passes an attribution event to TrackingManager::TrackEvent with an empty transaction id.
    void SendTrackingEvent(std::string_view eventName, double price, std::string_view currency,
                           const Tracking::TrackingEventData& eventExtraData = {});
    /// The map built by Initialize (empty before).
    const FlowToAdMapping& FlowToAdMap() const { return flowToAdMapping_; }

    /// The application's first launch happened in this run.
    virtual bool IsFirstRun() const = 0;
    /// The UTC time of the application's first launch.
    virtual eng::DateTime FirstRunTime() const = 0;
    /// The ad network's publisher id ("pub-" and the number).
    virtual std::string GDPRPublisherId() const = 0;
    /// The gate's COPPA test.
    virtual bool IsCoppaChild() const = 0;
    /// The gate's adult test.
    virtual bool IsSenior() const = 0;
    /// The notifications permission was registered.
    virtual bool IsNotificationRegistered() const = 0;
    /// The id of the music track that plays now, or "" when none is current.
    virtual std::string CurrentMusicTrackId() const = 0;
    /// The notifications manager, or none when there is none (valid during the call).
    virtual INotificationProvider* NotificationProvider() const = 0;
    /// Tells the player that there is no internet connection.
    virtual void ShowNotificationNoInternet() = 0;
    /// The application's own package id.
    virtual std::string PackageName() const = 0;
    /// A new standard network (never none).
    virtual NetworkPtr GetStandardAdNetwork(bool isMature) = 0;
    /// A new secondary network, or none.
    virtual NetworkPtr GetSecondaryAdNetwork(bool isMature) = 0;
    /// A new cross-promotion network, or none.
    virtual NetworkPtr GetCrossPromotionNetwork(bool isMature) = 0;
    /// A new request-cross-promotion network, or none.
    virtual NetworkPtr GetRequestCrossPromotionNetwork() = 0;
    /// The network that serves the banner, or none.
    virtual NetworkPtr SelectBannerNetwork(NetworkPtr main, NetworkPtr secondary, bool isAdReadyRequired) = 0;
    /// Advert start-up of the application (run each time the manager reads its settings).
    virtual void InitializeAds(bool isNewUser) = 0;
    /// Uncovers the game after a full-screen advert.
    virtual void EnableHeavyGraphics() = 0;
    /// Covers the game while a full-screen advert plays.
    virtual void DisableHeavyGraphics() = 0;
    /// Shows (true) or hides the busy panel.
    virtual void SetBusyPanel(bool isOn) = 0;
    /// Called after every full-screen advert with its result.
    virtual void PostAdHandler(AdType type, bool isSecondary, bool isCross, AdResult result) = 0;
    /// The flow is served by the secondary network.
    virtual bool IsFlowSecondary(AdFlow flow) = 0;
    /// The flow is a cross-promotion flow.
    virtual bool IsFlowCrossPromo(AdFlow flow) = 0;
    /// The flow is a request-cross-promotion flow.
    virtual bool IsFlowRequestCrossPromo(AdFlow flow) = 0;
    /// The player approved personalised adverts.
    virtual bool IsGDPRPersonalizationApproved() = 0;
    /// The application's reason to refuse an advert of the flow now; empty means allowed.
    virtual std::string GetAdNotAllowedReason(AdFlow flow, bool performChanges) = 0;
    /// The flow-level reason (per-flow counters); empty means allowed. readyNet may be none.
    virtual std::string RequestAdByFlow(AdFlow flow, bool performChanges, IAdNetwork* readyNet) = 0;
    /// The flow to try instead when the flow is refused with the reason.
    virtual AdFlow GetBackupFlow(AdFlow flow, const std::string& notAllowedReason) = 0;
    /// Extra pixels added to the banner height.
    virtual int GetBannerHeightMargin() = 0;
    /// Shows the platform's tracking prompt panel.
    virtual void PromptAttPanel() = 0;
    /// The cross-promotion flow that stands in for a format; none for every format here.
    virtual std::optional<AdFlow> GetCrossPromoAlternativeFlow(AdType type);
    /// The UTC time from which cross-promotion delays count.
    virtual eng::DateTime GetCrossPromoReleventStartTime() = 0;
    /// Subscribes the application's pause and resume events.
    virtual void InitAppStateChangeEvents() = 0;

protected:
    /// The application's analytics funnel; returns an AnalyticsResult code.
    virtual int OnAnalyticsEvent(std::string_view eventName, const AnalyticsParams& eventData, bool sendCountEvent,
                                 std::optional<float> valueToSum) = 0;

public:
    /// Logs "<object>:Cancelling: flow=<flow> [<class>]".
    virtual void Cancel(AdFlow flow);
    /// Writes a line to the crash-report log.
    virtual void SendToCrashAnalyticsLog(std::string_view message) = 0;
    /// Reports a caught error (also the second operation of IAnalyticsService).
    void LogException(std::string_view message, const std::exception& error, const eng::Object* context) override = 0;
    /// The banner view changed (screen fitters re-fit).
    virtual void OnBannerViewUpdate() = 0;
    /// Raises a developer alert; does nothing here.
    virtual void ShowDevAlert(std::string_view alertType);
    /// Cross-fades to a music track (empty: stop all); does nothing here.
    virtual void FadeMusicTrack(std::string_view nextTrackId);
    /// Makes onClick the only action of the busy panel's button (empty: none); does nothing here.
    virtual void SetBusyPanelButtonAction(std::function<void()> onClick);
    /// The flow counts as rewarded for the advert spacing; false here.
    virtual bool IsActingAsRewarded(AdFlow flow);

private:
    FlowToAdMapping flowToAdMapping_;
};

}  // namespace Quorvin::SDK::Ads
