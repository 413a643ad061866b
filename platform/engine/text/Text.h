#pragma once
// Plain ASCII text helpers shared by every layer: blanks trimmed, case folded and compared
// without regard to case (ASCII letters only, whatever the locale), and the compact UTC stamp
// of file names.
#include <string>
#include <string_view>

namespace eng::Text {

/// The text without leading and trailing blanks (space, \t, \n, \v, \f, \r).
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);
/// ASCII letters in lower case; other bytes unchanged.
std::string Lower(std::string_view text);
/// Equal when ASCII letters are compared in one case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// The current UTC time as "YYYYMMDDTHHMMSSZ".
std::string UtcStamp();

}  // namespace eng::Text
