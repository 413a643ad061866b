#pragma once
// The flight-game upgrade kinds; their names go into the preferences keys of the upgrade counts.
#include <string>

enum class UpgradeType { Slingshot = 1, Income = 2, SpawnLevel = 4 };

/// The member name ("Slingshot", ...); a value that is no member gives its decimal number.
std::string ToString(UpgradeType type);
