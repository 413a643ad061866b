/*
 * Turns script text into a list of timed commands, checking the arguments before anything runs.
 * Load reads the file and hands its text to Parse, which works line by line: strip the comment,
 * split into words, take an optional "at" time, look up the verb and check its arguments. Two
 * values carry over between lines: the current time and a simulated wall clock. The first bad line
 * discards the commands gathered so far and returns only an error.
 */
#include "platform/frontend/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/time/WallClock.h"

namespace eng {
namespace {

// The whole word must be a finite number: "12px" fails because parsing stops early, "1e999"
// because it overflows, and "nan" at the last test.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* begin = s.c_str();
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    out = std::strtod(begin, &end);
    return errno == 0 && end == begin + s.size() && std::isfinite(out);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

ScriptParseResult Script::Parse(const std::string& text) {
    using K = ScriptCommand::Kind;
    static const std::map<std::string, K> kinds = {
        {"tap", K::Tap},     {"down", K::Down},   {"move", K::Move},     {"up", K::Up},
        {"click", K::Click}, {"key", K::Key},     {"type", K::Type},     {"pause", K::Pause},   {"resume", K::Resume},
        {"quit", K::Quit},   {"clock", K::Clock}, {"dump", K::Dump},     {"screenshot", K::Screenshot},
        {"layout", K::Layout}};
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // A line without "at" inherits this time: after "at 2 tap 10 20", a plain "quit" also runs at
    // 2.
    double time = 0;
    int64_t clockTicks = WallClock::UtcTicks();
    auto fail = [&](const std::string& what) {
        result.commands.clear();
        result.error = "script:" + std::to_string(lineNo) + ": " + what;
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut comes before the verb is known, so text for "type" ends at a '#' too.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        auto words = Words(raw);
        if (words.empty()) continue;
        size_t i = 0;
        if (words[0] == "at") {
            double t;
            if (words.size() < 2 || !ParseNumber(words[1], t) || t < 0) return fail("'at' needs a time in seconds, >= 0");
            // Equal times are allowed, earlier ones are not: the runner goes through the list
            // once, from front to back.
            if (t < time) return fail("time " + words[1] + " is earlier than the line before");
            time = t;
            i = 2;
            if (words.size() == 2) return fail("'at' needs a command after the time");
        }
        auto it = kinds.find(words[i]);
        if (it == kinds.end()) return fail("unknown command '" + words[i] + "'");
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.time = time;
        cmd.kind = it->second;
        // Words after the verb: "at 2 tap 10 20" has five words and i = 2, which leaves 2.
        size_t argc = words.size() - i - 1;
        const std::string& name = words[i];
        switch (cmd.kind) {
            case K::Tap:
            case K::Down:
            case K::Move:
            case K::Up: {
                double x, y;
                if (argc != 2 || !ParseNumber(words[i + 1], x) || !ParseNumber(words[i + 2], y))
                    return fail("'" + name + "' needs two numbers: X Y");
                cmd.x = static_cast<float>(x);
                cmd.y = static_cast<float>(y);
                break;
            }
            case K::Type: {
                // The rest of the line as written, one space after the verb.
                const size_t verb = raw.find("type");
                cmd.text = raw.substr(verb + 4);
                // Further leading spaces belong to the text, while trailing whitespace is trimmed.
                if (!cmd.text.empty() && cmd.text[0] == ' ') cmd.text.erase(0, 1);
                while (!cmd.text.empty() && std::isspace(static_cast<unsigned char>(cmd.text.back()))) cmd.text.pop_back();
                if (argc < 1) return fail("'type' needs the text to type");
                break;
            }
            case K::Click:
            case K::Key:
            case K::Dump:
            case K::Screenshot:
            case K::Layout: {
                if (argc < 1) return fail("'" + name + "' needs an argument");
                std::string rest;
                // Words are rejoined with single spaces, so a name with spaces works but runs of
                // blanks inside it shrink to one.
                for (size_t k = i + 1; k < words.size(); ++k) rest += (rest.empty() ? "" : " ") + words[k];
                cmd.text = rest;
                // "back" is an alias, stored as "escape", so the runner sees only three key names.
                if (cmd.kind == K::Key && rest == "back") cmd.text = "escape";
                if (cmd.kind == K::Key && cmd.text != "escape" && rest != "backspace" && rest != "return")
                    return fail("unknown key '" + rest + "' (escape, back, backspace or return)");
                break;
            }
            case K::Clock: {
                double s;
                // The sign is mandatory, which marks the value as a relative move.
                if (argc != 1 || words[i + 1].empty() || (words[i + 1][0] != '+' && words[i + 1][0] != '-') ||
                    !ParseNumber(words[i + 1], s))
                    return fail("'clock' needs +SECONDS or -SECONDS");
                // The moves add up from the clock as it reads now; each must keep it in 0001-9999.
                const double ticks = static_cast<double>(clockTicks) + s * 1e7;
                // Checked as a double before the cast, since converting an out-of-range value to
                // int64_t is undefined. A second is 1e7 ticks, so "+60" adds 600000000. The
                // negated test would also reject a NaN.
                if (!(ticks >= 0 && ticks <= static_cast<double>(DateTime::MaxTicks)))
                    return fail("'clock " + words[i + 1] + "' moves the wall clock outside the years 1 to 9999");
                clockTicks = static_cast<int64_t>(ticks);
                cmd.seconds = s;
                break;
            }
            case K::Pause:
            case K::Resume:
            case K::Quit:
                if (argc != 0) return fail("'" + name + "' takes no argument");
                break;
        }
        result.commands.push_back(cmd);
    }
    // Text with only blanks and comments gives an empty command list.
    return result;
}

// An unreadable file is reported in the same result type, without a line number.
ScriptParseResult Script::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ScriptParseResult r;
        r.error = "script: cannot read '" + path + "'";
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str());
}

}  // namespace eng
