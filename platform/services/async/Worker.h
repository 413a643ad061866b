#pragma once
// One background thread running jobs in the order they were posted: the "SDK thread" of a
// stand-in. The thread starts with the first job. Destruction discards jobs not yet started,
// wakes a job sleeping in SleepFor and joins the thread.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class Worker {
public:
    /// `name` appears in the log line of a job that throws.
    explicit Worker(std::string name);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Queues a job; an exception it throws is logged at error level.
    void Post(std::function<void()> job);
    /// Blocks until every job posted so far has run (tests). Not from a job of this worker.
    void WaitIdle();
    /// Sleeps inside a job; false when the worker is being destroyed (the job should return).
    bool SleepFor(std::chrono::duration<double> duration);
    /// True on this worker's thread.
    bool IsWorkerThread() const;

private:
    void Run();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
