/*
 * Keeps a second process-wide KeyValueStore, separate from the one behind Preferences, and splits
 * reading from writing. Getters read the store directly, while an Editor gathers changes in a map
 * of its own, so they stay invisible to readers until Commit replays them into the store and
 * saves. An Editor that is dropped without Commit changes nothing.
 */
#include "platform/engine/prefs/SharedPreferences.h"
#include "platform/engine/core/StaticReset.h"

namespace eng {

KeyValueStore& SharedPreferences::Store() {
    // Set once at launch: the shared store on the data folder, opened before any engine runs.
    static KeyValueStore store("SharedPreferences", kFileName);
    return store;
}

bool SharedPreferences::Open(const std::string& dir) { return Store().Open(dir); }
void SharedPreferences::Close() { Store().Close(); }

std::string SharedPreferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().Get<std::string>(key, std::string(defaultValue));
}
int SharedPreferences::GetInt(std::string_view key, int defaultValue) { return Store().Get<int>(key, defaultValue); }
bool SharedPreferences::GetBool(std::string_view key, bool defaultValue) {
    return Store().Get<bool>(key, defaultValue);
}
float SharedPreferences::GetFloat(std::string_view key, float defaultValue) {
    return Store().Get<float>(key, defaultValue);
}
bool SharedPreferences::Contains(std::string_view key) { return Store().Has(key); }
SharedPreferences::Editor SharedPreferences::Edit() { return Editor(); }
std::vector<PrefEntry> SharedPreferences::Snapshot() { return Store().Snapshot(); }
std::string SharedPreferences::FilePath() { return Store().FilePath(); }
void SharedPreferences::ResetForTests() { Store().Reset(); }

SharedPreferences::Editor& SharedPreferences::Editor::PutString(std::string_view key, std::string_view value) {
    // The map holds one change per key, so a later put or remove of the same key replaces the
    // earlier one: PutInt of 1 and then PutString of "x" commits only the string.
    changes_.insert_or_assign(std::string(key), PrefValue(std::in_place_type<std::string>, value));
    return *this;
}

SharedPreferences::Editor& SharedPreferences::Editor::PutInt(std::string_view key, int value) {
    changes_.insert_or_assign(std::string(key), PrefValue(std::in_place_type<int>, value));
    return *this;
}

SharedPreferences::Editor& SharedPreferences::Editor::PutBool(std::string_view key, bool value) {
    changes_.insert_or_assign(std::string(key), PrefValue(std::in_place_type<bool>, value));
    return *this;
}

SharedPreferences::Editor& SharedPreferences::Editor::PutFloat(std::string_view key, float value) {
    changes_.insert_or_assign(std::string(key), PrefValue(std::in_place_type<float>, value));
    return *this;
}

SharedPreferences::Editor& SharedPreferences::Editor::Remove(std::string_view key) {
    // An empty optional marks a removal, which Commit must tell apart from a key the editor never
    // touched.
    changes_.insert_or_assign(std::string(key), std::nullopt);
    return *this;
}

SharedPreferences::Editor& SharedPreferences::Editor::Clear() {
    // Only a flag is set, so puts made before this call survive: PutInt("a", 1) followed by
    // Clear() still leaves "a" as 1 after Commit.
    clear_ = true;
    return *this;
}

bool SharedPreferences::Editor::Commit() {
    KeyValueStore& store = Store();
    // This has to come before the loop, or it would wipe the values the loop has just set.
    if (clear_) store.DeleteAll();
    for (auto& [key, value] : changes_) {
        if (value) {
            store.Set(key, *value);
        } else {
            store.Delete(key);
        }
    }
    // The editor is emptied whether or not the save succeeds, since the store now holds the
    // changes. Calling Commit again on it replays nothing and only saves.
    clear_ = false;
    changes_.clear();
    return store.Save();
}

}  // namespace eng

// Tests fill the store, which the process keeps: emptied between tests.
static const eng::StaticReset kStaticReset(&eng::SharedPreferences::ResetForTests, eng::StaticReset::Platform);
