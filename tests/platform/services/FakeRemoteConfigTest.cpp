/*
 * Checks that the remote config fake plays back scripted fetches and keeps fetched values apart
 * from active ones. A fetch changes the task and the fetch info, while the visible keys change
 * when ActivateAsync runs. The tests cover the three callback modes: immediate by default, held
 * until released, and worker. The clock is pinned by the fixture, so throttle end times can be
 * written as offsets from kStartTicks.
 */
#include "support/fakes/FakeRemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/platform/services/ServiceTest.h"

using eng::CallbackMode;
using eng::FakeRemoteConfig;
using eng::FetchFailureReason;
using eng::FetchScript;
using eng::LastFetchStatus;
using eng::TaskStatus;
using FakeRemoteConfigTest = services_test::ServiceTest;

namespace {

constexpr std::chrono::seconds kMinute{60};

}  // namespace

TEST_F(FakeRemoteConfigTest, ScriptedFetchOutcomes) {
    struct Case {
        const char* name;
        FetchScript script;
        TaskStatus task;
        std::optional<std::string> error;
        LastFetchStatus status;
        FetchFailureReason reason;
        bool activates;
    };
    // The task status and the fetch status are separate results. Pending shows it best: the task
    // is Completed while lastFetchStatus stays Pending, and nothing can be activated.
    const Case cases[] = {
        {"Succeeds", FetchScript::Succeeds({{"A", "1"}}), TaskStatus::Completed, std::nullopt, LastFetchStatus::Success,
         FetchFailureReason::Invalid, true},
        {"Fails", FetchScript::Fails("offline"), TaskStatus::Faulted, "offline", LastFetchStatus::Failure,
         FetchFailureReason::Error, false},
        {"FailsWithoutMessage", FetchScript::Fails(std::nullopt), TaskStatus::Faulted, std::nullopt,
         LastFetchStatus::Failure, FetchFailureReason::Error, false},
        {"Throttled", FetchScript::Throttled(kStartTicks + 1), TaskStatus::Faulted, "Fetch throttled",
         LastFetchStatus::Failure, FetchFailureReason::Throttled, false},
        {"Pending", FetchScript::Pending(), TaskStatus::Completed, std::nullopt, LastFetchStatus::Pending,
         FetchFailureReason::Invalid, false},
        {"Canceled", FetchScript::Canceled(), TaskStatus::Canceled, std::nullopt, LastFetchStatus::Failure,
         FetchFailureReason::Invalid, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake per row keeps the fetch info and values of one outcome out of the next.
        FakeRemoteConfig rc;
        rc.ScriptFetch(c.script);
        auto task = rc.FetchAsync(kMinute);
        ASSERT_TRUE(task.IsDone()) << "immediate by default";
        EXPECT_EQ(task.Status(), c.task);
        EXPECT_EQ(task.Error(), c.error);
        EXPECT_EQ(rc.Info().lastFetchStatus, c.status);
        EXPECT_EQ(rc.Info().lastFetchFailureReason, c.reason);
        // Activation is true just for the Succeeds row, whose single value "A" then becomes the
        // one key. The other rows activate nothing and leave the key list empty.
        EXPECT_EQ(rc.ActivateAsync().Result(), c.activates);
        EXPECT_EQ(rc.Keys().size(), c.activates ? 1u : 0u);
    }
    // The table does not look at the throttle end, so a separate fake checks that the scripted
    // tick count reaches the info unchanged.
    FakeRemoteConfig throttled;
    throttled.ScriptFetch(FetchScript::Throttled(kStartTicks + 99));
    throttled.FetchAsync(kMinute);
    EXPECT_EQ(throttled.Info().throttledEndTicks, kStartTicks + 99);
}

TEST_F(FakeRemoteConfigTest, HeldFetchStaysInProgressUntilReleasedOnAnotherThread) {
    FakeRemoteConfig rc;
    rc.SetActiveValues({{"Kept", "x"}});
    rc.Callbacks().SetMode(CallbackMode::Held);
    rc.ScriptFetch(FetchScript::Succeeds({{"New", "y"}}));
    auto task = rc.FetchAsync(kMinute);
    EXPECT_FALSE(task.IsDone());
    // The fetch has started but its answer is queued, so the info reads Pending although the
    // script says success.
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_EQ(rc.Callbacks().HeldCount(), 1u);

    // The checks that follow read the task with no further wait, so the release has to finish the
    // held answer before it returns, even though the answer runs on another thread.
    rc.Callbacks().ReleaseHeld();
    EXPECT_TRUE(task.IsDone());
    EXPECT_NE(task.CompletedOn(), std::this_thread::get_id());
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"Kept"})) << "values wait for activation";

    // Activation goes through the same held queue, so it needs a release of its own.
    auto activation = rc.ActivateAsync();
    EXPECT_FALSE(activation.IsDone());
    rc.Callbacks().ReleaseHeld();
    EXPECT_TRUE(activation.Result());
    // Activating replaces the active set and does not merge into it: "Kept" is gone and "New" is
    // the one key left.
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"New"}));
}

TEST_F(FakeRemoteConfigTest, RecordsCallsAndCanFailItsKeyRead) {
    FakeRemoteConfig rc;
    rc.SetActiveValues({{"A", "1"}});
    rc.FetchAsync(std::chrono::seconds(60));
    EXPECT_EQ(rc.FetchCount(), 1);
    EXPECT_EQ(rc.CacheExpirations(), (std::vector<std::chrono::seconds>{std::chrono::seconds(60)}));
    EXPECT_EQ(rc.GetValue("A").StringValue(), "1");
    // Reads are recorded by key, so a test can tell which values the code under test asked for.
    EXPECT_EQ(rc.ValueReads(), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(rc.ActivateAsync().Result()) << "an unscripted fetch brings nothing new";
    rc.SetKeysError("backend down");
    // The error applies to reading the keys and stays until it is cleared. The active value
    // survives it, as the count of 1 afterwards shows.
    EXPECT_THROW(rc.Keys(), std::runtime_error);
    rc.SetKeysError(std::nullopt);
    EXPECT_EQ(rc.Keys().size(), 1u);
}

TEST_F(FakeRemoteConfigTest, WorkerModeAnswersOffTheCallingThread) {
    FakeRemoteConfig rc;
    rc.Callbacks().SetMode(CallbackMode::Worker);
    auto task = rc.FetchAsync(kMinute);
    // The task may still be running on the worker when FetchAsync returns, so the fake has to be
    // idle before the task is inspected.
    rc.WaitIdle();
    EXPECT_TRUE(task.IsDone());
    EXPECT_NE(task.CompletedOn(), std::this_thread::get_id());
}
