/*
 * Clears the static state of cross-promotion by calling each owner's own test reset in turn, and
 * registers that function with the engine's static resets under SdkAds.
 */
#include "sdk/ads/crosspromo/CrossPromotionStatics.h"
#include "platform/engine/core/StaticReset.h"

#include "sdk/ads/crosspromo/CrossPromoAds.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"
#include "sdk/ads/crosspromo/FingerTweener.h"

namespace Quorvin::SDK::Ads {

void ResetCrossPromotionForTests() {
    CrossPromoCampaigns::ResetForTests();
    Providers::CrossPromoAds::ResetForTests();
    Components::CrossPromoCarousel::ResetForTests();
    Components::FingerTweener::ResetForTests();
}

}  // namespace Quorvin::SDK::Ads

// Constructed during static initialisation, so no code has to name this object.
static const eng::StaticReset kStaticReset(&Quorvin::SDK::Ads::ResetCrossPromotionForTests, eng::StaticReset::SdkAds);
