#pragma once
// The player's place in the game, as the board's analytics events report it.
#include "sdk/foundation/tracking/AnalyticsParams.h"

/// "Level", "Tier", "TierName" (empty without merge data) and "Coins" (one decimal).
Quorvin::SDK::Analytics::AnalyticsParams BoardEventParams();
