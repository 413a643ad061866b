#pragma once
// A fixture that runs the merge-game executable headless by script (GameRun.h) in a fresh folder,
// with readers of what the run wrote: its dumps, the stand-ins' JSON-lines records, the saved
// values and the finger's dump note.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace testing_support {

class ScriptRunTest : public ::testing::Test {
protected:
    /// Script lines at their times.
    using Lines = std::vector<std::pair<double, std::string>>;
    /// When FirstLaunchToTheFlyButton has the finger on "FlyButton".
    static constexpr double kAtTheFlyButton = 26;

    /// The lines in time order (equal times keep their order) as "at T line" script lines.
    static std::string Script(Lines lines);
    /// A first launch on a fresh data folder: the age gate passed after the longest start-up,
    /// the first-start overlay closed after its introduction, then the three guided buys, each
    /// clicked on "SpawnButton" while the finger points at it. From kAtTheFlyButton the
    /// onboarding is at its flight step with the finger on "FlyButton".
    static Lines FirstLaunchToTheFlyButton();

    void SetUp() override;
    /// Removes the folder and forgets any store a test opened there.
    void TearDown() override;

    /// `merge-game --headless --log-level LEVEL --seconds S --data-dir DATA --script FILE OPTIONS`
    /// (LEVEL terminalLogLevel, left out when empty), the script written to dir/script.txt, the
    /// output to dir/out.txt (see Out). The exit status, or -1 when the process did not exit.
    int Run(const std::filesystem::path& data, double seconds, const std::string& script, const std::string& options = "");
    /// `seed-save DATA ARGS`, the output to dir/out.txt. The exit status.
    int Seed(const std::filesystem::path& data, const std::string& args);
    /// The output of the last Run or Seed.
    std::string Out() const;

    static std::string Read(const std::filesystem::path& path);
    /// The dump written to dir/name (null when it does not parse).
    nlohmann::json Dump(const std::string& name) const;
    /// The lines of a JSON-lines file whose field has that value ("name" in analytics.jsonl,
    /// "call" in attribution.jsonl).
    static std::vector<nlohmann::json> Records(const std::filesystem::path& file, const char* field, const std::string& value);
    /// The analytics events of that name a run on the data folder sent.
    static std::vector<nlohmann::json> Events(const std::filesystem::path& data, const std::string& name);
    /// A parameter of an event as the analytics stand-in wrote it (null when absent).
    static nlohmann::json Param(const nlohmann::json& event, const char* key);
    /// A saved value of a dump as text ("" when absent).
    static std::string Pref(const nlohmann::json& dump, const char* key);
    /// A saved value of a dump as a number (0 when absent).
    static double Number(const nlohmann::json& dump, const char* key);
    /// The active objects of a scene of a dump.
    static std::vector<nlohmann::json> Objects(const nlohmann::json& dump, const std::string& scene);
    /// Some loaded scene shows an active object whose path ends with suffix.
    static bool Shows(const nlohmann::json& dump, const std::string& suffix);
    /// The tutorial finger's dump note: its state, then the paths it points at ("" without one).
    static std::string FingerNote(const nlohmann::json& dump);

    std::filesystem::path dir;
    /// What the runs' terminal shows; empty: the game's default.
    std::string terminalLogLevel = "info";
};

}  // namespace testing_support
