#pragma once
// Runs the game without a window: fixed frame delta, optional script, clean quit after the
// frame or time limit, at a script's "quit", or when the game asks to quit.
#include <functional>
#include <string>
#include <vector>

#include "platform/frontend/RunOptions.h"
#include "platform/frontend/Script.h"

namespace eng {

class Engine;

class HeadlessRunner {
public:
    /// Runs until a limit; returns the process exit status (ExitStatus). `--frames`, `--seconds`
    /// and the script's times count the runner's clock (the frame deltas it hands out), never
    /// the game's scaled time. The wall clock is pinned at the start time and moves with the
    /// runner's clock and the script's "clock" lines.
    static int Run(const RunOptions& options, const std::vector<ScriptCommand>& script);

    /// Executes one script command on the running engine (shared with the windowed runner). A
    /// tap's release and a key's release are the caller's to send one frame later.
    /// `screenshot` and `layout` handle the commands of those names (none: there is no rendering).
    /// Returns "script:LINE: what failed" (also logged) when the line could not do what it says.
    static std::string Execute(const ScriptCommand& command, Engine& engine,
                               const std::function<bool(const std::string&)>& screenshot,
                               const std::function<bool(const std::string&)>& layout = {});

    /// Prints each failed line on stderr; the status of a run that ended: ExitStatus::Ok, or
    /// ExitStatus::ScriptFailed when a line failed.
    static int Finish(const std::vector<std::string>& failures);

    /// After the application's pause: the preference stores copy their logs into their files
    /// on their worker (shared with the windowed runner).
    static void CheckpointStores();
};

}  // namespace eng
