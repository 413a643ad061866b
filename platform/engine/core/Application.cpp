#include "platform/engine/core/Application.h"
#include "platform/engine/core/StaticReset.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef QUORVIN_VERSION
#define QUORVIN_VERSION "1.0.0"
#endif

namespace eng {
namespace {

struct AppState {
    std::string dataPath;
    std::string contentPath;
    std::string version = QUORVIN_VERSION;
    int targetFrameRate = -1;
    bool playing = true;
    bool focused = true;
    bool quit = false;
};

AppState& State() {
    // The process's launch options and life cycle (folders, version), set before any engine runs.
    static AppState s;
    return s;
}

}  // namespace

const std::string& Application::DataFolder() {
    auto& s = State();
    if (s.dataPath.empty()) SetDataFolder(DefaultDataPath());
    return s.dataPath;
}

bool Application::SetDataFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    auto abs = std::filesystem::absolute(path, ec);
    State().dataPath = ec ? path : abs.lexically_normal().string();
    while (State().dataPath.size() > 1 && State().dataPath.back() == '/') State().dataPath.pop_back();
    return std::filesystem::is_directory(State().dataPath, ec);
}

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quorvin-merge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quorvin-merge";
    return "./quorvin-merge-data";
}

const std::string& Application::ContentPath() {
#ifdef QUORVIN_CONTENT_DIR
    if (State().contentPath.empty()) State().contentPath = QUORVIN_CONTENT_DIR;
#endif
    return State().contentPath;
}

void Application::SetContentPath(const std::string& path) { State().contentPath = path; }

const std::string& Application::Version() { return State().version; }
void Application::SetVersion(const std::string& v) { State().version = v; }

const std::string& Application::Identifier() {
    static const std::string id = "com.quorvin.merge";
    return id;
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::IsPlaying() { return State().playing; }
void Application::SetPlaying(bool playing) { State().playing = playing; }
bool Application::IsFocused() { return State().focused; }
void Application::SetFocused(bool focused) { State().focused = focused; }
void Application::Quit() { State().quit = true; }
bool Application::IsQuitRequested() { return State().quit; }

void Application::Reset() {
    std::string data = State().dataPath;
    std::string content = State().contentPath;
    State() = AppState{};
    State().dataPath = data;
    State().contentPath = content;
}

}  // namespace eng

static const eng::StaticReset kStaticReset(&eng::Application::Reset, eng::StaticReset::Platform);
