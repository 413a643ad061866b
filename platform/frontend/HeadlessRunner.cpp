/*
 * Plays a timed script against an engine that advances in fixed steps, then turns the outcome into
 * an exit status. The loop in Run first sends the releases left over from the previous frame, then
 * executes the commands that are due, steps the engine and moves the wall clock by the same
 * amount. Execute turns one command into queued input or a direct engine call and hands back a
 * failure as text. A failed command does not stop the run: its text is collected, and Finish
 * prints the collection and picks the status.
 */
#include "platform/frontend/HeadlessRunner.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/prefs/SharedPreferences.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/time/WallClock.h"
#include "platform/services/registry/Services.h"
#include "platform/frontend/SceneDump.h"

namespace eng {
namespace {

// A target without a slash goes straight to SceneObject::Find. Otherwise the first segment is
// compared with the visited objects' own names and the remainder is resolved below the match:
// "Menu/Panel/Ok" splits into "Menu" and "Panel/Ok". Null when nothing fits.
SceneObject* FindByNameOrPath(const std::string& target) {
    if (target.find('/') == std::string::npos) return SceneObject::Find(target);
    std::string first = target.substr(0, target.find('/'));
    std::string rest = target.substr(target.find('/') + 1);
    SceneObject* found = nullptr;
    SceneObject::VisitAll(false, [&](const SceneObject& object) {
        if (object.Name() != first) return false;
        Transform* t = object.GetTransform()->Find(rest);
        // A match that is inactive in the hierarchy is passed over, so the search can still reach
        // an active object with the same path elsewhere.
        if (t && t->Owner()->ActiveInHierarchy()) found = t->Owner();
        return found != nullptr;
    });
    return found;
}

}  // namespace

void HeadlessRunner::CheckpointStores() {
    Preferences::Store().CheckpointSoon();
    SharedPreferences::Store().CheckpointSoon();
}

// An empty result means success. Input commands only enter the queue here, while clicks, focus
// changes and clock moves act immediately.
std::string HeadlessRunner::Execute(const ScriptCommand& c, Engine& engine,
                                    const std::function<bool(const std::string&)>& screenshot,
                                    const std::function<bool(const std::string&)>& layout) {
    using K = ScriptCommand::Kind;
    auto& input = engine.GetSystem<InputQueue>();
    const std::string where = "script:" + std::to_string(c.line) + ": ";
    auto fail = [&](const std::string& what, LogLevel level = LogLevel::Error) {
        Log::Write(level, where + what);
        return where + what;
    };
    switch (c.kind) {
        // Tap shares the press with Down.
        case K::Tap:
        case K::Down: input.Push(PointerEvent{PointerEvent::Kind::Down, 0, c.x, c.y}); break;
        case K::Move: input.Push(PointerEvent{PointerEvent::Kind::Move, 0, c.x, c.y}); break;
        case K::Up: input.Push(PointerEvent{PointerEvent::Kind::Up, 0, c.x, c.y}); break;
        case K::Key: input.Push(KeyEvent{c.text, true}); break;
        case K::Type: input.Push(TextEvent{c.text}); break;
        // A click calls the component directly and bypasses the input queue, so it needs no
        // coordinates. A missing object and an object without a clickable component give the same
        // message.
        case K::Click: {
            SceneObject* object = FindByNameOrPath(c.text);
            IScriptClickable* clickable = object ? object->GetComponent<IScriptClickable>() : nullptr;
            if (!clickable) return fail("no active button named '" + c.text + "'");
            // The refusal is logged only as a warning, but the returned text still counts as a
            // failure in the exit status.
            if (!clickable->ScriptClick()) return fail("'" + c.text + "' is not interactable", LogLevel::Warning);
            break;
        }
        case K::Pause:
            // The focus flag changes before the callbacks, so handlers that read it see the new
            // state. Resume sends the two callbacks in the reverse order.
            Application::SetFocused(false);
            engine.SendApplicationFocus(false);
            engine.SendApplicationPause(true);
            // Last, so that values the pause handlers store are already there for the checkpoint.
            CheckpointStores();
            break;
        case K::Resume:
            Application::SetFocused(true);
            engine.SendApplicationPause(false);
            engine.SendApplicationFocus(true);
            break;
        case K::Quit: Application::Quit(); break;
        // Only the wall clock moves; the times of later commands are measured on the runner's
        // clock and stay as they were.
        case K::Clock: WallClock::Advance(c.seconds); break;
        case K::Dump:
            if (!SceneDump::Write(c.text)) return fail("cannot write the dump to '" + c.text + "'");
            break;
        case K::Screenshot:
            // Calling an empty std::function would throw, so a missing handler is reported first.
            if (!screenshot) return fail("screenshots need rendering: run with --screenshot FILE or in a window");
            if (!screenshot(c.text)) return fail("cannot write the screenshot '" + c.text + "'");
            break;
        case K::Layout:
            if (!layout) return fail("a layout needs rendering: run with --screenshot FILE or in a window");
            if (!layout(c.text)) return fail("cannot write the layout '" + c.text + "'");
            break;
    }
    return {};
}

int HeadlessRunner::Finish(const std::vector<std::string>& failures) {
    for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
    if (failures.empty()) return ExitStatus::Ok;
    std::fprintf(stderr, "merge-game: %zu script line%s failed\n", failures.size(), failures.size() == 1 ? "" : "s");
    return ExitStatus::ScriptFailed;
}

int HeadlessRunner::Run(const RunOptions& options, const std::vector<ScriptCommand>& script) {
    // The wall clock reads the start time plus the runner's clock (plus the script's "clock"
    // moves), so countdowns and offline time replay alike however fast the frames run.
    WallClock::Pin(WallClock::UtcTicks());
    // Ticks of the runner's clock already passed on to the wall clock.
    int64_t clockTicks = 0;
    Engine engine;
    Time::SetTimeScale(options.timeScale);
    if (options.onEngineStarted) options.onEngineStarted();
    if (!SceneManager::LoadSceneAsync(options.startScene, SceneLoadMode::Single)) return ExitStatus::CannotRun;

    size_t next = 0;
    // A tap's release goes out one frame after its press.
    std::vector<PointerEvent> releases;
    std::string releaseKey;  // a scripted key goes up one frame after it went down
    std::vector<std::string> failures;
    const float dt = static_cast<float>(options.fixedDt);
    // The limits and the script count the runner's own clock, which no time scale can stop.
    double clock = 0;
    int frame = 0;
    while (!Application::IsQuitRequested()) {
        // Tested before the step, so a limit of 0 runs no frame; an unset limit never ends the
        // loop.
        if (options.frames && frame >= *options.frames) break;
        // The summed deltas can land a hair below the limit. The tolerance ends a 1-second run at
        // 0.9999999999 instead of adding a frame.
        if (options.seconds && clock >= *options.seconds - 1e-9) break;
        auto& input = engine.GetSystem<InputQueue>();
        // Old releases go in before new commands, so a second tap in the next frame arrives as up,
        // then down.
        for (auto& r : releases) input.Push(r);
        releases.clear();
        if (!releaseKey.empty()) input.Push(KeyEvent{releaseKey, false});
        releaseKey.clear();
        // Needs a script in time order, which Script::Parse enforces. All commands due by now run
        // in this frame, in script order; those at time 0 run before the first step.
        while (next < script.size() && script[next].time <= clock + 1e-9) {
            const auto& c = script[next++];
            // No handlers are passed, so screenshot and layout commands fail in this runner.
            if (std::string failure = Execute(c, engine, nullptr); !failure.empty()) failures.push_back(failure);
            if (c.kind == ScriptCommand::Kind::Tap) releases.push_back({PointerEvent::Kind::Up, 0, c.x, c.y});
            if (c.kind == ScriptCommand::Kind::Key) releaseKey = c.text;
            if (Application::IsQuitRequested()) break;
        }
        // A quit skips the step as well. Commands after it stay unexecuted and are not counted as
        // failures.
        if (Application::IsQuitRequested()) break;
        engine.Step(dt);
        clock += dt;
        // The total is rounded rather than each delta, so rounding errors do not pile up. At the
        // default 1/60 the first three moves are 166667, 166666 and 166667 ticks, exactly 500000
        // together.
        const int64_t ticks = std::llround(clock * 1e7);
        WallClock::AdvanceTicks(ticks - clockTicks);
        clockTicks = ticks;
        // Frames run far faster than real time here: let the stand-ins finish what they started
        // (a fetch's simulated latency) so their answers land at a repeatable frame.
        Services::WaitIdle();
        ++frame;
    }
    // Quit handlers run before the save, so preferences they set are included.
    engine.SendApplicationQuit();
    Preferences::Save();
    return Finish(failures);
}

}  // namespace eng
