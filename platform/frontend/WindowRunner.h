#pragma once
// Runs the game in a window on the real clock.
#include <vector>

#include "platform/frontend/RunOptions.h"
#include "platform/frontend/Script.h"

namespace eng {

class WindowRunner {
public:
    /// Opens the window and runs until it closes; returns the process exit status.
    static int Run(const RunOptions& options, const std::vector<ScriptCommand>& script);
};

}  // namespace eng
