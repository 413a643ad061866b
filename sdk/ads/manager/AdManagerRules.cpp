// The advertising manager's rules: its not-allowed reason, the flow-level reason with the
// rewarded limiter, and the moves of the timing stamps.
#include <algorithm>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "sdk/ads/manager/AdManager.h"
#include "platform/engine/text/Exceptions.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"

namespace Quorvin::SDK {

namespace {

namespace GameUtils = Utilities::GameUtils;

// The stored date, or the default when it is absent or does not read as a date.
eng::DateTime ReadDate(std::string_view key, const eng::DateTime& defaultValue) {
    try {
        return GameUtils::GetPrefsDate(key, defaultValue);
    } catch (const std::exception& e) {
        eng::Log::Error("AdManager: unreadable date under '" + std::string(key) + "': " + e.what());
        return defaultValue;
    }
}

double MinutesSince(const eng::DateTime& stamp, const eng::DateTime& now) { return (now - stamp).TotalMinutes(); }

}  // namespace

std::string AdManager::GetAdNotAllowedReason(AdFlow flow, bool performChanges) {
    if (S().DEBUG_ADS_FORCE_SHOW) return "";
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return "no_host";
    std::string hostReason = host->GetAdNotAllowedReason(flow, performChanges);
    if (!hostReason.empty()) return hostReason;

    const AdType type = host->GetAdType(flow);
    std::string base;
    if (host->GetCrossPromoAlternativeFlow(type) != std::optional<AdFlow>(flow) && !IsInternetReachable())
        base = "no_internet";

    if (type == AdType::Rewarded || type == AdType::Banner) return base;
    if (type == AdType::AppOpen && isPlayingAd_) return "playing_ad";
    if (type == AdType::Interstitial && host->IsFlowCrossPromo(flow)) return CrossPromoReason(base);
    if (type != AdType::Interstitial && type != AdType::AppOpen)
        throw eng::ArgumentException("Unexpected type: " + Ads::Enums::ToString(type));

    const eng::DateTime now = eng::DateTime::UtcNow();
    if (type != AdType::AppOpen && MinutesSince(lastAdTime_, now) < adDelayMinutes_) return "limit_interstitial";
    if (MinutesSince(lastAdEndTime_, now) < adDelayFromEndMinutes_) return "limit_interstitial_end";
    if (MinutesSince(lastAdAppOpenEndTime_, now) < adDelayAppOpenFromEndMinutes_) return "limit_appopen_end";
    return base;
}

std::string AdManager::CrossPromoReason(const std::string& base) {
    const std::string format = Ads::Enums::ToString(AdType::Interstitial);
    const eng::DateTime now = eng::DateTime::UtcNow();
    const float delay = FirebaseHelper::GetFloat(eng::Format("CrossPromo{0}MinutesDelay", format), 0.0f);
    if (now <= Helper()->GetCrossPromoReleventStartTime().AddMinutes(static_cast<double>(delay) - 0.02))
        return eng::Format("{0}_CrossPromo_delay", format);

    const int limit = FirebaseHelper::GetInt(eng::Format("CrossPromo{0}DailyLimit", format), -1);
    if (limit >= 0) {
        const std::string dateKey = eng::Format("last{0}CrossPromoDate", format);
        const std::string counterKey = eng::Format("D{0}CrossPromoCounter", format);
        const eng::DateTime today = now.Date();
        if (ReadDate(dateKey, eng::DateTime::MinValue()).Date() < today) {
            GameUtils::SetPrefsDate(dateKey, today);
            eng::Preferences::SetInt(counterKey, 0);
        }
        if (eng::Preferences::GetInt(counterKey, 0) >= limit) return eng::Format("{0}_CrossPromo_daily_limit", format);
    }
    return base;
}

std::string AdManager::RequestAdByFlowAndType(AdFlow flow, bool performChanges, IAdNetwork* readyNet) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return "no_host";
    std::string reason = host->RequestAdByFlow(flow, performChanges, readyNet);
    if (reason.empty() && host->GetAdType(flow) == AdType::Rewarded) return RequestAdRewarded(performChanges, readyNet);
    return reason;
}

std::string AdManager::RequestAdRewarded(bool modifyCounters, IAdNetwork* readyNet) {
    if (!readyNet) return "";
    if (S().DEBUG_ADS_FORCE_SHOW) return "";
    if (eng::Time::GetTime() < nextAllowedRewardedTime_) return "limit_rewarded";

    const eng::DateTime now = eng::DateTime::UtcNow();
    const eng::DateTime windowStart = now.AddMinutes(-static_cast<double>(AdRewardedPeriodMinutes));
    eng::DateTime last = ReadDate(kRewardedLastTimeKey, windowStart);
    if (last > now) {
        eng::Log::Error("Time travel detected: lastRewarded = " + last.ToString() + " > now = " + now.ToString());
        last = windowStart;
    }
    if (last < windowStart) last = windowStart;

    // A grant needs a whole interval since the running time; the window start itself counts as a
    // whole period back, so one advert per period is granted once per period.
    const float interval = AdRewardedPeriodMinutes / static_cast<float>(AdRewardedPerPeriod);
    if (MinutesSince(last, now) < interval) return "limit_rewarded";
    if (modifyCounters) GameUtils::SetPrefsDate(kRewardedLastTimeKey, last.AddMinutes(interval));
    return "";
}

void AdManager::AdvanceStartStamp(AdFlow flow) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host || host->IsFlowCrossPromo(flow)) return;
    const AdType type = host->GetAdType(flow);
    if (type == AdType::AppOpen) return;
    double d = 0.0;
    if (type == AdType::Rewarded || host->IsActingAsRewarded(flow))
        d = FirebaseHelper::GetFloat("AdDelayByRewarded", AdDelayByRewarded) / 60.0f - adDelayMinutes_;
    else if (host->IsFlowSecondary(flow))
        d = FirebaseHelper::GetFloat("AdDelayBySecondary", AdDelayBySecondary) / 60.0f - adDelayMinutes_;
    lastAdTime_ = std::max(lastAdTime_, eng::DateTime::UtcNow().AddMinutes(d));
}

void AdManager::AdvanceEndStamps(AdFlow flow) {
    Ads::ApplicationHelperBase* host = Helper();
    if (!host || host->IsFlowCrossPromo(flow)) return;
    const AdType type = host->GetAdType(flow);
    const eng::DateTime now = eng::DateTime::UtcNow();
    if (type == AdType::AppOpen) {
        lastAdAppOpenEndTime_ = now;
        return;
    }
    double e = 0.0;
    if (type == AdType::Rewarded || host->IsFlowSecondary(flow))
        e = FirebaseHelper::GetFloat("AdDelayFromEndByRewarded", AdDelayFromEndByRewarded) / 60.0f -
            adDelayFromEndMinutes_;
    lastAdEndTime_ = std::max(lastAdEndTime_, now.AddMinutes(e));
}

void AdManager::BlockRewardedAfterFailure() {
    nextAllowedRewardedTime_ = eng::Time::GetTime() + kRewardedBlockAfterFailureSeconds;
}

}  // namespace Quorvin::SDK
