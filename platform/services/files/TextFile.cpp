/*
 * Reads, replaces, appends to and sets aside whole text files, reporting failure through return
 * values. Writes go to a ".tmp" sibling first and reach the real name only by a rename, so the old
 * file survives a failed write. Streams are opened in binary mode, which keeps bytes and line ends
 * exactly as given. Appends write straight to the target and share one process-wide mutex; the
 * other operations take no lock.
 */
#include "platform/services/files/TextFile.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/engine/core/Log.h"
#include "platform/engine/text/Text.h"

namespace eng {
namespace {

std::mutex& AppendMutex() {
    // Serialises appends to files from any thread.
    static std::mutex m;
    return m;
}


}  // namespace

std::optional<std::string> TextFile::Read(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw, and the check turns away folders, which some
    // platforms let a stream open.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets failbit on `out` only, so it yields an empty string and not nullopt.
    if (in.bad()) return std::nullopt;
    return out.str();
}

bool TextFile::WriteAtomically(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Errorf("Cannot write {}: {}", tmp, std::strerror(errno));
            return false;
        }
        out << text;
        // Flushing here brings a write error, such as a full disk, to light before the rename. The
        // enclosing block then closes the stream.
        out.flush();
        if (!out) {
            Log::Errorf("Cannot write {}", tmp);
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Errorf("Cannot replace {}: {}", path, ec.message());
        // This call overwrites `ec`, so its message has to be logged first.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool TextFile::WriteIfChanged(const std::string& path, const std::string& text) {
    if (std::optional<std::string> old = Read(path); old && *old == text) return true;
    return WriteAtomically(path, text);
}

bool TextFile::AppendLine(const std::string& path, const std::string& line) {
    std::lock_guard lock(AppendMutex());
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) {
        Log::Errorf("Cannot append to {}: {}", path, std::strerror(errno));
        return false;
    }
    out << line << '\n';
    out.flush();
    if (!out) {
        Log::Errorf("Cannot append to {}", path);
        return false;
    }
    return true;
}

std::string TextFile::MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path + ".damaged-" + eng::Text::UtcStamp();
    // The first candidate has no number; if it is taken, "-2" is tried, then "-3", so an earlier
    // damaged copy is not overwritten.
    for (int n = 2; fs::exists(target, ec); ++n) target = path + ".damaged-" + eng::Text::UtcStamp() + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Errorf("Cannot move the damaged {} aside: {}", path, ec.message());
        return {};
    }
    return target;
}

}  // namespace eng
