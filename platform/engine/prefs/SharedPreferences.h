#pragma once
// Stand-in for Android's default shared preferences of the application: a store separate from
// Preferences, saved to "android-default-prefs.sqlite3" in the data folder. Reads as Android's
// getters (a key of another type gives the default); writes go through an Editor and reach the
// store and the file at Commit. Main thread.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/prefs/KeyValueStore.h"

namespace eng {

class SharedPreferences {
public:
    /// File name of the store inside the data folder.
    static constexpr const char* kFileName = "android-default-prefs.sqlite3";

    /// Changes collected until Commit; a Clear applies before the puts and removes of the editor.
    class Editor {
    public:
        Editor& PutString(std::string_view key, std::string_view value);
        Editor& PutInt(std::string_view key, int value);
        Editor& PutBool(std::string_view key, bool value);
        Editor& PutFloat(std::string_view key, float value);
        Editor& Remove(std::string_view key);
        Editor& Clear();
        /// Applies the changes and saves synchronously; false when the save failed (logged; the
        /// changes stay in memory and the next commit retries them).
        bool Commit();

    private:
        bool clear_ = false;
        std::map<std::string, std::optional<PrefValue>, std::less<>> changes_;
    };

    /// Saves and closes any open store, then loads the store of `dir`. Without a call, the first
    /// use opens the store of Application::persistentDataPath(). False when it cannot be opened.
    static bool Open(const std::string& dir);
    /// Saves, closes the file and empties memory; the next use opens again.
    static void Close();

    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    /// True when the key holds a value of any type.
    static bool Contains(std::string_view key);
    /// A new editor.
    static Editor Edit();

    /// Every entry with its type, ordered by key.
    static std::vector<PrefEntry> Snapshot();
    /// Path of the store file; empty before it is opened.
    static std::string FilePath();
    /// Closes without saving, empties memory and forgets the folder (tests).
    static void ResetForTests();

    /// The store behind the static API.
    static KeyValueStore& Store();
};

}  // namespace eng
