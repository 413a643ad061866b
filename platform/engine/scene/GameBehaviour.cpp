/*
 * Connects game behaviours to the current engine, which runs their tasks and frame hooks, and
 * keeps each behaviour's own table of animation event handlers.
 */
#include "platform/engine/scene/GameBehaviour.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace eng {

GameBehaviour::GameBehaviour() = default;
GameBehaviour::~GameBehaviour() = default;

void GameBehaviour::DropHook(int hook) {
    if (Engine* engine = Engine::TryCurrent()) engine->DropHook(this, static_cast<Engine::FrameHook>(hook));
}

// The engine reaches this base version only when the hook is not overridden. An override that
// called it would drop its own hook.
void GameBehaviour::PhysicsUpdate() { DropHook(Engine::kPhysicsUpdateHook); }
void GameBehaviour::Update() { DropHook(Engine::kUpdateHook); }
void GameBehaviour::AfterUpdate() { DropHook(Engine::kAfterUpdateHook); }

TaskHandle GameBehaviour::StartTask(Task task) { return Engine::Current().StartTaskOn(this, std::move(task)); }

void GameBehaviour::StopTask(TaskHandle handle) { Engine::Current().StopTask(handle); }

void GameBehaviour::StopAllTasks() { Engine::Current().StopTasksOf(this); }

void GameBehaviour::RegisterAnimationEvent(const std::string& functionName,
                                           std::function<void(const AnimationEvent&)> handler) {
    // One handler is kept per name; registering the name again replaces it.
    animationEvents_[functionName] = std::move(handler);
}

bool GameBehaviour::InvokeAnimationEvent(const AnimationEvent& event) {
    auto it = animationEvents_.find(event.functionName);
    if (it == animationEvents_.end()) return false;
    // Replacing the map entry during the call would destroy the function being run, hence the
    // copy.
    auto handler = it->second;  // the handler may re-register itself
    Engine::Guard("animation event", this, [&] { handler(event); });
    return true;
}

}  // namespace eng
