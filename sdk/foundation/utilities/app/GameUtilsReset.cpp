#include "sdk/foundation/utilities/app/GameUtilsReset.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/prefs/SharedPreferences.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace fs = std::filesystem;
namespace {

// Files of the preference stores (with SQLite's side files) that the reset leaves alone.
bool IsStoreFile(const fs::path& file) {
    const std::string name = file.filename().string();
    for (const char* store : {eng::Preferences::kFileName, eng::SharedPreferences::kFileName}) {
        const std::string base = store;
        if (name == base || name == base + "-wal" || name == base + "-shm" || name == base + "-journal") return true;
    }
    return false;
}

bool IsUnsafeRoot(const fs::path& dataDir) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(dataDir, ec);
    if (ec) canonical = dataDir.lexically_normal();
    if (canonical == canonical.root_path()) return true;
    if (const char* home = std::getenv("HOME"); home && *home) {
        fs::path homeDir = fs::weakly_canonical(home, ec);
        if (!ec && canonical == homeDir) return true;
    }
    return false;
}

// Step 3: the files (not subfolders) of the temporary folder; the first failure ends the step.
void DeleteTemporaryFiles(const std::string& dataPath) {
    const fs::path tmp = fs::path(dataPath) / "tmp";
    auto fail = [&](const std::string& why) {
        eng::Log::Info("Unable to to delete files from: " + dataPath + "/tmp, error:" + why);
    };
    std::error_code ec;
    if (fs::is_symlink(tmp, ec)) return fail("the temporary folder is a symbolic link");
    std::vector<fs::path> files;
    for (fs::directory_iterator it(tmp, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_symlink(typeEc) || !it->is_directory(typeEc)) files.push_back(it->path());
    }
    if (ec) return fail(ec.message());
    for (const fs::path& file : files) {
        if (!fs::remove(file, ec) && ec) return fail(ec.message());
    }
}

}  // namespace

std::string TemporaryFolder() { return (fs::path(eng::Application::DataFolder()) / "tmp").string(); }

void ResetApp() {
    const std::string dataPath = eng::Application::DataFolder();
    eng::Log::Warning("Deleting everything from: " + dataPath);
    eng::Preferences::DeleteAll();

    if (dataPath.empty() || IsUnsafeRoot(dataPath)) {
        eng::Log::Error("ResetApp: refusing to delete files from '" + dataPath + "'");
        return;
    }
    DeleteTemporaryFiles(dataPath);

    // Step 4: every subfolder with its contents; a failure moves on to the next one. The
    // listing itself is not guarded: the data folder always exists.
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataPath)) {
        std::error_code typeEc;
        if (!entry.is_symlink(typeEc) && entry.is_directory(typeEc))
            folders.push_back(entry.path());
        else if (!IsStoreFile(entry.path()))
            files.push_back(entry.path());
    }
    for (const fs::path& folder : folders) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (ec) eng::Log::Warning("Unable to delete path: " + folder.string() + ", error: " + ec.message());
    }
    // Step 5: the files (symbolic links included, never their targets); the first failure ends it.
    for (const fs::path& file : files) {
        std::error_code ec;
        if (!fs::remove(file, ec) && ec) {
            eng::Log::Info(ec.message());
            return;
        }
    }
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
