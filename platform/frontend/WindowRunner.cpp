/*
 * Runs the game in an SDL window, or offscreen to produce one screenshot. Run sets up SDL, the
 * window, the canvas and the engine in that order, then loops: pending releases, window events and
 * due script commands go into the input queue, the engine steps once, and a windowed frame is
 * shown and paced. After the loop come the offscreen screenshot, the quit message, saving the
 * preferences and the script's verdict. The inner block makes the engine and then the canvas go
 * before the window and SDL on the normal way out.
 */
#include "platform/frontend/WindowRunner.h"
#include "platform/frontend/LibraryLogs.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/frontend/HeadlessRunner.h"
#include "platform/frontend/LayoutDump.h"
#include "platform/frontend/SdlAudioBackEnd.h"
#include "platform/frontend/WindowCanvas.h"
#include "platform/frontend/WindowInput.h"
#include "platform/render/display/Screen.h"
#include "platform/services/registry/Services.h"

namespace eng {
namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

}  // namespace

int WindowRunner::Run(const RunOptions& options, const std::vector<ScriptCommand>& script) {
    const bool offscreen = !options.screenshot.empty();
    if (!offscreen && !HasDisplay()) {
        std::fprintf(stderr, "merge-game: no display to open a window on; run with --headless\n");
        return 1;
    }
    // Without a display, SDL is told to use its dummy video driver; the 1 replaces a value already
    // in the environment.
    if (offscreen && !HasDisplay()) setenv("SDL_VIDEODRIVER", "dummy", 1);
    RouteLibraryLogs();
    if (SDL_Init(offscreen ? 0 : SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "merge-game: cannot start the window (%s); run with --headless\n", SDL_GetError());
        return 1;
    }
    int gameW = 0, gameH = 0;
    WindowInput::GameSize(options.windowWidth, options.windowHeight, gameW, gameH);
    // The engine and the first scene are created after this, so they start with the final picture
    // size.
    Screen::SetSize(gameW, gameH);

    SDL_Window* window = nullptr;
    if (!offscreen) {
        window = SDL_CreateWindow("Quorvin Merge", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                  options.windowHeight, SDL_WINDOW_RESIZABLE);
        if (!window) {
            std::fprintf(stderr, "merge-game: cannot open a window (%s); run with --headless\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        // SDL sends the typed text that Translate turns into TextEvents while text input is on.
        SDL_StartTextInput();
    }
    int status = 0;
    {
        WindowCanvas canvas(window, gameW, gameH);
        if (std::string error; !canvas.Open(error)) {
            std::fprintf(stderr, "merge-game: cannot create the renderer (%s)\n", error.c_str());
            if (window) SDL_DestroyWindow(window);
            SDL_Quit();
            return 1;
        }

        // Declared after the canvas, so it is destroyed first, while the renderers still exist.
        Engine engine;
        // Sound plays only in a real window (offscreen runs keep the null back end).
        if (window) SdlAudioBackEnd::Install();
        Time::SetTimeScale(options.timeScale);
        if (options.onEngineStarted) options.onEngineStarted();
        // A failed load skips the loop through status, but the shutdown steps below still run.
        if (!SceneManager::LoadSceneAsync(options.startScene, SceneLoadMode::Single)) status = 1;

        // A screenshot shows the window: the picture letterboxed when the window is wider.
        auto screenshot = [&](const std::string& path) {
            return canvas.Screenshot(path, options.windowWidth, options.windowHeight);
        };
        // The layout of a frame drawn as the screenshot would be.
        auto layout = [&](const std::string& path) {
            const std::vector<FrameRenderer::DrawnItem>* drawn = canvas.DrawRecorded();
            return drawn && LayoutDump::Write(path, *drawn, gameW, gameH);
        };
        size_t next = 0;
        // The up half of a scripted tap waits here for the next frame, so the engine steps once
        // with the finger down.
        std::vector<PointerEvent> releases;
        std::string releaseKey;  // a scripted key goes up one frame after it went down
        bool mouseDown = false;
        bool minimized = false;
        std::vector<std::string> failures;
        // The limits and the script count the runner's own clock, which no time scale can stop.
        double clock = 0;
        int frame = 0;
        auto last = std::chrono::steady_clock::now();
        auto beat = last;
        // Where a window frame's wall time goes, logged at debug level every 300 frames.
        struct Phases {
            double step = 0, draw = 0, present = 0, wait = 0;
            int frames = 0;
        } phases;
        while (status == 0 && !Application::IsQuitRequested()) {
            // Both limits are tested before a step, so a limit of 1 frame steps exactly once.
            if (options.frames && frame >= *options.frames) break;
            // The clock is a sum of rounded steps; the small tolerance stops a sum that ends a
            // hair short of the limit from costing another frame.
            if (options.seconds && clock >= *options.seconds - 1e-9) break;
            auto& input = engine.GetSystem<InputQueue>();
            // Releases from the last frame go in ahead of new input, so a tap's up comes before
            // the next tap's down.
            for (auto& r : releases) input.Push(r);
            releases.clear();
            if (!releaseKey.empty()) input.Push(KeyEvent{releaseKey, false});
            releaseKey.clear();

            SDL_Event ev;
            while (window && SDL_PollEvent(&ev)) {
                int ww, wh;
                SDL_GetWindowSize(window, &ww, &wh);
                // The window can be resized between events, so the placement is worked out afresh
                // for each one, while the game's size stays as chosen at the start.
                if (auto mapped = WindowInput::Translate(ev, WindowInput::Fit(ww, wh, gameW, gameH), mouseDown)) {
                    std::visit([&](auto&& e) { input.Push(e); }, *mapped);
                    continue;
                }
                if (ev.type == SDL_QUIT) {
                    Application::Quit();
                } else if (ev.type == SDL_WINDOWEVENT) {
                    // The minimized flag pairs the messages: a repeated minimise or a restore
                    // without one sends nothing. Focus is lost before the pause and regained after
                    // it ends.
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized) {
                        minimized = true;
                        Application::SetFocused(false);
                        engine.SendApplicationFocus(false);
                        engine.SendApplicationPause(true);
                        HeadlessRunner::CheckpointStores();
                    } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED && minimized) {
                        minimized = false;
                        Application::SetFocused(true);
                        engine.SendApplicationPause(false);
                        engine.SendApplicationFocus(true);
                    }
                }
            }
            // Runs the commands that are due, in script order, within one frame; two commands at
            // 0.5 both run in the first frame whose clock reaches 0.5. The loop stops at the first
            // command not yet due, even if a later one has an earlier time.
            while (next < script.size() && script[next].time <= clock + 1e-9) {
                const auto& c = script[next++];
                // A failed command does not stop the run; the failures are collected and judged by
                // Finish at the end.
                if (std::string failure = HeadlessRunner::Execute(c, engine, screenshot, layout); !failure.empty())
                    failures.push_back(failure);
                if (c.kind == ScriptCommand::Kind::Tap) releases.push_back({PointerEvent::Kind::Up, 0, c.x, c.y});
                if (c.kind == ScriptCommand::Kind::Key) releaseKey = c.text;
            }
            // A quit from the window or the script takes effect before another step is made.
            if (Application::IsQuitRequested()) break;

            // Offscreen runs step a fixed delta so a screenshot of frame N is repeatable.
            float dt = static_cast<float>(options.fixedDt);
            if (!offscreen) {
                auto now = std::chrono::steady_clock::now();
                // Measured from the start of the previous frame's step to this one, so drawing and
                // the pacing wait are included.
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            const auto stepStart = std::chrono::steady_clock::now();
            engine.Step(dt);
            phases.step += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
            clock += dt;
            // Offscreen frames run faster than real time: let the stand-ins finish, as headless.
            if (offscreen) Services::WaitIdle();
            ++frame;

            if (window) {
                canvas.Show();
                phases.draw += canvas.LastDrawSeconds();
                phases.present += canvas.LastPresentSeconds();
                // Frames start on a steady beat of the target rate; a late frame starts the beat anew.
                const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
                const auto budget = std::chrono::nanoseconds(1'000'000'000LL / fps);
                const auto now = std::chrono::steady_clock::now();
                // At 60 frames a second the budget is 16.67 ms. If the beat is due at 100 ms and
                // it is now 110, the beat is kept, the sleep returns at once and the next frame
                // can catch up. If it is now 130, more than one budget late, the beat restarts at
                // 130 instead of rushing several frames to make up the loss.
                beat += budget;
                if (beat < now - budget)
                    beat = now;
                else
                    std::this_thread::sleep_until(beat);
                phases.wait += std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
                if (++phases.frames == 300) {
                    // Turns a sum of seconds into a mean in milliseconds: 0.6 s of stepping over
                    // 300 frames prints as 2.00 ms.
                    const double ms = 1000.0 / phases.frames;
                    Log::Debug(fmt::format("window frame (mean of {}): step {:.2f} ms, draw {:.2f} ms, present {:.2f} ms, "
                                           "pacing wait {:.2f} ms",
                                           phases.frames, phases.step * ms, phases.draw * ms, phases.present * ms,
                                           phases.wait * ms));
                    phases = {};
                }
            }
        }
        // Taken while the engine is still running, so it shows the state after the last step; a
        // run whose scene failed to load takes none.
        if (offscreen && status == 0 && !screenshot(options.screenshot)) status = ExitStatus::CannotRun;
        engine.SendApplicationQuit();
        Preferences::Save();
        const int scripted = HeadlessRunner::Finish(failures);
        // Script failures decide the exit status only when nothing went wrong earlier, so a failed
        // load or screenshot is not masked.
        if (status == ExitStatus::Ok) status = scripted;
    }
    // Destroyed after the block above because the canvas's renderer draws into this window.
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace eng
