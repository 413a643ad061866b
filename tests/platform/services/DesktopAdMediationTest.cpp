// The desktop ad-mediation SDK: fills on its worker thread; a show goes to the installed hook; with
// a timer installed, fills and unhooked adverts wait on the timer instead.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/admediation/DesktopAdMediation.h"

namespace {

using eng::AdMediationFormat;
using eng::DesktopAdMediation;

TEST(DesktopAdMediationTest, LoadFillsOnTheWorkerAndHookedShowReportsRewardAndClose) {
    DesktopAdMediation sdk;
    // The promise brings the handle and the callback's thread back to the test. It accepts one
    // value, so the load may answer only once.
    std::promise<std::pair<int, std::thread::id>> loaded;
    sdk.Load(AdMediationFormat::Rewarded, "unit", {}, [&](eng::AdLoadResult r) {
        loaded.set_value({r.handle, std::this_thread::get_id()});
    });
    auto answer = loaded.get_future();
    // The time limit turns an answer that never comes into a failure instead of a hang.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    auto [handle, thread] = answer.get();
    ASSERT_NE(handle, 0);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_TRUE(sdk.CanShow(handle));

    std::promise<void> closed;
    std::atomic<int> rewards{0};
    eng::AdEventHandlers handlers;
    handlers.onReward = [&](std::string, double) { ++rewards; };
    // The test waits for the close alone and then reads the reward count, so the reward has to be
    // reported before the close.
    handlers.onClosed = [&] { closed.set_value(); };
    sdk.Subscribe(handle, handlers);
    AdMediationFormat shownFormat = AdMediationFormat::Banner;
    // The hook is static and holds references to locals of this test, so it is removed again at
    // the end.
    DesktopAdMediation::SetShowHook([&](AdMediationFormat format, DesktopAdMediation::ShowEnd end) {
        shownFormat = format;
        end.close(true);
    });
    sdk.Show(handle);
    auto done = closed.get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(shownFormat, AdMediationFormat::Rewarded);
    EXPECT_EQ(rewards.load(), 1);
    // A handle is good for one show.
    EXPECT_FALSE(sdk.CanShow(handle));
    DesktopAdMediation::SetShowHook(nullptr);
}

TEST(DesktopAdMediationTest, WithATimerFillsAndAdvertsEndWhenTheTimerRunsAndNotAfterTheSdkIsGone) {
    // A failed ASSERT leaves the test early, so a destructor takes the timer out. The timer is
    // static and refers to the local list below.
    struct TimerReset {
        ~TimerReset() { DesktopAdMediation::SetTimer(nullptr); }
    } reset;
    std::vector<std::pair<double, std::function<void()>>> timed;
    // Nothing runs by itself here: the timer only stores the delay and the function, and the test
    // lets time pass by calling the stored function.
    DesktopAdMediation::SetTimer([&](double seconds, std::function<void()> then) { timed.emplace_back(seconds, then); });
    auto sdk = std::make_unique<DesktopAdMediation>();
    int handle = 0;
    sdk->Load(AdMediationFormat::Rewarded, "unit", {}, [&](eng::AdLoadResult r) { handle = r.handle; });
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_EQ(timed[0].first, DesktopAdMediation::kFillDelaySeconds);
    EXPECT_EQ(handle, 0);
    timed[0].second();
    ASSERT_NE(handle, 0);

    std::promise<void> closed;
    std::atomic<int> rewards{0};
    eng::AdEventHandlers handlers;
    handlers.onReward = [&](std::string, double) { ++rewards; };
    handlers.onClosed = [&] { closed.set_value(); };
    sdk->Subscribe(handle, handlers);
    // No hook is installed in this test, so the advert goes to the timer with the default length.
    sdk->Show(handle);
    ASSERT_EQ(timed.size(), 2u);
    EXPECT_EQ(timed[1].first, DesktopAdMediation::kDefaultShowSeconds);
    // Starting the advert earns nothing; the reward comes when the timed end runs.
    EXPECT_EQ(rewards.load(), 0);
    timed[1].second();
    EXPECT_EQ(rewards.load(), 1);
    auto done = closed.get_future();
    // A wait of zero suffices because the close has been reported by the time the timed function
    // returns.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);

    // A fill still timed when the SDK goes reports nothing.
    bool late = false;
    sdk->Load(AdMediationFormat::Interstitial, "unit", {}, [&](eng::AdLoadResult) { late = true; });
    ASSERT_EQ(timed.size(), 3u);
    // The timer still holds the function after the SDK is destroyed, so running it then must be
    // harmless and must not call the load callback.
    sdk.reset();
    timed[2].second();
    EXPECT_FALSE(late);
}

}  // namespace
