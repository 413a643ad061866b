#pragma once
// Process-wide state of cross-promotion: the catalogue and its playable records, the network's
// viewed-campaign list, the carousel's last-video flag and the finger hint's instance.

namespace Quorvin::SDK::Ads {

/// Forgets every cross-promotion static (tests).
void ResetCrossPromotionForTests();

}  // namespace Quorvin::SDK::Ads
