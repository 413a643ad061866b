/*
 * Names tracking permission statuses and checks raw numbers before they are cast to the enum.
 */
#include "sdk/foundation/tracking/TrackingAuthStatus.h"

namespace Quorvin::SDK::Tracking::Data {

std::string ToString(TrackingAuthStatus status) {
    switch (status) {
        case TrackingAuthStatus::Error: return "Error";
        case TrackingAuthStatus::NotDetermined: return "NotDetermined";
        case TrackingAuthStatus::Restricted: return "Restricted";
        case TrackingAuthStatus::Denied: return "Denied";
        case TrackingAuthStatus::Authorized: return "Authorized";
        case TrackingAuthStatus::NotRequired: return "NotRequired";
    }
    // Reached only by a value cast from a number outside the enum, so 7 gives "7".
    return std::to_string(static_cast<int>(status));
}

bool IsDefined(int status) {
    // Must be kept in step with the enum by hand: -1, 0 to 3 and 999 pass, while 4 or 998 do not.
    return status == -1 || (status >= 0 && status <= 3) || status == 999;
}

}  // namespace Quorvin::SDK::Tracking::Data
