// Stand-in until the SDL front end is built: explains how to run.
#include <cstdio>

#include "platform/frontend/WindowRunner.h"

namespace eng {

int WindowRunner::Run(const RunOptions&, const std::vector<ScriptCommand>&) {
    std::fprintf(stderr, "merge-game: this build has no window; run it with --headless\n");
    return 1;
}

}  // namespace eng
