/*
 * Covers coroutine tasks run by the engine: when they start, on which frame each awaitable
 * resumes, how exceptions travel and what stops a task. A test starts a task on a component, moves
 * time on with Step and then looks at the strings the component logged. Nothing waiting for a
 * frame moves between steps, so the frame numbers in those strings can be predicted. A task
 * belongs to the component it was started on, and the object's active state and lifetime decide
 * whether it keeps running.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Offers one small coroutine per awaitable or failure case, each leaving a log entry when it gets
// past its wait. AfterUpdate adds a "late@" entry on every frame it runs, so tests that step
// usually search the log instead of comparing all of it.
class Runner : public GameBehaviour {
public:
    std::vector<std::string> log;
    bool flag = false;

    Task Immediate() {
        log.push_back("begin");
        co_await WaitUntil([] { return true; });
        log.push_back("end");
    }
    Task Frames(int n) {
        co_await WaitFrames(n);
        log.push_back("frames@" + std::to_string(Time::FrameCount()));
    }
    Task Next() {
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::FrameCount()));
    }
    Task Seconds(double s) {
        co_await WaitSeconds(s);
        log.push_back("seconds@" + std::to_string(Time::FrameCount()));
    }
    Task Until() {
        // The lambda holds just the this pointer and owns nothing, so it can be written inside the
        // await. Until and While use opposite predicates and are therefore released by the same
        // flag.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Task While() {
        co_await WaitWhile([this] { return !flag; });
        log.push_back("while");
    }
    // A predicate that owns something is named before it is awaited (see Task.h).
    Task UntilShared(std::shared_ptr<int> value) {
        // As a local, the predicate lives in the coroutine frame and keeps its share of the value
        // until the task ends.
        auto ready = [value] { return *value > 0; };
        co_await WaitUntil(ready);
        log.push_back("shared");
    }
    Task EndOfFrame() {
        co_await WaitEndOfFrame();
        log.push_back("eof@" + std::to_string(Time::FrameCount()));
    }
    Task Child() {
        co_await WaitFrames(2);
        log.push_back("child");
    }
    Task Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Task Failing() {
        // Waiting a frame first makes the exception surface during a later step, not inside the
        // StartTask call.
        co_await NextFrame();
        throw std::runtime_error("task failed");
    }
    Task CatchesChild() {
        try {
            // The child's exception is rethrown at this co_await, so an ordinary catch in the
            // parent handles it.
            co_await Failing();
        } catch (const std::exception& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
    // Has no end of its own and ticks once per frame, so the tick count tells how many frames it
    // was really resumed.
    Task Forever() {
        while (true) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    void AfterUpdate() override { log.push_back("late@" + std::to_string(Time::FrameCount())); }
};

class TaskTest : public testing_support::EngineFixture {
protected:
    Runner* Make() { return SceneObject::Create("Runner")->AddComponent<Runner>(); }
};

TEST_F(TaskTest, StartsSynchronouslyAndCompletesInsideTheCallWhenConditionHolds) {
    Runner* r = Make();
    // StartTask runs the body up to its first real suspension. The condition already holds, so
    // there is none, and the task is over before the handle is returned.
    TaskHandle h = r->StartTask(r->Immediate());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(engine->IsTaskRunning(h.id));
}

TEST_F(TaskTest, EachAwaitableResumesOnTheRightFrame) {
    Runner* r = Make();
    Step();  // frame 1
    r->StartTask(r->Next());
    r->StartTask(r->Frames(3));
    r->StartTask(r->Seconds(0.1));  // 0.1 s at 0.05 s a frame: 2 frames
    // Runs frames 2 to 5. Counting from the start on frame 1, Next resumes on 2, the two-frame
    // delay on 3 and Frames(3) on 4.
    Step(4, 0.05f);
    auto has = [&](const std::string& s) { return std::find(r->log.begin(), r->log.end(), s) != r->log.end(); };
    EXPECT_TRUE(has("next@2"));
    EXPECT_TRUE(has("frames@4"));
    EXPECT_TRUE(has("seconds@3"));
}

TEST_F(TaskTest, PredicatesAndEndOfFrame) {
    Runner* r = Make();
    r->StartTask(r->Until());
    r->StartTask(r->While());
    Step(3);
    EXPECT_TRUE(r->log.empty() || r->log.back().rfind("late", 0) == 0);
    r->flag = true;
    Step();
    EXPECT_NE(std::find(r->log.begin(), r->log.end(), "until"), r->log.end());
    EXPECT_NE(std::find(r->log.begin(), r->log.end(), "while"), r->log.end());

    // Emptied so that the next step leaves exactly two entries, whose order and frame numbers can
    // be compared.
    r->log.clear();
    r->StartTask(r->EndOfFrame());
    Step();
    // End-of-frame tasks resume after AfterUpdate of the same frame.
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[0].substr(0, 5), "late@");
    EXPECT_EQ(r->log[1].substr(0, 4), "eof@");
    // Cuts off "late@" (5 characters) and "eof@" (4), leaving the two frame numbers.
    EXPECT_EQ(r->log[0].substr(5), r->log[1].substr(4));
}

TEST_F(TaskTest, NamedPredicateOwningStateSurvivesTheWait) {
    Runner* r = Make();
    auto value = std::make_shared<int>(0);
    r->StartTask(r->UntilShared(value));
    Step(2);
    *value = 1;
    Step(2);
    EXPECT_NE(std::find(r->log.begin(), r->log.end(), "shared"), r->log.end());
    // The finished task has released its parameter and the predicate's copy, so the test holds the
    // last reference.
    EXPECT_EQ(value.use_count(), 1);
}

TEST_F(TaskTest, NestedTasksAndExceptions) {
    Runner* r = Make();
    r->StartTask(r->Parent());
    r->StartTask(r->CatchesChild());
    // The child needs two frames before Parent can go on, and the failing child throws after one,
    // so three steps cover both.
    Step(3);
    auto has = [&](const std::string& s) { return std::find(r->log.begin(), r->log.end(), s) != r->log.end(); };
    EXPECT_TRUE(has("child"));
    EXPECT_TRUE(has("parent"));
    EXPECT_TRUE(has("caught task failed"));

    // No parent awaits this one, so its exception ends the task and shows up as an error in the
    // log instead of reaching Step.
    TaskHandle h = r->StartTask(r->Failing());
    Step(2);
    EXPECT_FALSE(engine->IsTaskRunning(h.id));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "task failed"));
}

TEST_F(TaskTest, StopsOnDeactivationAndDestructionButNotOnDisabling) {
    Runner* r = Make();
    TaskHandle h = r->StartTask(r->Forever());
    r->SetEnabled(false);
    Step(2);
    EXPECT_TRUE(engine->IsTaskRunning(h.id));
    // Two steps on a disabled component still give two ticks.
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 2);
    // Deactivating the object stops its task within the call; no step is needed before the check
    // below.
    r->Owner()->SetActive(false);
    EXPECT_FALSE(engine->IsTaskRunning(h.id));
    Step(2);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 2);

    r->Owner()->SetActive(true);
    TaskHandle again = r->StartTask(r->Forever());
    EXPECT_TRUE(engine->IsTaskRunning(again.id));
    // The task's end is checked after a step, and r is not used again because its object is being
    // destroyed.
    Destroy(r->Owner());
    Step();
    EXPECT_FALSE(engine->IsTaskRunning(again.id));
}

TEST_F(TaskTest, StartingOnAnInactiveObjectLogsAndDoesNotRun) {
    Runner* r = Make();
    r->Owner()->SetActive(false);
    TaskHandle h = r->StartTask(r->Immediate());
    // A refused start returns a handle that tests false, and not even the "begin" entry before the
    // first await is logged.
    EXPECT_FALSE(h);
    EXPECT_TRUE(r->log.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "inactive"));
}

TEST_F(TaskTest, StopTaskAndWaitForAnother) {
    Runner* r = Make();
    TaskHandle forever = r->StartTask(r->Forever());
    struct Waiter : GameBehaviour {
        bool done = false;
        Task Wait(TaskHandle other) {
            co_await WaitTask(other);
            done = true;
        }
    };
    // The waiter sits on its own object and is thus independent of the runner whose task it
    // watches.
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    w->StartTask(w->Wait(forever));
    Step(2);
    EXPECT_FALSE(w->done);
    // Forever cannot finish by itself, so stopping it is what releases the waiter: a stopped task
    // counts as ended for WaitTask. The waiter is checked after one more step.
    r->StopTask(forever);
    Step();
    EXPECT_TRUE(w->done);
}

}  // namespace
