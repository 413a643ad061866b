#pragma once
// GameUtils, dates in the preferences store: the decimal text of the date's 64-bit binary form
// (kind in the top two bits, ticks below; a local value as its UTC instant with the local flag).
#include <string>
#include <string_view>

#include "platform/engine/time/DateTime.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// The date text of a value ("5250082658427387904" for 2024-01-01 00:00 UTC).
std::string DateToStr(const eng::DateTime& date);
/// The value a date text encodes. Throws FormatException "Unable to Parse date string: <text>"
/// for text that is not an integer, OverflowException beyond 64 bits and ArgumentException for
/// ticks outside the valid range.
eng::DateTime StrToDate(std::string_view text);
/// The date stored under key, or defaultValue when the key is absent (the store is not
/// touched). A stored text that is not a date raises as StrToDate.
eng::DateTime GetPrefsDate(std::string_view key, const eng::DateTime& defaultValue);
/// Stores the date text of value under key as a text entry; the store is not saved here.
void SetPrefsDate(std::string_view key, const eng::DateTime& value);

}  // namespace Quorvin::SDK::Utilities::GameUtils
