#pragma once
// The scheduler's record of one started task (engine internal).
#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/engine/tasks/Task.h"

namespace eng {

class GameBehaviour;

struct TaskState {
    uint64_t id = 0;
    Task::Handle root;
    std::coroutine_handle<> leaf;  // the innermost nested task, resumed by the scheduler
    GameBehaviour* owner = nullptr;  // only compared, never used once stopped
    detail::WaitKind kind = detail::WaitKind::None;
    double target = 0;
    std::function<bool()> predicate;
    uint64_t other = 0;
    int suspendFrame = 0;
    bool suspendedAtEnd = false;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

}  // namespace eng
