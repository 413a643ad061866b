/*
 * Gives a lock state as text; a number that names no member passes the switch and comes out as
 * digits, so 7 gives "7".
 */
#include "progress/player/LockedState.h"

std::string ToString(LockedState state) {
    switch (state) {
        case LockedState::Unlocked: return "Unlocked";
        case LockedState::Locked: return "Locked";
        case LockedState::LockedRV: return "LockedRV";
    }
    return std::to_string(static_cast<int>(state));
}
