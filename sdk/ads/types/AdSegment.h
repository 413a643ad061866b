#pragma once
// The segment a network gives an advert; the manager only reports it.
#include <string>
#include <string_view>

namespace Quorvin::SDK::Ads::Enums {

enum class AdSegment : int {
    General = 0,
    First = 1,
};

/// The member name ("General"); the decimal value for a number that is no member.
std::string ToString(AdSegment segment);
/// The member of that exact name; false leaves out unchanged.
bool TryParseAdSegment(std::string_view name, AdSegment& out);

}  // namespace Quorvin::SDK::Ads::Enums
