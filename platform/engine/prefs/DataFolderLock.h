#pragma once
// One program at a time on a data folder: an exclusive lock (flock) on the file "game.lock" in
// it, held from Acquire until the object is destroyed or the process ends. A second program that
// asks for the folder's lock is refused at once instead of sharing the saved progress.
#include <string>

namespace eng {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "game.lock";

    enum class Result {
        Held,    // this object holds the folder's lock
        InUse,   // another program holds it
        NoLock,  // the lock file cannot be made (an unwritable folder); nothing is held
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of `dir` without waiting; `why` says what went wrong otherwise.
    Result Acquire(const std::string& dir, std::string* why = nullptr);
    /// Lets the lock go (no effect when none is held).
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
