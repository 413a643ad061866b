/*
 * Checks how the notifications manager schedules a series when the app is left, cancels it on
 * return, asks for permission and reports a clicked notification. The fixture supplies a fake
 * notification backend, a pinned clock and remote settings; ReadyRoot and AddNotifications set up
 * the services, and Pause and Resume then act as leaving and returning. Tests read the results
 * from the backend, the captured log and the sent events. Scheduling needs finished onboarding, so
 * tests that expect a series call FinishOnboarding first. Permission requests and click reports
 * are read after a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/ui/JsonList.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "tests/shell/ShellServicesFixture.h"

namespace shell_tests {
namespace {

using eng::Preferences;
using Stage = Quorvin::SDK::RequestStage;

class NotificationsManagerTest : public ShellServicesFixture {
protected:
    // Goes through AppManager, not the notifications manager, so the forwarding of the pause is
    // tested too.
    void Pause() { AppManager::Instance()->OnApplicationPause(true); }
    void Resume() { AppManager::Instance()->OnApplicationPause(false); }

    // The platform's own id is separate from the series id, which travels inside the payload.
    static eng::OpenedNotification Opened(const std::string& payload, int platformId = 7) {
        eng::OpenedNotification n;
        n.id = platformId;
        n.channelId = NotificationsManager::CHANNEL_ID;
        n.notification.intentData = payload;
        return n;
    }
};

TEST_F(NotificationsManagerTest, WorkedExampleSchedulesTheElevenAtTheirDaysAndCancelsOnReturn) {
    FinishOnboarding();
    ReadyRoot();
    AddNotifications();
    EXPECT_EQ(notifications->CancelAllCount(), 1) << "cancelled at start";
    ASSERT_EQ(notifications->Channels().size(), 1u);
    EXPECT_EQ(notifications->Channels()[0].id, "ZYQ");
    EXPECT_EQ(notifications->Channels()[0].name, "Tarvel Notifications");
    EXPECT_EQ(notifications->Channels()[0].description, "Tarvel Notifications");

    PinClock(2024, 3, 4, 21, 10);  // Monday evening
    Pause();
    auto list = notifications->ScheduledList();
    ASSERT_EQ(list.size(), 11u);

    // Month and day of the notifications. Counted from 4 March they lie 1, 2, 4, 7, 8, 11, 16, 21,
    // 31, 68 and 102 days ahead.
    const std::vector<std::pair<int, int>> days = {{3, 5}, {3, 6}, {3, 8},  {3, 11}, {3, 12}, {3, 15},
                                                   {3, 20}, {3, 25}, {4, 4}, {5, 11}, {6, 14}};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& n = list[i].notification;
        EXPECT_EQ(list[i].channelId, "ZYQ");
        eng::DateTime when(n.fireTimeLocalTicks);
        EXPECT_EQ(when.Year(), 2024);
        EXPECT_EQ(when.Month(), days[i].first);
        EXPECT_EQ(when.Day(), days[i].second);
        double hours = when.TimeOfDay().TotalHours();
        // The first two are fixed at the opening hour, 18:12 here. Later ones take either that
        // hour or a random time between 7:30 and 23:30, so only the range can be checked.
        if (i < 2) {
            EXPECT_EQ(when.Hour(), 18);
            EXPECT_EQ(when.Minute(), 12);
        } else {
            bool opening = when.Hour() == 18 && when.Minute() == 12;
            EXPECT_TRUE(opening || (hours >= 7.5 && hours <= 23.5)) << hours;
        }
        auto payload = JsonList::FromJson(n.intentData);
        ASSERT_TRUE(payload);
        ASSERT_EQ(payload->size(), 3u);
        // Either text set may have been picked, so it is read back from the payload and the other
        // fields are checked against it.
        int set = (*payload)[2] == "content1" ? 1 : 0;
        // The id counts up from 300100 with the position in the series: the third is 300102.
        // Comparing the whole string also pins the JSON layout that is parsed again when a
        // notification is clicked.
        std::string expected = "{\"list\":[\"" + std::to_string(300100 + i) + "\",\"app\",\"content" +
                               std::to_string(set) + "\"]}";
        EXPECT_EQ(n.intentData, expected);
        const auto& texts = NotificationsManager::GetTextSet(set);
        EXPECT_EQ(n.title, texts.title);
        EXPECT_EQ(n.text, std::string(texts.text) + " " + texts.emoji) << "API level 34 adds the emoji";
        EXPECT_EQ(n.largeIcon, texts.largeIcon);
        EXPECT_EQ(n.smallIcon, "small_icon");
    }
    EXPECT_EQ(NotificationsManager::GetTextSet(0).title, std::string("A New World Awaits!"));
    EXPECT_EQ(NotificationsManager::GetTextSet(1).text, std::string("Upgrade your plane - will it fly?"));

    PinClock(2024, 3, 6, 9, 0);
    Resume();
    EXPECT_EQ(notifications->CancelAllCount(), 2) << "cancelled on return";
}

TEST_F(NotificationsManagerTest, LaterNotificationsTakeBothTheOpeningHourAndRandomTimes) {
    FinishOnboarding();
    // Thirty equal entries give thirty picks on one day. A setting of 2 means three days ahead, 7
    // March, since 0 already means the next day.
    std::string days = "0,1";
    for (int i = 0; i < 30; ++i) days += ",2";
    // A fixed seed gives the same mix of opening-hour and random times on each run; otherwise a
    // run could miss one kind.
    eng::Random::InitState(5);
    ReadyRoot({{"NotificationsDays", days}});
    AddNotifications();
    PinClock(2024, 3, 4, 21, 10);
    Pause();
    auto list = notifications->ScheduledList();
    ASSERT_EQ(list.size(), 32u);
    int opening = 0, random = 0;
    // Starts at 2 because the first two never take a random time.
    for (size_t i = 2; i < list.size(); ++i) {
        eng::DateTime when(list[i].notification.fireTimeLocalTicks);
        EXPECT_EQ(when.Day(), 7);
        if (when.Hour() == 18 && when.Minute() == 12) ++opening;
        else ++random;
    }
    EXPECT_GT(random, 0);
    EXPECT_GT(opening, 0);
}

TEST_F(NotificationsManagerTest, DayListsScheduleOnlyTheNumbersTheyHold) {
    struct Case {
        const char* days;
        std::vector<int> ids;
    };
    // Entries that are not numbers are skipped without using up an id, so the 5 in "3,,5" gets
    // 300101, not 300102.
    const std::vector<Case> cases = {{"", {}}, {"x,y", {}}, {"3,,5", {300100, 300101}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // The framework sets the fixture up once per test, so the loop renews it for each case.
        // The calls stay balanced: the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        FinishOnboarding();
        ReadyRoot({{"NotificationsDays", c.days}});
        AddNotifications();
        Pause();
        std::vector<int> ids;
        for (const auto& s : notifications->ScheduledList())
            ids.push_back(std::stoi(JsonList::FromJson(s.notification.intentData)->at(0)));
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(NotificationsManagerTest, BeforeOnboardingLeavingSchedulesNothing) {
    // FinishOnboarding is left out on purpose; this is the condition under test.
    ReadyRoot();
    AddNotifications();
    Pause();
    EXPECT_TRUE(notifications->ScheduledList().empty());
}

TEST_F(NotificationsManagerTest, AFailedSendIsLoggedAndTheSeriesGoesOn) {
    FinishOnboarding();
    ReadyRoot();
    AddNotifications();
    // Set only after start-up, so the cancel done there still succeeds and the errors come from
    // leaving and returning.
    notifications->SetFailure("backend down");
    Pause();
    int errors = 0;
    for (const auto& e : eng::Log::Captured())
        errors += e.message == "Error while sending notification: backend down" ? 1 : 0;
    // One error for each of the eleven default days shows that a failed send does not end the
    // loop.
    EXPECT_EQ(errors, 11);
    Resume();
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "CancelNotifications error: backend down"));
}

TEST_F(NotificationsManagerTest, PermissionIsAskedAtTheConfiguredStageOnlyOnce) {
    struct Case {
        const char* remote;  // nullptr: default
        Stage stage;
        bool asks;
        bool unsupported;
    };
    // The stage need not equal the setting: AfterPetJumpLevel still asks at GateClose, while
    // GateClose does not ask at AfterPetJumpLevel. The number "1" is accepted like a name. "Later"
    // and "7" are logged as unsupported and then behave like the default, GateClose.
    const std::vector<Case> cases = {
        {nullptr, Stage::GateClose, true, false},          {"GateClose", Stage::GateClose, true, false},
        {"GateClose", Stage::AfterPetJumpLevel, false, false}, {"AfterPetJumpLevel", Stage::GateClose, true, false},
        {"Disabled", Stage::GateClose, false, false},      {"Disabled", Stage::AfterPetJumpLevel, false, false},
        {"Later", Stage::GateClose, true, true},           {"1", Stage::GateClose, true, false},
        {"7", Stage::GateClose, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.remote ? c.remote : "(default)") + " at " + Quorvin::SDK::ToString(c.stage));
        TearDown();
        SetUp();
        std::map<std::string, std::string> remote;
        if (c.remote) remote["NotificationRequestStage"] = c.remote;
        ReadyRoot(remote);
        AddNotifications();
        EXPECT_EQ(notifications->PermissionRequests(), 0) << "nobody asked at start";
        EXPECT_FALSE(NotificationsManager::RequestAllPermissionsForStage(c.stage));
        Step(1);
        EXPECT_EQ(notifications->PermissionRequests(), c.asks ? 1 : 0);
        EXPECT_EQ(NotificationsManager::IsNotificationRegistered(), c.asks);
        // "1" follows the failing "Later" case, so expecting no error here relies on the renewed
        // fixture having emptied the log.
        EXPECT_EQ(eng::Log::Contains(eng::LogLevel::Error, "Unsupported NotificationRequestStage: "), c.unsupported);
        // Repeats the call after the first request had its frame, which would expose a second
        // prompt.
        NotificationsManager::RequestAllPermissionsForStage(c.stage);
        Step(1);
        EXPECT_EQ(notifications->PermissionRequests(), c.asks ? 1 : 0) << "never asked twice";
    }
}

TEST_F(NotificationsManagerTest, ClickIsReportedOnceTheRootIsReadyWithTheOpeningHour) {
    struct Case {
        int hour, minute;
        float storedBefore;  // < 0: none
        float reported;
    };
    // 19:45 counts as an opening hour and is reported as 19 + 45 / 60 = 19.75. 21:00 does not: the
    // report keeps the stored 10.5, or -1 when nothing is stored.
    const std::vector<Case> cases = {{19, 45, -1, 19.75f}, {21, 0, -1, -1}, {21, 0, 10.5f, 10.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        TearDown();
        SetUp();
        ReadyRoot();
        auto* m = AddNotifications();
        if (c.storedBefore >= 0) Preferences::SetFloat(NotificationsManager::USER_OPEN_HOUR_KEY, c.storedBefore);
        // Returning from a notification of the series.
        PinClock(2024, 3, 6, c.hour, c.minute);
        // Must be set before Resume, which is when the manager picks it up.
        notifications->SetOpenedNotification(Opened(JsonList::FromList({"300101", "app", "content0"})));
        // Read before Resume, because returning can store a new opening hour.
        float before = NotificationsManager::StoredOpenHour();
        Resume();
        // The click is only cached at first. The next frame sends the event and empties the cache,
        // so it is not reported twice.
        EXPECT_EQ(m->cachedID(), "300101");
        EXPECT_EQ(EventCount("LocalNotifClick"), 0);
        Step(1);
        EXPECT_EQ(m->cachedID(), "");
        auto params = SdkParams("LocalNotifClick");
        ASSERT_TRUE(params);
        EXPECT_EQ(std::get<std::string>((*params)["id"]), "300101");
        EXPECT_EQ(std::get<std::string>((*params)["type"]), "app");
        EXPECT_EQ(std::get<std::string>((*params)["param"]), "content0");
        EXPECT_FLOAT_EQ(before, c.storedBefore < 0 ? -1.0f : c.storedBefore);
        EXPECT_NEAR(std::get<double>((*params)["hour"]), c.reported, 1e-5);
        EXPECT_EQ(EventCount("LocalNotifClick"), 1);
    }
}

TEST_F(NotificationsManagerTest, AnUnreadablePayloadIsLoggedAndIgnored) {
    // Text that is not JSON, a list with two entries instead of three, and an object without a
    // list.
    for (const char* payload : {"not json", "{\"list\":[\"1\",\"app\"]}", "{\"items\":[]}"}) {
        SCOPED_TRACE(payload);
        TearDown();
        SetUp();
        ReadyRoot();
        // Set before the manager exists, so this covers the read at start-up, not the one on
        // return.
        notifications->SetOpenedNotification(Opened(payload, 42));
        auto* m = AddNotifications();
        EXPECT_EQ(m->cachedID(), "");
        EXPECT_TRUE(eng::Log::Contains("Can't read android notification intent data."));
        bool crumb = false;
        // With the payload unreadable, the platform id 42 is what identifies the notification in
        // the crash log.
        for (const auto& b : crash->Breadcrumbs())
            crumb |= b.find("Can't read android notification intent data - 42") != std::string::npos;
        EXPECT_TRUE(crumb);
    }
}

TEST_F(NotificationsManagerTest, TheProviderStagesAreInSlotOrder) {
    ReadyRoot({{"TrackingRequestStage", "AfterPetJumpLevel"}});
    // Calls go through the interface, so two swapped overrides would return each other's stage.
    // AfterPetJumpLevel differs from the GateClose fallback, which shows that the remote value was
    // read; the absent key returns the fallback.
    Quorvin::SDK::INotificationProvider* p = AddNotifications();
    EXPECT_EQ(p->GetDisabledStage(), Stage::Disabled);
    EXPECT_EQ(p->GetDefaultRequestStage(), Stage::GateClose);
    EXPECT_EQ(p->GetLastStageForTracking(), Stage::AfterPetJumpLevel);
    EXPECT_EQ(p->GetRequestStage("TrackingRequestStage", Stage::GateClose), Stage::AfterPetJumpLevel);
    EXPECT_EQ(p->GetRequestStage("Absent", Stage::GateClose), Stage::GateClose);
}

}  // namespace
}  // namespace shell_tests
