#pragma once
// Whether the player counts as being in the EU for consent purposes.
#include <string>

namespace Quorvin::SDK::GDPR {

enum class EUStat : int {
    Waiting = 0,
    No = 1,
    Yes = 2,
};

/// The member's name ("Waiting", "No", "Yes"); the number for any other value.
inline std::string ToString(EUStat status) {
    switch (status) {
        case EUStat::Waiting: return "Waiting";
        case EUStat::No: return "No";
        case EUStat::Yes: return "Yes";
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace Quorvin::SDK::GDPR
