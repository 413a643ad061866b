/*
 * Keeps notification channels and the scheduled list in memory and mirrors them to a JSON file.
 * Calls that touch this data take mutex_, load the file on first use through EnsureLoadedLocked,
 * and write the full document back with SaveLocked after a change. Permission is separate: it is
 * not stored, starts as NotRequested in each instance, and is granted by a job on worker_.
 * Functions ending in Locked expect the caller to hold mutex_.
 */
#include "platform/services/notifications/DesktopNotifications.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Application.h"
#include "platform/engine/text/JsonReader.h"
#include "platform/engine/core/Log.h"
#include "platform/services/files/IsoTime.h"
#include "platform/services/registry/ServiceSettings.h"
#include "platform/services/files/TextFile.h"

namespace eng {
namespace {

// Ids are handed out counting up from the largest kept one; a kept id this large is damage.
constexpr int kMaxId = 1 << 30;

using Json = nlohmann::ordered_json;

const char* ImportanceName(NotificationImportance i) {
    switch (i) {
        case NotificationImportance::None: return "none";
        case NotificationImportance::Low: return "low";
        case NotificationImportance::Default: return "default";
        case NotificationImportance::High: return "high";
    }
    return "default";
}

// Reverses ImportanceName; an unknown name becomes Default and does not count as damage.
NotificationImportance ImportanceFrom(const std::string& name) {
    if (name == "none") return NotificationImportance::None;
    if (name == "low") return NotificationImportance::Low;
    if (name == "high") return NotificationImportance::High;
    return NotificationImportance::Default;
}

}  // namespace

DesktopNotifications::DesktopNotifications() : worker_("Notifications") {}

std::string DesktopNotifications::FilePath() { return Application::DataFolder() + "/" + kFileName; }

void DesktopNotifications::EnsureLoadedLocked() {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is handled once and later calls work from
    // memory.
    loaded_ = true;
    path_ = FilePath();
    auto text = TextFile::Read(path_);
    // With no readable file the lists start empty and ids start at 1.
    if (!text) return;
    try {
        std::string why;
        Json doc = JsonReader::Parse<Json>(*text, &why);
        // Throwing sends a syntax error down the same recovery path as a missing key or a wrong
        // type.
        if (doc.is_discarded()) throw std::runtime_error(why);
        // at() throws when a key is absent, so both arrays and every id are required; fields read
        // with value() fall back to a default.
        for (const auto& c : doc.at("channels")) {
            channels_.push_back({c.at("id").get<std::string>(), c.value("name", ""), c.value("description", ""),
                                 ImportanceFrom(c.value("importance", "default"))});
        }
        for (const auto& s : doc.at("scheduled")) {
            Scheduled e;
            e.id = s.at("id").get<int>();
            // Keeps nextId_ at or below 2^30 after loading, far from int overflow.
            if (e.id < 0 || e.id >= kMaxId) throw std::out_of_range("a notification id out of range");
            e.channelId = s.value("channel", "");
            e.notification.title = s.value("title", "");
            e.notification.text = s.value("text", "");
            e.notification.smallIcon = s.value("small_icon", "");
            e.notification.largeIcon = s.value("large_icon", "");
            e.notification.fireTimeLocalTicks = s.value("fire_time_ticks", int64_t{0});
            e.notification.intentData = s.value("data", "");
            // Kept ids 3 and 7 give 8 as the next id, whatever their order in the file.
            nextId_ = std::max(nextId_, e.id + 1);
            scheduled_.push_back(std::move(e));
        }
    } catch (const std::exception& e) {
        // Entries read before the error are dropped too, so a damaged file leaves an empty state
        // and not half of one.
        channels_.clear();
        scheduled_.clear();
        nextId_ = 1;
        // Moving the file away matters because the next SaveLocked writes to path_ and would
        // replace its content.
        const std::string aside = TextFile::MoveAside(path_);
        if (aside.empty())
            Log::Warningf("Notifications: ignoring the damaged {}: {}", path_, e.what());
        else
            Log::Warningf("Notifications: {} is damaged ({}); moved aside to {}", path_, e.what(), aside);
    }
}

// Needs EnsureLoadedLocked to have run: it sets path_, and saving unloaded lists would wipe the
// stored ones.
void DesktopNotifications::SaveLocked() {
    Json doc = Json::object();
    Json channels = Json::array();
    for (const auto& c : channels_) {
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", ImportanceName(c.importance)}});
    }
    Json scheduled = Json::array();
    for (const auto& s : scheduled_) {
        const LocalNotification& n = s.notification;
        // Loading reads only "fire_time_ticks"; "fire_time" is the same moment in readable form,
        // so editing it alone changes nothing.
        scheduled.push_back({{"id", s.id},
                             {"channel", s.channelId},
                             {"title", n.title},
                             {"text", n.text},
                             {"small_icon", n.smallIcon},
                             {"large_icon", n.largeIcon},
                             {"fire_time", IsoTime::Civil(n.fireTimeLocalTicks)},
                             {"fire_time_ticks", n.fireTimeLocalTicks},
                             {"data", n.intentData}});
    }
    doc["channels"] = std::move(channels);
    doc["scheduled"] = std::move(scheduled);
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw. The write's result is not used, so a failed save leaves the change in memory
    // only.
    TextFile::WriteIfChanged(path_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DesktopNotifications::Initialize() {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    // A known id is overwritten in place, so registering the same channels at every launch adds no
    // duplicates.
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    SaveLocked();
}

NotificationPermission DesktopNotifications::Permission() {
    std::lock_guard lock(mutex_);
    return permission_;
}

AsyncTask<NotificationPermission> DesktopNotifications::RequestPermission() {
    AsyncTask<NotificationPermission> task;
    {
        std::lock_guard lock(mutex_);
        // Once allowed, later requests complete at once without a trip to the worker.
        if (permission_ == NotificationPermission::Allowed) {
            task.SetResult(NotificationPermission::Allowed);
            return task;
        }
        // Set before the job is posted; the other way round, a fast worker's Allowed could be
        // overwritten with RequestPending.
        permission_ = NotificationPermission::RequestPending;
    }
    worker_.Post([this, task]() mutable {
        {
            // This inner scope frees mutex_ before SetResult, so code reacting to the result can
            // call back into this object.
            std::lock_guard lock(mutex_);
            permission_ = NotificationPermission::Allowed;
        }
        Log::Info("Notifications: permission to post granted");
        task.SetResult(NotificationPermission::Allowed);
    });
    return task;
}

int DesktopNotifications::Schedule(const LocalNotification& notification, std::string_view channelId) {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
    // Checked before an id is taken, so a refused call uses up no id and leaves the file
    // untouched.
    if (!known) throw std::runtime_error("notification channel \"" + std::string(channelId) + "\" is not registered");
    // Ids are not reused within a run, even after Cancel. A new run counts from the largest kept
    // id: if 7 was cancelled and 4 remains, the next is 5.
    int id = nextId_++;
    scheduled_.push_back({id, std::string(channelId), notification});
    SaveLocked();
    return id;
}

void DesktopNotifications::Cancel(int id) {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    auto before = scheduled_.size();
    std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; });
    // Cancelling an unknown id does nothing and skips the save.
    if (scheduled_.size() != before) SaveLocked();
}

void DesktopNotifications::CancelAll() {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    // nextId_ is left as it is, so ids handed out before stay distinct from new ones in this run.
    scheduled_.clear();
    SaveLocked();
}

std::optional<OpenedNotification> DesktopNotifications::LastOpenedNotification() {
    const std::string& payload = ServiceSettings::Current().openedFromNotification;
    std::lock_guard lock(mutex_);
    // An empty payload returns before the flag is set, so only a real hand-over uses up the single
    // chance.
    if (payload.empty() || openedHandedOut_) return std::nullopt;
    openedHandedOut_ = true;
    OpenedNotification opened;
    // Only the payload is known; the id stays 0 and the channel and texts stay empty.
    opened.notification.intentData = payload;
    return opened;
}

std::vector<DesktopNotifications::Scheduled> DesktopNotifications::ScheduledList() {
    std::lock_guard lock(mutex_);
    EnsureLoadedLocked();
    // Returns a copy, which the caller can read without the lock.
    return scheduled_;
}

// Must not hold mutex_: the permission job needs it, and waiting with it locked would deadlock.
void DesktopNotifications::WaitIdle() { worker_.WaitIdle(); }

}  // namespace eng
