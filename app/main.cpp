// merge-game: runs the game in a window, or headless with --headless.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "content/Content.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/services/Services.h"
#include "platform/services/DesktopAdMediation.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/AppAdManagerDebugUI.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "platform/frontend/HeadlessRunner.h"
#include "platform/frontend/RunOptions.h"
#include "platform/frontend/Script.h"
#include "platform/frontend/WindowRunner.h"

namespace {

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

/// A number from `min` to `max` (above `min` when `aboveMin`); NaN and infinities are refused.
CLI::Validator Number(double min, double max, bool aboveMin = false) {
    auto range = [=] {
        if (max == std::numeric_limits<double>::max()) return fmt::format("a number {} {}", aboveMin ? "above" : "from", min);
        return fmt::format("a number {} {} to {}", aboveMin ? "above" : "from", min, max);
    };
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const char* begin = text.c_str();
            char* end = nullptr;
            errno = 0;
            const double v = std::strtod(begin, &end);
            const bool inRange = aboveMin ? v > min : v >= min;
            if (text.empty() || end != begin + text.size() || errno == ERANGE || !std::isfinite(v) || !inRange ||
                v > max)
                return "expected " + range() + ", got '" + text + "'";
            return {};
        },
        "NUMBER");
}

}  // namespace

int main(int argc, char** argv) {
    eng::RunOptions o;
    CLI::App app{"Quorvin Merge: a casual merge game"};
    std::string window;
    std::optional<unsigned> seed;
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_option("--data-dir", o.dataDir, "Folder for saves and logs (default: $XDG_DATA_HOME/quorvin-merge)");
    app.add_option("--remote-config", o.remoteConfig, "Remote configuration source: a JSON file or URL");
    app.add_option("--seed", seed, "Seed of the shared random generator");
    constexpr double kAny = std::numeric_limits<double>::max();
    app.add_option("--frames", o.frames, "Quit after N frames")->check(Number(1, std::numeric_limits<int>::max()));
    app.add_option("--seconds", o.seconds, "Quit after S seconds of the runner's clock")->check(Number(0, kAny, true));
    app.add_option("--fixed-dt", o.fixedDt, "Frame delta of the headless runner in seconds (default 1/60)")
        ->check(Number(0.0001, 1.0));
    app.add_option("--time-scale", o.timeScale, "Game time scale")->check(Number(0, 100));
    app.add_option("--script", o.script, "Script file of tester commands")->check(CLI::ExistingFile);
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or none")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}));
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_option("--screenshot", o.screenshot, "Render the last frame to a PNG file and quit");
    app.add_option("--opened-from-notification", o.openedFromNotification,
                   "Payload JSON of the notification the game was opened from");
    try {
        app.parse(argc, argv);
        if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight))
            throw CLI::ValidationError("--window", "expected WxH, e.g. 540x960");
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "merge-game: %s\n", e.what());
        return eng::ExitStatus::BadUsage;
    }
    o.seed = seed;
    // The dispatcher is the first object, so its drain runs before every other Update.
    o.onEngineStarted = [] { Quorvin::SDK::MainThreadDispatcher::Ensure(); };
    // In the window a full-screen advert is the advertising debug panel: close = watched,
    // skip = closed early, fail = failed. Headless adverts play a few seconds and complete.
    if (!o.headless)
        eng::DesktopAdMediation::SetShowHook([](eng::AdMediationFormat, eng::DesktopAdMediation::ShowEnd end) {
            Quorvin::SDK::AdManager* manager = Quorvin::SDK::AdManager::Instance();
            auto* ui = manager ? dynamic_cast<Quorvin::SDK::Ads::AppAdManagerDebugUI*>(manager->DebugUI()) : nullptr;
            if (!ui) return end.close(true);
            ui->ShowDummyAd("Advert", [end] { end.close(true); }, [end] { end.close(false); },
                            [end] { end.fail("the tester failed the advert"); });
        });

    eng::LogLevel level;
    eng::Log::ParseLevel(o.logLevel, level);
    eng::Log::SetLevel(level);

    std::vector<eng::ScriptCommand> script;
    if (!o.script.empty()) {
        auto parsed = eng::Script::Load(o.script);
        if (!parsed.Ok()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return eng::ExitStatus::BadUsage;
        }
        script = std::move(parsed.commands);
    }

    if (!eng::Application::SetPersistentDataPath(o.dataDir.empty() ? eng::Application::DefaultDataPath() : o.dataDir)) {
        std::fprintf(stderr, "merge-game: cannot create the data folder '%s'\n", o.dataDir.c_str());
        return eng::ExitStatus::CannotRun;
    }
    eng::Log::SetFile(eng::Application::PersistentDataPath() + "/game.log");
    if (o.seed) eng::Random::InitState(static_cast<int>(*o.seed));
    eng::Services::Settings().remoteConfigSource = o.remoteConfig;
    eng::Services::Settings().openedFromNotification = o.openedFromNotification;
    // A store that cannot be read and written is never taken for a new player's: the run stops
    // before anything could write to it.
    if (!eng::Preferences::Open(eng::Application::PersistentDataPath())) {
        std::fprintf(stderr, "merge-game: cannot use the saved progress in %s: %s; nothing was changed\n",
                     eng::Preferences::FilePath().c_str(), eng::Preferences::LastError().c_str());
        eng::Log::SetFile("");
        return eng::ExitStatus::CannotRun;
    }
    content::RegisterAll();

    int status;
    if (o.headless && o.screenshot.empty()) {
        status = eng::HeadlessRunner::Run(o, script);
    } else {
        // A screenshot asked for headless renders offscreen, as it does without a display.
        status = eng::WindowRunner::Run(o, script);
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
