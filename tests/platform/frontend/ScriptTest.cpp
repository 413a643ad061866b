/*
 * Checks that script text becomes a list of timed commands, or a single error naming the line and
 * no commands. Parsing comes first and covers the whole text, including whether clock moves stay
 * within the date range. Two tests go on to the wall clock itself, which they pin to a known time
 * through static calls. The pin outlives the test body, so each of them has to release it at the
 * end.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/time/WallClock.h"
#include "platform/frontend/Script.h"

using eng::Script;
using eng::ScriptCommand;

TEST(ScriptTest, ParsesCommandsWithTimes) {
    auto r = Script::Parse(
        "# a comment\n"
        "at 0.5 tap 10 20\n"
        "down 1 2   # same time as the line before\n"
        "at 1 click Canvas/PlayButton\n"
        "at 1.5 key escape\n"
        "clock +3600\n"
        "at 2 dump out.json\n"
        "at 3 quit\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    // Eight source lines give seven commands, because the comment line yields none.
    ASSERT_EQ(r.commands.size(), 7u);
    EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_FLOAT_EQ(r.commands[0].x, 10);
    // A line without "at" takes the time of the command before it.
    EXPECT_DOUBLE_EQ(r.commands[1].time, 0.5);
    EXPECT_EQ(r.commands[2].text, "Canvas/PlayButton");
    EXPECT_DOUBLE_EQ(r.commands[4].seconds, 3600);
    EXPECT_EQ(r.commands[6].line, 8);
}

TEST(ScriptTest, TextEntryTypesTheRestOfTheLineAndNamesItsKeys) {
    auto r = Script::Parse(
        "at 1 type 7.5\n"
        "type  two words  \n"
        "key backspace\n"
        "key return\n"
        "key back\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 5u);
    EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Type);
    EXPECT_EQ(r.commands[0].text, "7.5");
    EXPECT_EQ(r.commands[1].text, " two words") << "one space after the verb; trailing space dropped";
    EXPECT_EQ(r.commands[2].text, "backspace");
    EXPECT_EQ(r.commands[3].text, "return");
    // "back" is a second name for the escape key and is stored under that one name, so code that
    // runs commands need not know both.
    EXPECT_EQ(r.commands[4].text, "escape");
}

TEST(ScriptTest, BadLinesNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"jump 1 2", "script:1: unknown command 'jump'"},
        {"\n\ntap 1", "script:3: 'tap' needs two numbers: X Y"},
        {"tap a b", "script:1: 'tap' needs two numbers: X Y"},
        {"at x tap 1 2", "script:1: 'at' needs a time in seconds, >= 0"},
        {"at 2 quit\nat 1 quit", "script:2: time 1 is earlier than the line before"},
        {"at 1", "script:1: 'at' needs a command after the time"},
        {"click", "script:1: 'click' needs an argument"},
        {"key space", "script:1: unknown key 'space' (escape, back, backspace or return)"},
        {"type", "script:1: 'type' needs the text to type"},
        {"clock 5", "script:1: 'clock' needs +SECONDS or -SECONDS"},
        {"quit now", "script:1: 'quit' takes no argument"},
        {"tap 1 nan", "script:1: 'tap' needs two numbers: X Y"},
    };
    for (const auto& c : cases) {
        auto r = Script::Parse(c.text);
        EXPECT_FALSE(r.Ok()) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // An error leaves no partial result: in "at 2 quit, at 1 quit" the good first line is
        // dropped as well.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptTest, ClockMovesBeyondTheDateRangeAreRefusedBeforeTheRun) {
    // The limits depend on the starting time. From here about 6.38e10 seconds lie back to year 1
    // and about 2.517e11 ahead to the end of 9999.
    eng::WallClock::Pin(638396640000000000LL);  // 2024-01-01
    struct Case {
        const char* text;
        const char* error;  // empty when the script is good
    };
    // Moves add up within a script: +2.5e11 fits once but not twice, and fits again after an equal
    // move back. The fifth case would also fail if parsing the fourth had really moved the clock.
    const Case cases[] = {
        {"clock +1e12", "script:1: 'clock +1e12' moves the wall clock outside the years 1 to 9999"},
        {"clock -1e12", "script:1: 'clock -1e12' moves the wall clock outside the years 1 to 9999"},
        {"clock +1e300", "script:1: 'clock +1e300' moves the wall clock outside the years 1 to 9999"},
        {"clock +2.5e11\nclock +2.5e11", "script:2: 'clock +2.5e11' moves the wall clock outside the years 1 to 9999"},
        {"clock +2.5e11\nclock -2.5e11\nclock +2.5e11", ""},
        {"clock -6e10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = Script::Parse(c.text);
        EXPECT_EQ(r.error, c.error);
    }
    // The loop uses only EXPECT checks, so a failing case cannot return early and leave the clock
    // pinned for later tests.
    eng::WallClock::Release();
}

TEST(ScriptTest, ClockMovedByCodeSaturatesAtTheEndsOfTheDateRange) {
    struct Case {
        const char* name;
        int64_t start;
        double seconds;
        int64_t expected;
    };
    constexpr int64_t kMax = eng::DateTime::MaxTicks;
    // A tick is 100 ns, so 3600 seconds add 36000000000. 1e300 seconds fit no int64_t, so the
    // limit has to apply before any conversion to ticks. NaN leaves the time as it was.
    const Case cases[] = {
        {"Forward", 638396640000000000LL, 3600, 638396640000000000LL + 36000000000LL},
        {"PastTheEnd", 638396640000000000LL, 1e12, kMax},
        {"HugeForward", kMax - 5, 1e300, kMax},
        {"BeforeTheStart", 638396640000000000LL, -1e12, 0},
        {"HugeBack", 5, -1e300, 0},
        {"NotANumber", 42, std::nan(""), 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pinned anew for each case, since Advance works from the current time and the moves would
        // otherwise add up.
        eng::WallClock::Pin(c.start);
        eng::WallClock::Advance(c.seconds);
        EXPECT_EQ(eng::WallClock::UtcTicks(), c.expected);
    }
    eng::WallClock::Release();
}

TEST(ScriptTest, MissingFileIsAnError) {
    // An unreadable file comes back through the same result type as a parse error, so callers need
    // one check for both.
    auto r = Script::Load("/nonexistent/script.txt");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("cannot read"), std::string::npos);
}
