#pragma once
// The local-notifications package with Android notification channels: channels, the permission
// to post, scheduling and cancelling, and the notification the application was opened from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/async/AsyncTask.h"

namespace eng {

enum class NotificationImportance { None, Low, Default, High };
enum class NotificationPermission { NotRequested, RequestPending, Allowed, Denied, DeniedDontAskAgain };

const char* ToString(NotificationPermission permission);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;            ///< empty: none
    int64_t fireTimeLocalTicks = 0;   ///< local civil time, 100-ns ticks since 0001-01-01
    std::string intentData;           ///< payload handed back when the user opens it
};

struct OpenedNotification {
    int id = 0;                       ///< the platform's id
    std::string channelId;
    LocalNotification notification;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    /// Prepares the package (idempotent).
    virtual void Initialize() = 0;
    /// Creates or updates a channel.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// The current permission to post notifications.
    virtual NotificationPermission Permission() = 0;
    /// Asks the user for the permission; the task completes with the answer.
    virtual AsyncTask<NotificationPermission> RequestPermission() = 0;
    /// Schedules a notification on a registered channel; returns the platform's id.
    /// Throws std::runtime_error when it cannot be scheduled (unknown channel, backend error).
    virtual int Schedule(const LocalNotification& notification, std::string_view channelId) = 0;
    /// Cancels one notification, scheduled or shown. May throw on a backend error.
    virtual void Cancel(int id) = 0;
    /// Cancels every notification of the application, scheduled and shown. May throw.
    virtual void CancelAll() = 0;
    /// The notification the application was last opened from; none when it was opened otherwise.
    virtual std::optional<OpenedNotification> LastOpenedNotification() = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng
