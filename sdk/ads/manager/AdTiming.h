#pragma once
// The advertising manager's timing model, a part of AdManager: the stamps of the last
// full-screen start and ends, the working spacings between adverts (minutes, from the remote
// values and the manager's settings) and the block of rewarded adverts after a failure.
// Main thread.
#include <string>

#include "platform/engine/time/DateTime.h"
#include "sdk/ads/types/AdFlow.h"
#include "sdk/ads/types/AdType.h"

namespace Quorvin::SDK {

class AdManager;

class AdTiming {
public:
    explicit AdTiming(AdManager& manager) : manager_(manager) {}

    /// The spacings: remote "AdDelaySeconds", "AdDelayFromEndSeconds" and
    /// "AdDelayAppOpenFromEndSeconds", then the entries of "AdDelaySeconds_days" and
    /// "AdDelayFromEndSeconds_days" for the day of play when those lists are set.
    void LoadDelays(int dayOfPlay);
    /// On creation: the first start may come after the initial delay, the ends lie 100 minutes back.
    void StartStamps(const eng::DateTime& now, float initialDelayMinutes);
    /// The spacing refusal of a timed flow of the type now ("limit_interstitial",
    /// "limit_interstitial_end", "limit_appopen_end"); empty when the spacings allow it.
    std::string Reason(Ads::Enums::AdType type, const eng::DateTime& now) const;
    /// Rewarded adverts are blocked after a failure.
    bool RewardedBlocked() const;

    /// A full-screen advert of the flow was handed to its network: moves the start stamp.
    void AdvanceStartStamp(Ads::Enums::AdFlow flow);
    /// A full-screen advert of the flow reported its result: moves the end stamps.
    void AdvanceEndStamps(Ads::Enums::AdFlow flow);
    /// Rewarded adverts are refused for the next AdManager::kRewardedBlockAfterFailureSeconds of
    /// game time.
    void BlockRewardedAfterFailure();

    eng::DateTime LastAdTime() const { return lastAdTime_; }
    eng::DateTime LastAdEndTime() const { return lastAdEndTime_; }
    eng::DateTime LastAdAppOpenEndTime() const { return lastAdAppOpenEndTime_; }
    float AdDelayMinutes() const { return adDelayMinutes_; }
    float AdDelayFromEndMinutes() const { return adDelayFromEndMinutes_; }
    float AdDelayAppOpenFromEndMinutes() const { return adDelayAppOpenFromEndMinutes_; }

private:
    AdManager& manager_;
    double nextAllowedRewardedTime_ = 0.0;
    eng::DateTime lastAdTime_;
    eng::DateTime lastAdEndTime_;
    eng::DateTime lastAdAppOpenEndTime_;
    float adDelayMinutes_ = 0.0f;
    float adDelayFromEndMinutes_ = 0.0f;
    float adDelayAppOpenFromEndMinutes_ = 0.0f;
};

}  // namespace Quorvin::SDK
