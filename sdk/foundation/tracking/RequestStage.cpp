/*
 * Converts request stages to and from their configured names through one table indexed by the enum
 * value.
 */
#include "sdk/foundation/tracking/RequestStage.h"

#include <array>

namespace Quorvin::SDK {
namespace {

// The order must match the RequestStage values, since both conversions use the position as the
// number: "GateClose" at index 1 is RequestStage::GateClose.
constexpr std::array<const char*, 3> kNames = {"Disabled", "GateClose", "AfterPetJumpLevel"};

}  // namespace

std::string ToString(RequestStage stage) {
    auto i = static_cast<int>(stage);
    if (i >= 0 && i < static_cast<int>(kNames.size())) return kNames[static_cast<size_t>(i)];
    return std::to_string(i);
}

bool TryParseRequestStage(std::string_view name, RequestStage& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<RequestStage>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Quorvin::SDK
