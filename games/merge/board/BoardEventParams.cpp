/*
 * Gathers the player's level, tier and coins into one parameter set for the board's analytics
 * events.
 */
#include "games/merge/board/BoardEventParams.h"

#include <string>

#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"

Quorvin::SDK::Analytics::AnalyticsParams BoardEventParams() {
    // Read once, so that "Tier" and "TierName" in one event describe the same tier.
    const int tier = UserData::CurrentTier();
    MergeData* data = MergeData::Instance();
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("Level", UserData::GetCurrentLevelString());
    params.Set("Tier", tier);
    params.Set("TierName", data ? data->GetSeriesTitle(tier) : std::string());
    params.Set("Coins", UserData::Coins().ToString());
    return params;
}
