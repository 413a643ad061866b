#pragma once
// Local re-engagement notifications: the channel, the permission request at its configured
// stage, the series scheduled whenever the application goes to the background after
// onboarding, its cancellation at start and on every return, and the report of a player who
// opened the application from one of them. Also the SDK's notification provider (the stage
// vocabulary of the tracking permission). Singleton: the newest instance takes over. Main thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"
#include "sdk/foundation/components/INotificationProvider.h"
#include "sdk/foundation/tracking/RequestStage.h"

class NotificationsManager : public eng::GameBehaviour, public Quorvin::SDK::INotificationProvider {
public:
    using RequestStage = Quorvin::SDK::RequestStage;

    /// Preference keys.
    static constexpr const char* USER_OPEN_HOUR_KEY = "USER_OPEN_HOUR_KEY";
    static constexpr const char* kRegisteredKey = "NotificationsRegistered";
    /// Remote keys and their defaults.
    static constexpr const char* kRequestStageKey = "NotificationRequestStage";
    static constexpr const char* kHourKey = "NotificationHour";
    static constexpr const char* kDaysKey = "NotificationsDays";
    static constexpr float kDefaultHour = 18.2f;
    static constexpr const char* kDefaultDays = "0,1,3,6,7,10,15,20,30,67,101";
    /// The channel.
    static constexpr const char* CHANNEL_ID = "ZYQ";
    static constexpr const char* kChannelName = "Tarvel Notifications";
    /// Schedule id of the first notification of the series; the i-th has this plus i.
    static constexpr int kFirstScheduleId = 300100;
    /// Frames between a tracking-permission request and the notification permission request.
    static constexpr int kFramesAfterTrackingRequest = 10;
    /// An opening hour is stored only strictly between these (local hours).
    static constexpr float kMinOpenHour = 7.5f;
    static constexpr float kMaxOpenHour = 20.5f;
    /// Random times of a later notification's day lie in this range (local hours).
    static constexpr float kRandomHourFrom = 7.5f;
    static constexpr float kRandomHourTo = 23.5f;

    /// One of the two text sets of the series.
    struct TextSet {
        const char* title;
        const char* text;
        const char* emoji;  ///< appended after a blank from Android API level 24
        const char* largeIcon;
    };
    /// The two text sets, by number.
    static const TextSet& GetTextSet(int set);

    /// The singleton, or none.
    static NotificationsManager* Instance();

    /// Asks the tracking permission when it applies, then (10 frames later when it was asked)
    /// the notification permission of the stage; true when the tracking permission was asked.
    static bool RequestAllPermissionsForStage(RequestStage stage);
    /// Registers when the configured stage allows it at this stage.
    void RegisterNotificationsForStage(RequestStage stage);
    /// Requests the permission once: only when the stored registration equals isInit.
    void RegisterNotifications(bool isInit);
    /// "NotificationsRegistered" is above 0.
    static bool IsNotificationRegistered();
    /// The platform allows posting notifications.
    bool NotificationsEnabled() const;
    /// The cached click type is "energy" or "gacha".
    bool IsPendingAction() const;
    /// The Android API level.
    int GetSDKLevel() const;

    // INotificationProvider.
    /// The stage named by the remote text under key (a member name, or 0..2); the default, with
    /// the error "Unsupported NotificationRequestStage: <text>", for anything else.
    RequestStage GetRequestStage(std::string_view key, RequestStage defaultStage) override;
    RequestStage GetDisabledStage() override { return RequestStage::Disabled; }
    RequestStage GetDefaultRequestStage() override { return RequestStage::GateClose; }
    RequestStage GetLastStageForTracking() override { return RequestStage::AfterPetJumpLevel; }

    /// The app root's pause: schedules the series once onboarding is done.
    void OnPause();
    /// The app root's resume: reads the opening notification, then cancels all.
    void OnResume();
    /// Sends one notification on the channel; a failure is logged.
    void Schedule(int id, const eng::DateTime& when, const std::string& title, const std::string& message,
                  const std::string& type, const std::string& param, const std::string& largeIconID);
    /// Records a click: breadcrumb, opening hour now, cached until reported.
    void HandleClickedNotification(const std::string& id, const std::string& type, const std::string& param);
    /// Reads the notification the application was opened from, if any.
    void HandleNotifications();
    /// Cancels every notification of the application; a failure is logged.
    void CancelNotifications();
    /// Stores the local hour now when it lies strictly between 7.5 and 20.5.
    static void SetOpenHourToNow();
    /// The stored opening hour, or -1.
    static float StoredOpenHour();

    /// The cached click, until reported.
    const std::string& cachedID() const { return cachedID_; }
    const std::string& cachedType() const { return cachedType_; }
    const std::string& cachedParam() const { return cachedParam_; }

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;


private:
    eng::Task RequestPermission();
    void SubscribeToRoot();
    void ReportClick();

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<NotificationsManager> instance_;
    };
    static Statics& S();
    std::string cachedID_;
    std::string cachedType_;
    std::string cachedParam_;
    bool started_ = false;
    bool subscribed_ = false;
    eng::Subscription pauseSub_;
    eng::Subscription resumeSub_;
};
