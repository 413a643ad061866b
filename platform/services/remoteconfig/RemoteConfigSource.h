#pragma once
// Where the desktop remote configuration fetches from: a JSON file or an http(s) URL holding one
// JSON object of key to value. Every JSON type is accepted as a value and kept as its text: a
// string as itself, anything else as its compact JSON text (12, 0.1, true, null, [1,2], {"a":1}).
#include <atomic>
#include <map>
#include <string>

namespace eng {

struct RemoteConfigValues {
    bool ok = false;
    std::string error;  ///< why the source gave no values
    std::map<std::string, std::string> values;
};

class RemoteConfigSource {
public:
    /// content/data/remote-config.json under Application::contentPath().
    static std::string DefaultPath();
    /// Reads a JSON object of key to value; anything else (not JSON, an array, a document nested
    /// deeper than JsonReader::kMaxDepth) is an error.
    static RemoteConfigValues Parse(const std::string& text);
    /// Reads the file or downloads the URL (blocking, for a background thread), then parses it.
    static RemoteConfigValues Load(const std::string& source, double timeoutSeconds,
                                   const std::atomic<bool>* abort = nullptr);
};

}  // namespace eng
