#pragma once
// Small whole-file and line-append helpers for the files the stand-ins keep in the data folder.
#include <optional>
#include <string>

namespace eng {

class TextFile {
public:
    /// The whole file; none when it cannot be read (missing, a folder, no permission).
    static std::optional<std::string> Read(const std::string& path);
    /// Writes to a temporary file beside `path` and renames it over `path`, so a reader sees the
    /// old or the new text, never a part. False (and logged) on failure.
    static bool WriteAtomically(const std::string& path, const std::string& text);
    /// WriteAtomically, unless the file already holds exactly that text (replacing a file costs
    /// the file system a flush).
    static bool WriteIfChanged(const std::string& path, const std::string& text);
    /// Renames a damaged file to "<path>.damaged-<UTC time>" so it is kept for a look but no
    /// longer read; the new path, or empty when it could not be moved (logged).
    static std::string MoveAside(const std::string& path);
    /// Appends one line (a '\n' is added). Thread-safe across all callers. False (logged) on failure.
    static bool AppendLine(const std::string& path, const std::string& line);
};

}  // namespace eng
