/*
 * Decides whether enough time has passed since earlier adverts, by comparing stamps in UTC with
 * spacings in minutes. LoadDelays must run before StartStamps, which works the first stamp out
 * from the loaded spacing. Reason knows one spacing per stamp, so a longer or shorter pause after
 * some flows is made by shifting the stamp when an advert starts or ends. Cross-promo flows move
 * no stamp. The block after a failure is separate and runs on the engine's game time.
 */
#include "sdk/ads/manager/AdTiming.h"

#include <algorithm>
#include <vector>

#include "platform/engine/time/Time.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"

namespace Quorvin::SDK {

namespace {

double MinutesSince(const eng::DateTime& stamp, const eng::DateTime& now) { return (now - stamp).TotalMinutes(); }

}  // namespace

using Ads::Enums::AdFlow;
using Ads::Enums::AdType;
namespace GameUtils = Utilities::GameUtils;

void AdTiming::LoadDelays(int dayOfPlay) {
    adDelayMinutes_ = FirebaseHelper::GetFloat("AdDelaySeconds", manager_.AdDelaySeconds) / 60.0f;
    adDelayFromEndMinutes_ = FirebaseHelper::GetFloat("AdDelayFromEndSeconds", manager_.AdDelayFromEndSeconds) / 60.0f;
    adDelayAppOpenFromEndMinutes_ = FirebaseHelper::GetFloat("AdDelayAppOpenFromEndSeconds", 0.0f) / 60.0f;

    const std::vector<float> delays = GameUtils::SplitToFloats(FirebaseHelper::GetString("AdDelaySeconds_days", ""));
    // A filled day list replaces the single value read above. Its entries are in seconds too, so
    // 120 becomes 2 minutes.
    if (!delays.empty()) adDelayMinutes_ = GameUtils::GetClamped(delays, dayOfPlay) / 60.0f;
    const std::vector<float> endDelays =
        GameUtils::SplitToFloats(FirebaseHelper::GetString("AdDelayFromEndSeconds_days", ""));
    if (!endDelays.empty()) adDelayFromEndMinutes_ = GameUtils::GetClamped(endDelays, dayOfPlay) / 60.0f;
}

void AdTiming::StartStamps(const eng::DateTime& now, float initialDelayMinutes) {
    // With a spacing of 3 minutes and an initial delay of 1, the stamp lies 2 minutes back, and
    // the spacing is therefore met 1 minute from now.
    lastAdTime_ = now.AddMinutes(static_cast<double>(initialDelayMinutes) - adDelayMinutes_);
    lastAdEndTime_ = now.AddMinutes(-100.0);
    lastAdAppOpenEndTime_ = lastAdEndTime_;
}

std::string AdTiming::Reason(AdType type, const eng::DateTime& now) const {
    // App-open adverts skip the start spacing but obey both end spacings. An elapsed time equal to
    // the spacing is enough, and the first test that fails names the reason.
    if (type != AdType::AppOpen && MinutesSince(lastAdTime_, now) < adDelayMinutes_) return "limit_interstitial";
    if (MinutesSince(lastAdEndTime_, now) < adDelayFromEndMinutes_) return "limit_interstitial_end";
    if (MinutesSince(lastAdAppOpenEndTime_, now) < adDelayAppOpenFromEndMinutes_) return "limit_appopen_end";
    return "";
}

bool AdTiming::RewardedBlocked() const { return eng::Time::GetTime() < nextAllowedRewardedTime_; }

void AdTiming::AdvanceStartStamp(AdFlow flow) {
    Ads::ApplicationHelperBase* host = AdManager::Helper();
    if (!host || host->IsFlowCrossPromo(flow)) return;
    const AdType type = host->GetAdType(flow);
    if (type == AdType::AppOpen) return;
    double d = 0.0;
    // The offset turns the shared spacing into the flow's own. With a spacing of 3 minutes and 60
    // seconds for rewarded, d is 1 - 3 = -2, so the next interstitial is allowed after 1 minute.
    if (type == AdType::Rewarded || host->IsActingAsRewarded(flow))
        d = FirebaseHelper::GetFloat("AdDelayByRewarded", manager_.AdDelayByRewarded) / 60.0f - adDelayMinutes_;
    else if (host->IsFlowSecondary(flow))
        d = FirebaseHelper::GetFloat("AdDelayBySecondary", manager_.AdDelayBySecondary) / 60.0f - adDelayMinutes_;
    // Taking the later stamp keeps a short pause from cutting off a longer one that is still
    // running.
    lastAdTime_ = std::max(lastAdTime_, eng::DateTime::UtcNow().AddMinutes(d));
}

void AdTiming::AdvanceEndStamps(AdFlow flow) {
    Ads::ApplicationHelperBase* host = AdManager::Helper();
    if (!host || host->IsFlowCrossPromo(flow)) return;
    const AdType type = host->GetAdType(flow);
    const eng::DateTime now = eng::DateTime::UtcNow();
    if (type == AdType::AppOpen) {
        // App-open ends have a stamp of their own, so they do not restart the spacing measured
        // from other adverts' ends.
        lastAdAppOpenEndTime_ = now;
        return;
    }
    double e = 0.0;
    // The offset may also be positive: with an end spacing of 2 minutes and a value of 300
    // seconds, e is 3. The stamp then lies in the future and the refusal lasts 5 minutes.
    if (type == AdType::Rewarded || host->IsFlowSecondary(flow))
        e = FirebaseHelper::GetFloat("AdDelayFromEndByRewarded", manager_.AdDelayFromEndByRewarded) / 60.0f -
            adDelayFromEndMinutes_;
    lastAdEndTime_ = std::max(lastAdEndTime_, now.AddMinutes(e));
}

void AdTiming::BlockRewardedAfterFailure() {
    nextAllowedRewardedTime_ = eng::Time::GetTime() + AdManager::kRewardedBlockAfterFailureSeconds;
}

}  // namespace Quorvin::SDK
