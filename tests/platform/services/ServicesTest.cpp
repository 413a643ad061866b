/*
 * Covers the service registry and the async pieces the services share. The registry hands out a
 * desktop implementation until a fake is installed, and Reset brings back the defaults and the
 * settings. The task tests fix the order and isolation of continuations, and the runner test walks
 * through the three callback modes. The last test joins both halves by resetting the registry
 * while a fake still holds an unanswered fetch.
 */
#include "platform/services/registry/Services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/services/async/CallbackRunner.h"
#include "platform/services/analytics/DesktopAnalytics.h"
#include "platform/services/review/DesktopReview.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "tests/platform/services/ServiceTest.h"

using namespace eng;
using ServicesTest = services_test::ServiceTest;

TEST_F(ServicesTest, FirstStepsDesktopByDefaultFakesWhenInstalled) {
    EXPECT_NE(dynamic_cast<DesktopAnalytics*>(&Services::Analytics()), nullptr);
    Services::Analytics().LogEvent("FirstInit");
    EXPECT_EQ(Lines(DesktopAnalytics::kFileName).size(), 1u);

    auto fake = std::make_unique<FakeAnalytics>();
    // The raw pointer is taken before ownership moves to the registry. It is valid until the Reset
    // below, so the recorded names are read before that.
    FakeAnalytics* analytics = fake.get();
    Services::InstallAnalytics(std::move(fake));
    Services::Analytics().LogEvent("AppInit");
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"AppInit"}));
    // Still one line from the first event: once the fake is installed, the desktop file receives
    // nothing more.
    EXPECT_EQ(Lines(DesktopAnalytics::kFileName).size(), 1u);

    // Changed so that the Reset below has a setting to restore, which the last check reads back.
    Services::Settings().consentRequired = true;
    Services::Reset();
    EXPECT_NE(dynamic_cast<DesktopAnalytics*>(&Services::Analytics()), nullptr);
    EXPECT_FALSE(Services::Settings().consentRequired);
}

TEST_F(ServicesTest, EveryServiceHasADesktopDefault) {
    EXPECT_NO_THROW(Services::RemoteConfig().Keys());
    Services::CrashReports().Log("breadcrumb");
    Services::Attribution().StartSDK();
    EXPECT_EQ(Services::Consent().Status(), ConsentStatus::Unknown);
    // The desktop browser refuses this file URL by returning false and does not throw.
    EXPECT_FALSE(Services::Browser().OpenURL("file:///x"));
    Services::Notifications().Initialize();
    EXPECT_EQ(Services::Review().RequestReviewFlow().Error(), DesktopReview::kUnavailable);
    EXPECT_TRUE(Services::Haptics().IsSupported());
    EXPECT_EQ(Services::Device().Model(), "Desktop");
    // Lets any work started by the calls above finish before the fixture tears the registry down.
    Services::WaitIdle();
}

TEST_F(ServicesTest, ReviewIsUnavailableOnDesktopSoCallersTakeTheStorePath) {
    DesktopReview review;
    auto request = review.RequestReviewFlow();
    // The task has already ended when it is returned, so a caller can take its fallback at once
    // without waiting.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Status(), TaskStatus::Faulted);
    EXPECT_EQ(review.LaunchReviewFlow({}).Status(), TaskStatus::Faulted);
}

TEST_F(ServicesTest, HapticsAreRecordedInTheLog) {
    // The haptic call is observed through an Info line in the captured log, so the level is set to
    // let that line through.
    eng::Log::SetLevel(LogLevel::Info);
    Services::Haptics().Play(HapticType::MediumImpact);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Haptics: MediumImpact"));
}

TEST_F(ServicesTest, TaskContinuationsRunOnceInOrderAndAThrowIsLogged) {
    AsyncTask<int> task;
    std::vector<int> seen;
    task.ContinueWith([&](const AsyncTask<int>& t) { seen.push_back(t.Result()); });
    // Placed between two recording continuations to show that its exception neither stops the
    // third one nor escapes from SetResult.
    task.ContinueWith([](const AsyncTask<int>&) { throw std::runtime_error("listener failed"); });
    task.ContinueWith([&](const AsyncTask<int>& t) { seen.push_back(t.Result() + 1); });
    EXPECT_TRUE(task.SetResult(5));
    // The first end wins: the late fault returns false and the status stays Completed.
    EXPECT_FALSE(task.SetFaulted("late")) << "a task ends once";
    EXPECT_EQ(task.Status(), TaskStatus::Completed);
    // Result 5 gives 5 from the first continuation and 5 + 1 = 6 from the third, in the order they
    // were added.
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "listener failed"));
    task.ContinueWith([&](const AsyncTask<int>&) { seen.push_back(0); });
    EXPECT_EQ(seen.back(), 0) << "a continuation added after the end runs at once";
}

TEST_F(ServicesTest, CallbackRunnerModes) {
    CallbackRunner runner("test");
    auto caller = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::thread::id on;
    runner.Run([&] {
        on = std::this_thread::get_id();
        ++ran;
    });
    EXPECT_EQ(on, caller);

    runner.SetMode(CallbackMode::Worker);
    runner.Run([&] {
        on = std::this_thread::get_id();
        ++ran;
    });
    // Both on and ran are written by the worker, so the runner has to be idle before they are
    // read.
    runner.WaitIdle();
    EXPECT_NE(on, caller);

    runner.SetMode(CallbackMode::Held);
    runner.Run([&] { ++ran; });
    runner.Run([&] { ++ran; });
    // Still 2, from the immediate and the worker run. The two held callbacks wait in the queue and
    // bring the count to 4 on release.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(runner.HeldCount(), 2u);
    runner.ReleaseHeld();
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(runner.HeldCount(), 0u);
}

TEST_F(ServicesTest, ResetDropsPendingAnswersOfTheReplacedFake) {
    auto fake = std::make_unique<FakeRemoteConfig>();
    fake->Callbacks().SetMode(CallbackMode::Held);
    Services::InstallRemoteConfig(std::move(fake));
    auto task = Services::RemoteConfig().FetchAsync(std::chrono::seconds(60));
    // Destroys the fake while its fetch is still held. The task outlives it and stays unfinished,
    // so the reset must drop the queued answer and not run it.
    Services::Reset();
    EXPECT_FALSE(task.IsDone());
}
