#include "platform/ui/localization/Localization.h"
#include "platform/engine/core/StaticReset.h"

#include <map>
#include <memory>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace eng {

namespace {

struct State {
    std::string language = Localization::kDefaultLanguage;
    std::vector<std::string> languages;
    std::map<std::string, std::map<std::string, std::string>> table;
    bool loaded = false;  // a load was attempted (lazily or explicitly)
    Event<> changed;
};

State& S() {
    static State state;
    return state;
}

void EnsureLoaded() {
    if (S().loaded) return;
    S().loaded = true;
    if (Resources::Exists(Localization::kDefaultTablePath)) Localization::Load(Localization::kDefaultTablePath);
}

}  // namespace

const std::string& Localization::CurrentLanguage() { return S().language; }

void Localization::SetCurrentLanguage(const std::string& language) {
    if (S().language == language) return;
    S().language = language;
    S().changed.Invoke();
}

Event<>& Localization::OnLanguageChanged() { return S().changed; }

bool Localization::Load(const std::string& path) {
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
    s.changed.Invoke();
    return true;
}

const std::string* Localization::Find(const std::string& name) {
    EnsureLoaded();
    auto lang = S().table.find(S().language);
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

void Localization::Reset() {
    State& s = S();
    s.language = kDefaultLanguage;
    s.languages.clear();
    s.table.clear();
    s.loaded = false;
    s.changed.Clear();
}

}  // namespace eng

static const eng::StaticReset kStaticReset(&eng::Localization::Reset, eng::StaticReset::Platform);
