/*
 * Formats analytics parameters as readable text in one pass, writing the separator before each
 * entry but the first, so none trails at the end.
 */
#include "sdk/ads/host/AdHelperExtensions.h"

namespace Quorvin::SDK::Ads::Utilities::AdHelperExtensions {

std::string ToStringLine(const Analytics::AnalyticsParams* parameters) {
    if (!parameters) return {};
    std::string line;
    bool first = true;
    for (const auto& [key, value] : *parameters) {
        if (!first) line += ", ";
        first = false;
        line += key;
        line += ": ";
        line += Analytics::ToText(value);
    }
    return line;
}

}  // namespace Quorvin::SDK::Ads::Utilities::AdHelperExtensions
