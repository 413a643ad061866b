/*
 * Drives tweens on scene objects and plain values with a fixed time step, and checks what they
 * write, when they call back and how many stay alive. Tests start tweens, advance frames with the
 * fixture's Step and compare the target with the value that elapsed time over duration predicts.
 * Tweens are addressed by id, by target object or all at once, and the tests show which of these
 * each cancel reaches.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Tween.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// A power of two, so sums of steps are exact in float: four steps are exactly 0.5 s and eight
// exactly 1 s. Tweens therefore end on a known frame rather than one step early or late.
constexpr float kDt = 0.125f;

class TweenTest : public testing_support::EngineFixture {};

TEST_F(TweenTest, MoveLocalFollowsItsEaseAndCompletesExactlyOnce) {
    SceneObject* object = SceneObject::Create("Hand");
    int completed = 0;
    const TweenId id = Tween::MoveLocal(object->GetTransform(), {8, 0, 0}, 1.f,
                                        {.ease = Ease::QuadEaseIn, .onComplete = [&] { ++completed; }});
    EXPECT_NE(id, 0u);
    Step(4, kDt);
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 2.f);  // 8 * 0.5^2
    EXPECT_TRUE(Tween::IsTweening(id));
    Step(4, kDt);
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 8.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(id));
    // Steps past the end would show a second callback or a tween that was never removed.
    Step(4, kDt);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenMovingBegins) {
    SceneObject* object = SceneObject::Create("Finger");
    auto* group = object->AddComponent<CanvasGroup>();
    group->SetAlpha(0.f);
    // The 0.25 s delay takes two steps and the 0.5 s fade takes four.
    Tween::Alpha(group, 1.f, 0.5f, {.delay = 0.25f});
    Step(2, kDt);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    group->SetAlpha(0.5f);  // changed during the delay: the fade starts from here
    // Two of the four fade steps give 0.5 + (1 - 0.5) * 0.5 = 0.75. A start value taken at the
    // call, 0, would give 0.5 here.
    Step(2, kDt);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
    Step(2, kDt);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
}

TEST_F(TweenTest, CancelStopsWithoutCompletion) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    auto* groupA = a->AddComponent<CanvasGroup>();
    int completions = 0;
    // One counter serves all four tweens, so a completion from any of them breaks the final check.
    auto done = [&] { ++completions; };
    const TweenId one = Tween::MoveLocal(a->GetTransform(), {1, 0, 0}, 1.f, {.onComplete = done});
    Tween::Alpha(groupA, 0.f, 1.f, {.onComplete = done});
    const TweenId other = Tween::MoveLocal(b->GetTransform(), {1, 0, 0}, 1.f, {.onComplete = done});
    float value = 0;
    // This tween has no target object, so CancelAll(a) leaves it running.
    Tween::Value(nullptr, [&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f, {.onComplete = done});
    EXPECT_EQ(Tween::Count(), 4);

    Step(2, kDt);
    Tween::Cancel(one);
    EXPECT_FALSE(Tween::IsTweening(one));
    EXPECT_TRUE(Tween::IsTweening(a));  // its canvas group still fades
    Tween::CancelAll(a);                // the game object matches its components' tweens
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(other));
    const float stopped = a->GetTransform()->LocalPosition().x;
    Step(2, kDt);
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalPosition().x, stopped);
    // The tween on b and the one without a target are left.
    EXPECT_EQ(Tween::Count(), 2);

    Tween::CancelAll();
    EXPECT_EQ(Tween::Count(), 0);
    Step(10, kDt);
    EXPECT_EQ(completions, 0);
    // The value tween ran four steps, 0.5 s of its 1 s, before CancelAll: 10 * 0.5 = 5. The ten
    // later steps must not move it.
    EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    SceneObject* object = SceneObject::Create("Gone");
    bool completed = false;
    Tween::MoveLocal(object->GetTransform(), {1, 0, 0}, 1.f, {.onComplete = [&] { completed = true; }});
    Step(1, kDt);
    Destroy(object);
    // Ten steps are 1.25 s, longer than the tween, so a completion would have shown by now.
    Step(10, kDt);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "tween"));
}

TEST_F(TweenTest, CompletionCanChainAndCancelSafely) {
    SceneObject* object = SceneObject::Create("Chain");
    SceneObject* other = SceneObject::Create("Other");
    std::vector<std::string> order;
    Tween::MoveLocal(object->GetTransform(), {1, 0, 0}, 0.25f, {.onComplete = [&] {
        order.push_back("first");
        // This runs inside the callback of a tween that is just finishing, so the tween set is
        // emptied and then added to while it is being updated. The chained tween has to start
        // after CancelAll, or it would be cancelled too.
        Tween::CancelAll();  // also cancels the other object's running tween
        Tween::MoveLocal(object->GetTransform(), {0, 0, 0}, 0.25f, {.onComplete = [&] { order.push_back("second"); }});
    }});
    Tween::MoveLocal(other->GetTransform(), {5, 0, 0}, 1.f, {.onComplete = [&] { order.push_back("other"); }});
    Step(2, kDt);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 1.f);
    Step(2, kDt);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 0.f);
    // The clock is now at 1.5 s, past the 1 s of the tween on the other object, so a missed cancel
    // would have added a third entry.
    Step(8, kDt);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(TweenTest, UnscaledTweenMovesWhileTimeIsStopped) {
    SceneObject* object = SceneObject::Create("Ui");
    SceneObject* world = SceneObject::Create("World");
    Tween::MoveLocal(object->GetTransform(), {1, 0, 0}, 0.5f, {.ignoreTimeScale = true});
    Tween::MoveLocal(world->GetTransform(), {1, 0, 0}, 0.5f);
    Time::SetTimeScale(0);
    // Two steps are 0.25 s of unscaled time, half of the 0.5 s move, while scaled time stands
    // still.
    Step(2, kDt);
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(world->GetTransform()->LocalPosition().x, 0.f);
}

}  // namespace
