/*
 * Turns advert segments into names and names into segments from a single table.
 */
#include "sdk/ads/types/AdSegment.h"

#include <array>

#include "sdk/ads/types/EnumNameTable.h"

namespace Quorvin::SDK::Ads::Enums {
namespace {

// Keep the enum's order: First is 1, so its name stands second.
constexpr std::array<const char*, 2> kNames = {"General", "First"};

}  // namespace

std::string ToString(AdSegment segment) { return detail::NameOf(segment, kNames); }

bool TryParseAdSegment(std::string_view name, AdSegment& out) { return detail::ValueOf(name, kNames, out); }

}  // namespace Quorvin::SDK::Ads::Enums
