#pragma once
// Engine log: levels, sinks (standard error, a file, a capture for tests). Standard error and the
// file have a level each, so a quiet terminal does not thin out the file kept for a bug report.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

/// One line handed to the sinks.
struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    /// Writes a line at a level; thread-safe.
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    /// Lines below this level reach neither standard error nor the added sinks (the capture
    /// sees every line).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    /// Lines below this level are not written to the file (Info by default).
    static void SetFileLevel(LogLevel level);
    static bool ParseLevel(std::string_view text, LogLevel& out);

    /// Standard error sink on or off (on by default).
    static void SetStderr(bool on);
    /// Appends every line to a file; an empty path closes it.
    static bool SetFile(const std::string& path);
    /// Adds a sink; returns its id.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    /// Test capture: every line since the last ClearCapture.
    static void SetCapture(bool on);
    static std::vector<LogEntry> Captured();
    static void ClearCapture();
    /// True when a captured line contains the text (at the level, or any level).
    static bool Contains(std::string_view text);
    static bool Contains(LogLevel level, std::string_view text);

    /// Back to the start state: levels Info, stderr on, no file, no sinks, no capture.
    static void Reset();
};

const char* ToString(LogLevel level);

}  // namespace eng
