#pragma once
// The lock state of a board slot; saved records hold its number.
#include <string>

enum class LockedState { Unlocked = 0, Locked = 1, LockedRV = 2 };

/// The member name ("Unlocked", "Locked", "LockedRV"); any other value gives its decimal number.
std::string ToString(LockedState state);
