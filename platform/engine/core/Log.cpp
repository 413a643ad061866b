/*
 * Keeps one process-wide log state behind a mutex and passes each message through up to four
 * outputs: the capture list, a file, stderr and registered sinks. Capture takes everything, the
 * file has its own threshold, and stderr and sinks share the general level. Sinks run after the
 * mutex is released, while every access to the state happens under it. A reset function is
 * registered at static initialisation to return the log to its defaults.
 */
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StaticReset.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {

// The mutex guards all the other fields.
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    LogLevel fileLevel = LogLevel::Info;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    bool capture = false;
    std::vector<LogEntry> captured;
};

LogState& State() {
    // Set once at launch: the process's log (levels, file, sinks) serves every engine and thread.
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::None: return "none";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Comes before both level checks, so captured messages include those too low to be
        // printed.
        if (s.capture) s.captured.push_back({level, std::string(message)});
        if (s.file && level >= s.fileLevel) {
            // The precision argument is needed because a string_view need not end in a null
            // character.
            std::fprintf(s.file, "[%s] %.*s\n", ToString(level), int(message.size()), message.data());
            // Flushed per message so the lines written so far reach the system even if the process
            // then crashes.
            std::fflush(s.file);
        }
        // Must follow the file write: with level Warning and fileLevel Debug, an info message
        // reaches the file but neither stderr nor the sinks.
        if (level < s.level) return;
        if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(message.size()), message.data());
        // Copied so the sinks can be called without the lock. A sink may then log or remove itself
        // without deadlocking on the non-recursive mutex, but one removed by another thread
        // meanwhile may still get this message.
        sinks = s.sinks;
    }
    LogEntry entry{level, std::string(message)};
    for (auto& [id, sink] : sinks) sink(entry);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

void Log::SetFileLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().fileLevel = level;
}

LogLevel Log::Level() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

// Matches whole lowercase names exactly; on failure out keeps its value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    static const std::pair<std::string_view, LogLevel> names[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"none", LogLevel::None}};
    for (auto& [name, level] : names) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

// The old file is closed first, so a failed open leaves file logging off. An empty path just turns
// it off and counts as success.
bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextSink++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

// Turning capture off keeps the entries already collected.
void Log::SetCapture(bool on) {
    std::lock_guard lock(State().mutex);
    State().capture = on;
}

std::vector<LogEntry> Log::Captured() {
    std::lock_guard lock(State().mutex);
    return State().captured;
}

void Log::ClearCapture() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

// Searches captured entries only, by case-sensitive substring.
bool Log::Contains(std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (auto& e : State().captured)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view text) {
    std::lock_guard lock(State().mutex);
    for (auto& e : State().captured)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

// nextSink is deliberately not among the restored fields: ids keep rising, so an id from before
// the reset cannot remove a sink added after it.
void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.level = LogLevel::Info;
    s.fileLevel = LogLevel::Info;
    s.toStderr = true;
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.sinks.clear();
    s.capture = false;
    s.captured.clear();
}

}  // namespace eng

// Tests capture and silence the log, which the process keeps: cleared between tests.
static const eng::StaticReset kStaticReset(&eng::Log::Reset, eng::StaticReset::Platform);
