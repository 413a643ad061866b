/*
 * Exercises the helpers that run an action after some frames or seconds, and the ones that turn
 * frame time into factors and compare dates. Delayed actions become engine tasks on a runner
 * behaviour, so the tests advance the engine with Step and count how often an action ran. The
 * state of the runner's object decides whether a task starts and whether it survives. The time
 * factors are mostly given an explicit frame time, and fall back to the last stepped frame without
 * one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/time/TimeSpan.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "support/EngineFixture.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

class Runner : public eng::GameBehaviour {};

class DelayedActionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A new runner for each test, because its object's active state and lifetime decide what
        // happens to the tasks on it.
        runner = eng::SceneObject::Create("Runner")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(DelayedActionTest, FrameDelaysRunAtOnceOrThatManyFramesLater) {
    struct Row {
        int frameDelay;
        int ranOnFrame;  // frames stepped after the call; 0 = inside the call
    };
    // Zero and negative delays run before the call returns, so they record frame 0. A positive
    // delay of n records frame n.
    const Row rows[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {10, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frameDelay);
        int ranAt = -1;
        int stepped = 0;
        GameUtils::DelayedFrameActionInvoke(runner, [&] { ranAt = stepped; }, row.frameDelay);
        // The cap of 20 ends the loop if the action never runs; ranAt then stays -1 and the check
        // fails. The count goes up before Step, so an action in the first frame records 1.
        while (ranAt < 0 && stepped < 20) {
            ++stepped;
            Step();
        }
        EXPECT_EQ(ranAt, row.ranOnFrame);
    }
    int viaAlias = 0;
    GameUtils::DelayedInvoke(runner, [&] { ++viaAlias; }, 1);
    EXPECT_EQ(viaAlias, 0);
    Step();
    EXPECT_EQ(viaAlias, 1);
    Step(5);
    EXPECT_EQ(viaAlias, 1);  // once only
}

TEST_F(DelayedActionTest, SecondDelaysWaitScaledTimeAndNeverRunInsideTheCall) {
    int zero = 0, negative = 0, half = 0;
    GameUtils::DelayedActionInvoke(runner, [&] { ++zero; }, 0.0f);
    GameUtils::DelayedActionInvoke(runner, [&] { ++negative; }, -1.0f);
    GameUtils::DelayedActionInvoke(runner, [&] { ++half; }, 0.5f);
    // Unlike the frame version, a delay of zero or less still waits for the next frame when it is
    // given in seconds.
    EXPECT_EQ(zero + negative, 0);
    Step(1, 0.1f);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(negative, 1);
    // Together with the first step this makes 0.4 s, just short of the half second.
    Step(3, 0.1f);
    EXPECT_EQ(half, 0);
    eng::Time::SetTimeScale(0.5f);  // scaled time: 0.05 s per frame from here
    // At half scale this frame adds 0.05 s, for 0.45 s in all. The next two bring it to 0.55 s,
    // past the delay; unscaled time would already have reached 0.5 s here.
    Step(1, 0.1f);
    EXPECT_EQ(half, 0);
    Step(2, 0.1f);
    EXPECT_EQ(half, 1);
    Step(5, 0.1f);
    EXPECT_EQ(zero + negative + half, 3);
}

TEST_F(DelayedActionTest, TheActionDiesWithItsRunner) {
    int byFrames = 0, bySeconds = 0;
    GameUtils::DelayedFrameActionInvoke(runner, [&] { ++byFrames; }, 2);
    GameUtils::DelayedActionInvoke(runner, [&] { ++bySeconds; }, 0.1f);
    // Deactivating the object ends its tasks for good. Activating it again does not resume them,
    // though both delays have long passed by then.
    runner->Owner()->SetActive(false);
    Step(20);
    runner->Owner()->SetActive(true);
    Step(20);
    EXPECT_EQ(byFrames + bySeconds, 0);

    Runner* doomed = eng::SceneObject::Create("Doomed")->AddComponent<Runner>();
    GameUtils::DelayedFrameActionInvoke(doomed, [&] { ++byFrames; }, 3);
    // Destroyed before the third frame, so the action must never run on behalf of a runner that is
    // gone.
    eng::Destroy(doomed->Owner());
    Step(10);
    EXPECT_EQ(byFrames, 0);
}

TEST_F(DelayedActionTest, RunnerErrors) {
    // A missing runner throws from the call itself, and the frame version does so even for a delay
    // of 0, which would need no waiting.
    EXPECT_THROW(GameUtils::DelayedActionInvoke(nullptr, [] {}, 1.0f), Quorvin::SDK::NullReferenceException);
    EXPECT_THROW(GameUtils::DelayedFrameActionInvoke(nullptr, [] {}, 0), Quorvin::SDK::NullReferenceException);
    // An inactive runner starts nothing (logged), even for a delay of 0.
    int ran = 0;
    runner->Owner()->SetActive(false);
    GameUtils::DelayedFrameActionInvoke(runner, [&] { ++ran; }, 0);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "inactive"));
    // A throwing action ends its task with a logged error; the engine goes on.
    runner->Owner()->SetActive(true);
    GameUtils::DelayedFrameActionInvoke(runner, [] { throw std::runtime_error("delayed boom"); }, 1);
    Step();
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "delayed boom"));
    GameUtils::DelayedFrameActionInvoke(runner, nullptr, 1);  // an empty action is skipped
    Step();
}

TEST_F(DelayedActionTest, UnstartedTasksRunWhenTheCallerStartsThem) {
    int ran = 0;
    // The CR variants only build the task. Even with a delay of 0 nothing runs until a runner
    // starts it.
    eng::Task task = GameUtils::DelayedFrameActionInvokeCR([&] { ++ran; }, 0);
    EXPECT_EQ(ran, 0);
    // Starting runs the task up to its first wait. The frame task with delay 0 has no wait and
    // finishes at once, while the seconds task below needs one more frame.
    runner->StartTask(std::move(task));
    EXPECT_EQ(ran, 1);
    runner->StartTask(GameUtils::DelayedActionInvokeCR([&] { ++ran; }, 0));
    EXPECT_EQ(ran, 1);
    Step();
    EXPECT_EQ(ran, 2);
}

class TimeFactorTest : public testing_support::EngineFixture {};

TEST_F(TimeFactorTest, LerpAndScaleFactors) {
    struct Row {
        const char* name;
        float value;
        float expected;
    };
    // A reference of -1 or -2 means 60 fps. At 30 fps a lerp factor of 0.1 covers two reference
    // frames: 1 - 0.9 * 0.9 = 0.19. The scale is the frame time times the reference, held between
    // the first two arguments: 60/1000 = 0.06 rises to 0.2, and 0.5 * 60 = 30 drops to 5.
    const Row rows[] = {
        {"lerp 0.1 at 60 fps", GameUtils::LerpTimeFactor(0.1f, -1, 1.0f / 60), 0.1f},
        {"lerp 0.1 at 30 fps", GameUtils::LerpTimeFactor(0.1f, -1, 1.0f / 30), 0.19f},
        {"lerp 0 short-cut", GameUtils::LerpTimeFactor(0.0f, -1, 5.0f), 0.0f},
        {"lerp 1 short-cut", GameUtils::LerpTimeFactor(1.0f, -1, 5.0f), 1.0f},
        {"lerp 0.5 at 30 fps against 30", GameUtils::LerpTimeFactor(0.5f, 30, 1.0f / 30), 0.5f},
        {"scale at 60 fps", GameUtils::ScaleTimeFactor(0.2f, 5, -1, 1.0f / 60), 1.0f},
        {"scale at 1000 fps", GameUtils::ScaleTimeFactor(0.2f, 5, -1, 1.0f / 1000), 0.2f},
        {"scale after 0.5 s", GameUtils::ScaleTimeFactor(0.2f, 5, -1, 0.5f), 5.0f},
        {"scale refFPS -2 means 60", GameUtils::ScaleTimeFactor(0.2f, 5, -2, 1.0f / 30), 2.0f},
    };
    for (const Row& row : rows) EXPECT_NEAR(row.value, row.expected, 1e-5f) << row.name;

    // Without a deltaTime both read the last frame's time.
    Step(1, 1.0f / 30);
    // A frame of 1/30 s counts as two frames at the default reference of 60, which gives 2 here
    // and 0.19 for the lerp.
    EXPECT_NEAR(GameUtils::ScaleTimeFactor(), 2.0f, 1e-5f);
    EXPECT_NEAR(GameUtils::LerpTimeFactor(0.1f), 0.19f, 1e-5f);
}

TEST_F(TimeFactorTest, NowBetweenDatesIncludesBothEnds) {
    const eng::DateTime now = eng::DateTime::Now();
    const eng::TimeSpan second = eng::TimeSpan::FromSeconds(1);
    // An interval of a single instant still matches, provided the helper sees the same current
    // time that was read above.
    EXPECT_TRUE(GameUtils::IsNowBetweenDates(now, now));
    EXPECT_TRUE(GameUtils::IsNowBetweenDates(now - second, now + second));
    EXPECT_FALSE(GameUtils::IsNowBetweenDates(now + second, now + second + second));
    EXPECT_FALSE(GameUtils::IsNowBetweenDates(now - second - second, now - second));
    // Kinds are ignored: a UTC value with the local ticks matches too.
    EXPECT_TRUE(GameUtils::IsNowBetweenDates(eng::DateTime::SpecifyKind(now, eng::DateTimeKind::Utc), now));
}

}  // namespace
