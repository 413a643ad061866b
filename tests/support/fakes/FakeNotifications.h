#pragma once
// Test notifications: records channels, the scheduled list and cancels; the permission request
// answers as scripted (Allowed by default) through Callbacks(); the opened notification is what
// the test set, on every call until changed; can be made to throw from Schedule and the cancels.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/async/CallbackRunner.h"
#include "platform/services/notifications/NotificationService.h"

namespace eng {

class FakeNotifications final : public NotificationService {
public:
    struct Scheduled {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };

    FakeNotifications();

    void Initialize() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationPermission Permission() override;
    AsyncTask<NotificationPermission> RequestPermission() override;
    int Schedule(const LocalNotification& notification, std::string_view channelId) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::optional<OpenedNotification> LastOpenedNotification() override;
    void WaitIdle() override { callbacks_.WaitIdle(); }

    /// The current permission (as if decided before).
    void SetPermission(NotificationPermission permission);
    /// The answer of the next permission requests.
    void SetPermissionAnswer(NotificationPermission answer);
    void SetOpenedNotification(std::optional<OpenedNotification> opened);
    /// Makes Schedule, Cancel and CancelAll throw std::runtime_error with this message (none: stop).
    void SetFailure(std::optional<std::string> message);
    /// How answers are delivered (Immediate by default).
    CallbackRunner& Callbacks() { return callbacks_; }

    int InitializeCount() const;
    std::vector<NotificationChannel> Channels() const;
    std::vector<Scheduled> ScheduledList() const;
    std::vector<int> Cancelled() const;
    int CancelAllCount() const;
    int PermissionRequests() const;

private:
    mutable std::mutex mutex_;
    int initializations_ = 0;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    std::vector<int> cancelled_;
    int cancelAlls_ = 0;
    int nextId_ = 1;
    int permissionRequests_ = 0;
    NotificationPermission permission_ = NotificationPermission::NotRequested;
    NotificationPermission answer_ = NotificationPermission::Allowed;
    std::optional<OpenedNotification> opened_;
    std::optional<std::string> failure_;
    CallbackRunner callbacks_;
};

}  // namespace eng
