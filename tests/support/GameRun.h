#pragma once
// The merge-game executable run from a test: headless or in a window, driven by a script written
// into a work folder, its output kept there; and readers of what a run leaves behind.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

/// Writes `script` to DIR/script.txt and runs `merge-game --headless OPTIONS --script FILE`
/// with its output in DIR/out.txt. The exit status, or -1 when the game did not exit.
int RunMergeGame(const std::filesystem::path& dir, const std::string& options, const std::string& script);
/// Runs `merge-game OPTIONS --script FILE` in a window on the X display (say ":201", from
/// VirtualDisplay), without sound, killed after timeoutSeconds; the script and output as
/// RunMergeGame. The exit status, or -1 when the game did not exit by itself.
int RunMergeGameInWindow(const std::filesystem::path& dir, const std::string& display, const std::string& options,
                         const std::string& script, int timeoutSeconds = 120);
/// The whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
/// The objects of a JSON-lines file whose string `field` is `value` (say analytics.jsonl by "name").
std::vector<nlohmann::json> JsonLinesWhere(const std::filesystem::path& path, const std::string& field,
                                           const std::string& value);

}  // namespace testing_support
