/*
 * Gathers the resets of the cross-promotion classes into one function and registers it with the
 * engine's reset list.
 */
#include "sdk/ads/CrossPromotionStatics.h"
#include "platform/engine/StaticReset.h"

#include "sdk/ads/CrossPromoAds.h"
#include "sdk/ads/CrossPromoCampaigns.h"
#include "sdk/ads/CrossPromoCarousel.h"
#include "sdk/ads/FingerTweener.h"

namespace Quorvin::SDK::Ads {

void ResetCrossPromotionForTests() {
    CrossPromoCampaigns::ResetForTests();
    Providers::CrossPromoAds::ResetForTests();
    Components::CrossPromoCarousel::ResetForTests();
    Components::FingerTweener::ResetForTests();
}

}  // namespace Quorvin::SDK::Ads

// Its constructor runs during static initialization, so registering needs no explicit call.
static const eng::StaticReset kStaticReset(&Quorvin::SDK::Ads::ResetCrossPromotionForTests, eng::StaticReset::SdkAds);
