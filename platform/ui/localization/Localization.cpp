/*
 * Looks texts up by language and name. The table is a static cache, while the current language and
 * its listeners belong to the run. Find and Languages load the default table on first use, Load
 * reads an asset and passes it to LoadJson, and LoadJson replaces the table and notifies the
 * listeners. Reset, registered at the end with StaticReset, returns everything to the unloaded
 * state.
 */
#include "platform/ui/localization/Localization.h"
#include "platform/engine/core/StaticReset.h"

#include <map>
#include <memory>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/RunState.h"
#include "platform/engine/resources/Resources.h"

namespace eng {

namespace {

// The tables: a cache of the content's text file, the same in every run.
struct State {
    std::vector<std::string> languages;
    std::map<std::string, std::map<std::string, std::string>> table;
    bool loaded = false;  // a load was attempted (lazily or explicitly)
};

State& S() {
    // A cache of the content's text tables, the same in every run.
    static State state;
    return state;
}

// The language of the run and its listeners (see eng::RunState).
struct LanguageState {
    std::string language = Localization::kDefaultLanguage;
    Event<> changed;
};

LanguageState& Run() { return RunState<LanguageState>(); }

void EnsureLoaded() {
    if (S().loaded) return;
    // Set before the attempt, so a missing or malformed table is not tried again on each lookup,
    // and a listener that calls Find during the load does not start another one.
    S().loaded = true;
    // The Exists check keeps a missing default table silent; Load would log an error.
    if (Resources::Exists(Localization::kDefaultTablePath)) Localization::Load(Localization::kDefaultTablePath);
}

}  // namespace

const std::string& Localization::CurrentLanguage() { return Run().language; }

// Setting the same language again notifies nobody. The name is not checked against the table; for
// an unknown language Find returns null.
void Localization::SetCurrentLanguage(const std::string& language) {
    if (Run().language == language) return;
    Run().language = language;
    Run().changed.Invoke();
}

Event<>& Localization::OnLanguageChanged() { return Run().changed; }

bool Localization::Load(const std::string& path) {
    // Even a failed explicit load counts as the attempt, so later lookups won't load the default
    // table by themselves.
    S().loaded = true;
    auto asset = Resources::Load<TextAsset>(path);
    if (!asset) {
        Log::Errorf("Localization: no translation table at '{}'", path);
        return false;
    }
    nlohmann::json json = asset->Json();
    if (json.is_null()) {
        Log::Errorf("Localization: translation table '{}' is not valid JSON", path);
        return false;
    }
    return LoadJson(json);
}

bool Localization::LoadJson(const nlohmann::json& table) {
    S().loaded = true;
    if (!table.is_object()) {
        Log::Error("Localization: the translation table must map languages to objects");
        return false;
    }
    // All languages are checked before anything is cleared, so a malformed table leaves the old
    // one in use.
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it.value().is_object()) {
            Log::Errorf("Localization: language '{}' must map names to texts", it.key());
            return false;
        }
    }
    State& s = S();
    s.table.clear();
    s.languages.clear();
    for (auto lang = table.begin(); lang != table.end(); ++lang) {
        s.languages.push_back(lang.key());
        auto& entries = s.table[lang.key()];
        for (auto e = lang.value().begin(); e != lang.value().end(); ++e) {
            if (!e.value().is_string()) {
                Log::Warningf("Localization: '{}' in '{}' is not text; skipped", e.key(), lang.key());
                continue;
            }
            entries[e.key()] = e.value().get<std::string>();
        }
    }
    // Raised once the new table is complete, so listeners can look texts up at once. In a lazy
    // load they run before the Find that caused it returns.
    Run().changed.Invoke();
    return true;
}

// The pointer leads into the table and is invalid after the next LoadJson or Reset; Get returns a
// copy instead. An unknown language and an unknown name both give null.
const std::string* Localization::Find(const std::string& name) {
    EnsureLoaded();
    auto lang = S().table.find(Run().language);
    if (lang == S().table.end()) return nullptr;
    auto it = lang->second.find(name);
    return it == lang->second.end() ? nullptr : &it->second;
}

std::string Localization::Get(const std::string& name, const std::string& fallback) {
    const std::string* t = Find(name);
    return t ? *t : fallback;
}

std::vector<std::string> Localization::Languages() {
    EnsureLoaded();
    return S().languages;
}

// Listeners are dropped without being notified. Clearing loaded lets the next lookup read the
// default table again.
void Localization::Reset() {
    State& s = S();
    Run().language = kDefaultLanguage;
    s.languages.clear();
    s.table.clear();
    s.loaded = false;
    Run().changed.Clear();
}

}  // namespace eng

static const eng::StaticReset kStaticReset(&eng::Localization::Reset, eng::StaticReset::Platform);
