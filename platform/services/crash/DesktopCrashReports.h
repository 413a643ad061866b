#pragma once
// Desktop crash reports: "crash.log" in the data folder, one entry a line:
//   <ISO-8601 UTC> breadcrumb: <message>
//   <ISO-8601 UTC> non-fatal: <message> | caused by: <inner message>
// Line breaks inside a message are written as "\n" so each entry stays on one line.
#include <string>

#include "platform/services/crash/CrashReportService.h"

namespace eng {

class DesktopCrashReports final : public CrashReportService {
public:
    static constexpr const char* kFileName = "crash.log";

    void Log(std::string_view message) override;
    void RecordException(std::string_view message, std::string_view innerMessage = {}) override;

    /// Full path of the file the entries go to.
    static std::string FilePath();
};

}  // namespace eng
