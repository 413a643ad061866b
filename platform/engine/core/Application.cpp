/*
 * Holds two kinds of state: folders in a process-wide static, and run settings in RunLife, fetched
 * through RunState. An unset data folder is filled in on first read, which also creates the
 * default directory. The run calls only store and return values; Quit merely raises a flag that is
 * read through IsQuitRequested.
 */
#include "platform/engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/core/RunState.h"

#ifndef QUORVIN_VERSION
#define QUORVIN_VERSION "1.0.0"
#endif

namespace eng {
namespace {

struct Folders {
    std::string dataPath;
    std::string contentPath;
};

Folders& Launch() {
    // The folders chosen at launch, set once before any engine runs.
    static Folders folders;
    return folders;
}

// The life cycle of one run: a fresh engine starts playing, focused, at the build's version,
// with no frame-rate target and no quit asked for.
struct RunLife {
    std::string version = QUORVIN_VERSION;
    int targetFrameRate = -1;
    bool playing = true;
    bool focused = true;
    bool quit = false;
};

RunLife& Run() { return RunState<RunLife>(); }

}  // namespace

const std::string& Application::DataFolder() {
    Folders& s = Launch();
    // SetDataFolder writes into this same Folders object, so s is up to date afterwards.
    if (s.dataPath.empty()) SetDataFolder(DefaultDataPath());
    return s.dataPath;
}

bool Application::SetDataFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    auto abs = std::filesystem::absolute(path, ec);
    std::string& data = Launch().dataPath;
    // The path is stored even when the call returns false. If absolute fails, it is kept as given;
    // otherwise /tmp/a/../b/ ends up as /tmp/b, and a lone / keeps its slash.
    data = ec ? path : abs.lexically_normal().string();
    while (data.size() > 1 && data.back() == '/') data.pop_back();
    // ec was reused above, so success is judged by whether the directory exists now, created here
    // or earlier.
    return std::filesystem::is_directory(data, ec);
}

std::string Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset; without both, the folder is relative to
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quorvin-merge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quorvin-merge";
    return "./quorvin-merge-data";
}

const std::string& Application::ContentPath() {
#ifdef QUORVIN_CONTENT_DIR
    if (Launch().contentPath.empty()) Launch().contentPath = QUORVIN_CONTENT_DIR;
#endif
    return Launch().contentPath;
}

void Application::SetContentPath(const std::string& path) { Launch().contentPath = path; }

const std::string& Application::Version() { return Run().version; }
void Application::SetVersion(const std::string& v) { Run().version = v; }

const std::string& Application::Identifier() {
    static const std::string id = "com.quorvin.merge";
    return id;
}

int Application::TargetFrameRate() { return Run().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Run().targetFrameRate = fps; }
bool Application::IsPlaying() { return Run().playing; }
void Application::SetPlaying(bool playing) { Run().playing = playing; }
bool Application::IsFocused() { return Run().focused; }
void Application::SetFocused(bool focused) { Run().focused = focused; }
void Application::Quit() { Run().quit = true; }
bool Application::IsQuitRequested() { return Run().quit; }

}  // namespace eng

