#pragma once
// Test crash reports: records breadcrumbs and non-fatal errors; can be made to throw.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/crash/CrashReportService.h"

namespace eng {

class FakeCrashReports final : public CrashReportService {
public:
    struct Exception {
        std::string message;
        std::string innerMessage;
    };

    void Log(std::string_view message) override;
    void RecordException(std::string_view message, std::string_view innerMessage = {}) override;

    /// Makes every call throw std::runtime_error with this message (none: stop).
    void SetFailure(std::optional<std::string> message);
    std::vector<std::string> Breadcrumbs() const;
    std::vector<Exception> Exceptions() const;

private:
    mutable std::mutex mutex_;
    std::optional<std::string> failure_;
    std::vector<std::string> breadcrumbs_;
    std::vector<Exception> exceptions_;
};

}  // namespace eng
