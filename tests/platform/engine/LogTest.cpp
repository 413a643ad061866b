// The log's two outputs keep their own levels, and a condition that holds frame after frame is
// written once with its count.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/RepeatedLine.h"
#include "support/EngineFixture.h"

namespace {

using eng::Log;
using eng::LogLevel;

// Adds helpers to the engine fixture for reading back the two places a log line can be checked:
// the file on disk and the in-memory capture.
class LogTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        Log::SetFile("");
        EngineFixture::TearDown();
    }
    // Reads the file afresh on each call, so it shows what has reached the disk by then.
    std::string File() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// The captured lines since the last call, as "[level] message".
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& e : Log::Captured()) out.push_back(std::string("[") + eng::ToString(e.level) + "] " + e.message);
        Log::ClearCapture();
        return out;
    }
    std::string path;
};

// A quiet terminal does not thin out the file: it keeps its own level.
TEST_F(LogTest, TheFileKeepsItsLevelWhateverTheTerminalShows) {
    path = dataDir + "/log-test.log";
    ASSERT_TRUE(Log::SetFile(path));
    std::vector<int> sunk;
    // Counts what added sinks receive; it must stay empty while the terminal level is None.
    Log::AddSink([&](const eng::LogEntry& e) { sunk.push_back(static_cast<int>(e.level)); });
    Log::SetLevel(LogLevel::None);
    Log::Debug("a debug line");
    Log::Info("an info line");
    Log::Error("an error line");
    // Raised halfway through, so the warning that follows is dropped by the file while the earlier
    // info line stays.
    Log::SetFileLevel(LogLevel::Error);
    Log::Warning("a warning line");
    Log::SetFile("");
    // The debug line is missing because the file's starting level admits info but not debug.
    EXPECT_EQ(File(), "[info] an info line\n[error] an error line\n");
    EXPECT_TRUE(sunk.empty()) << "the added sinks follow the terminal's level";
}

TEST_F(LogTest, ARepeatedLineIsWrittenOnceAndItsCountWhenItChanges) {
    Log::SetCapture(true);
    Log::ClearCapture();
    // One call on the line, either Hold with a text or End, and the log lines that this call alone
    // must produce.
    struct Step {
        const char* hold;  // nullptr: the condition ends
        std::vector<std::string> written;
    };
    // The first Hold writes at once and repeats are silent. Three holds then End give "(3 times in
    // a row)", one hold then End gives nothing more. A different text closes the old run with its
    // count before starting its own.
    const std::vector<Step> steps = {
        {"zero height", {"[error] zero height"}},
        {"zero height", {}},
        {"zero height", {}},
        {nullptr, {"[error] zero height (3 times in a row)"}},
        {nullptr, {}},
        {"zero height", {"[error] zero height"}},
        {nullptr, {}},  // held once: nothing to count
        {"zero height", {"[error] zero height"}},
        {"zero height", {}},
        {"no banner", {"[error] zero height (2 times in a row)", "[error] no banner"}},
    };
    eng::RepeatedLine line(LogLevel::Error);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        if (steps[i].hold) {
            line.Hold(steps[i].hold);
        } else {
            line.End();
        }
        EXPECT_EQ(Lines(), steps[i].written);
    }
    // The table's last step already held this text once, so the count goes to 2.
    line.Hold("no banner");
    EXPECT_EQ(line.Count(), 2);
}

TEST_F(LogTest, ALineStillHeldAtTheEndIsWrittenWithItsCount) {
    Log::SetCapture(true);
    {
        // Lives in its own block so that its destructor runs before the check.
        eng::RepeatedLine line(LogLevel::Warning);
        for (int i = 0; i < 5; ++i) line.Hold("slow frame");
        // Throws away the line written by the first Hold, leaving only what the destructor writes.
        Log::ClearCapture();
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[warning] slow frame (5 times in a row)"}));
}

}  // namespace
