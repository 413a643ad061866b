/*
 * Keeps dates in the preferences as text, with one pair of conversions used for both writing and
 * reading.
 */
#include "sdk/foundation/GameUtilsDates.h"

#include "platform/engine/PlayerPrefs.h"

namespace Quorvin::SDK::Utilities::GameUtils {

std::string DateToStr(const eng::DateTime& date) { return date.ToDateText(); }

eng::DateTime StrToDate(std::string_view text) { return eng::DateTime::FromDateText(text); }

eng::DateTime GetPrefsDate(std::string_view key, const eng::DateTime& defaultValue) {
    // The default covers a missing key only; any text stored under the key goes to the parser.
    if (!eng::PlayerPrefs::HasKey(key)) return defaultValue;
    return StrToDate(eng::PlayerPrefs::GetString(key));
}

void SetPrefsDate(std::string_view key, const eng::DateTime& value) { eng::PlayerPrefs::SetString(key, DateToStr(value)); }

}  // namespace Quorvin::SDK::Utilities::GameUtils
