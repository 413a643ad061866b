// The advertising manager's show pipeline: the request with its optional wait for a load, the
// hand-over of the advert to its network, the busy-panel tap and the handling of the result.
#include <memory>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

namespace Quorvin::SDK {

namespace {

constexpr const char* kCrashLogPrefix = "[VRN/AdManager]: ";

void CallIf(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

void AdManager::TryShowAd(AdFlow flow, std::function<void()> onComplete, std::function<void()> onError,
                          std::function<void()> onSkip, std::function<void()> onUnavailable, bool wait) {
    // This copy has to be made before onComplete is moved into the callback below. It lets the
    // game carry on as if the advert had completed when none can be shown.
    if (!onUnavailable) onUnavailable = onComplete;
    Ads::ApplicationHelperBase* host = Helper();
    if (!isInitialized_ || !host) {
        CallIf(onUnavailable);
        return;
    }
    const AdType type = host->GetAdType(flow);
    if (type == AdType::Banner) {
        // A banner has no result to wait for, so its answer comes at once and onComplete may be
        // empty.
        CallIf(TryShowBannerAd(flow) ? onComplete : onUnavailable);
        return;
    }
    // The load is asked for before readiness is tested, so that it has a chance to finish within
    // the optional wait.
    if (networkStandard_) networkStandard_->TryLoadByDemand(type);
    if (!onComplete)
        throw eng::ArgumentException(
            "onComplete must be defined for non-banner ad flows (" + Ads::Enums::ToString(flow) + ")", "onComplete");

    // The callback may run frames later, so it holds a checked reference instead of a bare this.
    // If the manager is gone by then, even a ready network ends in onUnavailable.
    eng::Ref<AdManager> self(this);
    NetworkCallback delivered = [self, flow, onComplete = std::move(onComplete), onError = std::move(onError),
                                 onSkip = std::move(onSkip), onUnavailable = std::move(onUnavailable)](NetworkPtr net) {
        AdManager* manager = self.Get();
        if (net && manager)
            manager->FinalizeAdShow(flow, std::move(net), onComplete, onError, onSkip);
        else
            CallIf(onUnavailable);
    };
    StartTask(GetNetworkIfAvailableAsync(flow, true, std::move(delivered), true, wait));
}

// Every exit calls the callback once, with a network or null, and then ends. The parameters are
// taken by value because they must outlive the caller across the frame waits.
eng::Task AdManager::GetNetworkIfAvailableAsync(AdFlow flow, bool performChanges, NetworkCallback callback,
                                                bool sendFailureEvents, bool wait) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) {
        callback(nullptr);
        co_return;
    }
    const AdType type = host->GetAdType(flow);
    const std::string reason = GetAdNotAllowedReason(flow, performChanges);
    // Asked without changes and without a network, this counts nothing and skips the rewarded
    // limiter. The answer serves only to decide below whether waiting is worthwhile.
    const std::string flowReason = RequestAdByFlowAndType(flow, false, nullptr);
    if (!reason.empty()) {
        callback(ValidateReadyNet(flow, nullptr, reason, performChanges, sendFailureEvents));
        co_return;
    }

    float waitTime = 0.0f;
    if (wait) {
        waitTime = FirebaseHelper::GetFloat("AdLoadWait" + Ads::Enums::ToString(type), 0.0f);
        // A wait above the maximum is treated as a bad setting and dropped to 0, not cut down to
        // the maximum.
        if (waitTime > kMaxAdLoadWaitSeconds) {
            eng::Log::Errorf("Invalid remote config delay value: {}. Setting to 0.", waitTime);
            waitTime = 0.0f;
        }
    }
    const double start = eng::Time::RealtimeSinceStartup();

    NetworkPtr network = GetReadyNetworkByFlow(flow);
    if (network) {
        callback(ValidateReadyNet(flow, std::move(network), reason, performChanges, sendFailureEvents));
        co_return;
    }
    // Waiting is pointless for a flow the host refuses, and secondary and cross-promo flows do not
    // wait either. Each gets its answer in the first pass of the loop.
    const bool neverWaits = !flowReason.empty() || host->IsFlowSecondary(flow) || host->IsFlowCrossPromo(flow);
    while (true) {
        const double elapsed = eng::Time::RealtimeSinceStartup() - start;
        // The test comes before the first suspension, so a wait of 0 answers without losing a
        // frame. A negative elapsed time means the clock has jumped back, and it ends the wait,
        // which could otherwise run far too long.
        if (neverWaits || elapsed >= waitTime || elapsed < 0.0) {
            callback(ValidateReadyNet(flow, nullptr, reason, performChanges, sendFailureEvents));
            co_return;
        }
        co_await eng::NextFrame();
        // Readiness is looked up before the time is tested again, so an advert that arrives in the
        // very frame that crosses the limit is still delivered.
        network = GetReadyNetworkByFlow(flow);
        if (network) {
            AdLoadedAfterWaitEvent(flow, static_cast<float>(eng::Time::RealtimeSinceStartup() - start));
            callback(ValidateReadyNet(flow, std::move(network), reason, performChanges, sendFailureEvents));
            co_return;
        }
    }
}

// The immediate counterpart of TryShowAd, without a wait. On false none of the callbacks is
// called, and for a banner they are not used at all.
bool AdManager::ShowIfAvailable(AdFlow flow, std::function<void()> onComplete, std::function<void()> onError,
                                std::function<void()> onSkip) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!isInitialized_ || !host) return false;
    if (host->GetAdType(flow) == AdType::Banner) return TryShowBannerAd(flow);
    NetworkPtr network = GetNetworkIfAvailable(flow, true, true);
    if (!network) return false;
    FinalizeAdShow(flow, std::move(network), std::move(onComplete), std::move(onError), std::move(onSkip));
    return true;
}

void AdManager::FinalizeAdShow(AdFlow flow, NetworkPtr network, std::function<void()> onComplete,
                               std::function<void()> onError, std::function<void()> onSkip) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host || !network) return;
    const AdType type = host->GetAdType(flow);
    // The count rises at the hand-over, before the result is known, so failed and skipped adverts
    // are included.
    if (type == AdType::Rewarded) SetUserRVCount(UserRVCount() + 1);
    // Both must be set before Show, because a result delivered inside it clears the playing flag.
    // The count identifies this show for DropBusyOverlayLater.
    isPlayingAd_ = true;
    ++showCount_;
    host->SendToCrashAnalyticsLog(std::string(kCrashLogPrefix) + "About to show ad ~ " + Ads::Enums::ToString(flow));
    host->DisableHeavyGraphics();

    eng::Ref<AdManager> self(this);
    const double adPlayTime = eng::Time::RealtimeSinceStartup();
    // The action holds a strong pointer, which keeps the network alive until the action is
    // cleared.
    host->SetBusyPanelButtonAction([self, flow, network, adPlayTime] {
        if (AdManager* manager = self.Get()) manager->HandleBusyTapEvent(flow, network, adPlayTime);
    });
    // The track must be read before the music is faded out at the end, since HandleAdResult uses
    // it to bring the same track back.
    const std::string musicTrackId = host->CurrentMusicTrackId();

    // A network may report the result from inside Show (it could not show); then the steps below
    // that assume a showing advert are skipped, or the music would stay silent for good.
    auto resultDelivered = std::make_shared<bool>(false);
    // The callbacks hold the network weakly: if the network stores them, a strong pointer would
    // make it own itself and it would not be freed.
    std::weak_ptr<IAdNetwork> weakNet = network;
    network->Show(
        type,
        [self, flow, weakNet, resultDelivered, onComplete = std::move(onComplete), onError = std::move(onError),
         onSkip = std::move(onSkip), musicTrackId](AdResult result) {
            *resultDelivered = true;
            if (AdManager* manager = self.Get())
                manager->HandleAdResult(flow, result, weakNet.lock(), onComplete, onError, onSkip, musicTrackId);
        },
        [self, flow, weakNet, type] {
            AdManager* manager = self.Get();
            NetworkPtr net = weakNet.lock();
            if (manager && net) manager->HandleAdClick(net.get(), type, flow);
        });
    // An advert that ends inside Show sends no show event and leaves the start stamp alone.
    // HandleAdResult has already moved the end stamps.
    if (*resultDelivered) return;

    AdShowEvent(flow, network.get());
    AdvanceStartStamp(flow);
    host->FadeMusicTrack("");
}

void AdManager::HandleBusyTapEvent(AdFlow flow, const NetworkPtr& network, double adPlayTime) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!isPlayingAd_ || !host) return;
    // Clearing the action may destroy the caller's copy of the network.
    const NetworkPtr net = network;
    // Clearing the action first makes this a single release per show, as further taps find nothing
    // to run.
    host->SetBusyPanelButtonAction(nullptr);
    AdBusyTapEvent(flow, net.get(), adPlayTime);
    if (FirebaseHelper::GetBool("AdBusyRelease", true)) {
        if (net) net->ForceAdFinish(host->GetAdType(flow));
        eng::Time::SetTimeScale(1.0f);
        // The forced finish may deliver the result at once and clear the flag. Only when it has
        // not is the delayed clean-up needed.
        if (isPlayingAd_) StartTask(DropBusyOverlayLater(showCount_));
    }
}

eng::Task AdManager::DropBusyOverlayLater(int show) {
    co_await eng::WaitRealSeconds(kMaxAdLoadWaitSeconds);
    // If show 4 was released, gave its result and show 5 began during the wait, 4 differs from 5
    // and the newer advert's overlay is left alone.
    if (!isPlayingAd_ || show != showCount_) co_return;
    // The released advert never gave its result: the overlay must not stay for good.
    eng::Log::Error("AdManager: a released advert gave no result; the busy overlay is taken down");
    isPlayingAd_ = false;
    if (Ads::ApplicationHelperBase* host = Helper()) {
        host->SetBusyPanelButtonAction(nullptr);
        host->EnableHeavyGraphics();
    }
}

void AdManager::HandleAdResult(AdFlow flow, AdResult result, const NetworkPtr& network, const Callback& onComplete,
                               const Callback& onError, const Callback& onSkip, const std::string& musicTrackId) {
    Ads::ApplicationHelperBase* host = Helper();
    // The flag is cleared before the game's callback runs, so that the callback can ask for
    // another advert without being refused as "playing_ad".
    isPlayingAd_ = false;
    if (!host) return;
    const AdType type = host->GetAdType(flow);
    host->FadeMusicTrack(musicTrackId);
    host->SetBusyPanelButtonAction(nullptr);
    if (type != AdType::Banner) host->EnableHeavyGraphics();
    AdvanceEndStamps(flow);
    AdDoneEvent(flow, network.get(), result);

    const Callback* chosen = nullptr;
    switch (result) {
        // A missing error or skip callback falls back to onComplete, so the game is still told
        // that the advert is over.
        case AdResult::Failed: chosen = onError ? &onError : &onComplete; break;
        case AdResult::Skipped: chosen = onSkip ? &onSkip : &onComplete; break;
        case AdResult::Finished: chosen = &onComplete; break;
        default:
            throw eng::ArgumentException("ad result not mapped to any event: result=" + Ads::Enums::ToString(result));
    }
    // The steps after the game's callback run even when the callback throws.
    const bool isSecondary = network && network == networkSecondary_;
    const bool isCross = host->IsFlowCrossPromo(flow);
    auto finish = [&] {
        if (result == AdResult::Failed) BlockRewardedAfterFailure();
        // The host is fetched again because the game's callback may have replaced or removed it.
        if (Ads::ApplicationHelperBase* current = Helper()) current->PostAdHandler(type, isSecondary, isCross, result);
    };
    try {
        CallIf(*chosen);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

}  // namespace Quorvin::SDK
