/*
 * Routes each answer by the current mode: run in place, posted to the worker, or stored until
 * released. The mutex covers the mode and the held list but is free while an answer runs, so an
 * answer may call Run or SetMode itself.
 */
#include "platform/services/async/CallbackRunner.h"

namespace eng {

CallbackRunner::CallbackRunner(std::string name) : worker_(std::move(name)) {}

void CallbackRunner::SetMode(CallbackMode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

CallbackMode CallbackRunner::Mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

void CallbackRunner::Run(std::function<void()> answer) {
    CallbackMode mode;
    {
        std::lock_guard lock(mutex_);
        mode = mode_;
        if (mode == CallbackMode::Held) {
            held_.push_back(std::move(answer));
            return;
        }
    }
    if (mode == CallbackMode::Immediate) {
        answer();
    } else {
        worker_.Post(std::move(answer));
    }
}

void CallbackRunner::ReleaseHeld() {
    std::vector<std::function<void()>> held;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the list first; answers held from now on wait for the next release, as
        // the mode stays unchanged.
        held.swap(held_);
    }
    for (auto& answer : held) worker_.Post(std::move(answer));
    worker_.WaitIdle();
}

std::size_t CallbackRunner::HeldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void CallbackRunner::WaitIdle() { worker_.WaitIdle(); }

}  // namespace eng
