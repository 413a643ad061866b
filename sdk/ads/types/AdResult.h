#pragma once
// How a full-screen advert ended, as a network reports it.
#include <string>
#include <string_view>

namespace Quorvin::SDK::Ads::Enums {

enum class AdResult : int {
    Failed = 0,
    Skipped = 1,
    Finished = 2,
};

/// The member name ("Finished"); the decimal value for a number that is no member.
std::string ToString(AdResult result);
/// The member of that exact name; false leaves out unchanged.
bool TryParseAdResult(std::string_view name, AdResult& out);

}  // namespace Quorvin::SDK::Ads::Enums
