/*
 * Sets up the advertising manager, keeps its settings current and answers questions on privacy,
 * connectivity and banner placement. OnCreate publishes the instance and host adapter that the
 * static accessors read; Init then builds the networks, and only after that does Update do any
 * work. InitAds is the common settings path, run by Init, on each resume and on each remote
 * update. The instance, host, developer switches and cached banner position live in the run state,
 * while the EU answer and the privacy choice are stored in preferences.
 */
#include "sdk/ads/manager/AdManager.h"
#include "platform/engine/core/StaticReset.h"

#include <cmath>
#include <limits>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "platform/services/device/DeviceService.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/consent/GDPRHost.h"
#include "sdk/ads/manager/AppAdManagerDebugUI.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/consent/GDPRValidation.h"
#include "sdk/foundation/components/ObjectUtils.h"
#include "sdk/foundation/dispatch/UserEngagement.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK {

AdManager::Statics& AdManager::S() { return eng::RunState<Statics>(); }


AdManager* AdManager::Instance() { return S().instance_.Get(); }

bool AdManager::Exists() { return S().instance_.IsValid(); }

Ads::ApplicationHelperBase* AdManager::Helper() { return S().helper_.Get(); }

IHostAdapter* AdManager::HostAdapter() const { return S().helper_.Get(); }

void AdManager::OnCreate() {
    AdManager* live = S().instance_.Get();
    // Checked before any shared state changes, so a rejected second manager leaves the first one
    // published.
    if (live && live != this)
        throw InvalidOperationException("Multiple AdManager objects found in: " + Owner()->Name());
    S().instance_ = this;
    SdkHost::Provide(this);
    Ads::ApplicationHelperBase* host =
        Utilities::ObjectUtils::ThrowIfNull(Owner()->GetComponent<Ads::ApplicationHelperBase>());
    // Published before the EU check below, which asks Helper() for the publisher id.
    S().helper_ = host;
    host->Initialize();
    debugUI_ = Ads::InitializeDebugUI(*this, host);
    // The source looks the manager up on each query instead of capturing this, so with no live
    // manager it answers false.
    UserEngagement::SetAdPlayingSource([] {
        AdManager* manager = Instance();
        return manager && manager->IsPlayingAd();
    });
    if (euCheckOnCreation_) StartEUCheck();
}

void AdManager::Start() {
    Ads::ApplicationHelperBase* host = Helper();
    if (host && S().DEBUG_ADS_FORCE_SHOW) host->ShowDevAlert("DEBUG_ADS_FORCE_SHOW");
    if (host && DEBUG_ADS_USE_TEST_ADS) host->ShowDevAlert("DEBUG_ADS_USE_TEST_ADS");
    // The switch is already on here; the call is made for the developer alert it raises.
    if (S().DEBUG_ADS_NO_INTERNET) SetDebugAdsNoInternet(true);
}

void AdManager::Update() {
    if (!isInitialized_) return;
    banner_.Upkeep();
}

void AdManager::OnApplicationPause(bool paused) {
    if (paused) {
        for (const NetworkPtr& net : networks_)
            if (net) net->OnApplicationPause(true);
        // Pausing stops here. On resume the settings are read again before the networks wake, so
        // the host's advert start-up precedes their resume handling.
        return;
    }
    lastResumeTime_ = eng::Time::RealtimeSinceStartup();
    InitAds();
    for (const NetworkPtr& net : networks_)
        if (net) net->OnApplicationPause(false);
}

// Set-up.

void AdManager::Init(bool isMature) {
    isMature_ = isMature;
    if (isInitialized_) return;
    // Set before the factories run, so later calls return early, even after a factory error; the
    // networks are created in one attempt only.
    isInitialized_ = true;

    Ads::ApplicationHelperBase* host = Helper();
    std::exception_ptr factoryError;
    try {
        // A missing host takes the same route as a failing factory: the rest of the set-up still
        // completes and the error surfaces at the end.
        if (!host) throw NullReferenceException("expected entry not to be null: type=ApplicationHelperBase");
        networkStandard_ = host->GetStandardAdNetwork(isMature);
        networkSecondary_ = host->GetSecondaryAdNetwork(isMature);
        networkCross_ = host->GetCrossPromotionNetwork(isMature);
        networkRequestCross_ = host->GetRequestCrossPromotionNetwork();
    } catch (...) {
        factoryError = std::current_exception();
    }
    // The list has four slots in role order. A factory that returns none or throws leaves its
    // slot, and after a throw the later ones, null, which is why loops over the list test each
    // entry.
    networks_ = {networkStandard_, networkSecondary_, networkCross_, networkRequestCross_};

    if (host) host->InitAppStateChangeEvents();
    eng::Ref<AdManager> self(this);
    // The handler resolves the manager at each update, so one arriving when it is gone does
    // nothing.
    FirebaseHelper::RemoteConfigUpdateAction() += [self] {
        if (AdManager* manager = self.Get()) manager->RemoteSettingsUpdated();
    };
    InitAds();
    const eng::DateTime now = eng::DateTime::UtcNow();
    // Must follow InitAds, which may have just set the initial delay to 0 for a player who is no
    // longer new.
    timing_.StartStamps(now, AdInitialDelayMinutes);
    if (factoryError) std::rethrow_exception(factoryError);
}

void AdManager::InitAds() {
    Ads::ApplicationHelperBase* host = Helper();
    const eng::DateTime now = eng::DateTime::UtcNow();
    // With no host the first run counts as now, giving 0 hours and 0 days, so the player is
    // treated as new.
    const eng::DateTime firstRun = host ? host->FirstRunTime() : now;
    const double hours = (now - firstRun).TotalHours();

    // Each current value is passed as the default, so a setting with no remote value keeps what it
    // had, whether from the scene object or an earlier read.
    AdBannerMinHours = FirebaseHelper::GetInt("AdBannerMinHours", AdBannerMinHours);
    AdRewardedPerPeriod =
        FirebaseHelper::GetInt("AdRewardedPerPeriod", AdRewardedPerPeriod, 0, std::numeric_limits<int>::max());
    AdRewardedPeriodMinutes = FirebaseHelper::GetFloat("AdRewardedPeriodMinutes", AdRewardedPeriodMinutes);
    if (AdRewardedPerPeriod == 0) {
        eng::Log::Warning("AdRewardedPerPeriod can't be 0; changing to 1.");
        AdRewardedPerPeriod = 1;
    }

    // Whole days are passed: 36 hours after the first run is 1.5 days and gives 1.
    timing_.LoadDelays(static_cast<int>(std::floor((now - firstRun).TotalDays())));

    if (hours > NewUserHoursThreshold) AdInitialDelayMinutes = 0.0f;
    // The limit is inclusive: with the default threshold of 8, exactly 8 hours is still new and
    // 8.1 hours is not.
    if (host) host->InitializeAds(hours <= NewUserHoursThreshold);
}

void AdManager::RemoteSettingsUpdated() {
    InitAds();
    // Sent after InitAds so that it reports the values now in force, including a count raised from
    // 0 to 1.
    SendEvent("AdSettings", {{"AD_BANNER_MIN_HOURS", std::to_string(AdBannerMinHours)},
                             {"AD_REWARDED_PER_PERIOD", std::to_string(AdRewardedPerPeriod)},
                             {"AD_REWARDED_PERIOD_MINUTES", Analytics::ToText(AdRewardedPeriodMinutes)}});
}

// The EU check.

void AdManager::StartEUCheck() {
    // A stored answer is final: once the key exists, no later start repeats the check.
    if (eng::Preferences::HasKey(AD_IS_EU_KEY)) return;
    Ads::ApplicationHelperBase* host = Helper();
    eng::Ref<AdManager> self(this);
    Ads::Utilities::GDPRValidation::GDPRStatusCheck(
        this, host ? host->GDPRPublisherId() : std::string(), [self](bool isEU, const std::string& error) {
            if (AdManager* manager = self.Get()) manager->OnEUCheckAnswer(isEU, error);
        });
}

void AdManager::OnEUCheckAnswer(bool isEU, const std::string& error) {
    SendEvent("AdGDPR", {{"isEU", isEU}, {"error", error}});
    // An empty error text marks success. Otherwise nothing is stored, the status stays Waiting,
    // and the check is retried after each delay until an answer arrives.
    if (error.empty()) {
        eng::Preferences::SetInt(AD_IS_EU_KEY, isEU ? 1 : 0);
        return;
    }
    StartTask(RetryEUCheckLater());
}

eng::Task AdManager::RetryEUCheckLater() {
    co_await eng::WaitSeconds(kEUCheckRetrySeconds);
    StartEUCheck();
}

AdManager::EUStat AdManager::GetUserEUStatus() const {
    // Tested first, so the remote flag cannot turn Waiting into Yes. It only overrides a stored 0.
    if (!eng::Preferences::HasKey(AD_IS_EU_KEY)) return EUStat::Waiting;
    if (eng::Preferences::GetInt(AD_IS_EU_KEY, 0) == 1 || FirebaseHelper::GetBool("GDPRAsEU", false))
        return EUStat::Yes;
    return EUStat::No;
}

bool AdManager::IsNonEuPrivacyConsentRequired() { return GDPR::GDPRHost::IsNonEuPrivacyConsentRequired(); }

// Privacy.

bool AdManager::IsGDPRPersonalizationApproved() {
    Ads::ApplicationHelperBase* host = Helper();
    // Without a host there is no approval.
    return host && host->IsGDPRPersonalizationApproved();
}

bool AdManager::RequireRDP() { return FirebaseHelper::GetBool("RequireRDP", false); }

bool AdManager::IsAskedRDP() {
    if (eng::Preferences::GetInt(kIsAskedRDPKey, 0) == 1) return true;
    Ads::ApplicationHelperBase* host = Helper();
    return host && !host->IsSenior();
}

void AdManager::UserSetRDP(bool rdp) { eng::Preferences::SetInt(kIsAskedRDPKey, rdp ? 1 : 0); }

void AdManager::UserSendRDP() {
    // The mediation network resends its restricted-data-processing signal; no caller in the game.
    eng::Log::Info("AdManager: restricted data processing signal requested");
}

bool AdManager::IsExperiment(AdType type) {
    return FirebaseHelper::GetInt("AdExperiment" + Ads::Enums::ToString(type), 0) > 0;
}

// Small services.

int AdManager::UserRVCount() { return eng::Preferences::GetCount(kUserRVCountKey); }

void AdManager::SetUserRVCount(int count) { eng::Preferences::SetInt(kUserRVCountKey, count); }

bool AdManager::IsInternetReachable() {
    // The developer switch wins without consulting the device.
    if (S().DEBUG_ADS_NO_INTERNET) return false;
    return eng::Services::Device().Reachability() != eng::InternetReachability::NotReachable;
}

void AdManager::Cancel(AdFlow flow) {
    if (Ads::ApplicationHelperBase* host = Helper()) host->Cancel(flow);
}

// Unlike SetDebugAdsNoInternet this raises no alert, and being static it works before a manager
// exists. The logged flag is the force-show one.
void AdManager::SetDebugMode(bool adsForceShow, bool adsNoInternet) {
    eng::Log::Info(std::string("Debug Ads Mode: ") + (adsForceShow ? "True" : "False"));
    S().DEBUG_ADS_FORCE_SHOW = adsForceShow;
    S().DEBUG_ADS_NO_INTERNET = adsNoInternet;
}

void AdManager::SetDebugAdsNoInternet(bool isActive) {
    S().DEBUG_ADS_NO_INTERNET = isActive;
    if (Ads::ApplicationHelperBase* host = Helper())
        host->ShowDevAlert(std::string("DEBUG_ADS_NO_INTERNET: ") + (isActive ? "True" : "False"));
}

// Banner state.

int AdManager::BannerHeightTop() {
    // One edge gets the full height and the other 0: a 150 pixel banner at the bottom gives 0 here
    // and 150 from BannerHeightBottom.
    return GetBannerPosition() == Ads::Enums::BannerPosition::Top ? BannerHeight() : 0;
}

int AdManager::BannerHeightBottom() {
    return GetBannerPosition() == Ads::Enums::BannerPosition::Bottom ? BannerHeight() : 0;
}

Ads::Enums::BannerPosition AdManager::GetBannerPosition() {
    // The first call fixes the position until ResetForTests, so a later remote update does not
    // move the banner to the other edge.
    if (!S().isBannerPosLoaded_) {
        std::string text = FirebaseHelper::GetString("BannerPosition", "bottom");
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF. Lowering the text lets "TOP" match "top"; any other text means
        // Bottom.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        S().bannerPosition_ = text == "top" ? Ads::Enums::BannerPosition::Top : Ads::Enums::BannerPosition::Bottom;
        S().isBannerPosLoaded_ = true;
    }
    return S().bannerPosition_;
}

bool AdManager::IsBannerAdaptive() { return FirebaseHelper::GetInt("SmartBannerMode", 1) == 1; }

void AdManager::ResetForTests() {
    // The host is withdrawn before the instance and adapter are forgotten, so the foundation is
    // not left with a manager whose state is being cleared.
    SdkHost::Provide(nullptr);
    S().instance_.Reset();
    S().helper_.Reset();
    S().DEBUG_ADS_FORCE_SHOW = false;
    S().DEBUG_ADS_NO_INTERNET = false;
    S().isBannerPosLoaded_ = false;
    S().bannerPosition_ = Ads::Enums::BannerPosition::Bottom;
    S().lastBannerHeight_ = 0;
    S().maxBannerHeight_ = 0;
    S().bannerRequested_ = false;
    Ads::AppAdManagerDebugUI::ResetForTests();
    S().crossPromoShowDetails_ = nullptr;
    euCheckOnCreation_ = false;
    // Removes the source that OnCreate installed; the next manager installs its own.
    UserEngagement::SetAdPlayingSource(nullptr);
}

}  // namespace Quorvin::SDK

// Constructed during static initialisation, this hands the reset function to eng::StaticReset
// under the SdkAds value; nothing refers to the object by name.
static const eng::StaticReset kStaticReset(&Quorvin::SDK::AdManager::ResetForTests, eng::StaticReset::SdkAds);
