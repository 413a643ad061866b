// The store's log is copied into its file by a worker, never inside a save; a kill at any
// moment, also in the middle of such a copy, leaves the old or the new values.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "tests/platform/engine/PrefsTest.h"

using eng::Log;
using eng::LogLevel;
using eng::Preferences;
using PrefsCheckpointTest = prefs_test::PrefsTest;

namespace {

std::uintmax_t WalSize(const std::string& store) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(store + "-wal", ec);
    return ec ? 0 : size;
}

}  // namespace

// SQLite's own automatic checkpoint would have copied the log back at 1,000 pages: here the
// log keeps growing until the worker is asked, and reopening finds every value.
TEST_F(PrefsCheckpointTest, SavesLeaveTheLogToTheWorker) {
    ASSERT_TRUE(Preferences::Open(dir));
    Preferences::Store().SetCheckpointPages(1 << 30);
    const auto before = Preferences::Store().Checkpointer().Completed();
    const std::string text(1000, 't');
    for (int i = 0; i < 1500; ++i) {
        Preferences::SetString(fmt::format("k{}", i % 50), text + std::to_string(i));
        ASSERT_TRUE(Preferences::Save());
    }
    EXPECT_GT(WalSize(StorePath()), 1200u * 4096u) << "a save checkpointed by itself";
    EXPECT_EQ(Preferences::Store().Checkpointer().Completed(), before);

    Preferences::Store().CheckpointSoon();
    Preferences::Store().Checkpointer().WaitIdle();
    EXPECT_EQ(Preferences::Store().Checkpointer().Completed(), before + 1);
    // The next save starts the log again from its beginning.
    const auto grown = WalSize(StorePath());
    Preferences::SetInt("after", 1);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(WalSize(StorePath()), grown) << "the log is reused, not extended";

    Reopen();
    EXPECT_EQ(Preferences::GetString("k49"), text + "1499");
    EXPECT_EQ(Preferences::GetInt("after"), 1);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, ""));
}

// Past the threshold a save asks the worker; closing waits for it and removes the log.
TEST_F(PrefsCheckpointTest, ThresholdStartsTheWorkerAndCloseFinishesIt) {
    ASSERT_TRUE(Preferences::Open(dir));
    Preferences::Store().SetCheckpointPages(20);
    const auto before = Preferences::Store().Checkpointer().Completed();
    const std::string text(3000, 'c');
    for (int i = 0; i < 200; ++i) {
        Preferences::SetString(fmt::format("k{}", i % 10), text + std::to_string(i));
        ASSERT_TRUE(Preferences::Save());
    }
    Preferences::Store().Checkpointer().WaitIdle();
    EXPECT_GT(Preferences::Store().Checkpointer().Completed(), before);
    ASSERT_TRUE(Preferences::Close());
    EXPECT_FALSE(std::filesystem::exists(StorePath() + "-wal"));
    ASSERT_TRUE(Preferences::Open(dir));
    EXPECT_EQ(Preferences::GetString("k9"), text + "199");
}

// Saves that keep coming while the worker syncs leave the log a few pages behind, so it does
// not start again: the next request waits for another threshold of pages instead of coming
// at every save (a checkpoint per save that never catches up).
TEST_F(PrefsCheckpointTest, SavesDuringACheckpointDoNotAskForOneEach) {
    ASSERT_TRUE(Preferences::Open(dir));
    constexpr int kThreshold = 60;
    constexpr int kSaves = 600;
    Preferences::Store().SetCheckpointPages(kThreshold);
    const auto before = Preferences::Store().Checkpointer().Completed();
    const std::string text(3000, 's');  // a leaf page and its overflow pages at most: 4 pages a save
    for (int i = 0; i < kSaves; ++i) {
        Preferences::SetString(fmt::format("k{}", i % 10), text + std::to_string(i));
        ASSERT_TRUE(Preferences::Save());
    }
    Preferences::Store().Checkpointer().WaitIdle();
    const auto checkpoints = Preferences::Store().Checkpointer().Completed() - before;
    EXPECT_GT(checkpoints, 0u);
    EXPECT_LE(checkpoints, static_cast<std::uint64_t>(kSaves * 4 / kThreshold + 1));
    Reopen();
    EXPECT_EQ(Preferences::GetString("k9"), text + std::to_string(kSaves - 1));
}

// A child saves a consistent set of keys in a loop while the worker checkpoints after nearly
// every save, and is killed at a random point (mostly while a checkpoint is syncing): the store
// opens cleanly with every key from one save, no older than the last save reported done.
TEST_F(PrefsCheckpointTest, KillDuringCheckpointLeavesOldOrNewValues) {
    constexpr int kKeys = 20;
    const std::string filler(2500, 'x');
    std::uint64_t checkpoints = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        Preferences::ResetForTests();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log::SetCapture(false);
            if (!Preferences::Open(dir)) _exit(2);
            Preferences::Store().SetCheckpointPages(4);
            const std::uint64_t inherited = Preferences::Store().Checkpointer().Completed();
            for (int i = Preferences::GetInt("k0", 0) + 1;; ++i) {
                for (int k = 0; k < kKeys; ++k) Preferences::SetInt(fmt::format("k{}", k), i);
                Preferences::SetString("blob", filler + std::to_string(i));
                if (!Preferences::Save()) _exit(3);
                const std::uint64_t report[2] = {static_cast<std::uint64_t>(i),
                                                 Preferences::Store().Checkpointer().Completed() - inherited};
                if (write(fds[1], report, sizeof report) != sizeof report) _exit(4);
            }
        }
        close(fds[1]);
        std::uint64_t report[2] = {0, 0};
        std::uint64_t last = 0;
        for (int seen = 0; seen < 20 + round * 17 && read(fds[0], report, sizeof report) == sizeof report; ++seen)
            last = report[0];
        usleep(static_cast<useconds_t>(round * 211 % 1500));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with status " << status;
        while (read(fds[0], report, sizeof report) == sizeof report) last = report[0];
        checkpoints += report[1];
        close(fds[0]);

        Log::ClearCapture();
        ASSERT_TRUE(Preferences::Open(dir));
        EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
        const int saved = Preferences::GetInt("k0", -1);
        EXPECT_TRUE(saved == static_cast<int>(last) || saved == static_cast<int>(last) + 1)
            << "saved " << saved << ", last reported " << last;
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(Preferences::GetInt(fmt::format("k{}", k), -1), saved) << k;
        EXPECT_EQ(Preferences::GetString("blob"), filler + std::to_string(saved));
    }
    EXPECT_GT(checkpoints, 0u) << "the children never checkpointed";
}
