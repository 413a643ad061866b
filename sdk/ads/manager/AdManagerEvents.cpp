// The advertising manager's analytics and attribution events, the loaded-advert report and the
// impression revenue with its running total and one-time target event.
#include <cctype>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"

namespace Quorvin::SDK {

namespace {

using Analytics::AnalyticsParams;

// Every analytics event in this file ends up here. Without a helper the event is dropped silently,
// so callers need no check of their own for sending.
void Send(std::string_view name, const AnalyticsParams& parameters, bool sendCountEvent = false,
          std::optional<float> valueToSum = {}) {
    if (Ads::ApplicationHelperBase* host = AdManager::Helper())
        host->SendAnalyticsEvent(name, parameters, sendCountEvent, valueToSum);
}

// Real seconds as whole seconds, halves to even.
int WholeSeconds(double seconds) { return static_cast<int>(std::nearbyint(seconds)); }

// The strings are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the wait.
eng::Task AdLoadedReport(AdManager::AdType type, AdManager::AdSegment segment, std::string networkName,
                         std::string mediatedName, float loadTimeSeconds) {
    // The load time was measured before this wait, so the extra frame does not count in it.
    co_await eng::NextFrame();
    Send("AdLoaded", {{"type", Ads::Enums::ToString(type)},
                      {"network", networkName},
                      {"mediated", mediatedName},
                      {"segment", Ads::Enums::ToString(segment)},
                      {"loadTimeSeconds", Analytics::ToText(loadTimeSeconds)}});
}

}  // namespace

void AdManager::SendEvent(std::string_view name, const Analytics::AnalyticsParams& parameters, bool sendCountEvent,
                          std::optional<float> valueToSum) {
    Send(name, parameters, sendCountEvent, valueToSum);
}

// Folds app-open adverts into interstitials for the reports. Event names and fields that need the
// distinction use the raw type instead.
AdManager::AdType AdManager::GetTypeForAnalytics(AdType type) {
    return type == AdType::AppOpen ? AdType::Interstitial : type;
}

// A null network gives "None" and two empty texts. The three keys are present in either case, and
// AdShowEvent relies on that when it dereferences Find().
Analytics::AnalyticsParams AdManager::NetworkParams(AdType type, IAdNetwork* network) const {
    return {{"network", network ? network->GetName() : std::string("None")},
            {"segment", network ? Ads::Enums::ToString(network->GetSegment(type)) : std::string()},
            {"mediated", network ? network->GetMediatedNetwork(type) : std::string()}};
}

// App-open is tested first, so it wins even on the secondary network. Cross-promo and null
// networks both count as "Primary".
std::string AdManager::ShowClass(AdType type, IAdNetwork* network) const {
    if (type == AdType::AppOpen) return "AppOpen";
    if (network && network == networkSecondary_.get()) return "Secondary";
    return "Primary";
}

void AdManager::AdShowEvent(AdFlow flow, IAdNetwork* network) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return;
    const AdType type = host->GetAdType(flow);
    // Both cross-promo networks count here, and they change the event name and add the promoted
    // app's details.
    const bool cross = network && (network == networkCross_.get() || network == networkRequestCross_.get());
    const bool secondary = network && network == networkSecondary_.get();
    const AnalyticsParams net = NetworkParams(type, network);

    AnalyticsParams parameters{{"flow", Ads::Enums::ToString(flow)},
                               {"network", *net.Find("network")},
                               {"segment", *net.Find("segment")},
                               {"secondary", secondary ? 1 : 0},
                               {"mediated", *net.Find("mediated")},
                               {"mtr", isMature_ ? 1 : 0},
                               {"class", ShowClass(type, network)}};
    if (cross) {
        // The source is optional; without one the details keep their default values and the two
        // fields are still sent.
        const auto& source = S().crossPromoShowDetails_;
        CrossPromoShowDetails details = source ? source() : CrossPromoShowDetails{};
        parameters.Add("App", details.app);
        parameters.Add("AdFormat", std::string(details.lastWasVideo ? "Video" : "Image"));
    }
    const std::string prefix = cross ? "CrossAdShow" : "AdShow";
    // Banner shows do not ask for the extra count event; full-screen types do.
    const bool count = type != AdType::Banner;
    SendEvent(prefix + Ads::Enums::ToString(type), parameters, count);
    // A secondary show is reported twice: once under the general name with secondary = 1, then
    // under a name ending in "Secondary".
    if (secondary) {
        // The second name already says it, so the flag is removed. That name also uses the folded
        // type, so a secondary app-open show is counted there as an interstitial.
        parameters.Remove("secondary");
        SendEvent(prefix + Ads::Enums::ToString(GetTypeForAnalytics(type)) + "Secondary", parameters, count);
    }
}

void AdManager::AdDoneEvent(AdFlow flow, IAdNetwork* network, AdResult result) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return;
    const AdType type = host->GetAdType(flow);
    const bool cross = network && network == networkCross_.get();
    // The placement is the folded type, so app-open and interstitial results share one placement
    // and are told apart by the flow.
    AnalyticsParams parameters{{"result", Ads::Enums::ToString(result)},
                               {"placement", Ads::Enums::ToString(GetTypeForAnalytics(type))},
                               {"flow", Ads::Enums::ToString(flow)}};
    for (const auto& [key, value] : NetworkParams(type, network)) parameters.Add(key, value);
    SendEvent(cross ? "CrossAdDone" : "AdDone", parameters);
}

void AdManager::HandleAdClick(IAdNetwork* network, AdType type, AdFlow flow) {
    AnalyticsParams parameters{{"flow", Ads::Enums::ToString(flow)}};
    for (const auto& [key, value] : NetworkParams(type, network)) parameters.Add(key, value);
    SendEvent("AdClick" + Ads::Enums::ToString(GetTypeForAnalytics(type)), parameters);
}

void AdManager::AdNotReadyEvent(AdFlow flow) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return;
    SendEvent("AdNotReady", {{"placement", Ads::Enums::ToString(GetTypeForAnalytics(host->GetAdType(flow)))},
                             {"flow", Ads::Enums::ToString(flow)}});
}

void AdManager::AdNotAllowedEvent(AdFlow flow, const std::string& reason) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return;
    SendEvent("AdNotAllowed", {{"placement", Ads::Enums::ToString(GetTypeForAnalytics(host->GetAdType(flow)))},
                               {"flow", Ads::Enums::ToString(flow)},
                               {"reason", reason}});
}

// The event name carries the raw type while the placement carries the folded one, so app-open
// waits keep their own event.
void AdManager::AdLoadedAfterWaitEvent(AdFlow flow, float delaySeconds) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return;
    const AdType type = host->GetAdType(flow);
    SendEvent("AdLoadedAfterWait" + Ads::Enums::ToString(type),
              {{"placement", Ads::Enums::ToString(GetTypeForAnalytics(type))},
               {"flow", Ads::Enums::ToString(flow)},
               {"delay", delaySeconds}});
}

// Reports a tap that came while an advert was busy. adPlayRealTime must be on the
// RealtimeSinceStartup clock, as it is subtracted from it.
void AdManager::AdBusyTapEvent(AdFlow flow, IAdNetwork* network, double adPlayRealTime) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return;
    const AdType type = host->GetAdType(flow);
    const double now = eng::Time::RealtimeSinceStartup();
    AnalyticsParams parameters{{"placement", Ads::Enums::ToString(type)}, {"flow", Ads::Enums::ToString(flow)}};
    for (const auto& [key, value] : NetworkParams(type, network)) parameters.Add(key, value);
    // With now at 130.0 and the play at 117.6, the difference of 12.4 is sent as 12.
    parameters.Add("secondsSinceAdPlay", WholeSeconds(now - adPlayRealTime));
    parameters.Add("secondsSinceResume", WholeSeconds(now - lastResumeTime_));
    SendEvent("AdBusyTap", parameters);
}

void AdManager::OnAdBackupClose() { SendEvent("AdBackupClose", {}); }

// Hands the report to the main thread, where the manager is looked up and its task started.
void AdManager::NotifyAdLoaded(AdType type, AdSegment segment, eng::DateTime loadStartUtc, std::string networkName,
                               std::string mediatedName) {
    MainThreadDispatcher::RunOnMainThread(
        [type, segment, loadStartUtc, networkName = std::move(networkName), mediatedName = std::move(mediatedName)] {
            // Looked up when the queued work runs, not when it is queued, because the manager may
            // be gone by then; the report is then dropped.
            AdManager* manager = Instance();
            if (!manager) return;
            // Taken when the work runs, so the figure includes any time spent waiting in the
            // main-thread queue.
            const auto loadTime = static_cast<float>((eng::DateTime::UtcNow() - loadStartUtc).TotalSeconds());
            manager->StartTask(AdLoadedReport(type, segment, networkName, mediatedName, loadTime));
        });
}

// Revenue.

float AdManager::TotalAdRevenue() { return eng::Preferences::GetFloat(kTotalAdRevenueKey, 0.0f); }

void AdManager::SetTotalAdRevenue(float total) { eng::Preferences::SetFloat(kTotalAdRevenueKey, total); }

bool AdManager::TargetReachedSent() { return eng::Preferences::GetInt(kTargetReachedSentKey, 0) > 0; }

void AdManager::SetTargetReachedSent(bool sent) { eng::Preferences::SetInt(kTargetReachedSentKey, sent ? 1 : 0); }

void AdManager::SetCrossPromoShowDetails(std::function<CrossPromoShowDetails()> source) {
    S().crossPromoShowDetails_ = std::move(source);
}

// Handles one paid impression. Any currency reaches the tracking event, but only US dollars feed
// the running total, the impression events and the target, since amounts are added without
// conversion.
void AdManager::RegisterImpressionRevenue(const std::string& platform, const std::string& adSource,
                                          const std::string& adUnit, AdType adType, const std::string& currency,
                                          double revenue, IAdNetwork* net) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return;
    // For banners the show event is sent from here, once per paid impression and under the
    // banner's current flow. It comes before the currency test, so it does not depend on the
    // currency.
    if (adType == AdType::Banner) AdShowEvent(banner_.Flow(), net);
    const std::string format = Ads::Enums::ToString(GetTypeForAnalytics(adType));
    host->SendTrackingEvent("ad_revenue", revenue, currency, {{"ad_format", format}});

    // Only the comparison ignores case: "usd" passes the test, and the events still carry the
    // currency as it was given.
    std::string upper = currency;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper != "USD") return;

    const float total = TotalAdRevenue() + static_cast<float>(revenue);
    // Saved before CheckRevenueTarget, which reads the total back from the preferences. A stored
    // 1.50 and revenue of 0.02 give 1.52, which is also the totalAdRevenue sent with this
    // impression.
    SetTotalAdRevenue(total);
    const AnalyticsParams parameters{{"ad_platform", platform},
                                     {"ad_source", adSource},
                                     {"ad_unit_name", adUnit},
                                     {"ad_format", format},
                                     {"currency", currency},
                                     {"value", revenue},
                                     {"mtr", isMature_ ? 1 : 0},
                                     {"class", ShowClass(adType, net)},
                                     {"totalAdRevenue", total}};
    SendEvent("ad_impression", parameters, false, static_cast<float>(revenue));
    SendEvent("custom_ad_impression", parameters, false, static_cast<float>(revenue));
    CheckRevenueTarget();
}

// Sends the target event once per installation's preferences, when the total reaches the target
// early enough after the first run. It needs a helper, which RegisterImpressionRevenue has checked
// before calling.
void AdManager::CheckRevenueTarget() {
    if (TargetReachedSent()) return;
    const float target = FirebaseHelper::GetFloat("AdTargetTotal", -1.0f);
    // A negative target, the default, turns the feature off. A target of 0 is met by the first
    // dollar impression that does not lower the total below it.
    if (target < 0.0f || TotalAdRevenue() < target) return;
    const int hours = FirebaseHelper::GetInt("AdTargetHours", 1);
    Ads::ApplicationHelperBase* host = Helper();
    const double elapsed = (eng::DateTime::UtcNow() - host->FirstRunTime()).TotalHours();
    // Whole hours are compared, so the limit hour itself still counts: with a limit of 1, 1.9
    // hours passes and 2.0 does not. The sent flag stays unset here, so a longer remote limit can
    // still let the event through later.
    if (std::floor(elapsed) > hours) return;
    SendEvent("ad_target", {{"targetTotal", target}, {"targetHours", hours}});
    host->SendTrackingEvent("ad_target", 0.0, "", {});
    // Kept in the preferences, so the event is not repeated after a restart.
    SetTargetReachedSent(true);
}

}  // namespace Quorvin::SDK
