/*
 * Turns engine dates into a plain file-time count and back, leaving the range checks to
 * eng::DateTime, so a raw count is checked only when it is converted to a date.
 */
#include "progress/player/JsonDateTime.h"

JsonDateTime::JsonDateTime(const eng::DateTime& date) : value(date.ToFileTimeUtc()) {}

JsonDateTime::operator eng::DateTime() const { return eng::DateTime::FromFileTimeUtc(value); }

nlohmann::ordered_json JsonDateTime::ToJson() const {
    nlohmann::ordered_json j;
    j["value"] = value;
    return j;
}
