/*
 * Schedules a series of local notifications when the application pauses and cancels them when it
 * starts or resumes. Pause and resume arrive through subscriptions to the application root, which
 * Update keeps trying to make until the root exists. A notification carries its id, type and param
 * as a JSON list; when the player opens one, that list is read back, cached in the three cached
 * fields and reported from Update once AppManager is ready. The hour of such a click is stored in
 * the preferences and sets the clock time of the next series.
 */
#include "shell/notifications/NotificationsManager.h"

#include <array>
#include <exception>

#include "shell/startup/AppManager.h"
#include "shell/ui/JsonList.h"
#include "progress/player/UserData.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "platform/engine/core/RunState.h"

namespace {

using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::RequestStage;
using Quorvin::SDK::Components::Common::GateManager;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

constexpr const char* kAppType = "app";
constexpr const char* kContentParam = "content";
constexpr const char* kSmallIcon = "small_icon";
constexpr int kEmojiApiLevel = 24;

const std::array<NotificationsManager::TextSet, 2> kTextSets = {{
    {"A New World Awaits!", "How far can you reach?", "\xF0\x9F\x9B\xA9", "new_creature"},
    {"You Got Coins!", "Upgrade your plane - will it fly?", "\xE2\x9C\xA8", "add_coins"},
}};

}  // namespace
NotificationsManager::Statics& NotificationsManager::S() { return eng::RunState<Statics>(); }


const NotificationsManager::TextSet& NotificationsManager::GetTextSet(int set) {
    // Any number other than 1 gives the first set, so the index cannot leave the array.
    return kTextSets[set == 1 ? 1 : 0];
}

NotificationsManager* NotificationsManager::Instance() { return S().instance_.Get(); }


bool NotificationsManager::RequestAllPermissionsForStage(RequestStage stage) {
    bool asked = false;
    GateManager* gate = GateManager::Instance();
    bool seniorApproved = gate && gate->IsSenior() && GateManager::IsGDPRPersonalizationApproved();
    // The tracking request is made while the age is undetermined, or for a senior user who
    // approved personalization; otherwise the method goes straight to notifications.
    if (!GateManager::IsAgeDetermined() || seniorApproved) {
        if (auto* tracking = Quorvin::SDK::Tracking::TrackingManager::Instance())
            asked = tracking->RequestTrackingForStage(stage);
    }
    NotificationsManager* manager = Instance();
    if (!manager) {
        eng::Log::Warning("NotificationsManager: no instance to register notifications");
        return asked;
    }
    // The action may run frames later, so it holds the manager by handle and does nothing if the
    // manager has been destroyed meanwhile.
    eng::Ref<NotificationsManager> ref(manager);
    auto action = [ref, stage] {
        if (ref) ref->RegisterNotificationsForStage(stage);
    };
    if (asked)
        GameUtils::DelayedFrameActionInvoke(manager, action, kFramesAfterTrackingRequest);
    else
        action();
    return asked;
}

void NotificationsManager::RegisterNotificationsForStage(RequestStage stage) {
    // Disabled blocks every stage, and AfterPetJumpLevel, also the default, lets every stage
    // through. Any other configured value must match exactly: with GateClose configured, only a
    // call for GateClose registers.
    RequestStage configured = GetRequestStage(kRequestStageKey, RequestStage::AfterPetJumpLevel);
    if (configured != RequestStage::Disabled && (stage == configured || configured == RequestStage::AfterPetJumpLevel))
        RegisterNotifications(false);
}

void NotificationsManager::RegisterNotifications(bool isInit) {
    eng::Log::Infof(">>>> Registering notifications? isInit = {}, NotificationsRegistered: {}", isInit ? "True" : "False",
                    eng::Preferences::GetInt(kRegisteredKey, 0));
    // Two combinations pass. With isInit false and nothing stored, the permission is requested and
    // 1 is stored; with isInit true and a stored registration, 1 is merely written again. The
    // other two return here, so the permission is requested at most once per stored registration.
    if (IsNotificationRegistered() != isInit) return;
    eng::Log::Info(">>>> Registering Notifs...");
    if (!IsNotificationRegistered()) StartTask(RequestPermission());
    // Written without waiting for the player's answer: the key means that the permission was
    // requested, not that it was granted. NotificationsEnabled asks the platform for the latter.
    eng::Preferences::SetInt(kRegisteredKey, 1);
}

eng::Task NotificationsManager::RequestPermission() {
    auto request = eng::Services::Notifications().RequestPermission();
    auto pending = [request] { return !request.IsDone(); };
    co_await eng::WaitWhile(pending);
}

bool NotificationsManager::IsNotificationRegistered() { return eng::Preferences::GetInt(kRegisteredKey, 0) > 0; }

bool NotificationsManager::NotificationsEnabled() const {
    return eng::Services::Notifications().Permission() == eng::NotificationPermission::Allowed;
}

bool NotificationsManager::IsPendingAction() const { return cachedType_ == "energy" || cachedType_ == "gacha"; }

int NotificationsManager::GetSDKLevel() const { return eng::Services::Device().BuildSdkLevel(); }

RequestStage NotificationsManager::GetRequestStage(std::string_view key, RequestStage defaultStage) {
    std::string text = FirebaseHelper::GetString(key, Quorvin::SDK::ToString(defaultStage));
    RequestStage stage = defaultStage;
    // A stage name is tried first; a single digit from 0 to 2 is then taken as the enum's numeric
    // value, so the remote text "2" gives the stage with value 2.
    if (Quorvin::SDK::TryParseRequestStage(text, stage)) return stage;
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '2') return static_cast<RequestStage>(text[0] - '0');
    eng::Log::Error("Unsupported NotificationRequestStage: " + text);
    return defaultStage;
}

void NotificationsManager::OnPause() {
    if (!UserData::OnBoardingDone()) return;
    eng::Log::Info("Setting App Notifications.");
    // The stored opening hour wins over the remote hour, which itself falls back to 18.2.
    float hour = eng::Preferences::GetFloat(USER_OPEN_HOUR_KEY, FirebaseHelper::GetFloat(kHourKey, kDefaultHour));
    std::vector<int> days = GameUtils::SplitToInts(FirebaseHelper::GetString(kDaysKey, kDefaultDays));
    if (days.empty()) return;
    // Naive local wall-clock arithmetic: a day offset keeps the clock time across a zone change.
    eng::DateTime base = eng::DateTime::Now().AddDays(1).Date().AddHours(hour);
    bool emoji = GetSDKLevel() >= kEmojiApiLevel;
    for (size_t i = 0; i < days.size(); ++i) {
        // The upper bound is exclusive, so the set is 0 or 1; the same number goes into the param
        // as "content0" or "content1".
        int set = eng::Random::Range(0, 2);
        const TextSet& texts = GetTextSet(set);
        try {
            eng::DateTime when = base.AddDays(days[i]);
            // The first two notifications keep the chosen hour. From the third on, about half move
            // to a random time on the same day, counted again from that day's midnight.
            if (i >= 2 && eng::Random::Value() > 0.5f)
                when = when.Date().AddHours(eng::Random::Range(kRandomHourFrom, kRandomHourTo));
            std::string message = texts.text;
            if (emoji) message += std::string(" ") + texts.emoji;
            // Ids follow the position in the list, not the day: the eleven default days use 300100
            // to 300110. A skipped entry leaves a gap and does not shift the others.
            Schedule(kFirstScheduleId + static_cast<int>(i), when, texts.title, message, kAppType,
                     kContentParam + std::to_string(set), texts.largeIcon);
        } catch (const std::exception& e) {
            // A day offset beyond the calendar: this one is skipped, the others still go.
            eng::Log::Error(std::string("Error while sending notification: ") + e.what());
        }
    }
}

void NotificationsManager::OnResume() {
    HandleNotifications();
    CancelNotifications();
}

void NotificationsManager::Schedule(int id, const eng::DateTime& when, const std::string& title,
                                    const std::string& message, const std::string& type, const std::string& param,
                                    const std::string& largeIconID) {
    // Failures are caught here, so one notification that cannot be scheduled does not stop the
    // loop in OnPause.
    try {
        eng::Log::Infof("Schedule notification: {}, {},{},{},{},{},{} ", id, when.ToString("d"), title, message, type,
                        param, largeIconID);
        eng::LocalNotification n;
        n.title = title;
        n.text = message;
        n.smallIcon = kSmallIcon;
        n.largeIcon = largeIconID;
        n.fireTimeLocalTicks = when.Ticks();
        // HandleNotifications reads these fields back by position, so the order id, type, param
        // must stay the same in both places.
        n.intentData = JsonList::FromList({std::to_string(id), type, param});
        eng::Services::Notifications().Schedule(n, CHANNEL_ID);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Error while sending notification: ") + e.what());
    }
}

void NotificationsManager::HandleNotifications() {
    std::optional<eng::OpenedNotification> opened = eng::Services::Notifications().LastOpenedNotification();
    if (!opened) return;
    auto items = JsonList::FromJson(opened->notification.intentData);
    // All three positions are read below, so a list that is missing or shorter is logged and
    // dropped before any indexing.
    if (!items || items->size() < 3) {
        AppManager::CrashlyticsLog("[VRN/NotificationsManager]: Can't read android notification intent data - " +
                                   std::to_string(opened->id));
        eng::Log::Info("Can't read android notification intent data.");
        return;
    }
    HandleClickedNotification((*items)[0], (*items)[1], (*items)[2]);
}

void NotificationsManager::HandleClickedNotification(const std::string& id, const std::string& type,
                                                     const std::string& param) {
    AppManager::CrashlyticsLog("[VRN/NotifHelper]:  HandleClickedNotification ~ " + type);
    // Opening a notification counts as a sign of when the player is around, so the current hour
    // becomes the time for the next series.
    SetOpenHourToNow();
    cachedID_ = id;
    cachedType_ = type;
    cachedParam_ = param;
}

void NotificationsManager::SetOpenHourToNow() {
    eng::DateTime now = eng::DateTime::Now();
    float h = static_cast<float>(now.Hour()) + static_cast<float>(now.Minute()) / 60.0f;
    // The hour is fractional: 18:12 gives 18 + 12/60 = 18.2 and is stored. At 7:30 the value is
    // exactly 7.5 and fails the strict comparison, and 23:00 is out of range; both leave an
    // earlier stored hour untouched.
    if (h > kMinOpenHour && h < kMaxOpenHour) eng::Preferences::SetFloat(USER_OPEN_HOUR_KEY, h);
}

float NotificationsManager::StoredOpenHour() {
    return eng::Preferences::HasKey(USER_OPEN_HOUR_KEY) ? eng::Preferences::GetFloat(USER_OPEN_HOUR_KEY, -1.0f) : -1.0f;
}

void NotificationsManager::CancelNotifications() {
    try {
        eng::Services::Notifications().CancelAll();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("CancelNotifications error: ") + e.what());
    }
}

void NotificationsManager::OnCreate() {
    // The newest instance replaces an earlier one.
    S().instance_ = this;
    eng::Services::Notifications().Initialize();
    AppManager::CrashlyticsLog("[VRN/NotificationsManager]:  InitNotificationChannel");
    eng::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = kChannelName;
    channel.description = kChannelName;
    channel.importance = eng::NotificationImportance::Default;
    // Schedule posts under this same channel id, so the channel is registered on creation, before
    // a series can be scheduled.
    eng::Services::Notifications().RegisterChannel(channel);
}

void NotificationsManager::Start() {
    // Passing true never asks the player: the call only gets past its check when a registration is
    // already stored, and then the request is skipped.
    RegisterNotifications(true);
    HandleNotifications();
    CancelNotifications();
    // Applies only to a start without a notification click and with a stored hour. With equal
    // chances, 2 replaces the hour by the current one (if in range), 1 deletes it so that the
    // remote hour applies again, and 0 keeps it.
    if (cachedID_.empty() && eng::Preferences::HasKey(USER_OPEN_HOUR_KEY)) {
        int pick = eng::Random::Range(0, 3);
        if (pick == 2)
            SetOpenHourToNow();
        else if (pick == 1)
            eng::Preferences::DeleteKey(USER_OPEN_HOUR_KEY);
    }
    started_ = true;
    SubscribeToRoot();
}

void NotificationsManager::SubscribeToRoot() {
    // A second subscription would replace the handles for nothing; Update relies on the flag to
    // stop trying.
    if (subscribed_) return;
    AppManager* root = AppManager::Instance();
    if (!root) return;  // tried again each frame until the root exists
    // The handlers capture a handle, not this, so an event that arrives after destruction does
    // nothing.
    eng::Ref<NotificationsManager> self(this);
    pauseSub_ = root->OnPause.Subscribe([self] {
        if (self) self->OnPause();
    });
    resumeSub_ = root->OnResume.Subscribe([self] {
        if (self) self->OnResume();
    });
    subscribed_ = true;
}

void NotificationsManager::Update() {
    if (started_ && !subscribed_) SubscribeToRoot();
    // A click read at start may come before the application is ready, so it waits in the cache.
    // The id serves as the marker for a waiting click.
    if (!cachedID_.empty() && AppManager::Ready()) ReportClick();
}

void NotificationsManager::ReportClick() {
    AppManager::CrashlyticsLog("[VRN/NotifHelper]:  ContinueHandlingClicks");
    eng::Log::Info("(<: User CLICKED Notification:" + cachedID_);
    AppManager::AnalyticsParams params;
    params.Add("id", cachedID_);
    params.Add("type", cachedType_);
    params.Add("param", cachedParam_);
    // Sends -1 when no opening hour is stored. After a click in the allowed hours this is the hour
    // of the click itself.
    params.Add("hour", StoredOpenHour());
    AppManager::AnalyticsEvent("LocalNotifClick", params, false);
    if (cachedType_ == "debug") eng::Log::Info("Handling DEBUG notification with param " + cachedParam_);
    // Clearing the id stops Update from reporting the same click every frame; clearing the type
    // also makes IsPendingAction false.
    cachedID_.clear();
    cachedType_.clear();
    cachedParam_.clear();
}

void NotificationsManager::OnDestroy() {
    pauseSub_.Reset();
    resumeSub_.Reset();
    // A newer instance may already have taken over, and destroying the older one must not clear
    // it.
    if (S().instance_.Get() == this) S().instance_ = nullptr;
}
