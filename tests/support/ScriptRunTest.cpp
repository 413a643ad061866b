/*
 * Gives each test its own temporary folder, runs the game or the save seeder there and picks
 * values out of the JSON they leave. Script turns timed lines into the text that Run passes on to
 * RunMergeGame. Run and Seed share one out.txt, so Out has to be read before the next of them
 * starts. Dump loads a file from the folder, and the static readers take that value and answer
 * with something empty when the part they want is absent.
 */
#include "support/ScriptRunTest.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>

#include "platform/engine/prefs/Preferences.h"
#include "support/GameRun.h"

namespace testing_support {

namespace fs = std::filesystem;

std::string ScriptRunTest::Script(Lines lines) {
    // Tests may join lists in whatever order suits them: times 26, 11, 26 come out as 11, 26, 26,
    // with the two at 26 as they were given.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ostringstream s;
    for (const auto& [t, line] : lines) s << "at " << t << " " << line << "\n";
    return s.str();
}

ScriptRunTest::Lines ScriptRunTest::FirstLaunchToTheFlyButton() {
    return {{11, "click YearSelector/NextButton"}, {11.2, "click YearSelector/NextButton"},
            {11.6, "click YearSelector/ContinueButton"}, {17.5, "click FTUECloseButton"},
            {20, "click SpawnButton"}, {22, "click SpawnButton"}, {24, "click SpawnButton"}};
}

void ScriptRunTest::SetUp() {
    // The random suffix keeps tests running at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("quorvin-run-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
}

void ScriptRunTest::TearDown() {
    // The store is dropped while its folder still exists, so it does not outlast its files.
    eng::Preferences::ResetForTests();
    fs::remove_all(dir);
}

int ScriptRunTest::Run(const fs::path& data, double seconds, const std::string& script, const std::string& options) {
    // The trailing space separates the level from "--seconds"; an empty level drops the whole flag
    // rather than passing it without a value.
    const std::string level = terminalLogLevel.empty() ? "" : "--log-level " + terminalLogLevel + " ";
    return RunMergeGame(dir, level + "--seconds " + std::to_string(seconds) + " --data-dir " + data.string() + " " + options,
                        script);
}

int ScriptRunTest::Seed(const fs::path& data, const std::string& args) {
    // The joined string is a temporary that lives until the end of this full expression, so its
    // c_str() stays valid while the command runs.
    const int raw = std::system((std::string(QUORVIN_BIN_DIR) + "/seed-save " + data.string() + " " + args + " > " +
                                 (dir / "out.txt").string() + " 2>&1")
                                    .c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ScriptRunTest::Out() const { return Read(dir / "out.txt"); }

std::string ScriptRunTest::Read(const fs::path& path) { return ReadFile(path); }

nlohmann::json ScriptRunTest::Dump(const std::string& name) const {
    // A missing file reads as empty text and fails to parse like a broken one. The result is then
    // no object, which the dump readers test before they look inside.
    return nlohmann::json::parse(Read(dir / name), nullptr, false);
}

std::vector<nlohmann::json> ScriptRunTest::Records(const fs::path& file, const char* field, const std::string& value) {
    return JsonLinesWhere(file, field, value);
}

std::vector<nlohmann::json> ScriptRunTest::Events(const fs::path& data, const std::string& name) {
    return Records(data / "analytics.jsonl", "name", name);
}

nlohmann::json ScriptRunTest::Param(const nlohmann::json& event, const char* key) {
    // Indexing a const json by an absent key is not allowed, so each level is checked with
    // contains first.
    return event.contains("params") && event["params"].contains(key) ? event["params"][key] : nlohmann::json();
}

std::string ScriptRunTest::Pref(const nlohmann::json& dump, const char* key) {
    if (!dump.is_object() || !dump.contains("prefs") || !dump["prefs"].contains(key)) return "";
    const auto& value = dump["prefs"][key];
    // Text comes back without JSON quotes, other types as their JSON form: 5 gives "5" and true
    // gives "true".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

double ScriptRunTest::Number(const nlohmann::json& dump, const char* key) {
    const std::string v = Pref(dump, key);
    // Text that does not start with a number makes stod throw instead of giving 0.
    return v.empty() ? 0 : std::stod(v);
}

std::vector<nlohmann::json> ScriptRunTest::Objects(const nlohmann::json& dump, const std::string& scene) {
    if (!dump.is_object() || !dump.contains("scenes")) return {};
    for (const auto& s : dump["scenes"])
        if (s["name"] == scene) return s["objects"].get<std::vector<nlohmann::json>>();
    return {};
}

bool ScriptRunTest::Shows(const nlohmann::json& dump, const std::string& suffix) {
    if (!dump.is_object() || !dump.contains("scenes")) return false;
    for (const auto& scene : dump["scenes"])
        for (const auto& o : scene["objects"]) {
            const std::string path = o["path"].get<std::string>();
            // The size test comes first because the subtraction would wrap for a path shorter than
            // the suffix. For "YearSelector/NextButton" and "NextButton" it compares from 23 - 10
            // = 13. This is a plain text match, so "Button" would match too.
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        }
    return false;
}

std::string ScriptRunTest::FingerNote(const nlohmann::json& dump) {
    if (!dump.is_object() || !dump.contains("scenes")) return "";
    for (const auto& scene : dump["scenes"])
        for (const auto& o : scene["objects"])
            if (o.contains("notes") && o["notes"].contains("FingerPanel")) return o["notes"]["FingerPanel"].get<std::string>();
    return "";
}

}  // namespace testing_support
