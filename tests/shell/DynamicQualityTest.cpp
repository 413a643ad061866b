/*
 * Runs DynamicQuality on a fake device and follows the render scale and target frame rate as
 * thermal reports come in. The controller acts at five-second checks: a cool device first gains
 * scale in small steps and then the higher frame rate, and a hot one loses them in the opposite
 * order. Thermal statuses may arrive on another thread and are picked up by the next check on the
 * main thread. Tests configure the device before creating the controller, since support and
 * listener registration are settled when it starts.
 */
#include "shell/fitting/DynamicQuality.h"

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/render/display/RenderPipelineSettings.h"
#include "support/fakes/FakeCrashReports.h"
#include "support/fakes/FakeDevice.h"
#include "platform/services/registry/Services.h"
#include "support/EngineFixture.h"

namespace {

using eng::Application;
using eng::RenderPipelineSettings;

// Frames of a quarter second add up to whole checks exactly.
constexpr float kFrame = 0.25f;

class DynamicQualityTest : public testing_support::EngineFixture {
protected:
    // Services takes ownership of both fakes, and the raw pointers are kept so that tests can
    // steer and inspect them. The log level is lowered to Info because many expectations look for
    // info lines.
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetLevel(eng::LogLevel::Info);
        auto device = std::make_unique<eng::FakeDevice>();
        device_ = device.get();
        eng::Services::InstallDevice(std::move(device));
        auto crash = std::make_unique<eng::FakeCrashReports>();
        crash_ = crash.get();
        eng::Services::InstallCrashReports(std::move(crash));
    }

    DynamicQuality* Create() {
        // Starting from 60 makes the 30 seen after the first frame the controller's own doing.
        Application::SetTargetFrameRate(60);  // as the app root does at creation
        return eng::SceneObject::Create("DynamicQuality")->AddComponent<DynamicQuality>();
    }

    // Steps until `seconds` of real time have passed since the first frame.
    void RunTo(float seconds) {
        // Adds whole frames until the next one would pass the requested time; the small margin
        // absorbs float error. From 0.25 s, RunTo(5) steps 19 frames. A test that steps a frame by
        // hand must set elapsed_ to match, or all later times shift by that frame. A time already
        // reached steps nothing.
        while (elapsed_ + kFrame <= seconds + 1e-4f) {
            Step(1, kFrame);
            elapsed_ += kFrame;
        }
    }

    // Reports a status from the fake device's own thread and waits until it was delivered.
    void ReportFromPlatformThread(int status) {
        device_->ReportThermalStatus(status);
        // Without this wait the next check could run before the status has arrived, and the
        // timeline would depend on thread timing.
        device_->WaitIdle();
    }

    // Rows must be in ascending order of time, because the clock only moves forward.
    struct Expect {
        float time;
        float scale;
        int fps;
    };
    // Runs to each row's time and checks the render scale and the frame rate there.
    void ExpectTimeline(const std::vector<Expect>& rows) {
        for (const Expect& row : rows) {
            RunTo(row.time);
            EXPECT_NEAR(RenderPipelineSettings::RenderScale(), row.scale, 1e-5f) << "at " << row.time << " s";
            EXPECT_EQ(Application::TargetFrameRate(), row.fps) << "at " << row.time << " s";
        }
    }

    eng::FakeDevice* device_ = nullptr;
    eng::FakeCrashReports* crash_ = nullptr;
    float elapsed_ = 0;
};

TEST_F(DynamicQualityTest, CoolDeviceClimbsToFullScaleThenHighFrameRate) {
    device_->SetThermalSupported(true);
    DynamicQuality* quality = Create();
    // The thermal object is read only after one frame, which gives the controller time to start.
    Step(1, kFrame);
    elapsed_ = kFrame;
    ASSERT_NE(quality->androidThermal(), nullptr);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "AndroidThermal: Thermal API supported (SDK 34)"));
    // Each check makes one change: the scale rises by 0.05 at 5, 10 and 15 s, and only when it has
    // reached 0.75 does the check at 20 s raise the frame rate. The rows at 4.75 and 19.75 s show
    // that nothing changes one frame early.
    ExpectTimeline({{0.25f, 0.6f, 30},
                    {4.75f, 0.6f, 30},
                    {5, 0.65f, 30},
                    {10, 0.70f, 30},
                    {15, 0.75f, 30},
                    {19.75f, 0.75f, 30},
                    {20, 0.75f, 60},
                    {60, 0.75f, 60}});
    EXPECT_EQ(quality->currentTarget(), 60);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "Render scale raised to: 0.65"));
    // The scale has to be logged in short form, without trailing zeros.
    EXPECT_FALSE(eng::Log::Contains("0.650000"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "Target FPS changed to: 60"));
}

TEST_F(DynamicQualityTest, SevereStatusFromPlatformThreadStepsBackDown) {
    device_->SetThermalSupported(true);
    device_->Callbacks().SetMode(eng::CallbackMode::Worker);
    Create();
    // Stops one frame before the check at 40 s, so that the new status is the one this check
    // reads.
    RunTo(39.75f);
    ASSERT_EQ(Application::TargetFrameRate(), 60);
    ReportFromPlatformThread(3);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "AndroidThermal: Thermal status changed \u2192 3"));
    // The way down mirrors the way up: three checks take the scale from 0.75 to 0.60, and the
    // fourth lowers the frame rate. After that both stay at their lower limits.
    ExpectTimeline({{40, 0.70f, 60}, {45, 0.65f, 60}, {50, 0.60f, 60}, {55, 0.60f, 30}, {80, 0.60f, 30}});
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "Render scale lowered to: 0.7"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "Target FPS changed to: 30"));
}

TEST_F(DynamicQualityTest, ModerateStatusHoldsUntilItLeaves) {
    device_->SetThermalSupported(true);
    device_->Callbacks().SetMode(eng::CallbackMode::Worker);
    Create();
    RunTo(10);
    ASSERT_NEAR(RenderPipelineSettings::RenderScale(), 0.70f, 1e-5f);
    ReportFromPlatformThread(2);
    // Six checks pass between 10 and 40 s. Status 2 neither raises nor lowers anything at them,
    // and the climb resumes at the first check after the status falls to 1.
    RunTo(40);
    EXPECT_NEAR(RenderPipelineSettings::RenderScale(), 0.70f, 1e-5f);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    ReportFromPlatformThread(1);
    RunTo(45);
    EXPECT_NEAR(RenderPipelineSettings::RenderScale(), 0.75f, 1e-5f);
}

// A device without thermal status (the desktop default) says so at info level and counts as
// cool: no warning, no breadcrumb.
TEST_F(DynamicQualityTest, DeviceWithoutThermalStatusSaysSoAndCountsAsCool) {
    DynamicQuality* quality = Create();
    Step(1, kFrame);
    elapsed_ = kFrame;
    // The thermal object exists here but reports that it is unsupported. When the listener is
    // refused there is no object at all, so callers have to handle both cases.
    ASSERT_NE(quality->androidThermal(), nullptr);
    EXPECT_FALSE(quality->androidThermal()->supported());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "AndroidThermal: this device reports no thermal status"));
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Warning, "AndroidThermal"));
    for (const std::string& crumb : crash_->Breadcrumbs()) EXPECT_EQ(crumb.find("[DynamicQuality]"), std::string::npos);
    ExpectTimeline({{0.25f, 0.6f, 30}, {15, 0.75f, 30}, {20, 0.75f, 60}});
}

// A device with thermal status that refuses the listener: the failure is logged and left as a
// breadcrumb, and the device counts as cool.
TEST_F(DynamicQualityTest, RefusedThermalListenerCountsAsCool) {
    device_->SetThermalSupported(true);
    device_->SetThermalListenerRefused(true);
    DynamicQuality* quality = Create();
    Step(1, kFrame);
    elapsed_ = kFrame;
    EXPECT_EQ(quality->androidThermal(), nullptr);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "AndroidThermal init failed: "));
    std::vector<std::string> crumbs = crash_->Breadcrumbs();
    ASSERT_FALSE(crumbs.empty());
    EXPECT_EQ(crumbs.back().rfind("[DynamicQuality] Failed to init AndroidThermal: ", 0), 0u) << crumbs.back();
    ExpectTimeline({{0.25f, 0.6f, 30}, {15, 0.75f, 30}, {20, 0.75f, 60}});
}

TEST_F(DynamicQualityTest, OldAndroidIsNotAvailableAndNeverReports) {
    device_->SetThermalSupported(true);
    // Android's thermal status API begins at level 29, so 28 is the last level without it. The
    // device itself is set as supported to show that the level alone decides.
    device_->SetBuildSdkLevel(28);
    DynamicQuality* quality = Create();
    Step(1, kFrame);
    elapsed_ = kFrame;
    ASSERT_NE(quality->androidThermal(), nullptr);
    EXPECT_FALSE(quality->androidThermal()->supported());
    EXPECT_EQ(device_->ThermalListenerCount(), 0);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "AndroidThermal: Thermal API not available (SDK 28)"));
    // Calls the callback directly, as if a report had come in anyway. The status must remain 0, so
    // the timeline below is that of a cool device.
    quality->androidThermal()->onThermalStatusChanged(4);
    EXPECT_EQ(quality->androidThermal()->CurrentStatus(), 0);
    ExpectTimeline({{20, 0.75f, 60}});
}

TEST_F(DynamicQualityTest, GamePauseDoesNotStopTheChecks) {
    device_->SetThermalSupported(true);
    Create();
    eng::Time::SetTimeScale(0);
    // Two checks in ten seconds raise 0.60 to 0.70 although scaled time stands still, so the
    // checks must run on unscaled time.
    RunTo(10);
    EXPECT_NEAR(RenderPipelineSettings::RenderScale(), 0.70f, 1e-5f);
}

// Statuses written by another thread while the main thread steps: the last one written is the
// one the next check reads, and no report reaches the controller after it is destroyed.
TEST_F(DynamicQualityTest, StatusWrittenConcurrentlyAndListenerEndsWithController) {
    device_->SetThermalSupported(true);
    eng::SceneObject* object = eng::SceneObject::Create("DynamicQuality");
    DynamicQuality* quality = object->AddComponent<DynamicQuality>();
    Step(1, kFrame);
    ASSERT_EQ(device_->ThermalListenerCount(), 1);
    std::thread platform([this] {
        // Alternates between 1 and 3 while the main thread reads, then ends on 4 so that the final
        // value is known.
        for (int i = 0; i < 200; ++i) device_->ReportThermalStatus(i % 2 == 0 ? 1 : 3);
        device_->ReportThermalStatus(4);
    });
    for (int i = 0; i < 20; ++i) {
        Step(1, kFrame);
        const int status = quality->androidThermal()->CurrentStatus();
        // 0 is allowed because the main thread may read before the first report. Any other value
        // would mean a corrupted read.
        EXPECT_TRUE(status == 0 || status == 1 || status == 3 || status == 4) << status;
    }
    // The join guarantees that the last report has been made before it is compared, and that the
    // thread no longer uses the fixture.
    platform.join();
    EXPECT_EQ(quality->androidThermal()->CurrentStatus(), 4);
    eng::Destroy(object);
    Step(1, kFrame);
    EXPECT_EQ(device_->ThermalListenerCount(), 0);
    // Reports once more after the controller is gone: with no listener left, this must not touch
    // the destroyed object.
    device_->ReportThermalStatus(2);
}

}  // namespace
