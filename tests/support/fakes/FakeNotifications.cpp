/*
 * Stands in for a notification service by keeping its state in memory, where a test can script it
 * and read it back. Scheduling and cancelling edit one list under a single mutex, and the read
 * methods return copies taken under that lock. Permission requests go through the callback runner
 * instead, so their answer may arrive later than the call.
 */
#include "support/fakes/FakeNotifications.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

FakeNotifications::FakeNotifications() : callbacks_("FakeNotifications") {}

void FakeNotifications::Initialize() {
    std::lock_guard lock(mutex_);
    ++initializations_;
}

void FakeNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    // Registering an id again replaces the earlier channel and moves it to the end: a, b, a leaves
    // b, a.
    std::erase_if(channels_, [&](const auto& c) { return c.id == channel.id; });
    channels_.push_back(channel);
}

NotificationPermission FakeNotifications::Permission() {
    std::lock_guard lock(mutex_);
    return permission_;
}

AsyncTask<NotificationPermission> FakeNotifications::RequestPermission() {
    AsyncTask<NotificationPermission> task;
    NotificationPermission answer;
    {
        std::lock_guard lock(mutex_);
        ++permissionRequests_;
        permission_ = NotificationPermission::RequestPending;
        // The answer is fixed here, so a later SetPermissionAnswer affects only later requests,
        // even while this one is undelivered.
        answer = answer_;
    }
    // Run is called after the lock is released because the callback takes the same non-recursive
    // mutex; immediate delivery would otherwise deadlock.
    callbacks_.Run([this, task, answer]() mutable {
        {
            std::lock_guard lock(mutex_);
            permission_ = answer;
        }
        // Completed outside the lock, after permission_ is updated, so code reacting to the result
        // can call Permission() and see the answer.
        task.SetResult(answer);
    });
    return task;
}

int FakeNotifications::Schedule(const LocalNotification& notification, std::string_view channelId) {
    std::lock_guard lock(mutex_);
    // Throwing before nextId_ advances means a failed call uses up no id and records nothing.
    if (failure_) throw std::runtime_error(*failure_);
    int id = nextId_++;
    scheduled_.push_back({id, std::string(channelId), notification});
    return id;
}

void FakeNotifications::Cancel(int id) {
    std::lock_guard lock(mutex_);
    if (failure_) throw std::runtime_error(*failure_);
    // Recorded even when no scheduled entry has this id, and repeated cancels are kept as
    // duplicates.
    cancelled_.push_back(id);
    std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; });
}

void FakeNotifications::CancelAll() {
    std::lock_guard lock(mutex_);
    if (failure_) throw std::runtime_error(*failure_);
    ++cancelAlls_;
    // Only the list is emptied: the removed ids are not added to cancelled_, and nextId_ keeps
    // counting, so ids are not reused.
    scheduled_.clear();
}

std::optional<OpenedNotification> FakeNotifications::LastOpenedNotification() {
    std::lock_guard lock(mutex_);
    return opened_;
}

void FakeNotifications::SetPermission(NotificationPermission permission) {
    std::lock_guard lock(mutex_);
    permission_ = permission;
}

void FakeNotifications::SetPermissionAnswer(NotificationPermission answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

void FakeNotifications::SetOpenedNotification(std::optional<OpenedNotification> opened) {
    std::lock_guard lock(mutex_);
    opened_ = std::move(opened);
}

void FakeNotifications::SetFailure(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(message);
}

int FakeNotifications::InitializeCount() const {
    std::lock_guard lock(mutex_);
    return initializations_;
}

std::vector<NotificationChannel> FakeNotifications::Channels() const {
    std::lock_guard lock(mutex_);
    return channels_;
}

std::vector<FakeNotifications::Scheduled> FakeNotifications::ScheduledList() const {
    std::lock_guard lock(mutex_);
    return scheduled_;
}

std::vector<int> FakeNotifications::Cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

int FakeNotifications::CancelAllCount() const {
    std::lock_guard lock(mutex_);
    return cancelAlls_;
}

int FakeNotifications::PermissionRequests() const {
    std::lock_guard lock(mutex_);
    return permissionRequests_;
}

}  // namespace eng
