// The task scheduler of the engine.
#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/tasks/TaskState.h"

namespace eng {

using detail::WaitKind;

// Runs the task synchronously up to its first wait before returning, so the handle may already
// belong to a finished task. An invalid task or an inactive owner yields an empty handle; only the
// latter is logged.
TaskHandle Engine::StartTaskOn(GameBehaviour* owner, Task task) {
    if (!task.IsValid()) return {};
    if (!owner->Owner()->ActiveInHierarchy()) {
        Log::Error("Task couldn't be started because the game object '" + owner->Name() + "' is inactive");
        return {};
    }
    auto state = std::make_unique<TaskState>();
    state->id = nextTaskId_++;
    state->root = task.Release();
    // SetTaskWait finds the state through this pointer when the coroutine suspends, so it has to
    // be in place before the first resume.
    state->root.promise().state = state.get();
    state->leaf = state->root;
    state->owner = owner;
    TaskState* raw = state.get();
    tasks_.push_back(std::move(state));
    ResumeTask(*raw);
    return TaskHandle{raw->id};
}

void Engine::ResumeTask(TaskState& t) {
    // Cleared before the resume because the coroutine records its next wait through SetTaskWait
    // while it runs; clearing afterwards would lose that wait.
    t.kind = WaitKind::None;
    t.predicate = nullptr;
    // While this is set, ResumeTasks skips the task and CollectTasks keeps its coroutine frame,
    // even if the task stops itself.
    t.running = true;
    std::coroutine_handle<> leaf = t.leaf;
    leaf.resume();
    t.running = false;
    if (t.root.done()) {
        t.done = true;
        if (auto error = t.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                LogException("task", t.owner && !t.stopped ? t.owner : nullptr, e.what());
            } catch (...) {
                LogException("task", nullptr, "unknown exception");
            }
        }
    }
}

void Engine::SetTaskWait(Task::Handle h, int kind, double amount, std::function<bool()> predicate, uint64_t other) {
    TaskState* t = h.promise().state;
    if (!t) return;
    t->leaf = h;
    t->kind = static_cast<WaitKind>(kind);
    t->predicate = std::move(predicate);
    t->other = other;
    t->suspendFrame = clock_.frameCount;
    // True only during the end-of-frame pass. An EndOfFrame wait made earlier in frame 7 ends with
    // frame 7; one made inside that pass lasts until the end of frame 8.
    t->suspendedAtEnd = resuming_;
    switch (t->kind) {
        // Waiting 3 frames from frame 10 sets the target to 13.
        case WaitKind::Frames: t->target = clock_.frameCount + amount; break;
        case WaitKind::Seconds: t->target = clock_.time + amount; break;
        case WaitKind::RealSeconds: t->target = clock_.realtime + amount; break;
        default: t->target = 0; break;
    }
}

void Engine::ResumeTasks(bool endOfFrame) {
    resuming_ = endOfFrame;
    size_t n = tasks_.size();
    // Tasks started during the pass are appended past n and have already run to their first wait,
    // so they are left for a later pass. Indexing survives the vector growing.
    for (size_t i = 0; i < n; ++i) {
        TaskState& t = *tasks_[i];
        if (t.done || t.stopped || t.running) continue;
        bool ready = false;
        bool later = clock_.frameCount > t.suspendFrame;
        switch (t.kind) {
            case WaitKind::None: ready = !endOfFrame; break;
            case WaitKind::NextFrame: ready = !endOfFrame && later; break;
            case WaitKind::Frames: ready = !endOfFrame && clock_.frameCount >= t.target; break;
            // Requiring a later frame makes even a zero-second wait last until the next one.
            case WaitKind::Seconds: ready = !endOfFrame && later && clock_.time >= t.target; break;
            case WaitKind::RealSeconds: ready = !endOfFrame && later && clock_.realtime >= t.target; break;
            case WaitKind::Until:
            case WaitKind::While:
                if (endOfFrame) break;
                try {
                    // Until resumes on true, While on false. A predicate that throws a
                    // std::exception ends its task.
                    ready = t.predicate() == (t.kind == WaitKind::Until);
                } catch (const std::exception& e) {
                    LogException("task condition", t.owner, e.what());
                    t.stopped = true;
                }
                break;
            case WaitKind::EndOfFrame: ready = endOfFrame && (later || !t.suspendedAtEnd); break;
            // A waiter placed after the awaited task in the list can resume in the same pass that
            // finishes it; one placed before waits for the next pass.
            case WaitKind::Other: ready = !endOfFrame && !IsTaskRunning(t.other); break;
        }
        // The predicate itself may have stopped the task.
        if (ready && !t.stopped) ResumeTask(t);
    }
    resuming_ = false;
    CollectTasks();
}

void Engine::CollectTasks() {
    for (size_t i = 0; i < tasks_.size();) {
        TaskState& t = *tasks_[i];
        if ((t.done || t.stopped) && !t.running) {
            // Taken out of the list before the coroutine is destroyed, since destructors of its
            // locals may call back into the scheduler and change tasks_.
            auto owned = std::move(tasks_[i]);
            tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
            if (owned->root) owned->root.destroy();
        } else {
            ++i;
        }
    }
}

// Only marks the task: code already running continues to its next suspension, and CollectTasks
// frees the coroutine later.
void Engine::StopTask(TaskHandle h) {
    for (auto& t : tasks_)
        if (t->id == h.id) t->stopped = true;
}

void Engine::StopTasksOf(GameBehaviour* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner) t->stopped = true;
}

// Waiting tasks count as running; an id already collected gives false.
bool Engine::IsTaskRunning(uint64_t id) const {
    for (auto& t : tasks_)
        if (t->id == id) return !t->done && !t->stopped;
    return false;
}

size_t Engine::RunningTaskCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->done && !t->stopped; }));
}

}  // namespace eng
