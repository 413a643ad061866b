#pragma once
// The kind of a board element. Each value is used on its own; the names go into the
// preferences keys, the slot records and analytics, so they are spelled exactly.
#include <string>
#include <string_view>

enum class GameElementType { Creature = 1, Egg = 2, MoneyBox = 4, Vehicle = 8, Wings = 16 };

/// The member name ("Creature", ...); a value that is no member gives its decimal number.
std::string ToString(GameElementType type);
/// Reads an exact member name; false (out unchanged) for any other text, the empty text included.
bool TryParseGameElementType(std::string_view name, GameElementType& out);
