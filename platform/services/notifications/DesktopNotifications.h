#pragma once
// Desktop local notifications. "notifications.json" in the data folder holds the registered
// channels and the scheduled list (kept across launches until cancelled); nothing is shown. The
// permission request is granted from a background thread. The notification the game was opened
// from is the payload of ServiceSettings::openedFromNotification (--opened-from-notification),
// handed out once per process.
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/notifications/NotificationService.h"
#include "platform/services/async/Worker.h"

namespace eng {

class DesktopNotifications final : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    /// One entry of the scheduled list.
    struct Scheduled {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };

    DesktopNotifications();

    void Initialize() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationPermission Permission() override;
    AsyncTask<NotificationPermission> RequestPermission() override;
    int Schedule(const LocalNotification& notification, std::string_view channelId) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::optional<OpenedNotification> LastOpenedNotification() override;
    void WaitIdle() override;

    /// The scheduled list.
    std::vector<Scheduled> ScheduledList();
    /// Full path of the file.
    static std::string FilePath();

private:
    void EnsureLoadedLocked();
    void SaveLocked();

    std::mutex mutex_;
    bool loaded_ = false;
    std::string path_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextId_ = 1;
    NotificationPermission permission_ = NotificationPermission::NotRequested;
    bool openedHandedOut_ = false;
    Worker worker_;
};

}  // namespace eng
