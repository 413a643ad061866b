/*
 * Stores dates as text in the preferences, with both directions going through DateToStr and
 * StrToDate so that they share one format.
 */
#include "sdk/foundation/utilities/data/GameUtilsDates.h"

#include "platform/engine/prefs/Preferences.h"

namespace Quorvin::SDK::Utilities::GameUtils {

std::string DateToStr(const eng::DateTime& date) { return date.ToDateText(); }

eng::DateTime StrToDate(std::string_view text) { return eng::DateTime::FromDateText(text); }

eng::DateTime GetPrefsDate(std::string_view key, const eng::DateTime& defaultValue) {
    // Only an absent key gives the default; stored text always goes to the parser.
    if (!eng::Preferences::HasKey(key)) return defaultValue;
    return StrToDate(eng::Preferences::GetString(key));
}

void SetPrefsDate(std::string_view key, const eng::DateTime& value) { eng::Preferences::SetString(key, DateToStr(value)); }

}  // namespace Quorvin::SDK::Utilities::GameUtils
