/*
 * Converts advert results to text and back through one name table that both directions share.
 */
#include "sdk/ads/types/AdResult.h"

#include <array>

#include "sdk/ads/types/EnumNameTable.h"

namespace Quorvin::SDK::Ads::Enums {
namespace {

// Indexed by enum value, so 2 gives "Finished".
constexpr std::array<const char*, 3> kNames = {"Failed", "Skipped", "Finished"};

}  // namespace

std::string ToString(AdResult result) { return detail::NameOf(result, kNames); }

bool TryParseAdResult(std::string_view name, AdResult& out) { return detail::ValueOf(name, kNames, out); }

}  // namespace Quorvin::SDK::Ads::Enums
