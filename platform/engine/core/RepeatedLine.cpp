/*
 * A changed line closes the old run before opening its own: A, A, A, B writes A, "A (3 times in a
 * row)", B.
 */
#include "platform/engine/core/RepeatedLine.h"

#include <fmt/format.h>

namespace eng {

void RepeatedLine::Hold(std::string_view line) {
    if (count_ > 0 && line == line_) {
        ++count_;
        return;
    }
    End();
    line_ = line;
    count_ = 1;
    Log::Write(level_, line_);
}

void RepeatedLine::End() {
    if (count_ > 1) Log::Write(level_, fmt::format("{} ({} times in a row)", line_, count_));
    count_ = 0;
    line_.clear();
}

}  // namespace eng
