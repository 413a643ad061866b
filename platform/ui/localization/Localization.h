#pragma once
// The translation table and the current language. The table is a JSON data asset (by default
// "Localization/translations", loaded on first use) mapping language -> translation name ->
// text. A missing table is no error: every lookup falls back. Statics: Reset() for tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Event.h"

namespace eng {

class Localization {
public:
    static constexpr const char* kDefaultTablePath = "Localization/translations";
    static constexpr const char* kDefaultLanguage = "English";

    static const std::string& CurrentLanguage();
    /// Switches the language; a change notifies onLanguageChanged.
    static void SetCurrentLanguage(const std::string& language);
    /// Raised after the language or the table changes.
    static Event<>& OnLanguageChanged();

    /// Loads the table from a data asset; false (and an error) when it is missing or malformed.
    static bool Load(const std::string& path = kDefaultTablePath);
    /// Replaces the table; entries that are not text are skipped with a warning. False (and an
    /// error, the table unchanged) when the value is not an object of objects.
    static bool LoadJson(const nlohmann::json& table);
    /// The translation of a name in the current language, or null.
    static const std::string* Find(const std::string& name);
    /// The translation, or the fallback when there is none.
    static std::string Get(const std::string& name, const std::string& fallback);
    /// The languages of the table, in the table's order.
    static std::vector<std::string> Languages();

    /// Forgets the table and the language (tests).
    static void Reset();
};

}  // namespace eng
