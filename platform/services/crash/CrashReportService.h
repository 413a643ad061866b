#pragma once
// The crash-report part of the analytics / remote-configuration / crash-report service SDK:
// breadcrumbs kept with the next report and non-fatal error records.
#include <string>
#include <string_view>

namespace eng {

class CrashReportService {
public:
    virtual ~CrashReportService() = default;

    /// Adds a breadcrumb. May throw on a backend error.
    virtual void Log(std::string_view message) = 0;
    /// Records a non-fatal error: its message and, when it wraps another error, that message.
    /// May throw on a backend error.
    virtual void RecordException(std::string_view message, std::string_view innerMessage = {}) = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng
