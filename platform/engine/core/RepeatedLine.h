#pragma once
// A condition that can hold frame after frame, logged once instead of on every frame: the first
// line is written, holds of the same line are counted, and when the condition ends (or its line
// changes) a line that held more than once is written again with its count:
// "<line> (<N> times in a row)".
#include <string>
#include <string_view>

#include "platform/engine/core/Log.h"

namespace eng {

class RepeatedLine {
public:
    explicit RepeatedLine(LogLevel level) : level_(level) {}
    /// Ends the condition (its count is written).
    ~RepeatedLine() { End(); }
    RepeatedLine(const RepeatedLine&) = delete;
    RepeatedLine& operator=(const RepeatedLine&) = delete;

    /// The condition holds with this line: written when it is new, otherwise counted.
    void Hold(std::string_view line);
    /// The condition ended: the count is written when the line held more than once.
    void End();
    /// How often the current line held in a row; 0 while the condition does not hold.
    int Count() const { return count_; }

private:
    LogLevel level_;
    std::string line_;
    int count_ = 0;
};

}  // namespace eng
