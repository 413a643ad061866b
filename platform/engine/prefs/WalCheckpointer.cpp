/*
 * Runs checkpoints on a worker thread that sleeps until Request sets a flag and a path under the
 * mutex. Run takes the request, releases the mutex for the slow SQLite work, then publishes the
 * result and wakes waiters. The SQLite connection is opened, used and closed by the worker alone,
 * and stays open between requests for the same path.
 */
#include "platform/engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include "platform/engine/core/Log.h"

namespace eng {

WalCheckpointer::WalCheckpointer(std::string label) : label_(std::move(label)) {}

WalCheckpointer::~WalCheckpointer() { Stop(); }

void WalCheckpointer::Request(const std::string& path) {
    std::lock_guard lock(mutex_);
    pending_ = true;
    active_.store(true, std::memory_order_release);
    // Only the latest path is kept, so a waiting request for another file is replaced.
    path_ = path;
    if (!thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void WalCheckpointer::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
        pending_ = false;
        active_.store(false, std::memory_order_release);
        wake_.notify_one();
    }
    // The join runs without the mutex because Run must take it again to finish its checkpoint and
    // leave the loop.
    thread_.join();
    std::lock_guard lock(mutex_);
    thread_ = std::thread();
    stopping_ = false;
    idle_.notify_all();
}

void WalCheckpointer::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (!pending_ && !busy_) || !thread_.joinable(); });
}

std::uint64_t WalCheckpointer::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // Stopping is tested before the request is taken, so the thread ends without starting
        // another checkpoint.
        if (stopping_) break;
        pending_ = false;
        busy_ = true;
        // Copied while locked, as Request may change path_ during the checkpoint.
        const std::string path = path_;
        lock.unlock();
        const bool done = Checkpoint(path);
        lock.lock();
        busy_ = false;
        // A request that came in during the checkpoint has set pending_ again, so Active stays
        // true until that one is done too.
        active_.store(pending_, std::memory_order_release);
        if (done) ++completed_;
        idle_.notify_all();
    }
    lock.unlock();
    CloseConnection();
}

bool WalCheckpointer::Checkpoint(const std::string& path) {
    if (db_ != nullptr && dbPath_ != path) CloseConnection();
    int rc = SQLITE_OK;
    if (db_ == nullptr) {
        // The store exists: never create a file here.
        rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // A connection learns that the file is in WAL mode when it first reads it.
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db_, 1000);
            rc = sqlite3_exec(db_, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK) {
            const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            // SQLite can hand back a handle even when opening fails, so it is closed here, after
            // its message was copied.
            CloseConnection();
            if (!failing_) Log::Warningf("{}: cannot open {} to checkpoint it ({})", label_, path, why);
            failing_ = true;
            return false;
        }
        dbPath_ = path;
    }
    int logFrames = 0;
    int copied = 0;
    rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) {
        failing_ = false;
        // SQLite reports -1 frames when the database is not in WAL mode; such a pass is not
        // counted in Completed, nor logged as a failure.
        return logFrames >= 0;
    }
    if (!failing_) Log::Warningf("{}: checkpoint of {} failed ({})", label_, path, sqlite3_errmsg(db_));
    failing_ = true;
    // The connection may be unusable after an I/O error: open again next time.
    CloseConnection();
    return false;
}

void WalCheckpointer::CloseConnection() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    dbPath_.clear();
}

}  // namespace eng
