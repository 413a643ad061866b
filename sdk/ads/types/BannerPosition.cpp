/*
 * Gives banner positions a text form and reads it back, using one table for both.
 */
#include "sdk/ads/types/BannerPosition.h"

#include <array>

#include "sdk/ads/types/EnumNameTable.h"

namespace Quorvin::SDK::Ads::Enums {
namespace {

// Follows the enum's numbering: index 0 is Top, 1 is Bottom.
constexpr std::array<const char*, 2> kNames = {"Top", "Bottom"};

}  // namespace

std::string ToString(BannerPosition position) { return detail::NameOf(position, kNames); }

bool TryParseBannerPosition(std::string_view name, BannerPosition& out) { return detail::ValueOf(name, kNames, out); }

}  // namespace Quorvin::SDK::Ads::Enums
