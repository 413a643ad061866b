/*
 * Opens or creates the lock file and takes a non-blocking flock on it. The open descriptor is the
 * lock, so fd_ is set only once flock succeeds; releasing closes it and leaves the file on disk.
 */
#include "platform/engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dir, std::string* why) {
    // An earlier lock goes first, so a failed call leaves this object holding nothing.
    Release();
    const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + kFileName;
    // Not inherited by programs this one starts.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return Result::NoLock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept because close may overwrite errno before it is examined.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            if (why) *why = "another program holds " + path;
            return Result::InUse;
        }
        if (why) *why = std::string("cannot lock ") + path + ": " + std::strerror(error);
        return Result::NoLock;
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file drops the flock
    fd_ = -1;
}

}  // namespace eng
