#include "platform/frontend/HeadlessRunner.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/services/Services.h"
#include "platform/frontend/SceneDump.h"

namespace eng {
namespace {

SceneObject* FindByNameOrPath(const std::string& target) {
    if (target.find('/') == std::string::npos) return SceneObject::Find(target);
    std::string first = target.substr(0, target.find('/'));
    std::string rest = target.substr(target.find('/') + 1);
    SceneObject* found = nullptr;
    SceneObject::VisitAll(false, [&](const SceneObject& go) {
        if (go.Name() != first) return false;
        Transform* t = go.GetTransform()->Find(rest);
        if (t && t->Owner()->ActiveInHierarchy()) found = t->Owner();
        return found != nullptr;
    });
    return found;
}

}  // namespace

void HeadlessRunner::Execute(const ScriptCommand& c, Engine& engine,
                             const std::function<bool(const std::string&)>& screenshot) {
    using K = ScriptCommand::Kind;
    auto& input = engine.GetSystem<InputQueue>();
    switch (c.kind) {
        case K::Tap:
        case K::Down: input.Push(PointerEvent{PointerEvent::Kind::Down, 0, c.x, c.y}); break;
        case K::Move: input.Push(PointerEvent{PointerEvent::Kind::Move, 0, c.x, c.y}); break;
        case K::Up: input.Push(PointerEvent{PointerEvent::Kind::Up, 0, c.x, c.y}); break;
        case K::Key: input.Push(KeyEvent{"escape", true}); break;
        case K::Click: {
            SceneObject* go = FindByNameOrPath(c.text);
            IScriptClickable* clickable = go ? go->GetComponent<IScriptClickable>() : nullptr;
            if (!clickable)
                Log::Error("script:" + std::to_string(c.line) + ": no active button named '" + c.text + "'");
            else if (!clickable->ScriptClick())
                Log::Warning("script:" + std::to_string(c.line) + ": '" + c.text + "' is not interactable");
            break;
        }
        case K::Pause:
            Application::SetFocused(false);
            engine.SendApplicationFocus(false);
            engine.SendApplicationPause(true);
            break;
        case K::Resume:
            Application::SetFocused(true);
            engine.SendApplicationPause(false);
            engine.SendApplicationFocus(true);
            break;
        case K::Quit: Application::Quit(); break;
        case K::Clock: WallClock::Advance(c.seconds); break;
        case K::Dump: SceneDump::Write(c.text); break;
        case K::Screenshot:
            if (!screenshot || !screenshot(c.text))
                Log::Error("script:" + std::to_string(c.line) + ": screenshots need the windowed front end");
            break;
    }
}

int HeadlessRunner::Run(const RunOptions& options, const std::vector<ScriptCommand>& script) {
    Engine engine;
    Time::SetTimeScale(options.timeScale);
    if (options.onEngineStarted) options.onEngineStarted();
    if (!SceneManager::LoadSceneAsync(options.startScene, SceneLoadMode::Single)) return 1;

    size_t next = 0;
    // A tap's release goes out one frame after its press.
    std::vector<PointerEvent> releases;
    bool releaseKey = false;
    const float dt = static_cast<float>(options.fixedDt);
    int frame = 0;
    while (!Application::IsQuitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && Time::GetTime() >= *options.seconds - 1e-9) break;
        auto& input = engine.GetSystem<InputQueue>();
        for (auto& r : releases) input.Push(r);
        releases.clear();
        if (releaseKey) input.Push(KeyEvent{"escape", false});
        releaseKey = false;
        while (next < script.size() && script[next].time <= Time::GetTime() + 1e-9) {
            const auto& c = script[next++];
            Execute(c, engine, nullptr);
            if (c.kind == ScriptCommand::Kind::Tap) releases.push_back({PointerEvent::Kind::Up, 0, c.x, c.y});
            if (c.kind == ScriptCommand::Kind::Key) releaseKey = true;
            if (Application::IsQuitRequested()) break;
        }
        if (Application::IsQuitRequested()) break;
        engine.Step(dt);
        // Frames run far faster than real time here: let the stand-ins finish what they started
        // (a fetch's simulated latency) so their answers land at a repeatable frame.
        Services::WaitIdle();
        ++frame;
    }
    engine.SendApplicationQuit();
    Preferences::Save();
    return 0;
}

}  // namespace eng
