#pragma once
// The maker's apps that cross-promotion offers, and the attribution actions it reports. Member
// names are written as spelled into resource paths, remote keys, preference keys and analytics.
#include <string>
#include <string_view>

namespace Quorvin::SDK::Ads {

enum class CrossCampaign : int {
    None = 0,
    Rurazu = 1,
    Tarvel = 2,
    Murvale = 3,
    Pelto = 4,
    PeltoPet = 5,
    ZibbyMerge = 6,
};

/// Attribution actions of a campaign.
enum class CrossAdAction : int {
    Impression = 0,
    Click = 1,
};

/// The member name ("Rurazu"); the decimal value for a number that is no member.
std::string ToString(CrossCampaign campaign);
/// "Impression" or "Click"; the decimal value for a number that is no member.
std::string ToString(CrossAdAction action);
/// A member name (letter case ignored when asked) or a decimal number, which reads as the
/// campaign of that value even when no member has it; false leaves out unchanged.
bool TryParseCrossCampaign(std::string_view text, bool ignoreCase, CrossCampaign& out);

}  // namespace Quorvin::SDK::Ads
