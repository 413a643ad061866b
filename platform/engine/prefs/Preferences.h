#pragma once
// The engine's preferences: int, float and string values by key, saved to "prefs.sqlite3" in the
// data folder. Values live in memory; Save writes every change in one transaction. Reading a key
// with another type than it holds gives the default. Main thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/prefs/KeyValueStore.h"

namespace eng {

class Preferences {
public:
    /// File name of the store inside the data folder.
    static constexpr const char* kFileName = "prefs.sqlite3";

    /// Saves and closes any open store, then loads the store of `dir`. Without a call, the first
    /// use opens the store of Application::persistentDataPath(). False when the file cannot be
    /// opened or it or its folder cannot be written (logged, nothing written; values stay in
    /// memory and Save retries). A damaged file is moved aside.
    static bool Open(const std::string& dir);
    /// Saves, closes the file and empties memory; the next use opens again. False when the last
    /// changes could not be saved.
    static bool Close();
    /// Writes every change since the last successful save in one transaction; false on failure
    /// (logged; the changes are kept and the next Save retries them).
    static bool Save();

    static void SetInt(std::string_view key, int value);
    /// The int under the key, else `defaultValue` (also when the key holds a float or string).
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Highest stored count or level taken as it is: one out of [0, kMaxCount] was damaged and
    /// reads as the nearest bound, so adding to it cannot overflow.
    static constexpr int kMaxCount = 1'000'000'000;
    /// The int under the key (0 when absent) held to [0, kMaxCount].
    static int GetCount(std::string_view key);
    /// Stores GetCount(key) + 1, held at kMaxCount; returns it.
    static int IncrementCount(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    /// The float under the key, else `defaultValue` (also when the key holds an int or string).
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    /// The string under the key, else `defaultValue` (also when the key holds an int or float).
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// True when the key holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Removes the key; saved at the next Save.
    static void DeleteKey(std::string_view key);
    /// Removes every key; saved at the next Save.
    static void DeleteAll();

    /// Every entry with its type, ordered by key.
    static std::vector<PrefEntry> Snapshot();
    /// Path of the store file; empty before it is opened.
    static std::string FilePath();
    /// Why the last open or save failed; empty when none has.
    static std::string LastError();
    /// Closes without saving, empties memory and forgets the folder (tests).
    static void ResetForTests();

    /// The store behind the static API.
    static KeyValueStore& Store();
};

}  // namespace eng
