#pragma once
// The advert formats. Member names are written as spelled into analytics, preference keys and
// remote keys.
#include <string>
#include <string_view>

namespace Quorvin::SDK::Ads::Enums {

enum class AdType : int {
    Rewarded = 0,
    Interstitial = 1,
    Banner = 2,
    AppOpen = 3,
};

/// The member name ("Rewarded"); the decimal value for a number that is no member.
std::string ToString(AdType type);
/// The member of that exact name (case included); false leaves out unchanged.
bool TryParseAdType(std::string_view name, AdType& out);

}  // namespace Quorvin::SDK::Ads::Enums
