// The desktop ad-mediation SDK: fills on its worker thread; a show goes to the installed hook.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/services/DesktopAdMediation.h"

namespace {

using eng::AdMediationFormat;
using eng::DesktopAdMediation;

TEST(DesktopAdMediationTest, LoadFillsOnTheWorkerAndHookedShowReportsRewardAndClose) {
    DesktopAdMediation sdk;
    std::promise<std::pair<int, std::thread::id>> loaded;
    sdk.Load(AdMediationFormat::Rewarded, "unit", {}, [&](eng::AdLoadResult r) {
        loaded.set_value({r.handle, std::this_thread::get_id()});
    });
    auto answer = loaded.get_future();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    auto [handle, thread] = answer.get();
    ASSERT_NE(handle, 0);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_TRUE(sdk.CanShow(handle));

    std::promise<void> closed;
    std::atomic<int> rewards{0};
    eng::AdEventHandlers handlers;
    handlers.onReward = [&](std::string, double) { ++rewards; };
    handlers.onClosed = [&] { closed.set_value(); };
    sdk.Subscribe(handle, handlers);
    AdMediationFormat shownFormat = AdMediationFormat::Banner;
    DesktopAdMediation::SetShowHook([&](AdMediationFormat format, DesktopAdMediation::ShowEnd end) {
        shownFormat = format;
        end.close(true);
    });
    sdk.Show(handle);
    auto done = closed.get_future();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(shownFormat, AdMediationFormat::Rewarded);
    EXPECT_EQ(rewards.load(), 1);
    EXPECT_FALSE(sdk.CanShow(handle));
    DesktopAdMediation::SetShowHook(nullptr);
}

}  // namespace
