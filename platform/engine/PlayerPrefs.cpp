/*
 * Gives typed access to one process-wide KeyValueStore, created on first use and shared by these
 * calls. Setters wrap the value in a PrefValue, and getters ask the store for the same type with a
 * default to fall back on.
 */
#include "platform/engine/PlayerPrefs.h"

namespace eng {

KeyValueStore& PlayerPrefs::Store() {
    static KeyValueStore store("PlayerPrefs", kFileName);
    return store;
}

bool PlayerPrefs::Open(const std::string& dir) { return Store().Open(dir); }
void PlayerPrefs::Close() { Store().Close(); }
bool PlayerPrefs::Save() { return Store().Save(); }

// in_place_type names the stored type outright, so no implicit conversion chooses it.
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().Set(key, PrefValue(std::in_place_type<int>, value)); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().Get<int>(key, defaultValue); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, PrefValue(std::in_place_type<float>, value));
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().Get<float>(key, defaultValue); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // The view is copied into a std::string, so the store does not depend on the caller's buffer.
    Store().Set(key, PrefValue(std::in_place_type<std::string>, value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().Has(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
std::vector<PrefEntry> PlayerPrefs::Snapshot() { return Store().Snapshot(); }
std::string PlayerPrefs::FilePath() { return Store().FilePath(); }
void PlayerPrefs::ResetForTests() { Store().Reset(); }

}  // namespace eng
