/*
 * Owns one Xvfb process for the lifetime of the object. The constructor walks a range of display
 * numbers and lets StartXvfb fork and wait for each candidate until one reports ready. After that
 * pid_ and name_ are set; otherwise pid_ stays without a process, name_ stays empty and error_
 * says why. The destructor stops and reaps the process.
 */
#include "support/VirtualDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

namespace {

/// Starts Xvfb on :number and waits until it is ready (it writes the number to the pipe) or
/// gone. The process id, or -1.
pid_t StartXvfb(int number) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        const std::string display = ":" + std::to_string(number);
        const std::string fd = std::to_string(ready[1]);
        freopen("/dev/null", "w", stderr);
        freopen("/dev/null", "w", stdout);
        execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x2000x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // With the parent's write end closed, an Xvfb that dies closes the pipe and ends the wait at
    // once instead of after 20 seconds.
    close(ready[1]);
    if (pid < 0) {
        close(ready[0]);
        return -1;
    }
    pollfd p{ready[0], POLLIN, 0};
    char buf[16] = {};
    // A closed pipe also wakes poll, but read then returns 0, so only real bytes count as ready.
    const bool up = poll(&p, 1, 20000) == 1 && read(ready[0], buf, sizeof buf - 1) > 0;
    close(ready[0]);
    if (up) return pid;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    // Starting from the process id spreads parallel tests out: process 1234 gives 200 + 34 = 234
    // and tries 234 to 283.
    const int first = 200 + static_cast<int>(getpid() % 400);
    for (int i = 0; i < 50; ++i) {
        const int number = first + i;
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        pid_ = StartXvfb(number);
        if (pid_ > 0) {
            name_ = ":" + std::to_string(number);
            return;
        }
    }
    error_ = "no Xvfb could be started (is the package xvfb installed? scripts/install-deps.sh installs it)";
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace testing_support
