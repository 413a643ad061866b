#pragma once
// Text helpers of the advertising layer.
#include <string>

#include "sdk/foundation/tracking/AnalyticsParams.h"

namespace Quorvin::SDK::Ads::Utilities::AdHelperExtensions {

/// One line describing a parameter map: "key: value" per entry in map order, joined with ", "
/// (a none value reads "null"); empty for a missing map.
std::string ToStringLine(const Analytics::AnalyticsParams* parameters);

}  // namespace Quorvin::SDK::Ads::Utilities::AdHelperExtensions
