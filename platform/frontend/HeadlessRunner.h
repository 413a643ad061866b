#pragma once
// Runs the game without a window: fixed frame delta, optional script, clean quit after the
// frame or time limit, at a script's "quit", or when the game asks to quit.
#include <functional>

#include "platform/frontend/RunOptions.h"
#include "platform/frontend/Script.h"

namespace eng {

class Engine;

class HeadlessRunner {
public:
    /// Runs until a limit; returns the process exit status.
    static int Run(const RunOptions& options, const std::vector<ScriptCommand>& script);

    /// Executes one script command on the running engine (shared with the windowed runner). A
    /// tap's release and a key's release are the caller's to send one frame later.
    /// `screenshot` handles the screenshot command; false from it (or a missing one) is logged.
    static void Execute(const ScriptCommand& command, Engine& engine,
                        const std::function<bool(const std::string&)>& screenshot);
};

}  // namespace eng
