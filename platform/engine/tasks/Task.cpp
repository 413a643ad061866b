/*
 * Passes control between nested coroutines, keeping the shared state's leaf on the innermost one,
 * and forwards waits and running checks to the engine.
 */
#include "platform/engine/tasks/Task.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/tasks/TaskState.h"

namespace eng {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    // Without a caller to continue, control returns to whoever resumed the task.
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    // The child shares its parent's state, so deeper nesting updates the same leaf.
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->leaf = child;
    return child;
}

namespace detail {

void SetWait(Task::Handle h, WaitKind kind, double amount, std::function<bool()> predicate, uint64_t other) {
    Engine::Current().SetTaskWait(h, static_cast<int>(kind), amount, std::move(predicate), other);
}

bool IsTaskRunning(uint64_t id) {
    Engine* e = Engine::TryCurrent();
    return e && e->IsTaskRunning(id);
}

}  // namespace detail
}  // namespace eng
