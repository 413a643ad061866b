#pragma once
// How a test fake delivers its answers: at once on the caller's thread (Immediate, the default),
// on the fake's own background thread like the real SDK (Worker), or held until the test
// releases them (Held), which leaves a request in progress for as long as the test wants.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/async/Worker.h"

namespace eng {

enum class CallbackMode { Immediate, Worker, Held };

class CallbackRunner {
public:
    explicit CallbackRunner(std::string name);

    void SetMode(CallbackMode mode);
    CallbackMode Mode() const;

    /// Delivers an answer according to the mode.
    void Run(std::function<void()> answer);
    /// Hands every held answer to the background thread, in order, and waits until they ran.
    void ReleaseHeld();
    /// Number of answers held back.
    std::size_t HeldCount() const;
    /// Waits until every answer handed to the background thread has run.
    void WaitIdle();

private:
    mutable std::mutex mutex_;
    CallbackMode mode_ = CallbackMode::Immediate;
    std::vector<std::function<void()>> held_;
    Worker worker_;
};

}  // namespace eng
