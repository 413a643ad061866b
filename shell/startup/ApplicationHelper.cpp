/*
 * Decides how often interstitial adverts may show and connects the advertising layer to the rest
 * of the application. InitializeAds prepares a stored counter per flow from remote settings; later
 * requests through RequestAdByFlow count it down, and a request that finds 1 is allowed. Refusals
 * travel as a reason text, where an empty string means no objection. Many other methods forward to
 * singletons such as the application root or the music manager, with a fallback where a looked-up
 * instance is absent.
 */
#include "shell/startup/ApplicationHelper.h"

#include <limits>

#include "shell/notifications/NotificationsManager.h"

#include "shell/startup/AppManager.h"
#include "shell/ui/InAppMessage.h"
#include "shell/audio/MusicManager.h"
#include "shell/fitting/ResizerBase.h"
#include "progress/player/UserData.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/ui/controls/Button.h"
#include "sdk/ads/network/AdmobAds.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/crosspromo/CrossPromoAds.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/tracking/IAnalyticsService.h"
#include "platform/engine/text/Text.h"

namespace {

using Quorvin::SDK::AdManager;
using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::Components::Common::GateManager;
using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
using AdType = Quorvin::SDK::Ads::Enums::AdType;


// The time of the application's last pause; now when absent or unreadable.
eng::DateTime LastSessionTime(const eng::DateTime& now) {
    // A failed read is logged and treated as a pause just now, so the elapsed time in
    // InitializeAds comes out as zero.
    try {
        return Quorvin::SDK::Utilities::GameUtils::GetPrefsDate(AppManager::kLastSessionTimeKey, now);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("ApplicationHelper: unreadable last session time: ") + e.what());
        return now;
    }
}

}  // namespace

// The order matters: UpdateRemoteSettingsParams walks this list and stops at a size limit, so
// later flows may go unreported. The list also holds AppBanner and flows mapped to Rewarded, such
// as LuckyWheelRespin, whose counters are prepared at start-up too.
ApplicationHelper::ApplicationHelper()
    : flowToMaxDef_{{AdFlow::AppBanner, 0},       {AdFlow::ContinueGame, 0},    {AdFlow::FailGame, 0},
                    {AdFlow::LevelUp, 0},         {AdFlow::SeriesUp, 0},        {AdFlow::IdleCoins, 0},
                    {AdFlow::MergeOpen, 0},       {AdFlow::AlbumOpen, 0},       {AdFlow::GamePlayOpen, 0},
                    {AdFlow::GamePlayClose, 0},   {AdFlow::GamePlayBonus, 0},   {AdFlow::LuckyWheelClose, 0},
                    {AdFlow::LuckyWheelRespin, 0}, {AdFlow::SeriesUpExtra, 0},  {AdFlow::FeverResult, 0},
                    {AdFlow::CanonGamePrize, 0}} {}

// The flow map.

ApplicationHelper::FlowToAdMapping ApplicationHelper::GenerateFlowToAdMapping() {
    FlowToAdMapping map;
    for (AdFlow flow : {AdFlow::AppBanner, AdFlow::CrossPromoAltBanner}) map[flow] = AdType::Banner;
    for (AdFlow flow : {AdFlow::ContinueGame, AdFlow::FailGame, AdFlow::LevelUp, AdFlow::SeriesUp, AdFlow::IdleCoins,
                        AdFlow::FeverResult, AdFlow::MergeOpen, AdFlow::AlbumOpen, AdFlow::GamePlayOpen,
                        AdFlow::GamePlayClose, AdFlow::GamePlayBonus, AdFlow::CrossPromoAltInterstitial,
                        AdFlow::LuckyWheelClose, AdFlow::CanonGamePrize})
        map[flow] = AdType::Interstitial;
    for (AdFlow flow : {AdFlow::PromoteTime, AdFlow::BuyCoins, AdFlow::BuyCoinsWhenMissing, AdFlow::IdleCoinsTriple,
                        AdFlow::SeriesUpExtra, AdFlow::LuckyWheelRespin, AdFlow::UnlockSlot, AdFlow::GetUpgrade,
                        AdFlow::CanonGamePrizeTriple})
        map[flow] = AdType::Rewarded;
    return map;
}

// Counters.

std::string ApplicationHelper::GetFlowKey(AdFlow flow, bool max, bool played) {
    // The suffixes keep the stored counter, the stored played mark and the remote maximum apart.
    // Changing any piece of the text would orphan values already saved on devices.
    std::string key = "Ad" + Quorvin::SDK::Ads::Enums::ToString(flow) + "Counter";
    if (max) key += "Max";
    if (played) key += "Played";
    return key;
}

int ApplicationHelper::GetCounter(AdFlow flow) { return eng::Preferences::GetInt(GetFlowKey(flow, false, false), 0); }

void ApplicationHelper::SetCounter(AdFlow flow, int val) {
    eng::Preferences::SetInt(GetFlowKey(flow, false, false), val);
}

// Tells an absent counter from a stored 0, which GetCounter cannot.
bool ApplicationHelper::HasCounter(AdFlow flow) { return eng::Preferences::HasKey(GetFlowKey(flow, false, false)); }

bool ApplicationHelper::GetPlayed(AdFlow flow) { return eng::Preferences::GetInt(GetFlowKey(flow, false, true), 0) > 0; }

void ApplicationHelper::SetPlayed(AdFlow flow) { eng::Preferences::SetInt(GetFlowKey(flow, false, true), 1); }

int ApplicationHelper::GetMax(AdFlow flow, int def) {
    return FirebaseHelper::GetInt(GetFlowKey(flow, true, false), def, 0, std::numeric_limits<int>::max());
}

void ApplicationHelper::InitializeAds(bool) {
    AdBannerShowPlay = FirebaseHelper::GetBool("AdBannerShowPlay", true);
    const eng::DateTime now = eng::DateTime::UtcNow();
    const double hours = (now - LastSessionTime(now)).TotalHours();
    const float resetHours = FirebaseHelper::GetFloat("AdBeforeAdResetHours", 1.0f);
    const int before = FirebaseHelper::GetInt("AdBeforeAd", 1, 0, std::numeric_limits<int>::max());
    for (const auto& [flow, def] : flowToMaxDef_) {
        // A flow restarts after a long enough pause, or at each start until a request has marked
        // it as played. With before at 1 the next request is allowed; with 3, and a maximum no
        // lower, two are refused and the third passes.
        if (hours > resetHours || !GetPlayed(flow)) SetCounter(flow, before);
        const int max = GetMax(flow, def);
        // The cap also applies to counters that were not restarted, so a lowered remote maximum
        // takes effect at the next start. A maximum of 0 brings the counter to 0, which
        // RequestAdInterstitial refuses.
        if (max < GetCounter(flow)) SetCounter(flow, max);
    }
}

std::string ApplicationHelper::RequestAdByFlow(AdFlow flow, bool performChanges, IAdNetwork* readyNet) {
    // Other formats get no objection here, and their counters stay untouched.
    if (GetAdType(flow) != AdType::Interstitial) return "";
    return RequestAdInterstitial(flow, performChanges, readyNet);
}

std::string ApplicationHelper::RequestAdInterstitial(AdFlow flow, bool modifyCounters, IAdNetwork* readyNet) {
    if (AdManager::S().DEBUG_ADS_FORCE_SHOW) return "";
    const int c = GetCounter(flow);
    if (modifyCounters) {
        // With a maximum of 3 the counter runs 3, 2, 1, 3: two refusals, then one allowed request.
        // A maximum of 1 allows each request once the counter is at 1. A request at 1 with no
        // ready network is still allowed but leaves the counter at 1, so the turn is not used up.
        if (!(c == 1 && !readyNet)) SetCounter(flow, c >= 2 ? c - 1 : GetMax(flow, 0));
        // The mark is set on refused requests as well: it records that the flow was asked for,
        // after which InitializeAds restarts the counter only by the pause rule.
        SetPlayed(flow);
    }
    return c == 1 ? std::string() : "counter_" + Quorvin::SDK::Ads::Enums::ToString(flow);
}

void ApplicationHelper::UpdateRemoteSettingsParams(AnalyticsParams& parameters) {
    parameters.Set("AD_SHOW_PLAY_BANNER", std::string(AdBannerShowPlay ? "True" : "False"));
    for (const auto& [flow, def] : flowToMaxDef_) {
        (void)def;
        // Starting from an empty set, the banner entry and the first eight flows fit: the ninth
        // pass finds 9 entries and stops.
        if (parameters.size() > 8) break;
        parameters.Set(GetFlowKey(flow, false, false), GetMax(flow, 0));
    }
}

Quorvin::SDK::Ads::Enums::BannerPosition ApplicationHelper::GetBannerPosition() {
    return Quorvin::SDK::Ads::Enums::BannerPosition::Bottom;
}

bool ApplicationHelper::IsRewardedBehavior(AdFlow) { return false; }

// Flow classes and reasons.

bool ApplicationHelper::IsFlowSecondary(AdFlow flow) {
    const std::string list = FirebaseHelper::GetString("InterstitialSecondaryFlows", "");
    const std::string name = Quorvin::SDK::Ads::Enums::ToString(flow);
    size_t start = 0;
    // start may equal the length, so a last empty piece is still examined. When no comma is left,
    // comma becomes the length and the next start passes it, which ends the loop. Names must match
    // in full and in case, apart from surrounding whitespace.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (eng::Text::Trim(std::string_view(list).substr(start, comma - start)) == name) return true;
        start = comma + 1;
    }
    return false;
}

bool ApplicationHelper::IsFlowCrossPromo(AdFlow flow) {
    return flow == AdFlow::CrossPromoAltInterstitial || flow == AdFlow::CrossPromoAltBanner;
}

// Each flow returned here is mapped to the same format in GenerateFlowToAdMapping and recognised
// by IsFlowCrossPromo, so the three must change together.
std::optional<AdFlow> ApplicationHelper::GetCrossPromoAlternativeFlow(AdType type) {
    if (type == AdType::Banner) return AdFlow::CrossPromoAltBanner;
    if (type == AdType::Interstitial) return AdFlow::CrossPromoAltInterstitial;
    return std::nullopt;
}

std::string ApplicationHelper::GetAdNotAllowedReason(AdFlow flow, bool) {
    // Onboarding is tested first, so it is the reason given even when the banner is also switched
    // off remotely.
    if (!UserData::OnBoardingDone()) return "onboarding";
    if (flow == AdFlow::AppBanner && !AdBannerShowPlay) return "banner_config";
    return "";
}

// Networks.

float ApplicationHelper::LoadDelaySeconds() const { return IsFirstRun() ? kFirstRunLoadDelaySeconds : kLoadDelaySeconds; }

ApplicationHelper::NetworkPtr ApplicationHelper::GetStandardAdNetwork(bool isMature) {
    return std::make_shared<Quorvin::SDK::Ads::Providers::AdmobAds>(
        isMature, LoadDelaySeconds(), ADMOB_APP_ID, ADMOB_INTERSTITIAL_ID, ADMOB_INTERSTITIAL_ID_EXPERIMENT,
        ADMOB_REWARDED_ID, ADMOB_BANNER_ID, "");
}

ApplicationHelper::NetworkPtr ApplicationHelper::GetSecondaryAdNetwork(bool isMature) {
    return std::make_shared<Quorvin::SDK::Ads::Providers::AdmobAds>(
        isMature, LoadDelaySeconds(), ADMOB_APP_ID, ADMOB_INTERSTITIAL_SECONDARY_ID,
        ADMOB_INTERSTITIAL_SECONDARY_EXPERIMENT_ID, "", "", "");
}

ApplicationHelper::NetworkPtr ApplicationHelper::GetCrossPromotionNetwork(bool) {
    return std::make_shared<Quorvin::SDK::Ads::Providers::CrossPromoAds>();
}

ApplicationHelper::NetworkPtr ApplicationHelper::SelectBannerNetwork(NetworkPtr main, NetworkPtr,
                                                                     bool isAdReadyRequired) {
    // Without the readiness demand main goes back as it is, null included. With it, a main network
    // that is missing or has no banner ready gives null; the secondary network is not tried.
    if (!isAdReadyRequired) return main;
    return main && main->IsReady(AdType::Banner) ? main : nullptr;
}

// Application facts.

bool ApplicationHelper::IsFirstRun() const {
    AppManager* app = AppManager::Instance();
    return app && app->IsFirstRun();
}

eng::DateTime ApplicationHelper::FirstRunTime() const {
    AppManager* app = AppManager::Instance();
    return app ? app->FirstRunTime() : eng::DateTime::UtcNow();
}

bool ApplicationHelper::IsCoppaChild() const {
    GateManager* gate = GateManager::Instance();
    // With no consent gate the player counts as a child, the stricter answer, whereas IsSenior
    // then says no.
    return !gate || gate->IsCoppaChild();
}

bool ApplicationHelper::IsSenior() const {
    GateManager* gate = GateManager::Instance();
    return gate && gate->IsSenior();
}

bool ApplicationHelper::IsNotificationRegistered() const {
    return NotificationsManager::IsNotificationRegistered();
}

Quorvin::SDK::INotificationProvider* ApplicationHelper::NotificationProvider() const { return NotificationsManager::Instance(); }

bool ApplicationHelper::IsGDPRPersonalizationApproved() { return GateManager::IsGDPRPersonalizationApproved(); }

void ApplicationHelper::ShowNotificationNoInternet() { InAppMessage::Show("No internet connection. Please connect."); }

// Services for the advertising layer.

int ApplicationHelper::OnAnalyticsEvent(std::string_view eventName, const AnalyticsParams& eventData,
                                        bool sendCountEvent, std::optional<float>) {
    bool sent = false;
    try {
        // Exceptions derived from std::exception stop here: they are logged, sent stays false and
        // the caller gets InvalidData, the same result as for an event that was not sent.
        sent = AppManager::AnalyticsEvent(eventName, eventData, sendCountEvent);
    } catch (const std::exception& e) {
        eng::Log::Error("ApplicationHelper: analytics event '" + std::string(eventName) + "' refused: " + e.what());
    }
    return static_cast<int>(sent ? Quorvin::SDK::Analytics::AnalyticsResult::Ok
                                 : Quorvin::SDK::Analytics::AnalyticsResult::InvalidData);
}

void ApplicationHelper::SendToCrashAnalyticsLog(std::string_view message) { AppManager::CrashlyticsLog(message); }

void ApplicationHelper::LogException(std::string_view message, const std::exception& error,
                                     const eng::Object* context) {
    AppManager::LogException(message, &error, context);
}

void ApplicationHelper::OnBannerViewUpdate() { ResizerBase::FixAll(); }

void ApplicationHelper::EnableHeavyGraphics() { AppManager::BusyPanelHide(); }

void ApplicationHelper::DisableHeavyGraphics() { AppManager::BusyPanelShow(true); }

void ApplicationHelper::SetBusyPanel(bool isOn) {
    if (isOn)
        DisableHeavyGraphics();
    else
        EnableHeavyGraphics();
}

std::string ApplicationHelper::CurrentMusicTrackId() const {
    MusicManager* music = MusicManager::Instance();
    return music ? music->TrackId() : std::string();
}

void ApplicationHelper::FadeMusicTrack(std::string_view nextTrackId) {
    MusicManager* music = MusicManager::Instance();
    if (!music) return;
    // An empty id stops the music instead of fading to another track.
    if (nextTrackId.empty())
        music->StopNow();
    else
        music->FadeTo(std::string(nextTrackId), 0.0f, kMusicFadeSeconds, false);
}

void ApplicationHelper::SetBusyPanelButtonAction(std::function<void()> onClick) {
    AppManager* app = AppManager::Instance();
    eng::Button* button = app ? app->GetBusyPanelButton() : nullptr;
    if (!button) return;
    // Clearing first means repeated calls do not pile up actions. An empty function adds none and
    // so just removes the previous one.
    button->onClick.Clear();
    if (onClick) button->onClick.Add(std::move(onClick));
}
