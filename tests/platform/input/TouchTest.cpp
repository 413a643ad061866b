/*
 * Drives the touch layer with queued pointer events and checks the finger state and the order of
 * callbacks. Events wait in the input queue until a frame is stepped; listeners and the UI hook
 * then append to one log, which the test compares as a whole. A released finger stays listed for
 * one more frame, so tests that reuse an index step an extra frame between presses. Other cases
 * cover taps, scaling by screen density, world positions and fingers injected by game code.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/math/MathExpect.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/time/Time.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchSystem.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "support/EngineFixture.h"

using namespace eng;
using eng::test::Near;

namespace {

// Records every finger event and UI dispatch in one ordered log.
class TouchTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetDpi(160);  // one scaled unit per pixel unless a test says otherwise
        auto record = [this](const char* what) {
            // The outer lambda makes one listener for each event name. It keeps only the pointer,
            // which is fine for string literals because they live as long as the program.
            return [this, what](const Finger& f) { log.push_back(std::string(what) + " " + std::to_string(f.Index())); };
        };
        subs.push_back(Touch::OnFingerDown().Subscribe(record("down")));
        subs.push_back(Touch::OnFingerUpdate().Subscribe(record("update")));
        subs.push_back(Touch::OnFingerUp().Subscribe(record("up")));
        subs.push_back(Touch::OnFingerTap().Subscribe(record("tap")));
    }

    // Only queues the event; the finger changes when the next Frame runs.
    void Push(PointerEvent::Kind kind, float x, float y, int finger = 0) {
        engine->GetSystem<InputQueue>().Push(PointerEvent{kind, finger, x, y});
    }

    /// Steps one frame and returns the events it logged.
    std::vector<std::string> Frame(float dt = 1.0f / 60.0f) {
        log.clear();
        Step(1, dt);
        return log;
    }

    std::vector<std::string> log;
    std::vector<Subscription> subs;
};

using Log_ = std::vector<std::string>;
using K = PointerEvent::Kind;

TEST_F(TouchTest, FirstStepsPressDragRelease) {
    Touch::SimulateDown(0, {100, 200});
    // The frame of the press reports both down and update. The frame of the release, further on,
    // reports up without an update.
    EXPECT_EQ(Frame(), (Log_{"down 0", "update 0"}));
    const Finger* f = Touch::FindFinger(0);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IsDown());
    EXPECT_EQ(f->StartScreenPosition(), Vector2(100, 200));

    Touch::SimulateMove(0, {110, 190});
    EXPECT_EQ(Frame(), (Log_{"update 0"}));
    // Looked up again after each frame, since the lookup gives null once the finger is gone.
    f = Touch::FindFinger(0);
    EXPECT_FALSE(f->IsDown());
    EXPECT_EQ(f->LastScreenPosition(), Vector2(100, 200));
    EXPECT_EQ(f->ScreenDelta(), Vector2(10, -10));

    EXPECT_EQ(Frame(), (Log_{"update 0"}));  // held without moving
    // The frame delta falls back to zero when nothing moves, while the total is still measured
    // from the start of the press.
    EXPECT_EQ(Touch::FindFinger(0)->ScreenDelta(), Vector2(0, 0));
    EXPECT_EQ(Touch::FindFinger(0)->TotalScreenDelta(), Vector2(10, -10));

    Touch::SimulateUp(0, {110, 190});
    EXPECT_EQ(Frame(), (Log_{"up 0"}));  // moved too far for a tap
    EXPECT_TRUE(Touch::FindFinger(0)->IsUp());  // listed until the next input step
    EXPECT_EQ(Frame(), Log_{});
    EXPECT_EQ(Touch::FindFinger(0), nullptr);
}

TEST_F(TouchTest, DragThresholdIsTheSamePhysicalDistanceOnEveryScreen) {
    // A scaled unit is 1/160 inch, so pixels are multiplied by 160 / dpi: 4 pixels at 320 dpi make
    // 2 units. A dpi of 0 counts as 160.
    struct Row {
        float dpi;
        float pixelsForTwoUnits;  // 2/160 inch
    } rows[] = {{160, 2}, {320, 4}, {480, 6}, {0, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE("dpi " + std::to_string(r.dpi));
        Screen::SetDpi(r.dpi);
        Push(K::Down, 100, 100);
        Push(K::Move, 100 + r.pixelsForTwoUnits * 0.9f, 100);
        Frame();
        const Finger* f = Touch::FindFinger(0);
        ASSERT_NE(f, nullptr);
        // Squared lengths are compared: 1.8 units give 3.24, below 4, and the later 2.2 units give
        // 4.84, above it.
        EXPECT_FALSE(f->TotalScaledDelta().SqrMagnitude() > 4);
        Push(K::Move, 100, 100 + r.pixelsForTwoUnits * 1.1f);
        Frame();
        f = Touch::FindFinger(0);
        EXPECT_TRUE(f->TotalScaledDelta().SqrMagnitude() > 4);
        // The second move goes up instead of right. The total from the start is therefore (0,
        // 2.2), but the step since the last frame runs from (1.8, 0) and is about 2.84 long.
        EXPECT_NEAR(f->ScaledDelta().Magnitude(), std::hypot(0.9f * 2, 1.1f * 2), 1e-4f);
        Push(K::Up, 100, 100);
        Frame();
        // The frame before this one handles the release; this one removes the finger, so the next
        // row starts clean.
        Frame();
    }
}

TEST_F(TouchTest, TapIsAShortPressThatHardlyMoves) {
    // Between them the rows bracket both limits: 6 units still tap and 12 do not, 0.05 s still
    // taps and 0.3 s does not. "wander and come back" is released where it started but went 30
    // units away, so comparing only the two end points would wrongly report a tap.
    struct Row {
        const char* name;
        float moveBy;      // pixels (= scaled units at 160 dpi)
        int heldFrames;    // frames between press and release, 0.05 s each
        bool tap;
    } rows[] = {
        {"press and release", 0, 1, true},
        {"small wobble", 6, 1, true},
        {"drag", 12, 1, false},
        {"wander and come back", 0, 1, false},
        {"long press", 0, 6, false},
        {"same frame", 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Push(K::Down, 200, 200);
        if (std::string(r.name) == "wander and come back") {
            Frame(0.05f);
            Push(K::Move, 230, 200);
        }
        for (int i = 0; i < r.heldFrames; ++i) Frame(0.05f);
        Push(K::Move, 200 + r.moveBy, 200);
        Push(K::Up, 200 + r.moveBy, 200);
        const Log_ events = Frame(0.05f);
        // Tap is reported after up, so it has to be the last entry of the release frame.
        const bool tapped = !events.empty() && events.back() == "tap 0";
        EXPECT_EQ(tapped, r.tap);
        Frame(0.05f);
    }
}

TEST_F(TouchTest, StartedOverGuiComesFromTheUiHookAndTheUiSeesEventsFirst) {
    std::vector<PointerEvent> dispatched;
    // The hook writes to the same log as the finger listeners, which makes their relative order
    // testable.
    Touch::SetUiHooks({
        .isOverUi = [](float x, float) { return x < 100; },
        .dispatch =
            [this, &dispatched](const PointerEvent& e) {
                dispatched.push_back(e);
                log.push_back("ui " + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.finger));
            },
    });
    Push(K::Down, 50, 300, 0);
    Push(K::Down, 300, 300, 1);
    // Both presses reach the UI before either finger is reported, so the UI gets the whole batch
    // first and not one event at a time.
    EXPECT_EQ(Frame(), (Log_{"ui 0 0", "ui 0 1", "down 0", "update 0", "down 1", "update 1"}));
    EXPECT_TRUE(Touch::FindFinger(0)->StartedOverGui());
    EXPECT_FALSE(Touch::FindFinger(1)->StartedOverGui());

    auto indexes = [](const std::vector<const Finger*>& fingers) {
        std::vector<int> out;
        for (const Finger* f : fingers) out.push_back(f->Index());
        return out;
    };
    EXPECT_EQ(indexes(Touch::GetFingers()), (std::vector<int>{0, 1}));
    // The first argument leaves out fingers that started over the UI; the second, used below,
    // leaves out those over it now.
    EXPECT_EQ(indexes(Touch::GetFingers(true)), (std::vector<int>{1}));

    // Finger 0 moves off the UI and finger 1 onto it: StartedOverGui stays, IsOverGui follows.
    Push(K::Move, 150, 300, 0);
    Push(K::Move, 20, 300, 1);
    Frame();
    EXPECT_TRUE(Touch::FindFinger(0)->StartedOverGui());
    EXPECT_FALSE(Touch::FindFinger(0)->IsOverGui());
    EXPECT_TRUE(Touch::FindFinger(1)->IsOverGui());
    EXPECT_EQ(indexes(Touch::GetFingers(false, true)), (std::vector<int>{0}));
    EXPECT_EQ(dispatched.size(), 4u);
    // The dispatch hook holds a reference to a local vector, so it must be removed before the test
    // returns.
    Touch::SetUiHooks({});
}

TEST_F(TouchTest, ReleaseAndPressInOneFrameFinishTheFirstPressFirst) {
    Push(K::Down, 10, 10);
    Push(K::Up, 10, 10);
    Push(K::Down, 40, 40);
    // The first press is completed, tap included, before the second begins. Only the second is
    // still held at the end of the frame, so there is one update.
    EXPECT_EQ(Frame(), (Log_{"down 0", "up 0", "tap 0", "down 0", "update 0"}));
    EXPECT_EQ(Touch::FindFinger(0)->StartScreenPosition(), Vector2(40, 40));
    EXPECT_EQ(Touch::GetFingers().size(), 1u);
}

TEST_F(TouchTest, AgeCountsUnscaledTime) {
    Time::SetTimeScale(0.5f);
    Push(K::Down, 10, 10);
    Frame(0.1f);
    // Age starts at 0 in the frame of the press, whatever that frame's length. Two more frames of
    // 0.1 s make 0.2; time scaled by 0.5 would give 0.1.
    EXPECT_FLOAT_EQ(Touch::FindFinger(0)->Age(), 0);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_NEAR(Touch::FindFinger(0)->Age(), 0.2f, 1e-6f);
}

TEST_F(TouchTest, WorldPositionAtADepthThroughACamera) {
    Screen::SetSize(1000, 500);
    SceneObject* object = SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = object->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // A half-height of 5 makes the view 10 units high and, at 1000 x 500, 20 wide, which is 50
    // pixels to a unit. The finger at (750, 375) is (250, 125) from the centre, hence (5, 2.5).
    cam->SetOrthographicSize(5);

    Push(K::Down, 500, 250);
    Frame();
    Push(K::Move, 750, 375);
    Frame();
    const Finger* f = Touch::FindFinger(0);
    EXPECT_TRUE(Near(f->GetWorldPosition(10), {5, 2.5f, 0}));
    // The depth is counted from the camera: -10 + 4 gives z = -6. Calls without a camera use the
    // main one.
    EXPECT_TRUE(Near(f->GetLastWorldPosition(4, cam), {0, 0, -6}));
    EXPECT_TRUE(Near(f->GetStartWorldPosition(10), {0, 0, 0}));

    object->SetActive(false);  // no main camera
    // With no camera to use, the result is the zero vector and an error is logged, not a crash.
    EXPECT_TRUE(Near(f->GetWorldPosition(10), Vector3::Zero()));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no camera"));
}

TEST_F(TouchTest, InjectedFingerIsListedEachFrameItIsInjected) {
    // An injected finger lives only as long as it is injected again, so this behaviour does it in
    // every Update.
    struct Injector : GameBehaviour {
        bool inject = true;
        Vector2 at{100, 100};
        void Update() override {
            if (inject) Touch::InjectFinger(99, at);
        }
    };
    auto* injector = SceneObject::Create("Hint")->AddComponent<Injector>();
    EXPECT_EQ(Frame(0.1f), Log_{});  // no events for injected fingers
    const Finger* f = Touch::FindFinger(99);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IsSimulated());
    EXPECT_FLOAT_EQ(f->Age(), 0);

    injector->at = {120, 100};
    Frame(0.1f);
    f = Touch::FindFinger(99);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LastScreenPosition(), Vector2(100, 100));
    EXPECT_EQ(f->ScreenDelta(), Vector2(20, 0));
    EXPECT_NEAR(f->Age(), 0.1f, 1e-6f);

    injector->inject = false;
    Frame(0.1f);
    // One frame without injection is enough to lose the finger. Injecting it again starts a new
    // one, with its age back at 0.
    EXPECT_EQ(Touch::FindFinger(99), nullptr);
    injector->inject = true;
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Touch::FindFinger(99)->Age(), 0);  // started over

    // Dropping works at once, without waiting for a frame.
    Touch::DropInjectedFinger(99);
    EXPECT_EQ(Touch::FindFinger(99), nullptr);
}

TEST_F(TouchTest, InjectionCannotTakeARealFingersIndex) {
    Push(K::Down, 10, 10, 99);
    Frame();
    // The refused call returns null and leaves the real finger where it was.
    EXPECT_EQ(Touch::InjectFinger(99, {5, 5}), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "real finger"));
    EXPECT_EQ(Touch::FindFinger(99)->ScreenPosition(), Vector2(10, 10));
}

TEST_F(TouchTest, ThrowingListenerDoesNotStopTheOthers) {
    // Subscribed before the counting listener, so the exception comes first and must be caught for
    // each listener separately.
    Subscription bad = Touch::OnFingerDown().Subscribe([](const Finger&) { throw std::runtime_error("boom"); });
    int after = 0;
    Subscription good = Touch::OnFingerDown().Subscribe([&](const Finger&) { ++after; });
    Push(K::Down, 10, 10);
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
}

TEST_F(TouchTest, StrayEventsAreIgnored) {
    Push(K::Move, 10, 10);  // hover without a press
    Push(K::Up, 10, 10);
    EXPECT_EQ(Frame(), Log_{});
    Push(K::Down, 10, 10);
    Push(K::Down, 30, 10);  // a second press without a release moves the finger
    // The second press gives no second down event; only the position changes.
    EXPECT_EQ(Frame(), (Log_{"down 0", "update 0"}));
    EXPECT_EQ(Touch::FindFinger(0)->ScreenPosition(), Vector2(30, 10));
}

}  // namespace
