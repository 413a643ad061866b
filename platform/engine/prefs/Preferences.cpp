/*
 * Gives static, typed access to one KeyValueStore that is built on first use and then shared by
 * the whole process. Setters wrap the value in the PrefValue alternative for its type, and getters
 * ask the store for that same type, so a mismatch falls back to the default. The count methods are
 * built on the int pair and add the range limit.
 */
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/core/StaticReset.h"

#include <algorithm>

namespace eng {

KeyValueStore& Preferences::Store() {
    // Set once at launch: the player's store on the data folder, opened before any engine runs.
    static KeyValueStore store("Preferences", kFileName);
    return store;
}

bool Preferences::Open(const std::string& dir) { return Store().Open(dir); }
bool Preferences::Close() { return Store().Close(); }
bool Preferences::Save() { return Store().Save(); }

void Preferences::SetInt(std::string_view key, int value) { Store().Set(key, PrefValue(std::in_place_type<int>, value)); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().Get<int>(key, defaultValue); }

// The default covers a missing key or another type; the clamp covers a stored int out of range, so
// -5 reads as 0.
int Preferences::GetCount(std::string_view key) { return std::clamp(GetInt(key, 0), 0, kMaxCount); }

int Preferences::IncrementCount(std::string_view key) {
    // The sum is at most 1,000,000,001, which fits an int, before min brings it back to kMaxCount.
    const int next = std::min(GetCount(key) + 1, kMaxCount);
    SetInt(key, next);
    return next;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store().Set(key, PrefValue(std::in_place_type<float>, value));
}
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().Get<float>(key, defaultValue); }

void Preferences::SetString(std::string_view key, std::string_view value) {
    // The alternative is named because a string_view does not convert to std::string implicitly.
    Store().Set(key, PrefValue(std::in_place_type<std::string>, value));
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().Get<std::string>(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) { return Store().Has(key); }
void Preferences::DeleteKey(std::string_view key) { Store().Delete(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
std::vector<PrefEntry> Preferences::Snapshot() { return Store().Snapshot(); }
std::string Preferences::FilePath() { return Store().FilePath(); }
std::string Preferences::LastError() { return Store().LastError(); }
void Preferences::ResetForTests() { Store().Reset(); }

}  // namespace eng

// Tests fill the store, which the process keeps: emptied between tests.
static const eng::StaticReset kStaticReset(&eng::Preferences::ResetForTests, eng::StaticReset::Platform);
