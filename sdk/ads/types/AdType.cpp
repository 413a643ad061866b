/*
 * Maps advert formats to their names and back, with one table serving both directions.
 */
#include "sdk/ads/types/AdType.h"

#include <array>

#include "sdk/ads/types/EnumNameTable.h"

namespace Quorvin::SDK::Ads::Enums {
namespace {

// Position equals enum value, so AppOpen, 3, must stay fourth.
constexpr std::array<const char*, 4> kNames = {"Rewarded", "Interstitial", "Banner", "AppOpen"};

}  // namespace

std::string ToString(AdType type) { return detail::NameOf(type, kNames); }

bool TryParseAdType(std::string_view name, AdType& out) { return detail::ValueOf(name, kNames, out); }

}  // namespace Quorvin::SDK::Ads::Enums
