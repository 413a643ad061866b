/*
 * Breadcrumbs and exceptions go to separate lists under one mutex, and a scripted failure makes
 * both recording calls throw while the lists stay readable.
 */
#include "support/fakes/FakeCrashReports.h"

#include <stdexcept>

namespace eng {

void FakeCrashReports::Log(std::string_view message) {
    std::lock_guard lock(mutex_);
    // Thrown before anything is stored, so a rejected message leaves no breadcrumb; the lock is
    // released as the exception unwinds.
    if (failure_) throw std::runtime_error(*failure_);
    breadcrumbs_.emplace_back(message);
}

void FakeCrashReports::RecordException(std::string_view message, std::string_view innerMessage) {
    std::lock_guard lock(mutex_);
    if (failure_) throw std::runtime_error(*failure_);
    // The texts are copied into owned strings, since the views may not outlive the call.
    exceptions_.push_back({std::string(message), std::string(innerMessage)});
}

void FakeCrashReports::SetFailure(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(message);
}

std::vector<std::string> FakeCrashReports::Breadcrumbs() const {
    std::lock_guard lock(mutex_);
    return breadcrumbs_;
}

std::vector<FakeCrashReports::Exception> FakeCrashReports::Exceptions() const {
    std::lock_guard lock(mutex_);
    return exceptions_;
}

}  // namespace eng
