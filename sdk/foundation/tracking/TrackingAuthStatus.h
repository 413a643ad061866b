#pragma once
// The status of the platform's tracking permission.
#include <string>

namespace Quorvin::SDK::Tracking::Data {

enum class TrackingAuthStatus : int {
    Error = -1,
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
    NotRequired = 999,
};

/// The member name ("Authorized"); the decimal value for a number that is no member.
std::string ToString(TrackingAuthStatus status);
/// True when the number is one of the members.
bool IsDefined(int status);

}  // namespace Quorvin::SDK::Tracking::Data
