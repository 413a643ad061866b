/*
 * Fetches the wheel's remote values, passing defaults equal to the struct's initial values, and
 * sets the minimum level locally.
 */
#include "games/merge/board/LuckyWheelSettings.h"

#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

void LuckyWheelSettings::Load() {
    using FirebaseHelper = Quorvin::SDK::FirebaseHelper;
    // With 0.5, the next appearance is set 30 minutes ahead.
    intervalHours = FirebaseHelper::GetFloat("LuckyWheelIntervalHours", 0.5f);
    minPlaySeconds = FirebaseHelper::GetFloat("LuckyWheelMinPlaySeconds", 30);
    spins = FirebaseHelper::GetInt("LuckyWheelSpins", 3);
    maxBonusCreatureGap = FirebaseHelper::GetInt("LuckyWheelMaxBonusCreatureGap", 0);
    // The wheel is dormant: its button never shows.
    minLevel = -1;
}
