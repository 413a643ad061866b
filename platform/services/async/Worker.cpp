/*
 * Runs queued jobs one at a time on a lazily started thread. One mutex guards the queue and the
 * flags; wake_ signals new work or shutdown, idle_ signals that nothing is queued or running.
 */
#include "platform/services/async/Worker.h"

#include <exception>

#include "platform/engine/core/Log.h"

namespace eng {

Worker::Worker(std::string name) : name_(std::move(name)) {}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Worker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        // The new thread blocks on the mutex in Run until this scope ends. A worker that never
        // gets a job never starts a thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

void Worker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return (jobs_.empty() && !busy_) || stopping_; });
}

bool Worker::SleepFor(std::chrono::duration<double> duration) {
    std::unique_lock lock(mutex_);
    auto d = std::chrono::duration_cast<std::chrono::steady_clock::duration>(duration);
    // Post also notifies wake_, so the predicate is needed to keep a new job from cutting the
    // sleep short.
    wake_.wait_for(lock, d, [&] { return stopping_; });
    return !stopping_;
}

bool Worker::IsWorkerThread() const {
    std::lock_guard lock(mutex_);
    return thread_.get_id() == std::this_thread::get_id();
}

void Worker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, because the queue may now be empty while the job still runs, and
        // WaitIdle must not take that for idle.
        busy_ = true;
        // Jobs run unlocked so that they can call Post or SleepFor, which take the same mutex.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Errorf("{}: exception in a background job: {}", name_, e.what());
        } catch (...) {
            Log::Errorf("{}: exception in a background job", name_);
        }
        job = nullptr;  // release what the job holds before taking the lock again
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    // Shutdown must wake the waiters too, whose condition also accepts stopping_.
    idle_.notify_all();
}

}  // namespace eng
