// merge-game: runs the game in a window, or headless with --headless. Built twice: merge-game
// runs headless itself and hands a window or a screenshot to merge-game-window beside it, the
// same program with the SDL front end, so a headless start loads none of SDL's libraries.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "content/BoardLayers.h"
#include "content/Content.h"
#include "content/FlightLayers.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/JsonReader.h"
#include "platform/engine/prefs/DataFolderLock.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/tasks/Task.h"
#include "platform/services/registry/Services.h"
#include "platform/services/admediation/DesktopAdMediation.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/manager/AppAdManagerDebugUI.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "platform/frontend/HeadlessRunner.h"
#include "platform/frontend/RunOptions.h"
#include "platform/frontend/Script.h"
#ifdef QUORVIN_WINDOW_FRONT_END
#include "platform/frontend/WindowRunner.h"
#endif

namespace {

eng::Task RunAfter(double seconds, std::function<void()> then) {
    co_await eng::WaitRealSeconds(seconds);
    then();
}

// Runs `then` after that many seconds of the runner's clock, on the dispatcher, which lives as
// long as the game.
void AfterRunnerSeconds(double seconds, std::function<void()> then) {
    Quorvin::SDK::MainThreadDispatcher* dispatcher = Quorvin::SDK::MainThreadDispatcher::Instance();
    if (!dispatcher) return then();
    dispatcher->StartTask(RunAfter(seconds, std::move(then)));
}

/// The folder holds what an earlier launch leaves: the device id, a log or a stand-in's records.
bool FolderWasUsed(const std::string& dir) {
    namespace fs = std::filesystem;
    for (const char* name : {"device-id", "game.log", "analytics.jsonl", "attribution.jsonl", "crash.log",
                             "notifications.json", "remote-config-active.json"}) {
        std::error_code ec;
        if (fs::file_size(fs::path(dir) / name, ec) > 0 && !ec) return true;
    }
    return false;
}

bool ParseWindowSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        h = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (...) {
        return false;
    }
    return w >= 100 && h >= 100 && w <= 8192 && h <= 8192;
}

/// A finite number that `accept` takes; anything else (NaN, infinities, text) is refused with
/// "expected <what>, got '<text>'".
CLI::Validator FiniteNumber(std::function<bool(double)> accept, std::string what) {
    return CLI::Validator(
        [accept = std::move(accept), what = std::move(what)](std::string& text) -> std::string {
            const char* begin = text.c_str();
            char* end = nullptr;
            const double v = std::strtod(begin, &end);
            if (text.empty() || end != begin + text.size() || !std::isfinite(v) || !accept(v))
                return "expected " + what + ", got '" + text + "'";
            return {};
        },
        "NUMBER");
}

/// The payload of this game's notifications: {"list":["ID","TYPE","PARAM"]}, three texts.
CLI::Validator NotificationPayload() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto j = eng::JsonReader::Parse(text);
            bool ok = j.is_object() && j.contains("list") && j["list"].is_array() && j["list"].size() == 3;
            for (size_t i = 0; ok && i < 3; ++i) ok = j["list"][i].is_string();
            return ok ? std::string() : "expected {\"list\":[\"ID\",\"TYPE\",\"PARAM\"]}, three texts";
        },
        "JSON");
}

#ifdef QUORVIN_WINDOW_FRONT_END
bool NeedsWindowFrontEnd(const eng::RunOptions&) { return false; }
int RunWindowFrontEnd(char**) { return eng::ExitStatus::CannotRun; }
int RunInWindow(const eng::RunOptions& o, const std::vector<eng::ScriptCommand>& script) {
    return eng::WindowRunner::Run(o, script);
}
#else
bool NeedsWindowFrontEnd(const eng::RunOptions& o) { return !o.headless || !o.screenshot.empty(); }
/// Replaces this process with merge-game-window from the same folder, with the same arguments.
int RunWindowFrontEnd(char** argv) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) folder = std::filesystem::path(argv[0]).parent_path();
    const std::string path = (folder / "merge-game-window").string();
    execv(path.c_str(), argv);
    std::fprintf(stderr, "merge-game: cannot start the window front end %s: %s\n", path.c_str(), std::strerror(errno));
    return eng::ExitStatus::CannotRun;
}
int RunInWindow(const eng::RunOptions&, const std::vector<eng::ScriptCommand>&) { return eng::ExitStatus::CannotRun; }
#endif

}  // namespace

int main(int argc, char** argv) {
    eng::RunOptions o;
    CLI::App app{"Quorvin Merge: a casual merge game"};
    std::string window;
    std::optional<unsigned> seed;
    bool inEEA = false;
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_option("--data-dir", o.dataDir, "Folder for saves and logs (default: $XDG_DATA_HOME/quorvin-merge)");
    app.add_option("--remote-config", o.remoteConfig, "Remote configuration source: a JSON file or URL");
    app.add_option("--seed", seed, "Seed of the shared random generator");
    app.add_option("--frames", o.frames, "Quit after N frames")
        ->check(FiniteNumber([](double v) { return v >= 1 && v <= std::numeric_limits<int>::max(); },
                             "a whole number of frames, 1 or more"));
    app.add_option("--seconds", o.seconds, "Quit after S seconds of the runner's clock")
        ->check(FiniteNumber([](double v) { return v > 0; }, "a number of seconds above 0"));
    app.add_option("--fixed-dt", o.fixedDt, "Frame delta of the headless runner in seconds (default 1/60)")
        ->check(FiniteNumber([](double v) { return v >= 0.0001 && v <= 1; }, "a number of seconds from 0.0001 to 1"));
    app.add_option("--time-scale", o.timeScale, "Game time scale")
        ->check(FiniteNumber([](double v) { return v >= 0 && v <= 100; }, "a number from 0 to 100"));
    app.add_option("--script", o.script, "Script file of tester commands")->check(CLI::ExistingFile);
    app.set_version_flag("--version", "Quorvin Merge " + eng::Application::Version());
    app.add_option("--log-level", o.logLevel,
                   "What the terminal shows: debug, info, warning (the default), error or none; game.log in the "
                   "data folder keeps info and above whatever this is")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}));
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_option("--screenshot", o.screenshot, "Render the last frame to a PNG file and quit");
    app.add_option("--opened-from-notification", o.openedFromNotification,
                   "Payload of the notification the game was opened from: {\"list\":[\"ID\",\"TYPE\",\"PARAM\"]}")
        ->check(NotificationPayload());
    app.add_flag("--in-eea", inEEA, "The EU check's stand-in answers that the device is in the EEA");
    bool offline = false;
    app.add_flag("--offline", offline, "The device reports no internet connection");
    try {
        app.parse(argc, argv);
        if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight))
            throw CLI::ValidationError("--window", "expected WxH, e.g. 540x960");
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help, --version
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "merge-game: %s\n", e.what());
        return eng::ExitStatus::BadUsage;
    }
    if (NeedsWindowFrontEnd(o)) return RunWindowFrontEnd(argv);
    o.seed = seed;
    // The dispatcher is the first object, so its drain runs before every other Update. The seed
    // restarts the run's random sequence before anything draws from it.
    o.onEngineStarted = [seed] {
        if (seed) eng::Random::InitState(*seed);
        Quorvin::SDK::MainThreadDispatcher::Ensure();
    };
    // In the window a full-screen advert is the advertising debug panel: close = watched,
    // skip = closed early, fail = failed; each hides the panel, then ends the advert. Headless
    // adverts play a few seconds and complete; there the stand-in's fills and adverts take their
    // time on the runner's clock, so a script knows when an advert is loaded and when it is over.
    if (o.headless) eng::DesktopAdMediation::SetTimer(AfterRunnerSeconds);
    if (!o.headless)
        eng::DesktopAdMediation::SetShowHook([](eng::AdMediationFormat, eng::DesktopAdMediation::ShowEnd end) {
            Quorvin::SDK::AdManager* manager = Quorvin::SDK::AdManager::Instance();
            auto* ui = manager ? dynamic_cast<Quorvin::SDK::Ads::AppAdManagerDebugUI*>(manager->DebugUI()) : nullptr;
            if (!ui) return end.close(true);
            const eng::Ref<eng::SceneObject> panel = ui->DebugAdPanel;
            auto hidingPanel = [panel](std::function<void()> then) {
                return [panel, then = std::move(then)] {
                    if (eng::SceneObject* p = panel.Get()) p->SetActive(false);
                    then();
                };
            };
            ui->ShowDummyAd("Advert", hidingPanel([end] { end.close(true); }), hidingPanel([end] { end.close(false); }),
                            hidingPanel([end] { end.fail("the tester failed the advert"); }));
        });

    eng::LogLevel level;
    eng::Log::ParseLevel(o.logLevel, level);
    eng::Log::SetLevel(level);
    eng::Log::SetFileLevel(std::min(level, eng::LogLevel::Info));

    std::vector<eng::ScriptCommand> script;
    if (!o.script.empty()) {
        auto parsed = eng::Script::Load(o.script);
        if (!parsed.Ok()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return eng::ExitStatus::BadUsage;
        }
        script = std::move(parsed.commands);
    }
    // The picture is taken when the run ends, so a screenshot run must have an end.
    const bool scriptQuits = std::any_of(script.begin(), script.end(),
                                         [](const eng::ScriptCommand& c) { return c.kind == eng::ScriptCommand::Kind::Quit; });
    if (!o.screenshot.empty() && !o.frames && !o.seconds && !scriptQuits) {
        std::fprintf(stderr, "merge-game: --screenshot needs --frames, --seconds or a script that quits\n");
        return eng::ExitStatus::BadUsage;
    }

    if (!eng::Application::SetDataFolder(o.dataDir.empty() ? eng::Application::DefaultDataPath() : o.dataDir)) {
        std::fprintf(stderr, "merge-game: cannot create the data folder '%s'\n", o.dataDir.c_str());
        return eng::ExitStatus::CannotRun;
    }
    // One game at a time on a folder: a second one would lose or double the first one's moves.
    eng::DataFolderLock folderLock;
    if (folderLock.Acquire(eng::Application::DataFolder()) == eng::DataFolderLock::Result::InUse) {
        std::fprintf(stderr, "merge-game: the data folder %s is in use by another merge-game\n",
                     eng::Application::DataFolder().c_str());
        return eng::ExitStatus::CannotRun;
    }
    // Read before this run writes its own log: a store without values is damaged in a folder
    // an earlier launch has used.
    if (FolderWasUsed(eng::Application::DataFolder())) eng::Preferences::Store().ExpectEntriesAtNextOpen();
    eng::Log::SetFile(eng::Application::DataFolder() + "/game.log");
    eng::Services::Settings().remoteConfigSource = o.remoteConfig;
    eng::Services::Settings().openedFromNotification = o.openedFromNotification;
    if (inEEA) eng::Services::Settings().requestInEEA = true;
    if (offline) eng::Services::Settings().internetReachability = eng::InternetReachability::NotReachable;
    // A store that cannot be read and written is never taken for a new player's: the run stops
    // before anything could write to it.
    if (!eng::Preferences::Open(eng::Application::DataFolder())) {
        std::fprintf(stderr, "merge-game: cannot use the saved progress in %s: %s; nothing was changed\n",
                     eng::Preferences::FilePath().c_str(), eng::Preferences::LastError().c_str());
        eng::Log::SetFile("");
        return eng::ExitStatus::CannotRun;
    }
    content::RegisterAll();
    content::DefineFlightLayers();
    content::DefineBoardLayers();

    int status;
    if (o.headless && o.screenshot.empty()) {
        status = eng::HeadlessRunner::Run(o, script);
    } else {
        // A screenshot asked for headless renders offscreen, as it does without a display.
        status = RunInWindow(o, script);
    }
    const std::string prefsPath = eng::Preferences::FilePath();
    if (!eng::Preferences::Close()) {
        std::fprintf(stderr, "merge-game: the last changes could not be saved to %s: %s\n", prefsPath.c_str(),
                     eng::Preferences::LastError().c_str());
        if (status == eng::ExitStatus::Ok || status == eng::ExitStatus::ScriptFailed) status = eng::ExitStatus::CannotRun;
    }
    eng::Services::Reset();
    eng::Log::SetFile("");
    return status;
}
