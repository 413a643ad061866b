#pragma once
// Copies a SQLite store's write-ahead log back into the database file on a worker thread with
// its own connection, so that the syncs of a checkpoint never hold up the thread that saves.
// The checkpoint is passive: it never waits for and never blocks a writer, and a kill at any
// moment leaves the store with its old or its new pages (SQLite's guarantee).
// The thread starts at the first request and ends at Stop, which also closes its connection.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

class WalCheckpointer {
public:
    /// `label` prefixes its log lines.
    explicit WalCheckpointer(std::string label);
    /// Stops the worker.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint of the store at `path` soon; returns at once. A request while one
    /// is waiting or running for the same file is one more checkpoint at most.
    void Request(const std::string& path);
    /// Waits for a checkpoint in progress, drops a waiting request, closes the worker's
    /// connection and ends the thread. The next request starts it again.
    void Stop();
    /// Waits until no request is waiting or running (tests and benchmarks).
    void WaitIdle();
    /// Checkpoints of the log completed since construction.
    std::uint64_t Completed() const;
    /// True from a request until the worker has no request left (no lock: a save asks it
    /// without touching the worker's mutex while a checkpoint runs).
    bool Active() const { return active_.load(std::memory_order_acquire); }

private:
    void Run();
    /// True when the log was checkpointed (as far as no reader held it back).
    bool Checkpoint(const std::string& path);
    void CloseConnection();

    std::string label_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread thread_;
    bool stopping_ = false;
    bool pending_ = false;
    bool busy_ = false;
    std::string path_;      // of the pending request
    std::uint64_t completed_ = 0;
    std::atomic<bool> active_ = false;  // pending_ || busy_, readable without the mutex
    // Worker thread only.
    sqlite3* db_ = nullptr;
    std::string dbPath_;
    bool failing_ = false;  // the last checkpoint failed; reported once until one succeeds
};

}  // namespace eng
