#pragma once
// The merge-game executable run from a test: headless, driven by a script written into a work
// folder, its output kept there; and readers of what a run leaves behind.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

/// Writes `script` to DIR/script.txt and runs `merge-game --headless OPTIONS --script FILE`
/// with its output in DIR/out.txt. The exit status, or -1 when the game did not exit.
int RunMergeGame(const std::filesystem::path& dir, const std::string& options, const std::string& script);
/// The whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
/// The objects of a JSON-lines file whose string `field` is `value` (say analytics.jsonl by "name").
std::vector<nlohmann::json> JsonLinesWhere(const std::filesystem::path& path, const std::string& field,
                                           const std::string& value);

}  // namespace testing_support
