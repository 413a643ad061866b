#pragma once
// A tester's script for a headless run: one command a line, optionally at a game time.
//   at 1.5 tap 270 480      down/move/up X Y      click NAME|PATH      key escape
//   key backspace|return    type TEXT (typed characters; inner spaces kept)
//   pause   resume   quit   clock +SECONDS   dump FILE   screenshot FILE   layout FILE
// '#' starts a comment. A line without "at T" runs at the time of the line before.
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Click, Key, Type, Pause, Resume, Quit, Clock, Dump, Screenshot, Layout };
    int line = 0;
    double time = 0;
    Kind kind = Kind::Quit;
    float x = 0;
    float y = 0;
    double seconds = 0;
    std::string text;  // click target, key name ("escape", "backspace", "return"), typed text, file
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script:LINE: what is wrong"; empty when the script is good
    bool Ok() const { return error.empty(); }
};

class Script {
public:
    static ScriptParseResult Parse(const std::string& text);
    static ScriptParseResult Load(const std::string& path);
};

}  // namespace eng
