#pragma once
// The moments at which permissions (notifications, tracking) may be requested; configured by
// member name in remote configuration.
#include <string>
#include <string_view>

namespace Quorvin::SDK {

enum class RequestStage : int {
    Disabled = 0,
    GateClose = 1,
    AfterPetJumpLevel = 2,
};

/// The member name ("GateClose"); the decimal value for a number that is no member.
std::string ToString(RequestStage stage);
/// The member of that exact name; false leaves out unchanged.
bool TryParseRequestStage(std::string_view name, RequestStage& out);

}  // namespace Quorvin::SDK
