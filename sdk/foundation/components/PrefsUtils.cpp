/*
 * Forwards date conversion and storage to the GameUtils helpers, so both share one text format.
 */
#include "sdk/foundation/components/PrefsUtils.h"

#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"

namespace Quorvin::SDK::Utilities::PrefsUtils {

std::string ToStringDateTime(const eng::DateTime& date) { return GameUtils::DateToStr(date); }

eng::DateTime ToDateTime(std::string_view text) { return GameUtils::StrToDate(text); }

eng::DateTime GetDateTime(std::string_view key, const eng::DateTime& defaultValue) {
    return GameUtils::GetPrefsDate(key, defaultValue);
}

// Reads the raw string and parses it here, as this overload has no default to hand to
// GetPrefsDate; parse errors reach the caller.
eng::DateTime GetDateTime(std::string_view key) { return ToDateTime(eng::Preferences::GetString(key, "")); }

void SetDateTime(std::string_view key, const eng::DateTime& value) { GameUtils::SetPrefsDate(key, value); }

}  // namespace Quorvin::SDK::Utilities::PrefsUtils
