/*
 * Appends each breadcrumb and non-fatal error to the log file as a line with a UTC time. Both
 * methods flatten their text through OneLine first and keep nothing in memory.
 */
#include "platform/services/crash/DesktopCrashReports.h"

#include "platform/engine/core/Application.h"
#include "platform/services/files/IsoTime.h"
#include "platform/services/files/TextFile.h"

namespace eng {
namespace {

// Replaces each break character by two visible ones, so a carriage return and line feed become
// four characters; everything else is copied unchanged.
std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string DesktopCrashReports::FilePath() { return Application::DataFolder() + "/" + kFileName; }

void DesktopCrashReports::Log(std::string_view message) {
    TextFile::AppendLine(FilePath(), IsoTime::UtcNow() + " breadcrumb: " + OneLine(message));
}

void DesktopCrashReports::RecordException(std::string_view message, std::string_view innerMessage) {
    std::string line = IsoTime::UtcNow() + " non-fatal: " + OneLine(message);
    // An empty inner message means no wrapped error, and the suffix is left out.
    if (!innerMessage.empty()) line += " | caused by: " + OneLine(innerMessage);
    TextFile::AppendLine(FilePath(), line);
}

}  // namespace eng
