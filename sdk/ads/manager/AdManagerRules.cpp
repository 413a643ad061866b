// The advertising manager's rules: its not-allowed reason (with the timing model's spacings) and
// the flow-level reason with the rewarded limiter.
#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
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

}  // namespace

// An empty string means the advert is allowed, and a filled one is the first refusal found. The
// host's own reason goes before the connection and the spacings, and performChanges is passed to
// the host alone.
std::string AdManager::GetAdNotAllowedReason(AdFlow flow, bool performChanges) {
    if (S().DEBUG_ADS_FORCE_SHOW) return "";
    Ads::ApplicationHelperBase* host = Helper();
    if (!host) return "no_host";
    std::string hostReason = host->GetAdNotAllowedReason(flow, performChanges);
    if (!hostReason.empty()) return hostReason;

    const AdType type = host->GetAdType(flow);
    std::string base;
    // A flow that is its type's own cross-promo alternative may go on without a connection. When a
    // type has no alternative, the empty optional differs from the filled one, so the connection
    // is tested.
    if (host->GetCrossPromoAlternativeFlow(type) != std::optional<AdFlow>(flow) && !IsInternetReachable())
        base = "no_internet";

    // These two types skip the spacings. Rewarded adverts have their own limiter in
    // RequestAdRewarded.
    if (type == AdType::Rewarded || type == AdType::Banner) return base;
    if (type == AdType::AppOpen && isPlayingAd_) return "playing_ad";
    if (type == AdType::Interstitial && host->IsFlowCrossPromo(flow)) return CrossPromoReason(base);
    if (type != AdType::Interstitial && type != AdType::AppOpen)
        throw eng::ArgumentException("Unexpected type: " + Ads::Enums::ToString(type));

    // A spacing refusal hides "no_internet", so the missing connection is reported only once the
    // spacings allow the advert.
    const std::string spacing = timing_.Reason(type, eng::DateTime::UtcNow());
    return spacing.empty() ? base : spacing;
}

std::string AdManager::CrossPromoReason(const std::string& base) {
    const std::string format = Ads::Enums::ToString(AdType::Interstitial);
    const eng::DateTime now = eng::DateTime::UtcNow();
    const float delay = FirebaseHelper::GetFloat(eng::Format("CrossPromo{0}MinutesDelay", format), 0.0f);
    // The 0.02 minutes take 1.2 seconds off the delay. With a delay of 5 the refusal lasts until
    // 4.98 minutes after the start time, and with a delay of 0 a start time equal to now already
    // passes.
    if (now <= Helper()->GetCrossPromoReleventStartTime().AddMinutes(static_cast<double>(delay) - 0.02))
        return eng::Format("{0}_CrossPromo_delay", format);

    // A negative limit, the default, switches the daily count off, while 0 refuses every request.
    const int limit = FirebaseHelper::GetInt(eng::Format("CrossPromo{0}DailyLimit", format), -1);
    if (limit >= 0) {
        const std::string dateKey = eng::Format("last{0}CrossPromoDate", format);
        const std::string counterKey = eng::Format("D{0}CrossPromoCounter", format);
        const eng::DateTime today = now.Date();
        // Days are counted in UTC. With no stored date the minimum value is older than today, so
        // the first use also starts the counter at 0.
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
    // The rewarded limiter is asked only after the host has accepted the flow, so a host refusal
    // leaves the stored rewarded time alone.
    if (reason.empty() && host->GetAdType(flow) == AdType::Rewarded) return RequestAdRewarded(performChanges, readyNet);
    return reason;
}

std::string AdManager::RequestAdRewarded(bool modifyCounters, IAdNetwork* readyNet) {
    // Without a ready network there is nothing to grant, so a caller that passes null learns the
    // host's reason and not the limiter's.
    if (!readyNet) return "";
    if (S().DEBUG_ADS_FORCE_SHOW) return "";
    if (timing_.RewardedBlocked()) return "limit_rewarded";

    const eng::DateTime now = eng::DateTime::UtcNow();
    const eng::DateTime windowStart = now.AddMinutes(-static_cast<double>(AdRewardedPeriodMinutes));
    eng::DateTime last = ReadDate(kRewardedLastTimeKey, windowStart);
    // After the clock is set back, a future stamp would give a negative elapsed time and refuse
    // until the clock caught up. Falling back to the window start gives the full allowance
    // instead.
    if (last > now) {
        eng::Log::Error("Time travel detected: lastRewarded = " + last.ToString() + " > now = " + now.ToString());
        last = windowStart;
    }
    if (last < windowStart) last = windowStart;

    // A grant needs a whole interval since the running time; the window start itself counts as a
    // whole period back, so one advert per period is granted once per period.
    const float interval = AdRewardedPeriodMinutes / static_cast<float>(AdRewardedPerPeriod);
    if ((now - last).TotalMinutes() < interval) return "limit_rewarded";
    // The stamp moves by one interval and not to now, which lets unused grants be taken in a row.
    // With 60 minutes and 3 per period the interval is 20: from 60 minutes back, three quick
    // grants move the stamp to 40, 20 and 0 back, and a fourth is refused.
    if (modifyCounters) GameUtils::SetPrefsDate(kRewardedLastTimeKey, last.AddMinutes(interval));
    return "";
}

}  // namespace Quorvin::SDK
