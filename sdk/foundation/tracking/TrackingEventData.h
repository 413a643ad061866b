#pragma once
// Extra values of an attribution event: text to text, in the order given.
#include <string>
#include <utility>
#include <vector>

namespace Quorvin::SDK::Tracking {

using TrackingEventData = std::vector<std::pair<std::string, std::string>>;

}  // namespace Quorvin::SDK::Tracking
