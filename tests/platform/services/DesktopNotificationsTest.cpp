/*
 * Checks the desktop notification list: channels and scheduled entries are saved in
 * notifications.json in the data folder, and the tests read that file as well as asking the
 * object. An entry needs a registered channel, gets a new id and stays until it is cancelled, even
 * when another object takes over. A damaged file is moved aside and ids start again at 1. The
 * notification that opened the app comes from the settings and is handed out once.
 */
#include "platform/services/notifications/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/services/files/TextFile.h"
#include "tests/platform/services/ServiceTest.h"

using eng::DesktopNotifications;
using eng::LocalNotification;
using eng::NotificationPermission;
using eng::Services;

namespace {

// Tells which file is on disk, whatever its content; 0 means it could not be examined. Replacing
// the file by a rename changes the number, which is how a test tells a new write from none.
ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// 2024-03-05 18:12 as civil ticks.
constexpr int64_t kFireTicks = 638452591200000000LL;

class DesktopNotificationsTest : public services_test::ServiceTest {
protected:
    // Everything but the title is fixed, so tests tell entries apart by title.
    static LocalNotification Sample(const std::string& title) {
        LocalNotification n;
        n.title = title;
        n.text = "How far can you reach?";
        n.smallIcon = "small_icon";
        n.largeIcon = "new_creature";
        n.fireTimeLocalTicks = kFireTicks;
        n.intentData = R"({"list":["300100","app","content0"]})";
        return n;
    }

    // Reads the file anew at each call, so the result shows what had been saved by then. The file
    // must exist, since the optional is dereferenced without a check.
    nlohmann::json File() { return nlohmann::json::parse(*eng::TextFile::Read(dir + "/notifications.json")); }
};

}  // namespace

TEST_F(DesktopNotificationsTest, ScheduledListIsWrittenToTheDataFolder) {
    DesktopNotifications n;
    n.Initialize();
    // Has to come before Schedule, which throws for a channel it does not know.
    n.RegisterChannel({"ZYQ", "Tarvel Notifications", "Tarvel Notifications"});
    int first = n.Schedule(Sample("A New World Awaits!"), "ZYQ");
    int second = n.Schedule(Sample("You Got Coins!"), "ZYQ");
    EXPECT_NE(first, second);

    auto doc = File();
    ASSERT_EQ(doc["scheduled"].size(), 2u);
    auto entry = doc["scheduled"][0];
    EXPECT_EQ(entry["id"], first);
    EXPECT_EQ(entry["channel"], "ZYQ");
    EXPECT_EQ(entry["title"], "A New World Awaits!");
    EXPECT_EQ(entry["large_icon"], "new_creature");
    // Ticks are units of 100 ns. The time of day in kFireTicks is 65520 seconds, which is 18 hours
    // and 12 minutes, written as local time without a zone.
    EXPECT_EQ(entry["fire_time"], "2024-03-05T18:12:00");
    // The data is JSON kept as plain text, not as a nested object, so it comes back character for
    // character.
    EXPECT_EQ(entry["data"], R"({"list":["300100","app","content0"]})");
    EXPECT_EQ(doc["channels"][0]["id"], "ZYQ");

    n.Cancel(first);
    EXPECT_EQ(File()["scheduled"].size(), 1u);
    n.CancelAll();
    EXPECT_TRUE(File()["scheduled"].empty());
}

// A save that changes nothing leaves the file in place (replacing it would cost a flush at
// every start, where the channel is registered again); a real change replaces it.
TEST_F(DesktopNotificationsTest, AnUnchangedListIsNotWrittenAgain) {
    auto inode = [&] { return Inode(dir + "/notifications.json"); };
    DesktopNotifications n;
    n.RegisterChannel({"ZYQ", "n", "d"});
    const auto written = inode();
    // Inode gives 0 for a missing file, so this rules out comparing 0 with 0 below.
    ASSERT_NE(written, 0u);
    n.RegisterChannel({"ZYQ", "n", "d"});
    // Nothing is scheduled yet, so cancelling everything is no change either.
    n.CancelAll();
    EXPECT_EQ(inode(), written);
    n.Schedule(Sample("x"), "ZYQ");
    EXPECT_NE(inode(), written);
    EXPECT_EQ(File()["scheduled"].size(), 1u);
}

TEST_F(DesktopNotificationsTest, UnknownChannelIsAnError) {
    DesktopNotifications n;
    // The throw comes before anything is added, so the list stays empty.
    EXPECT_THROW(n.Schedule(Sample("x"), "ZYQ"), std::runtime_error);
    EXPECT_TRUE(n.ScheduledList().empty());
}

TEST_F(DesktopNotificationsTest, ScheduledListSurvivesARestartUntilCancelled) {
    {
        // This object ends with the block, so the next one can learn of the entry only from the
        // file.
        DesktopNotifications n;
        n.RegisterChannel({"ZYQ", "n", "d"});
        n.Schedule(Sample("kept"), "ZYQ");
    }
    DesktopNotifications next;
    auto list = next.ScheduledList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].notification.title, "kept");
    EXPECT_EQ(list[0].notification.fireTimeLocalTicks, kFireTicks);
    // The channel is not registered again here: channels are kept in the file along with the
    // entries.
    EXPECT_GT(next.Schedule(Sample("new"), "ZYQ"), list[0].id) << "ids are not reused";
    next.CancelAll();
    EXPECT_TRUE(DesktopNotifications().ScheduledList().empty());
}

TEST_F(DesktopNotificationsTest, DamagedFileIsIgnoredWithAWarning) {
    WriteFile("notifications.json", "[1,2");
    DesktopNotifications n;
    EXPECT_TRUE(n.ScheduledList().empty());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "notifications.json"));
}

TEST_F(DesktopNotificationsTest, DamagedFilesAreMovedAside) {
    struct Row {
        const char* name;
        std::string text;
    };
    // The last two rows are valid JSON with an unusable id: 2147483647 is the largest 32-bit int,
    // so no next id could follow it, and ids start at 1, so -4 is out of range. The first row
    // nests 100000 levels deep, which could exhaust the stack of a parser that recurses without a
    // limit.
    const Row rows[] = {
        {"NestedPastTheLimit", "{\"channels\":" + std::string(100000, '[') + "}"},
        {"IdAtTheTopOfTheRange", R"({"channels": [], "scheduled": [{"id": 2147483647}]})"},
        {"NegativeId", R"({"channels": [], "scheduled": [{"id": -4}]})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFile("notifications.json", row.text);
        // Cleared for each row, or the warning of an earlier one would satisfy the check.
        eng::Log::ClearCapture();
        DesktopNotifications n;
        EXPECT_TRUE(n.ScheduledList().empty());
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "moved aside"));
        // The name is free again, so the save made by RegisterChannel below does not overwrite the
        // damaged text.
        EXPECT_FALSE(eng::TextFile::Read(dir + "/notifications.json"));
        n.RegisterChannel({"ZYQ", "n", "d"});
        EXPECT_EQ(n.Schedule(Sample("after"), "ZYQ"), 1) << "ids start again";
    }
}

TEST_F(DesktopNotificationsTest, OpenedNotificationComesFromTheSettingOnce) {
    DesktopNotifications none;
    EXPECT_FALSE(none.LastOpenedNotification());

    Services::Settings().openedFromNotification = R"({"list":["300101","app","content0"]})";
    DesktopNotifications n;
    // Asking uses the notification up, so the answer is held in a local for the checks.
    auto opened = n.LastOpenedNotification();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->notification.intentData, R"({"list":["300101","app","content0"]})");
    EXPECT_FALSE(n.LastOpenedNotification()) << "a later resume was not from a notification";
}

TEST_F(DesktopNotificationsTest, PermissionIsGrantedAfterARequest) {
    DesktopNotifications n;
    EXPECT_EQ(n.Permission(), NotificationPermission::NotRequested);
    auto request = n.RequestPermission();
    // The request is a task, so the permission is read only after it has finished.
    ASSERT_TRUE(request.Wait());
    EXPECT_EQ(request.Result(), NotificationPermission::Allowed);
    EXPECT_EQ(n.Permission(), NotificationPermission::Allowed);
}
