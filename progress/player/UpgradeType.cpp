/*
 * Gives the upgrade name used as the tail of a level key, so renaming a text here would orphan the
 * levels already stored.
 */
#include "progress/player/UpgradeType.h"

std::string ToString(UpgradeType type) {
    switch (type) {
        case UpgradeType::Slingshot: return "Slingshot";
        case UpgradeType::Income: return "Income";
        case UpgradeType::SpawnLevel: return "SpawnLevel";
    }
    return std::to_string(static_cast<int>(type));
}
