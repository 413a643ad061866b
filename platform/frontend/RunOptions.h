#pragma once
// What a run of the game was asked for on the command line.
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// Exit statuses of a run.
struct ExitStatus {
    static constexpr int Ok = 0;
    /// The game could not start or could not keep the player's progress.
    static constexpr int CannotRun = 1;
    /// A bad option or script line; nothing ran.
    static constexpr int BadUsage = 2;
    /// The run ended, but a script line failed when it ran.
    static constexpr int ScriptFailed = 3;
};

struct RunOptions {
    bool headless = false;
    std::string dataDir;
    std::string remoteConfig;
    std::optional<unsigned> seed;
    std::optional<int> frames;
    std::optional<double> seconds;
    double fixedDt = 1.0 / 60.0;
    float timeScale = 1.0f;
    std::string script;
    /// The terminal's log level; the data folder's game.log keeps info and above whatever it is.
    std::string logLevel = "warning";
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;
    std::string openedFromNotification;
    std::string startScene = "QS_AppBasics";
    /// Runs once the engine exists, before the start scene loads (objects that must be first).
    std::function<void()> onEngineStarted;
};

}  // namespace eng
