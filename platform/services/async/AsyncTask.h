#pragma once
// The result of an SDK call that completes later, often on a thread of the SDK: a shared handle
// that callers poll once a frame (IsDone) or continue from (ContinueWith). Continuations run on
// the thread that completes the task, or at once on the caller's thread when it is already done;
// code that touches game state hands them to the main thread itself. A continuation that throws
// is logged at error level.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/core/Log.h"

namespace eng {

enum class TaskStatus { Running, Completed, Faulted, Canceled };

/// "Running", "Completed", "Faulted" or "Canceled".
inline const char* ToString(TaskStatus s) {
    switch (s) {
        case TaskStatus::Running: return "Running";
        case TaskStatus::Completed: return "Completed";
        case TaskStatus::Faulted: return "Faulted";
        case TaskStatus::Canceled: return "Canceled";
    }
    return "Unknown";
}

template <class T>
class AsyncTask {
public:
    using Continuation = std::function<void(const AsyncTask&)>;

    /// A running task.
    AsyncTask() : state_(std::make_shared<State>()) {}

    /// A task already completed with a value.
    static AsyncTask FromResult(T value) {
        AsyncTask t;
        t.SetResult(std::move(value));
        return t;
    }
    /// A task already faulted (with a message, or none).
    static AsyncTask FromError(std::optional<std::string> message) {
        AsyncTask t;
        t.SetFaulted(std::move(message));
        return t;
    }

    /// True once completed, faulted or canceled.
    bool IsDone() const { return Status() != TaskStatus::Running; }
    TaskStatus Status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    /// The error message of a faulted task; none for other states or a fault without message.
    std::optional<std::string> Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    /// The value of a completed task; T{} otherwise.
    T Result() const {
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }
    /// The thread that completed the task (tests check the SDK-thread hand-off with it).
    std::thread::id CompletedOn() const {
        std::lock_guard lock(state_->mutex);
        return state_->completedOn;
    }
    /// Runs fn once the task is done: on the completing thread, or now when already done.
    void ContinueWith(Continuation fn) const {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status == TaskStatus::Running) {
                state_->continuations.push_back(std::move(fn));
                return;
            }
        }
        RunGuarded(fn);
    }
    /// Blocks until done and its continuations have run, or the timeout passes; true when done.
    bool Wait(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const {
        std::unique_lock lock(state_->mutex);
        return state_->done.wait_for(lock, timeout, [&] { return state_->settled; });
    }

    /// Completes with a value; false when already done. Runs the continuations on this thread.
    bool SetResult(T value) { return Finish(TaskStatus::Completed, std::move(value), std::nullopt); }
    /// Faults the task; false when already done.
    bool SetFaulted(std::optional<std::string> message) { return Finish(TaskStatus::Faulted, T{}, std::move(message)); }
    /// Cancels the task; false when already done.
    bool SetCanceled() { return Finish(TaskStatus::Canceled, T{}, std::nullopt); }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable done;
        TaskStatus status = TaskStatus::Running;
        bool settled = false;  // done and the continuations registered before it have run
        std::thread::id completedOn;
        T value{};
        std::optional<std::string> error;
        std::vector<Continuation> continuations;
    };

    void RunGuarded(const Continuation& fn) const {
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Log::Errorf("Exception in a task continuation: {}", e.what());
        } catch (...) {
            Log::Error("Exception in a task continuation");
        }
    }

    bool Finish(TaskStatus status, T value, std::optional<std::string> error) {
        std::vector<Continuation> run;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Running) return false;
            state_->status = status;
            state_->value = std::move(value);
            state_->error = std::move(error);
            state_->completedOn = std::this_thread::get_id();
            run.swap(state_->continuations);
        }
        for (auto& fn : run) RunGuarded(fn);
        {
            std::lock_guard lock(state_->mutex);
            state_->settled = true;
        }
        state_->done.notify_all();
        return true;
    }

    std::shared_ptr<State> state_;
};

/// A task without a value.
using AsyncAction = AsyncTask<std::monostate>;

}  // namespace eng
