/*
 * Runs the merge-game executable through the shell and reads back its files. Both runners write
 * the script into the work folder, build one command line that sends stdout and stderr to out.txt,
 * and turn the raw wait status into an exit code or -1. The folder has to exist first, and a
 * second run in it replaces the script and output of the first. ReadFile and JsonLinesWhere then
 * work on whatever files the run left.
 */
#include "support/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

int RunMergeGame(const std::filesystem::path& dir, const std::string& options, const std::string& script) {
    const std::filesystem::path file = dir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(file) << script;
    const std::string cmd = std::string(QUORVIN_BIN_DIR) + "/merge-game --headless " + options + " --script " +
                            file.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

int RunMergeGameInWindow(const std::filesystem::path& dir, const std::string& display, const std::string& options,
                         const std::string& script, int timeoutSeconds) {
    const std::filesystem::path file = dir / "script.txt";
    std::ofstream(file) << script;
    // SDL's X11 and D-Bus libraries keep allocations past exit that the leak checker of the test
    // build reports; the headless runs check the game's own leaks.
    const std::string cmd = "timeout -s KILL " + std::to_string(timeoutSeconds) + " env DISPLAY=" + display +
                            " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(QUORVIN_BIN_DIR) + "/merge-game " + options +
                            " --script " + file.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    // Statuses from 124 up belong to timeout itself or to a death by signal: a game exit of 3
    // stays 3, while a kill at the time limit gives 137 and becomes -1.
    const int raw = std::system(cmd.c_str());
    // timeout reports a killed program as 128 + the signal.
    return WIFEXITED(raw) && WEXITSTATUS(raw) < 124 ? WEXITSTATUS(raw) : -1;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<nlohmann::json> JsonLinesWhere(const std::filesystem::path& path, const std::string& field,
                                           const std::string& value) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a blank or cut-off line parses to a discarded value, which is not
        // an object and is skipped.
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.contains(field) && json[field] == value) out.push_back(json);
    }
    return out;
}

}  // namespace testing_support
