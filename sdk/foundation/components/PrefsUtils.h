#pragma once
// Dates in the preferences store, in the same text form as GameUtils' date helpers.
#include <string>
#include <string_view>

#include "platform/engine/time/DateTime.h"

namespace Quorvin::SDK::Utilities::PrefsUtils {

/// The date text of a value.
std::string ToStringDateTime(const eng::DateTime& date);
/// The value a date text encodes; raises as GameUtils::StrToDate.
eng::DateTime ToDateTime(std::string_view text);
/// The date stored under key, or defaultValue when the key is absent.
eng::DateTime GetDateTime(std::string_view key, const eng::DateTime& defaultValue);
/// The date stored under key; an absent key reads as the empty text and so raises
/// FormatException "Unable to Parse date string: ".
eng::DateTime GetDateTime(std::string_view key);
/// Stores the date text of value under key; the store is not saved here.
void SetDateTime(std::string_view key, const eng::DateTime& value);

}  // namespace Quorvin::SDK::Utilities::PrefsUtils
