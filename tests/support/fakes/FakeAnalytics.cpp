/*
 * Test code scripts the answers, the code under test makes the service calls, and the test then
 * reads back copies of what was recorded. One mutex covers all of that state, so both sides may
 * run on different threads. The dependency check is the one asynchronous path: it takes its answer
 * under the lock and hands it to the callback runner, which completes the task.
 */
#include "support/fakes/FakeAnalytics.h"

namespace eng {

FakeAnalytics::FakeAnalytics() : callbacks_("FakeAnalytics") {}

// The answer is fixed when the check is called: changing the status or fault while a check is
// still queued affects later checks, not that one.
AsyncTask<DependencyStatus> FakeAnalytics::CheckAndFixDependenciesAsync() {
    AsyncTask<DependencyStatus> task;
    DependencyStatus status;
    std::optional<std::string> fault;
    {
        std::lock_guard lock(mutex_);
        ++checks_;
        status = status_;
        fault = checkFault_;
    }
    // Runs after the lock is released, because a continuation that runs inline may call back into
    // this object and the mutex is not recursive.
    callbacks_.Run([task, status, fault]() mutable {
        if (fault) {
            task.SetFaulted(*fault);
        } else {
            task.SetResult(status);
        }
    });
    return task;
}

void FakeAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(mutex_);
    // Events logged while collection is off are dropped, not held back for later; user properties
    // ignore this switch.
    if (!collection_) return;
    events_.push_back({std::string(name), parameters});
}

void FakeAnalytics::SetUserProperty(std::string_view name, std::optional<std::string> value) {
    std::lock_guard lock(mutex_);
    properties_[std::string(name)] = std::move(value);
}

void FakeAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collection_ = enabled;
}

void FakeAnalytics::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void FakeAnalytics::SetDependencyCheckFault(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    checkFault_ = std::move(message);
}

std::vector<FakeAnalytics::Event> FakeAnalytics::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> FakeAnalytics::EventNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& e : events_) names.push_back(e.name);
    return names;
}

std::optional<std::string> FakeAnalytics::UserProperty(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = properties_.find(name);
    // A property set to none keeps its map entry, so a cleared name and an unknown name take
    // different branches but both give none.
    return it == properties_.end() ? std::nullopt : it->second;
}

bool FakeAnalytics::CollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

int FakeAnalytics::DependencyChecks() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

void FakeAnalytics::ClearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace eng
