/*
 * Ties tasks to this behaviour through the current engine, and keeps animation event handlers by
 * function name.
 */
#include "platform/engine/MonoBehaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace eng {

MonoBehaviour::MonoBehaviour() = default;
MonoBehaviour::~MonoBehaviour() = default;

TaskHandle MonoBehaviour::StartTask(Task task) { return Engine::Current().StartTaskOn(this, std::move(task)); }

void MonoBehaviour::StopTask(TaskHandle handle) { Engine::Current().StopTask(handle); }

void MonoBehaviour::StopAllTasks() { Engine::Current().StopTasksOf(this); }

void MonoBehaviour::RegisterAnimationEvent(const std::string& functionName,
                                           std::function<void(const AnimationEvent&)> handler) {
    // A second registration under the same name replaces the first.
    animationEvents_[functionName] = std::move(handler);
}

bool MonoBehaviour::InvokeAnimationEvent(const AnimationEvent& event) {
    auto it = animationEvents_.find(event.functionName);
    // False tells the caller that no handler has this name; true says nothing about how the
    // handler fared.
    if (it == animationEvents_.end()) return false;
    auto handler = it->second;  // the handler may re-register itself
    Engine::Guard("animation event", this, [&] { handler(event); });
    return true;
}

}  // namespace eng
