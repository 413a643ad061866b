#pragma once
// Frame-stepped tasks on C++20 coroutines. A member function returning Task is a task body:
//   Task Blink() { while (true) { co_await WaitSeconds(0.5f); Toggle(); } }
//   StartTask(Blink());
// Awaiting a Task runs it nested: the caller continues when it completes, and its exception
// reaches the caller. The scheduler resumes waiting tasks once a frame after Update (end-of-frame
// waits after rendering).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

struct TaskState;

/// Identifies a started task; 0 is none.
struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(h_, {}); }
    bool IsValid() const { return static_cast<bool>(h_); }

    struct NestedAwaiter {
        Handle child;
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
    Handle h_;
};

namespace detail {
enum class WaitKind { None, NextFrame, Frames, Seconds, RealSeconds, Until, While, EndOfFrame, Other };
/// Records the wait of the task that owns h.
void SetWait(Task::Handle h, WaitKind kind, double amount, std::function<bool()> predicate, uint64_t other);
bool IsTaskRunning(uint64_t id);
}  // namespace detail

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { detail::SetWait(h, detail::WaitKind::NextFrame, 0, {}, 0); }
    void await_resume() const noexcept {}
};
/// Resumes in the next frame's task step.
inline WaitNextFrame NextFrame() { return {}; }

struct WaitFramesAwaiter {
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Task::Handle h) { detail::SetWait(h, detail::WaitKind::Frames, frames, {}, 0); }
    void await_resume() const noexcept {}
};
/// Resumes after n frames.
inline WaitFramesAwaiter WaitFrames(int n) { return {n}; }

struct WaitTimeAwaiter {
    detail::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { detail::SetWait(h, kind, seconds, {}, 0); }
    void await_resume() const noexcept {}
};
/// Resumes once that much scaled time has passed (at least one frame later).
inline WaitTimeAwaiter WaitSeconds(double s) { return {detail::WaitKind::Seconds, s}; }
/// Resumes once that much real time has passed (at least one frame later).
inline WaitTimeAwaiter WaitRealSeconds(double s) { return {detail::WaitKind::RealSeconds, s}; }

struct WaitPredicateAwaiter {
    detail::WaitKind kind;
    std::function<bool()> predicate;
    bool await_ready() const { return (kind == detail::WaitKind::Until) == predicate(); }
    void await_suspend(Task::Handle h) { detail::SetWait(h, kind, 0, std::move(predicate), 0); }
    void await_resume() const noexcept {}
};
// g++ 12 copies the temporaries of a co_await expression without their copy constructor and
// destroys both copies, so a temporary predicate that owns anything (a lambda capturing a
// shared_ptr or a string, a std::function) corrupts memory. Such a predicate is refused at
// compile time: name it first (`auto ready = [p] {...}; co_await WaitUntil(ready);`).
template <class F> constexpr void CheckAwaitedPredicate() {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "a temporary predicate that owns resources breaks under g++ 12 coroutines: "
                  "store it in a named variable and pass that");
}
/// Continues once the predicate holds; at once when it already does.
template <class F> WaitPredicateAwaiter WaitUntil(F&& p) {
    CheckAwaitedPredicate<F>();
    return {detail::WaitKind::Until, std::function<bool()>(std::forward<F>(p))};
}
/// Continues once the predicate stops holding; at once when it already does not.
template <class F> WaitPredicateAwaiter WaitWhile(F&& p) {
    CheckAwaitedPredicate<F>();
    return {detail::WaitKind::While, std::function<bool()>(std::forward<F>(p))};
}

struct WaitEndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { detail::SetWait(h, detail::WaitKind::EndOfFrame, 0, {}, 0); }
    void await_resume() const noexcept {}
};
/// Resumes after this frame's rendering, before deferred destroys.
inline WaitEndOfFrameAwaiter WaitEndOfFrame() { return {}; }

struct WaitOtherAwaiter {
    TaskHandle other;
    bool await_ready() const { return !detail::IsTaskRunning(other.id); }
    void await_suspend(Task::Handle h) { detail::SetWait(h, detail::WaitKind::Other, 0, {}, other.id); }
    void await_resume() const noexcept {}
};
/// Continues once another started task has ended (completed or stopped).
inline WaitOtherAwaiter WaitTask(TaskHandle other) { return {other}; }

}  // namespace eng
