#pragma once
// An X display of its own for a test that needs a window: Xvfb started on a free display number
// (from 200 up, so it keeps clear of the numbers people pick by hand), ready when the
// constructor returns, stopped by the destructor.
#include <sys/types.h>

#include <string>

namespace testing_support {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":N", or empty when no Xvfb could be started (see Error).
    const std::string& Name() const { return name_; }
    /// Why none started.
    const std::string& Error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};

}  // namespace testing_support
