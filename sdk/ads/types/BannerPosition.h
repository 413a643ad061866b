#pragma once
// The screen edge of the banner.
#include <string>
#include <string_view>

namespace Quorvin::SDK::Ads::Enums {

enum class BannerPosition : int {
    Top = 0,
    Bottom = 1,
};

/// The member name ("Bottom"); the decimal value for a number that is no member.
std::string ToString(BannerPosition position);
/// The member of that exact name; false leaves out unchanged.
bool TryParseBannerPosition(std::string_view name, BannerPosition& out);

}  // namespace Quorvin::SDK::Ads::Enums
