/*
 * Runs a load, show, finalise and reload cycle for each advert format. A load writes a fresh
 * record into adData_, and its result puts the SDK object's handle into the format's slot. A close
 * or failure event sets the record's result and goes through a delayed finaliser, which runs the
 * caller's callback, destroys the object and starts the next load. Banners differ: they load when
 * readiness is asked for and nothing is held. SDK initialisation and privacy flags are shared by
 * all instances of a run and must be settled before a request is built.
 */
#include "sdk/ads/network/AdmobAds.h"

#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Ads::Providers {

using Enums::AdResult;
using Enums::AdSegment;
using Enums::AdType;
namespace GameUtils = Utilities::GameUtils;


namespace {

// Privacy signals are sent as text; the literals live for the whole program, so the pointer can be
// kept.
const char* BoolText(bool value) { return value ? "true" : "false"; }

eng::AdMediationSdk& Sdk() { return eng::AdMediationSdks::Get(); }

eng::AdMediationFormat FormatOf(AdType type) {
    switch (type) {
        case AdType::Rewarded: return eng::AdMediationFormat::Rewarded;
        case AdType::AppOpen: return eng::AdMediationFormat::AppOpen;
        case AdType::Banner: return eng::AdMediationFormat::Banner;
        default: return eng::AdMediationFormat::Interstitial;
    }
}

}  // namespace

// The flags belong to the run and not to the object, so a second network does not initialise the
// SDK again.
AdmobAds::Statics& AdmobAds::S() { return eng::RunState<Statics>(); }

AdmobAds::AdmobAds(bool isMature, float loadDelay, std::string appId, std::string interstitialId,
                   std::string interstitialIdExperiment, std::string rewardedId, std::string bannerId,
                   std::string appOpenId)
    : appId_(std::move(appId)),
      interstitialId_(std::move(interstitialId)),
      interstitialIdExperiment_(std::move(interstitialIdExperiment)),
      rewardedId_(std::move(rewardedId)),
      bannerId_(std::move(bannerId)),
      appOpenId_(std::move(appOpenId)) {
    Construct(isMature, loadDelay);
}

// Both interstitial ids get the same sample unit, so the experiment choice makes no difference to
// what is loaded here.
AdmobAds::AdmobAds(bool isMature, float loadDelay, std::string appId)
    : appId_(std::move(appId)),
      interstitialId_(eng::AdMediationSampleUnits::kInterstitial),
      interstitialIdExperiment_(eng::AdMediationSampleUnits::kInterstitial),
      rewardedId_(eng::AdMediationSampleUnits::kRewarded),
      bannerId_(eng::AdMediationSampleUnits::kBanner),
      appOpenId_(eng::AdMediationSampleUnits::kAppOpen) {
    Construct(isMature, loadDelay);
}

// A handle of 0 means nothing is held. The alive token goes with the members after this body, so
// callbacks that run later find it expired and do nothing.
AdmobAds::~AdmobAds() {
    for (int handle : {interstitial_, rewarded_, appOpen_, bannerView_})
        if (handle) Sdk().Destroy(handle);
}

void AdmobAds::Construct(bool isMature, float loadDelay) {
    // Must precede InitAdmob: when the SDK is already ready, the completion runs inside that call
    // and measures the EU wait from this time.
    loadTime_ = eng::DateTime::UtcNow();
    const double started = eng::Time::RealtimeSinceStartup();
    std::weak_ptr<int> alive = alive_;
    InitAdmob(isMature, [this, alive, loadDelay, started] {
        if (alive.lock()) OnInitialized(loadDelay, started);
    });
}

void AdmobAds::OnMain(std::weak_ptr<int> alive, std::function<void()> action) {
    // The actions capture a raw this pointer, so the token is tested when the action runs; a test
    // at queueing time would miss a network destroyed in between.
    MainThreadDispatcher::RunOnMainThread([alive, action = std::move(action)] {
        if (alive.lock()) action();
    });
}

bool AdmobAds::DebugTrace() { return AdManager::S().DEBUG_ADS_FORCE_SHOW; }

// Initialisation and privacy.

void AdmobAds::InitAdmob(bool isMature, std::function<void()> completion) {
    // Completions may therefore run before the constructor returns or much later, and must cope
    // with both.
    if (S().admobReady_) {
        completion();
        return;
    }
    S().onInitAdmob_.push_back(std::move(completion));
    if (S().admobInitCalled_) return;
    SetAudienceCoppaCompliance(isMature);
    eng::AdMediationSdk& sdk = Sdk();
    try {
        sdk.SetPrivacySignal("A", "age_restricted_user", BoolText(!isMature));
        sdk.SetPrivacySignal("B", "user.nonbehavioral", BoolText(!isMature));
        if (!isMature) {
            sdk.SetPrivacySignal("C", "is_deviceid_optout", "true");
            sdk.SetPrivacySignal("C", "is_child_directed", "true");
            sdk.SetPrivacySignal("C", "Google_Family_Self_Certified_SDKS", "true");
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Unable to set age signal:") + e.what());
    }
    SetConsent();
    SetMediationRDP(false);
    // Set before Initialize, so another network created while the SDK starts only joins the queue.
    S().admobInitCalled_ = true;
    sdk.Initialize([] {
        MainThreadDispatcher::RunOnMainThread([] {
            // Set before the queue is drained, so a network created by one of these completions
            // runs its own at once and does not wait in a list nobody will drain again.
            S().admobReady_ = true;
            std::vector<std::function<void()>> waiting;
            // The swap empties the shared list first, so the loop does not depend on a vector that
            // a completion could change.
            waiting.swap(S().onInitAdmob_);
            for (auto& done : waiting) done();
        });
    });
}

// The remote rating counts only for a mature player: "T" gives T when isMature is true and G when
// it is false. An unknown value such as "X" is logged and treated as G.
void AdmobAds::SetAudienceCoppaCompliance(bool isMature) {
    std::string rating = FirebaseHelper::GetString("AdmobMtrContentRating", "G");
    if (rating != "G" && rating != "PG" && rating != "T" && rating != "MA") {
        eng::Log::Error("Error in remote config for MaxAdContentRating, value should be G/PG/T/MA, is " + rating);
        rating = "G";
    }
    eng::AdRequestConfiguration configuration;
    configuration.childDirected = !isMature;
    configuration.maxContentRating = isMature ? rating : "G";
    Sdk().SetRequestConfiguration(configuration);
}

// Repeats on each request until the manager knows the player's EU status, so an answer given after
// start-up still reaches the networks. Without a manager, consent is sent as false.
void AdmobAds::SetConsent() {
    if (S().isFinalConsentStatusSent_) return;
    AdManager* manager = AdManager::Instance();
    const bool consent = manager && manager->IsGDPRPersonalizationApproved();
    const char* c = BoolText(consent);
    try {
        eng::AdMediationSdk& sdk = Sdk();
        sdk.SetPrivacySignal("B", "gdpr.consent", c);
        sdk.SetPrivacySignal("A", "user_consent", c);
        sdk.SetPrivacySignal("D", "gdpr_status", c);
        sdk.SetPrivacySignal("D", "consent_message_version", "1");
        sdk.SetPrivacySignal("E", "consent_status", c);
        sdk.SetPrivacySignal("C", "consent", c);
        sdk.SetPrivacySignal("F", "gdpr_consent", c);
        // Comes after the last signal inside the try, so an exception leaves the flag clear and
        // the next request sends the whole set again.
        if (manager && manager->GetUserEUStatus() != AdManager::EUStat::Waiting) S().isFinalConsentStatusSent_ = true;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Unable to set GDPR consent:") + e.what());
    }
}

void AdmobAds::SetMediationRDP(bool force) {
    if (S().isRDPStatusSent_ && !force) return;
    AdManager* manager = AdManager::Instance();
    // Both conditions are needed: the rule applies to this player and the player has asked for it.
    const bool doNotSell = manager && manager->RequireRDP() && manager->IsAskedRDP();
    try {
        eng::AdMediationSdk& sdk = Sdk();
        sdk.SetPrivacySignal("A", "do_not_sell", BoolText(doNotSell));
        sdk.SetPrivacySignal("F", "ccpa_string", doNotSell ? "1YNN" : "");
        sdk.SetPrivacySignal("C", "do_not_sell", BoolText(doNotSell));
        // This key and privacy.consent state permission, the reverse of do_not_sell, hence the
        // negated value.
        sdk.SetPrivacySignal("D", "ccpa_status", BoolText(!doNotSell));
        sdk.SetPrivacySignal("E", "do_not_track", BoolText(doNotSell));
        sdk.SetPrivacySignal("B", "privacy.consent", BoolText(!doNotSell));
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Unable to set RDP status:") + e.what());
    }
    S().isRDPStatusSent_ = true;
}

// Brings the privacy signals up to date before the request is built, so the mediated networks and
// the request's own extras follow the same choices.
eng::AdRequest AdmobAds::GetRequest() {
    AdManager* manager = AdManager::Instance();
    const bool personalised = manager && manager->IsGDPRPersonalizationApproved();
    SetConsent();
    SetMediationRDP(false);
    eng::AdRequest request;
    // npa asks for non-personalised adverts; it is also set when there is no manager to confirm
    // consent.
    if (!personalised) request.extras["npa"] = "1";
    if (manager && manager->RequireRDP() && manager->IsAskedRDP()) request.extras["rdp"] = "1";
    return request;
}

// Runs once the SDK is ready. The app-open advert is requested at once, while the other two wait
// out what is left of loadDelay.
void AdmobAds::OnInitialized(float loadDelay, double startedRealTime) {
    LoadAppOpenAd();
    AdManager* manager = AdManager::Instance();
    if (!manager) {
        eng::Log::Warning("AdmobAds: no advertising manager; interstitial and rewarded loads not scheduled");
        return;
    }
    // Time spent initialising counts towards the delay. With loadDelay 5 and 2 seconds spent, 3
    // remain: rewarded starts after 3.0 s and interstitial after 3.2 s. With 6 seconds spent the
    // rest is negative and both use 0.
    const float remaining = loadDelay - static_cast<float>(eng::Time::RealtimeSinceStartup() - startedRealTime);
    std::weak_ptr<int> alive = alive_;
    GameUtils::DelayedActionInvoke(
        manager, [this, alive] { if (alive.lock()) LoadInterstitialNow(); }, remaining > 0 ? remaining + 0.2f : 0.0f);
    GameUtils::DelayedActionInvoke(
        manager, [this, alive] { if (alive.lock()) LoadRewarded(); }, remaining > 0 ? remaining : 0.0f);
}

// Loading.

int& AdmobAds::HandleOf(AdType type) {
    switch (type) {
        case AdType::Rewarded: return rewarded_;
        case AdType::AppOpen: return appOpen_;
        case AdType::Banner: return bannerView_;
        default: return interstitial_;
    }
}

// Holds loads back until the EU status is known, but for no longer than EUWaitSeconds after
// construction. With the status still waiting at 4 s this returns false and books a retry 10 s
// later, at about 14 s, which passes on time alone.
bool AdmobAds::VerifyEUStatus(AdType type, bool reload) {
    AdManager* manager = AdManager::Instance();
    const bool known = manager && manager->GetUserEUStatus() != AdManager::EUStat::Waiting;
    if (known || (eng::DateTime::UtcNow() - loadTime_).TotalSeconds() >= EUWaitSeconds) return true;
    auto it = adData_.find(type);
    if (it != adData_.end()) it->second.result = AdResult::Failed;
    // Banners pass false here because IsReady tries again whenever it finds neither record nor
    // view.
    if (reload) DelayedFinalizeAndReload(type, static_cast<float>(EUWaitSeconds));
    return false;
}

// The automatic path. Mode 0 loads straight away, mode 1 leaves loading to TryLoadByDemand, and
// mode 2 does so only while the user's rewarded count is 0.
void AdmobAds::LoadRewarded() {
    const int mode = FirebaseHelper::GetInt("LoadByDemandRewarded", 0);
    if (mode == 1 || (mode == 2 && AdManager::UserRVCount() == 0)) return;
    LoadRewardedNow();
}

void AdmobAds::LoadRewardedNow() {
    if (rewardedId_.empty() || !VerifyEUStatus(AdType::Rewarded, true)) return;
    if (DebugTrace()) eng::Log::Info(">>> AM:Loading rewarded... ID: " + rewardedId_);
    LoadFullScreen(AdType::Rewarded, rewardedId_);
}

void AdmobAds::LoadInterstitialNow() {
    if (interstitialId_.empty() || !VerifyEUStatus(AdType::Interstitial, true)) return;
    AdManager* manager = AdManager::Instance();
    const bool experiment = !interstitialIdExperiment_.empty() && manager && manager->IsExperiment(AdType::Interstitial);
    const std::string& unit = experiment ? interstitialIdExperiment_ : interstitialId_;
    // FinalizeAdAndReload clears the slot before it loads, so a handle still held here means the
    // load was started by another route.
    if (interstitial_ && !loading_[AdType::Interstitial]) eng::Log::Error("Previous interstitial was not destroyed!");
    if (DebugTrace()) eng::Log::Info(">>> AM:Loading interstitial... ID: " + unit);
    LoadFullScreen(AdType::Interstitial, unit);
}

void AdmobAds::LoadAppOpenAd() {
    if (appOpenId_.empty() || !VerifyEUStatus(AdType::AppOpen, true)) return;
    LoadFullScreen(AdType::AppOpen, appOpenId_);
}

// Common start of the three full-screen formats. It refuses to run while a load is in flight or a
// result callback is pending, which keeps one record and one object per format.
void AdmobAds::LoadFullScreen(AdType type, const std::string& unitId) {
    if (loading_[type]) {
        eng::Log::Info("AdmobAds: a " + Enums::ToString(type) + " load is in flight; not started again");
        return;
    }
    // A new load would replace the showing advert's record and object, and its result would
    // never arrive; the advert's end loads the next one.
    if (auto showing = adData_.find(type); showing != adData_.end() && showing->second.resultCallback) {
        eng::Log::Info("AdmobAds: a " + Enums::ToString(type) + " advert is showing; the next loads after it");
        return;
    }
    // The fresh record starts with result Failed and initTime now, so an advert's age counts from
    // the start of its load and not from its arrival.
    Data::AdData record;
    record.type = type;
    adData_[type] = std::move(record);
    const int token = ++loadToken_[type];
    // Set before the SDK call, because HandleLoadResult clears it; set afterwards, it could stay
    // true for good if the result were handled during the call.
    loading_[type] = true;
    // The lambda holds only a weak token, so a pending load does not keep the network alive. The
    // load token ties the result to this request.
    Sdk().Load(FormatOf(type), unitId, GetRequest(), [this, alive = std::weak_ptr<int>(alive_), type, token](eng::AdLoadResult result) {
        OnMain(alive, [this, type, token, result] { HandleLoadResult(type, token, result); });
    });
}

void AdmobAds::HandleLoadResult(AdType type, int token, eng::AdLoadResult result) {
    if (token != loadToken_[type]) {
        // An object from a superseded load has no slot to own it, so it is destroyed here or it
        // would leak.
        if (result.handle) Sdk().Destroy(result.handle);
        return;
    }
    loading_[type] = false;
    // An error text or a missing handle both count as failure and lead to a delayed retry.
    if (!result.error.empty() || result.handle == 0) {
        HandleOnAdFailed(type, result.error.empty() ? "The returned ad has null value. This should not happen"
                                                    : result.error);
        return;
    }
    int& held = HandleOf(type);
    if (held && held != result.handle) Sdk().Destroy(held);
    // The slot must be filled before events are subscribed, since the handlers compare their
    // handle with it.
    held = result.handle;
    Data::AdData& record = adData_[type];
    // Closing early must not pay out: the result stays Skipped unless a reward event turns it into
    // Finished.
    if (type == AdType::Rewarded) record.result = AdResult::Skipped;
    auto shown = showTimes_.find(type);
    // First marks an advert loaded when its format has not been shown for two hours or at all.
    // Last shown at 10:00, a load arriving at 12:30 is First, while one at 11:30 keeps General.
    if (shown == showTimes_.end() || (eng::DateTime::UtcNow() - shown->second).TotalHours() >= 2.0)
        record.segment = AdSegment::First;
    SubscribeEvents(type, result.handle);
    record.isReady = true;
    // Comes before the notification so that the manager receives the adapter name when one is
    // read.
    ReadResponseInfo(type);
    if (DebugTrace()) eng::Log::Infof(">>>>> AM:HandleAdLoaded {} event received", Enums::ToString(type));
    if (AdManager* manager = AdManager::Instance())
        manager->NotifyAdLoaded(type, record.segment, record.initTime, kName, record.mediatedNetwork);
}

void AdmobAds::SubscribeEvents(AdType type, int handle) {
    eng::AdEventHandlers handlers;
    std::weak_ptr<int> alive = alive_;
    // Each event reaches the records on the main thread, and only while its object is still held.
    handlers.onFailed = [this, alive, type, handle](std::string message) {
        OnMain(alive, [this, type, handle, message] {
            if (HandleOf(type) == handle) HandleOnAdFailed(type, message);
        });
    };
    handlers.onClosed = [this, alive, type, handle] {
        OnMain(alive, [this, type, handle] {
            if (HandleOf(type) == handle) HandleClosed(type);
        });
    };
    handlers.onReward = [this, alive, type, handle](std::string, double) {
        OnMain(alive, [this, type, handle] {
            // After finalising, the slot holds 0 or a newer handle, so a late reward cannot mark
            // the next advert as finished.
            if (HandleOf(type) != handle) return;
            auto it = adData_.find(type);
            if (it != adData_.end()) it->second.result = AdResult::Finished;
        });
    };
    // No handle check here: revenue is reported even if the object has been replaced.
    handlers.onPaid = [this, alive, type](eng::AdPaidEvent paid) {
        OnMain(alive, [this, type, paid] { HandlePaid(type, paid); });
    };
    Sdk().Subscribe(handle, std::move(handlers));
}

// Optional, switched on by remote config. When it is off, or the adapter name is empty, the record
// keeps "Unknown".
void AdmobAds::ReadResponseInfo(AdType type) {
    if (!FirebaseHelper::GetBool("AdmobReadResponseInfo", false)) return;
    const int handle = HandleOf(type);
    auto it = adData_.find(type);
    if (!handle || it == adData_.end()) return;
    std::string adapter = Sdk().MediationAdapterClassName(handle);
    if (!adapter.empty()) it->second.mediatedNetwork = adapter;
}

// Events and reloading.

void AdmobAds::HandleOnAdFailed(AdType type, const std::string& message) {
    if (DebugTrace())
        eng::Log::Info(">>>>> AM:HandleFailed (" + Enums::ToString(type) + ") with message: " + message);
    float delay = 0.0f;
    auto it = adData_.find(type);
    if (it != adData_.end()) {
        if (type == AdType::Banner) it->second.isReady = false;
        it->second.result = AdResult::Failed;
    }
    // A failed load waits, 60 s by default, so that the SDK is not asked again at once. An advert
    // already put up keeps delay 0, because its caller is waiting for the result.
    if (it == adData_.end() || !it->second.isVisible) {
        AdManager* manager = AdManager::Instance();
        const bool online = manager && manager->IsInternetReachable();
        delay = online ? FirebaseHelper::GetFloat("AdFailDelay", 60.0f)
                       : FirebaseHelper::GetFloat("AdFailDelayNoInternet", 60.0f);
    }
    DelayedFinalizeAndReload(type, delay);
}

void AdmobAds::HandleClosed(AdType type) {
    // A rewarded advert keeps the result it has, Skipped or Finished; for the other formats
    // closing is itself success.
    if (type != AdType::Rewarded) {
        auto it = adData_.find(type);
        if (it != adData_.end()) it->second.result = AdResult::Finished;
    }
    DelayedFinalizeAndReload(type, 0.0f);
}

void AdmobAds::HandlePaid(AdType type, const eng::AdPaidEvent& paid) {
    AdManager* manager = AdManager::Instance();
    if (!manager) return;
    manager->RegisterImpressionRevenue(kName, GetMediatedNetwork(type), "unknown", type, paid.currencyCode,
                                       static_cast<double>(paid.valueMicros) / 1000000.0, this);
}

// Waits one frame, then the delay if it exceeds 0.1 s. As the result is read only when finalising,
// a reward event handled in that frame after the close still counts.
void AdmobAds::DelayedFinalizeAndReload(AdType type, float delay) {
    AdManager* manager = AdManager::Instance();
    if (!manager) {
        eng::Log::Warning("AdmobAds: no advertising manager; the reload waits");
        return;
    }
    if (DebugTrace()) eng::Log::Infof(">>>>> AM:DelayedFinalizeAndReload: {}", delay);
    std::weak_ptr<int> alive = alive_;
    GameUtils::DelayedFrameActionInvoke(
        manager,
        [this, alive, type, delay] {
            if (!alive.lock()) return;
            AdManager* owner = AdManager::Instance();
            if (delay > 0.1f && owner) {
                GameUtils::DelayedActionInvoke(
                    owner, [this, alive, type] { if (alive.lock()) FinalizeAdAndReload(type); }, delay);
            } else {
                FinalizeAdAndReload(type);
            }
        },
        1);
}

// Ends an advert in a fixed order: report the result, destroy the object, load the next. It also
// serves as the plain retry when no callback is stored.
void AdmobAds::FinalizeAdAndReload(AdType type) {
    auto it = adData_.find(type);
    if (it != adData_.end() && it->second.resultCallback) {
        // Moved out and cleared before the call, so a callback that ends up here again cannot run
        // twice. LoadFullScreen also takes a stored callback as a showing advert and would refuse
        // the reload below.
        auto callback = std::move(it->second.resultCallback);
        it->second.resultCallback = nullptr;
        if (DebugTrace()) eng::Log::Info(">>> AM:running callback with result: " + Enums::ToString(it->second.result));
        callback(it->second.result);
    }
    int& held = HandleOf(type);
    if (held) Sdk().Destroy(held);
    held = 0;
    switch (type) {
        case AdType::Rewarded: LoadRewarded(); break;
        case AdType::Interstitial: LoadInterstitialNow(); break;
        // Banners are not reloaded here; with record and view gone, the next IsReady call starts a
        // load.
        case AdType::Banner: adData_.erase(AdType::Banner); break;
        case AdType::AppOpen: LoadAppOpenAd(); break;
    }
}

// IAdNetwork.

Enums::AdSegment AdmobAds::GetSegment(AdType type) {
    auto it = adData_.find(type);
    return it == adData_.end() ? AdSegment::General : it->second.segment;
}

std::string AdmobAds::GetMediatedNetwork(AdType type) {
    auto it = adData_.find(type);
    return it == adData_.end() ? "Unknown" : it->second.mediatedNetwork;
}

// For banners this query has a side effect: it starts a load when there is neither record nor
// view. While that load runs its record exists with isReady false, so repeated calls do not start
// another.
bool AdmobAds::IsReady(AdType type) {
    bool ready = false;
    switch (type) {
        case AdType::Rewarded: ready = rewarded_ && Sdk().CanShow(rewarded_); break;
        case AdType::Interstitial: ready = interstitial_ && Sdk().CanShow(interstitial_); break;
        case AdType::AppOpen: {
            auto it = adData_.find(type);
            ready = appOpen_ && Sdk().CanShow(appOpen_) && it != adData_.end() &&
                    (eng::DateTime::UtcNow() - it->second.initTime).TotalHours() < 4.0;
            break;
        }
        case AdType::Banner: {
            auto it = adData_.find(type);
            if (it != adData_.end()) ready = it->second.isReady;
            else if (!bannerView_) LoadBanner();
            break;
        }
    }
    if (DebugTrace()) eng::Log::Info(">>>>> AM:IsReady (" + Enums::ToString(type) + "): " + BoolText(ready));
    return ready;
}

// Skips the load mode that LoadRewarded obeys. Repeated calls are harmless, since LoadFullScreen
// refuses a second load in flight.
void AdmobAds::TryLoadByDemand(AdType type) {
    if (type == AdType::Rewarded && !IsReady(AdType::Rewarded)) LoadRewardedNow();
}

void AdmobAds::Show(AdType type, std::function<void(AdResult)> onComplete, std::function<void()>) {
    if (!IsReady(type)) {
        eng::Log::Error("Ad not ready: " + Enums::ToString(type));
        if (onComplete) onComplete(AdResult::Failed);
        return;
    }
    if (DebugTrace()) eng::Log::Info(">>>>> AM: About to Show Ad type: " + Enums::ToString(type));
    Data::AdData& record = adData_[type];
    // Banners only become visible and have no result, so onComplete is not called for them on this
    // path.
    if (type == AdType::Banner) {
        if (bannerView_) {
            Sdk().SetBannerVisible(bannerView_, true);
            record.SetVisible();
        }
        return;
    }
    // Callback and visible mark are stored before the SDK shows the advert: a failure event then
    // finds the callback to run and takes the path without the retry delay.
    record.resultCallback = std::move(onComplete);
    record.SetVisible();
    Sdk().Show(HandleOf(type));
    showTimes_[type] = eng::DateTime::UtcNow();
    if (DebugTrace()) eng::Log::Info(">>>>> AM: Called show for type: " + Enums::ToString(type));
}

// Replaces adverts that were loaded but not shown in time. With the default of 8 minutes, one aged
// 9.5 is reloaded and one aged exactly 8 is kept. Adverts still loading or visible are skipped.
void AdmobAds::Refresh() {
    const float maxMinutes = FirebaseHelper::GetFloat("AdExpirationMinutes", 8.0f);
    for (AdType type : {AdType::Interstitial, AdType::Rewarded, AdType::Banner, AdType::AppOpen}) {
        auto it = adData_.find(type);
        if (it == adData_.end() || !it->second.isReady || it->second.isVisible) continue;
        const double age = (eng::DateTime::UtcNow() - it->second.initTime).TotalMinutes();
        if (age <= maxMinutes) continue;
        eng::Log::Infof("AM: Reloading ad of type: {}, ad Age: {}", Enums::ToString(type), age);
        // The loop walks a fixed list of types, so erasing from the map is allowed; the iterator
        // must not be used after this.
        adData_.erase(it);
        FinalizeAdAndReload(type);
    }
}

// The view is kept, so a later Show brings it back without a load; once hidden, the banner can
// also expire in Refresh.
void AdmobAds::Hide(bool logError) {
    auto it = adData_.find(AdType::Banner);
    if (bannerView_) Sdk().SetBannerVisible(bannerView_, false);
    if (it != adData_.end()) it->second.isVisible = false;
    else if (logError) eng::Log::Error("Missing Banner type in adData");
}

int AdmobAds::BannerHeight() {
    if (!bannerView_) return 0;
    // nearbyint follows the current rounding mode, by default to the nearest with ties to even:
    // 149.6 gives 150 and 150.5 also gives 150.
    return static_cast<int>(std::nearbyint(Sdk().BannerHeightPixels(bannerView_)));
}

void AdmobAds::LoadBanner() {
    if (bannerId_.empty() || !VerifyEUStatus(AdType::Banner, false)) return;
    Data::AdData record;
    record.type = AdType::Banner;
    // The record must exist before the view is created, because the loaded handler ignores a
    // banner that has none.
    adData_[AdType::Banner] = std::move(record);
    useAdaptiveAnchorBanner_ = FirebaseHelper::GetBool("UseAdaptiveAnchorBanner", true);
    if (bannerView_) Sdk().Destroy(bannerView_);
    bannerView_ = 0;
    const bool top = AdManager::GetBannerPosition() == Enums::BannerPosition::Top;
    // The handlers check the held view, so they are made for the handle the SDK returns next.
    auto pending = std::make_shared<int>(0);
    eng::AdEventHandlers handlers;
    std::weak_ptr<int> alive = alive_;
    // The handlers are built before the handle exists, so they share a cell that is filled after
    // CreateBanner returns. Events of a replaced view then no longer match bannerView_.
    handlers.onBannerLoaded = [this, alive, pending] {
        OnMain(alive, [this, pending] {
            if (bannerView_ != *pending) return;
            auto it = adData_.find(AdType::Banner);
            if (it == adData_.end()) return;
            it->second.isReady = true;
            ReadResponseInfo(AdType::Banner);
            if (AdManager* manager = AdManager::Instance()) manager->ForceUpdateBannerView();
        });
    };
    handlers.onFailed = [this, alive, pending](std::string message) {
        OnMain(alive, [this, pending, message] {
            if (bannerView_ == *pending) HandleOnAdFailed(AdType::Banner, message);
        });
    };
    handlers.onPaid = [this, alive](eng::AdPaidEvent paid) {
        OnMain(alive, [this, paid] { HandlePaid(AdType::Banner, paid); });
    };
    bannerView_ = Sdk().CreateBanner(bannerId_, useAdaptiveAnchorBanner_, top, GetRequest(), std::move(handlers));
    *pending = bannerView_;
}

// Counts as finished even for a rewarded advert without a reward event. It finalises at once, and
// the SDK's later close event is dropped because the slot has changed.
void AdmobAds::ForceAdFinish(AdType type) {
    auto it = adData_.find(type);
    if (it != adData_.end()) it->second.result = AdResult::Finished;
    FinalizeAdAndReload(type);
}

// The pointer leads into adData_: it dangles once the record is erased, and a new load overwrites
// the record in place.
const Data::AdData* AdmobAds::Record(AdType type) const {
    auto it = adData_.find(type);
    return it == adData_.end() ? nullptr : &it->second;
}

bool AdmobAds::IsLoading(AdType type) const {
    // find is used because operator[] would insert an entry and is not available in a const
    // method.
    auto it = loading_.find(type);
    return it != loading_.end() && it->second;
}

void AdmobAds::ResetForTests() {
    S().admobInitCalled_ = false;
    S().admobReady_ = false;
    // Waiting completions are dropped without being run.
    S().onInitAdmob_.clear();
    S().isFinalConsentStatusSent_ = false;
    S().isRDPStatusSent_ = false;
}

}  // namespace Quorvin::SDK::Ads::Providers
