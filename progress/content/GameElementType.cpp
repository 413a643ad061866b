/*
 * Converts kinds to names and back through one table, so both directions agree; a new kind needs
 * an entry here.
 */
#include "progress/content/GameElementType.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<GameElementType, std::string_view>, 5> kNames{{
    {GameElementType::Creature, "Creature"},
    {GameElementType::Egg, "Egg"},
    {GameElementType::MoneyBox, "MoneyBox"},
    {GameElementType::Vehicle, "Vehicle"},
    {GameElementType::Wings, "Wings"},
}};

}  // namespace

std::string ToString(GameElementType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return std::string(name);
    // A combined value such as 3 gives "3", which TryParseGameElementType does not read back.
    return std::to_string(static_cast<int>(type));
}

bool TryParseGameElementType(std::string_view name, GameElementType& out) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}
