/*
 * Drives Animator components through small JSON controllers and checks the state, the normalised
 * time, the events fired and the object properties that result. Most cases build a box, set a
 * parameter or call Play, then advance either by engine frames of a fixed 0.125 s or by one direct
 * Update or FinishCurrentClip call, and read the outcome from the animator and from a recorder on
 * the same object. Lengths and event times are chosen so that the expected numbers can be worked
 * out by hand. The clip-time arithmetic and the JSON parser are also tested without an animator.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimatorTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "support/EngineFixture.h"

using namespace eng;
using anim_test::Controller;
using anim_test::EventRecorder;

namespace {

// Eight frames make a second: a 0.5 s clip takes four of them, and each adds 0.25 to its
// normalised time.
constexpr float kDt = 0.125f;  // exact in binary, so clip ends land on whole frames

// The controller shared by many tests. Idle leaves on one of five conditions, and the default
// Level of 1 meets none of them, so an untouched box stays in Idle. Open is reached from any state
// by its trigger and returns to Idle at its end. Its last event sits exactly on the clip's end,
// the case where an event is easily lost or fired twice. Changing a length, a default or the
// parameter order breaks expectations further down.
const char* kBoxController = R"({
  "parameters": [
    {"name": "Open", "type": "trigger"},
    {"name": "Fever", "type": "bool"},
    {"name": "Level", "type": "int", "default": 1},
    {"name": "Speed", "type": "float"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1, "loop": true, "transitions": [
        {"to": "Fever", "conditions": [{"parameter": "Fever"}]},
        {"to": "Level2", "conditions": [{"parameter": "Level", "mode": "equals", "value": 2}]},
        {"to": "High", "conditions": [{"parameter": "Level", "mode": "greater", "value": 3}]},
        {"to": "Negative", "conditions": [{"parameter": "Level", "mode": "less", "value": 0}]},
        {"to": "Fast", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.5}]}]},
      {"name": "Open", "length": 0.5,
       "events": [{"time": 0.1, "function": "Early"}, {"time": 0.5, "function": "OnOpenBox", "string": "box"}],
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Fever", "length": 1, "loop": true,
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Fever", "mode": "ifNot"}]}]},
      {"name": "Level2", "length": 1},
      {"name": "High", "length": 1},
      {"name": "Negative", "length": 1},
      {"name": "Fast", "length": 1}],
    "anyState": [{"to": "Open", "conditions": [{"parameter": "Open"}]}]}]})";

// Plain pointers to one object and two of its components; the struct owns none of them, so they
// dangle once the object is destroyed.
struct Box {
    SceneObject* object;
    Animator* animator;
    EventRecorder* recorder;
};

class AnimatorTest : public testing_support::EngineFixture {
protected:
    // Builds an object with an animator and a recorder. The controller is assigned before the
    // recorder exists, yet tests still count events at time 0, because those fire on the first
    // advance and not on assignment.
    Box MakeBox(const char* json = kBoxController, const std::string& name = "Box") {
        Box b;
        b.object = SceneObject::Create(name);
        b.animator = b.object->AddComponent<Animator>();
        b.animator->SetRuntimeAnimatorController(Controller(json));
        b.recorder = b.object->AddComponent<EventRecorder>();
        // Lists the event names used by the controllers that are passed to this helper. A test
        // with a new event name has to add it here before the recorder can count it.
        b.recorder->Listen({"Early", "OnOpenBox", "A", "B", "C", "Tick", "OnOverlay", "Hide", "After"});
        return b;
    }
    // During a cross-fade this is still the state being left; the one being entered is read
    // through GetNextAnimatorStateInfo.
    std::string State(Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).name; }
    // Not wrapped for loops: the whole part counts finished cycles, so 1 s of a 0.25 s loop reads
    // 4.
    float Norm(Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
};

TEST_F(AnimatorTest, OpenTriggerFiresItsEndEventOnceOnTheFrameTheClipEnds) {
    struct Row {
        float speed;
        int frame;  // frames after the trigger; the trigger is taken in the first
    };
    // The trigger's own frame already advances Open, so the frame count is 0.5 / (0.125 * speed):
    // 4 at normal speed, 2 at double and 8 at half.
    const Row rows[] = {{1.f, 4}, {2.f, 2}, {0.5f, 8}};
    for (const Row& r : rows) {
        SCOPED_TRACE("speed " + std::to_string(r.speed));
        Box box = MakeBox();
        box.animator->SetSpeed(r.speed);
        // Taken before the first step, so the frame that takes the trigger counts as 1 in the
        // difference below.
        const int start = Time::FrameCount();
        box.animator->SetTrigger("Open");
        Step(1, kDt);
        EXPECT_EQ(State(box.animator), "Open");
        // The slowest row needs eight frames. The others are there to show that the end event does
        // not fire again after the return to Idle.
        Step(20, kDt);
        ASSERT_EQ(box.recorder->Count("OnOpenBox"), 1);
        for (const auto& e : box.recorder->received)
            if (e.function == "OnOpenBox") {
                EXPECT_EQ(e.frame - start, r.frame);
                EXPECT_EQ(e.text, "box");
            }
        EXPECT_EQ(box.recorder->Count("Early"), 1);
        EXPECT_EQ(State(box.animator), "Idle");
    }
}

TEST_F(AnimatorTest, LargeDeltaFiresEachEventOnceInOrderAndCarriesTheRestIntoTheNextState) {
    Box box = MakeBox(R"({"layers": [{"name": "Base Layer", "defaultState": "Open", "states": [
        {"name": "Open", "length": 0.5,
         "events": [{"time": 0.3, "function": "B"}, {"time": 0.1, "function": "A"}, {"time": 0.5, "function": "C"}],
         "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.25, "function": "Tick"}]}]}]})");
    // A direct call hands over the whole second at once; stepping frames would split it and never
    // put the transition in the middle of an advance.
    box.animator->Update(1.0f);
    ASSERT_EQ(box.recorder->received.size(), 4u);
    EXPECT_EQ(box.recorder->received[0].function, "A");
    EXPECT_EQ(box.recorder->received[1].function, "B");
    EXPECT_EQ(box.recorder->received[2].function, "C");
    EXPECT_EQ(box.recorder->received[3].function, "Tick");
    EXPECT_EQ(State(box.animator), "Idle");
    EXPECT_NEAR(Norm(box.animator), 0.5f, 1e-6f);
}

// No defaultState is given, so the first state listed, Flash, is the one that starts. Its zero
// length means that its start, its event and its exit all fall in the same frame, and Spin
// receives that frame's full 0.125 s.
TEST_F(AnimatorTest, EventsAtTheStartTimeFireWhenTheStateIsEntered) {
    Box box = MakeBox(R"({"layers": [{"name": "L", "states": [
        {"name": "Flash", "length": 0, "events": [{"time": 0, "function": "A"}],
         "transitions": [{"to": "Spin", "exitTime": 1}]},
        {"name": "Spin", "length": 0.5, "loop": true, "events": [{"time": 0, "function": "B"}]},
        {"name": "Open", "length": 0.5, "events": [{"time": 0.1, "function": "C"}]}]}]})");
    Step(1, kDt);  // the instant clip fires and leaves; the loop fires at its start
    EXPECT_EQ(box.recorder->Count("A"), 1);
    EXPECT_EQ(box.recorder->Count("B"), 1);
    EXPECT_EQ(State(box.animator), "Spin");
    // Spin goes from 0.125 s to 0.625 s and so passes 0.5 s, where its second cycle begins and the
    // event at time 0 is due again.
    Step(4, kDt);  // one more cycle start at 0.5 s
    EXPECT_EQ(box.recorder->Count("A"), 1);
    EXPECT_EQ(box.recorder->Count("B"), 2);

    // The time argument is a fraction of the clip: 0.2 of 0.5 s is 0.1 s, where C sits. The start
    // point is included, so the event still fires.
    box.animator->Play("Open", 0, 0.2f);  // starts on the event's time
    Step(1, kDt);
    EXPECT_EQ(box.recorder->Count("C"), 1);
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventOnEveryCycle) {
    Box box = MakeBox(R"({"layers": [{"name": "L", "states": [
        {"name": "Spin", "length": 0.25, "loop": true, "events": [{"time": 0.1, "function": "Tick"}]}]}]})");
    // In 1 s the event comes due at 0.1, 0.35, 0.6 and 0.85 s. A loop that wrapped its time just
    // once per advance would report fewer than four.
    box.animator->Update(1.0f);
    EXPECT_EQ(box.recorder->Count("Tick"), 4);
    EXPECT_NEAR(Norm(box.animator), 4.f, 1e-5f);
}

TEST_F(AnimatorTest, TransitionsOnBoolIntAndFloatConditions) {
    struct Row {
        const char* name;
        std::function<void(Animator*)> set;
        const char* want;
    };
    // The last two rows guard the edges. Level 3 falls between "equals 2" and "greater than 3",
    // and Speed 0.5 equals its threshold; "greater" is strict, so both stay in Idle.
    const Row rows[] = {
        {"bool set", [](Animator* a) { a->SetBool("Fever", true); }, "Fever"},
        {"int equals", [](Animator* a) { a->SetInteger("Level", 2); }, "Level2"},
        {"int greater", [](Animator* a) { a->SetInteger("Level", 4); }, "High"},
        {"int less", [](Animator* a) { a->SetInteger("Level", -1); }, "Negative"},
        {"float greater", [](Animator* a) { a->SetFloat("Speed", 0.75f); }, "Fast"},
        {"int matching nothing", [](Animator* a) { a->SetInteger("Level", 3); }, "Idle"},
        {"float at the threshold", [](Animator* a) { a->SetFloat("Speed", 0.5f); }, "Idle"},
    };
    for (const Row& r : rows) {
        // A new box for each row, so that no parameter or state carries over from the row before.
        Box box = MakeBox();
        r.set(box.animator);
        Step(1, kDt);
        EXPECT_EQ(State(box.animator), r.want) << r.name;
    }

    Box box = MakeBox();
    box.animator->SetBool("Fever", true);
    Step(1, kDt);
    ASSERT_EQ(State(box.animator), "Fever");
    // A bool keeps its value after the transition it caused, unlike a trigger. Were it cleared,
    // the ifNot condition in Fever would send the animator straight back to Idle.
    EXPECT_TRUE(box.animator->GetBool("Fever"));
    box.animator->SetBool("Fever", false);
    Step(1, kDt);
    EXPECT_EQ(State(box.animator), "Idle");
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheirTransitionAndCanBeReset) {
    Box box = MakeBox();
    box.animator->SetTrigger("Open");
    // Set and reset with no frame between: a trigger is acted on when the animator advances, so
    // one withdrawn before that leaves no trace.
    box.animator->ResetTrigger("Open");
    Step(1, kDt);
    EXPECT_EQ(State(box.animator), "Idle");

    box.animator->SetTrigger("Open");
    box.animator->ResetAllTriggers();
    Step(1, kDt);
    EXPECT_EQ(State(box.animator), "Idle");

    box.animator->SetTrigger("Open");
    // Open lasts four frames, so a trigger left set would open the box a second time and fire the
    // end event again within these ten.
    Step(10, kDt);  // opens once, then back to Idle for good
    EXPECT_EQ(State(box.animator), "Idle");
    EXPECT_EQ(box.recorder->Count("OnOpenBox"), 1);
}

TEST_F(AnimatorTest, ParametersAreListedWithTypesAndWrongUseWarns) {
    Box box = MakeBox();
    // The list keeps the order of the JSON, which is what the indices below rely on: 0 is Open and
    // 2 is Level.
    const auto& params = box.animator->Parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "Open");
    EXPECT_EQ(params[0].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(params[2].type, AnimatorParameterType::Int);
    EXPECT_EQ(params[2].nameHash, AnimatorStringToHash("Level"));
    EXPECT_EQ(box.animator->GetInteger("Level"), 1);
    EXPECT_TRUE(box.animator->HasParameter("Fever"));
    EXPECT_FALSE(box.animator->HasParameter("Nope"));

    // Wrong use is reported in the log and does not stop the caller: an unknown name or a
    // mismatched type gives a warning, and reading an unknown bool gives false.
    box.animator->SetBool("Nope", true);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "parameter 'Nope' does not exist"));
    box.animator->SetBool("Open", true);  // a trigger
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "'Open' is not of the type"));
    EXPECT_FALSE(box.animator->GetBool("Nope"));
}

TEST_F(AnimatorTest, LayerWeightsBlendTracksAndGateEvents) {
    // Scale is driven by both layers, position by the overlay alone. Position therefore shows what
    // a partly weighted layer is blended with when no lower layer has a track for it: the object's
    // rest value.
    const char* json = R"({"layers": [
      {"name": "Base Layer", "states": [{"name": "Idle", "length": 1, "loop": true,
        "tracks": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}]},
      {"name": "Overlay", "weight": 0, "states": [{"name": "Big", "length": 1, "loop": true,
        "events": [{"time": 0.75, "function": "OnOverlay"}],
        "tracks": [{"property": "localScale", "keys": [{"time": 0, "value": [3, 3, 3]}]},
                   {"property": "localPosition",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}]}]}]})";
    struct Row {
        float weight;
        float scale;
        Vector3 position;  // rest (1, 2, 3) blended towards (2, 0, 0), the overlay at 0.5 s
        int overlayEvents;
    };
    // At weight 0.5 the scale is 1 + (3 - 1) * 0.5 = 2, and y is half way from 2 to 0, which is 1.
    // Events are not scaled by weight: at 0 the overlay fires none, at 0.5 it fires as at full
    // weight.
    const Row rows[] = {{0.f, 1.f, {1, 2, 3}, 0}, {0.5f, 2.f, {1.5f, 1, 1.5f}, 1}, {1.f, 3.f, {2, 0, 0}, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE("weight " + std::to_string(r.weight));
        Box box = MakeBox(json);
        // Set after the controller is assigned and still used as the rest position. The blend has
        // to start from this value in each frame: starting from the last frame's result would
        // halve y four times, giving 0.125 instead of 1.
        box.object->GetTransform()->SetLocalPosition({1, 2, 3});
        ASSERT_EQ(box.animator->GetLayerIndex("Overlay"), 1);
        box.animator->SetLayerWeight(1, r.weight);
        Step(4, kDt);
        EXPECT_FLOAT_EQ(box.object->GetTransform()->LocalScale().x, r.scale);
        const Vector3 p = box.object->GetTransform()->LocalPosition();
        EXPECT_NEAR(p.x, r.position.x, 1e-5f);
        EXPECT_NEAR(p.y, r.position.y, 1e-5f);
        EXPECT_NEAR(p.z, r.position.z, 1e-5f);
        // Two more frames bring the overlay from 0.5 s to 0.75 s, exactly the time of its event.
        Step(2, kDt);
        EXPECT_EQ(box.recorder->Count("OnOverlay"), r.overlayEvents);
    }
    Box box = MakeBox(json);
    EXPECT_EQ(box.animator->GetLayerIndex("Missing"), -1);
    EXPECT_EQ(box.animator->GetLayerName(1), "Overlay");
    // Weights above 1 are clamped, so 3 is stored as 1.
    box.animator->SetLayerWeight(1, 3.f);
    EXPECT_FLOAT_EQ(box.animator->GetLayerWeight(1), 1.f);
}

TEST_F(AnimatorTest, PlayStartsAStateAtANormalisedTime) {
    Box box = MakeBox();
    // Takes effect at once: the info read next already shows Open at 0.5, with no frame in
    // between.
    box.animator->Play("Open", 0, 0.5f);
    AnimatorStateInfo info = box.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_TRUE(info.IsName("Base Layer.Open"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);

    Step(1, kDt);
    // 0.125 s is a quarter of the 0.5 s clip, so 0.5 becomes 0.75. The next step reaches 1 and
    // fires the end event.
    EXPECT_FLOAT_EQ(Norm(box.animator), 0.75f);
    box.animator->Play("Open");  // already playing: goes on
    EXPECT_FLOAT_EQ(Norm(box.animator), 0.75f);
    Step(1, kDt);
    EXPECT_EQ(box.recorder->Count("OnOpenBox"), 1);
    EXPECT_EQ(box.recorder->Count("Early"), 0);  // before the start time

    // An explicit time sets the position even at 0, where leaving it out lets a playing state go
    // on. Layer -1 names no particular layer, and the state is still found in layer 0.
    box.animator->Play("Open", -1, 0.f);
    EXPECT_FLOAT_EQ(Norm(box.animator), 0.f);
    // An unknown state is refused with a warning and the current one stays.
    box.animator->Play("Nowhere");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no state 'Nowhere'"));
    EXPECT_EQ(State(box.animator), "Open");
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsStateOnlyWhenAsked) {
    struct Row {
        const char* name;
        bool keep;
        bool viaObject;
    };
    // Both ways of switching off are paired with both settings, as disabling the component and
    // deactivating its object must give the same result.
    const Row rows[] = {{"kept, component", true, false},
                        {"kept, object", true, true},
                        {"reset, component", false, false},
                        {"reset, object", false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Box box = MakeBox();
        box.animator->SetKeepAnimatorStateOnDisable(r.keep);
        box.animator->Play("Open", 0, 0.5f);
        // Level 3 differs from the default of 1 but meets no condition in Idle, so it shows
        // whether parameters were kept without itself moving the state.
        box.animator->SetInteger("Level", 3);
        auto enable = [&](bool on) { r.viaObject ? box.object->SetActive(on) : box.animator->SetEnabled(on); };
        enable(false);
        // Open stands at 0.25 s, so two of these frames would already finish it. Finding it still
        // at 0.5 afterwards shows that none of them counted.
        Step(3, kDt);  // a disabled animator does not move
        enable(true);
        if (r.keep) {
            EXPECT_EQ(State(box.animator), "Open");
            EXPECT_FLOAT_EQ(Norm(box.animator), 0.5f);
            EXPECT_EQ(box.animator->GetInteger("Level"), 3);
        } else {
            EXPECT_EQ(State(box.animator), "Idle");
            EXPECT_FLOAT_EQ(Norm(box.animator), 0.f);
            EXPECT_EQ(box.animator->GetInteger("Level"), 1);
        }
    }
}

TEST_F(AnimatorTest, AnAnimatorMovesOnlyWhileItAndEveryParentAreActive) {
    // Each change between frames that stops or restarts the animator: its own flag, an ancestor's,
    // a move under an inactive parent and back out.
    struct Row {
        const char* name;
        std::function<void(SceneObject* top, SceneObject* parent, SceneObject* off, Box& box)> stop, start;
    };
    const Row rows[] = {
        {"grandparent deactivated", [](SceneObject* top, SceneObject*, SceneObject*, Box&) { top->SetActive(false); },
         [](SceneObject* top, SceneObject*, SceneObject*, Box&) { top->SetActive(true); }},
        {"animator disabled", [](SceneObject*, SceneObject*, SceneObject*, Box& b) { b.animator->SetEnabled(false); },
         [](SceneObject*, SceneObject*, SceneObject*, Box& b) { b.animator->SetEnabled(true); }},
        {"moved under an inactive object",
         [](SceneObject*, SceneObject*, SceneObject* off, Box& b) { b.object->GetTransform()->SetParent(off->GetTransform()); },
         [](SceneObject*, SceneObject* parent, SceneObject*, Box& b) { b.object->GetTransform()->SetParent(parent->GetTransform()); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SceneObject* top = SceneObject::Create("Top");
        SceneObject* parent = SceneObject::Create("Parent", top->GetTransform());
        SceneObject* off = SceneObject::Create("Off");
        off->SetActive(false);
        Box box = MakeBox();
        // Without this a stop would reset the state to its start, and the normalised time could no
        // longer show whether the stopped frames were skipped.
        box.animator->SetKeepAnimatorStateOnDisable(true);
        box.object->GetTransform()->SetParent(parent->GetTransform());
        Step(2, kDt);
        EXPECT_FLOAT_EQ(Norm(box.animator), 0.25f);
        r.stop(top, parent, off, box);
        Step(2, kDt);
        // Idle lasts 1 s, so two frames are worth 0.25. The value stays at 0.25 while stopped and
        // goes on to 0.5 afterwards, without catching up on the time missed.
        EXPECT_FLOAT_EQ(Norm(box.animator), 0.25f);
        r.start(top, parent, off, box);
        Step(2, kDt);
        EXPECT_FLOAT_EQ(Norm(box.animator), 0.5f);
    }
}

TEST_F(AnimatorTest, EventReachesEveryBehaviourWithTheHandlerAndLogsWithoutOne) {
    Box box = MakeBox();
    auto* second = box.object->AddComponent<EventRecorder>();
    // This recorder has no handler for Early, which the finished clip fires too. One receiver on
    // the object is enough, so no error is logged for it.
    second->Listen({"OnOpenBox"});
    box.animator->Play("Open", 0, 0.f);
    box.animator->FinishCurrentClip(0);
    EXPECT_EQ(box.recorder->Count("OnOpenBox"), 1);
    EXPECT_EQ(second->Count("OnOpenBox"), 1);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "no receiver"));

    // No recorder here, so the event finds nobody. The error has to name the event, the state and
    // the object, which is what someone needs to find the missing handler.
    SceneObject* bare = SceneObject::Create("Bare");
    auto* animator = bare->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Controller(kBoxController));
    animator->Play("Open", 0, 0.f);
    animator->FinishCurrentClip(0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "AnimationEvent 'OnOpenBox' of state 'Open'"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "on 'Bare' has no receiver"));
}

TEST_F(AnimatorTest, HandlerThatDeactivatesTheObjectEndsTheAdvance) {
    Box box = MakeBox(R"({"layers": [{"name": "L", "states": [{"name": "Close", "length": 1,
        "events": [{"time": 0.2, "function": "Hide"}, {"time": 0.4, "function": "After"}]}]}]})");
    // Runs inside the animator's own advance, while the event at 0.4 s is still due in the same 1
    // s call. The advance must look again after each handler and stop once the object is inactive.
    box.recorder->also = [&](const AnimationEvent& e) {
        if (e.functionName == "Hide") box.object->SetActive(false);
    };
    box.animator->Update(1.0f);
    EXPECT_EQ(box.recorder->Count("Hide"), 1);
    EXPECT_EQ(box.recorder->Count("After"), 0);
}

// Harder than deactivation: the handler destroys the animator that is calling it and the recorder
// that it is registered on. After the call returns, the advance may not touch either.
TEST_F(AnimatorTest, HandlerThatDestroysTheObjectAtOnceIsSafe) {
    SceneObject* object = SceneObject::Create("Doomed");
    auto* animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Controller(R"({"layers": [{"name": "L", "states": [{"name": "S",
        "length": 1, "events": [{"time": 0.2, "function": "Hide"}, {"time": 0.4, "function": "After"}]}]}]})"));
    auto* rec = object->AddComponent<EventRecorder>();
    // Kept outside the recorder, which is gone by the time the result is checked.
    std::vector<std::string> seen;
    rec->RegisterAnimationEvent("Hide", [&](const AnimationEvent&) {
        seen.push_back("Hide");
        // Comes last in the handler, after the name is noted, since the object and its components
        // no longer exist once it returns.
        DestroyNow(object);
    });
    rec->RegisterAnimationEvent("After", [&](const AnimationEvent&) { seen.push_back("After"); });
    Ref<Animator> ref(animator);
    // After would come due on the fourth frame, so ten frames leave ample time for it to show up
    // if the animator lived on.
    Step(10, kDt);
    EXPECT_EQ(seen, std::vector<std::string>{"Hide"});
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorTest, FinishCurrentClipFiresTheRemainingEventsAndTakesTheExit) {
    Box box = MakeBox();
    box.animator->SetTrigger("Open");
    Step(1, kDt);  // Open at 0.125 s: "Early" (0.1 s) fired
    ASSERT_EQ(box.recorder->Count("Early"), 1);
    // Jumps to the end without a frame. Events already passed are not repeated, those still ahead
    // fire, and the exit transition is taken within the call, so Idle is current straight away.
    box.animator->FinishCurrentClip(0);
    EXPECT_EQ(box.recorder->Count("Early"), 1);
    EXPECT_EQ(box.recorder->Count("OnOpenBox"), 1);
    EXPECT_EQ(State(box.animator), "Idle");
    // Enough frames for Open to have run out a second time, had the finish left it playing.
    Step(5, kDt);
    EXPECT_EQ(box.recorder->Count("OnOpenBox"), 1);
}

TEST_F(AnimatorTest, PropertyTracksDriveTheObjectTree) {
    SceneObject* root = SceneObject::Create("Popup");
    auto* group = root->AddComponent<CanvasGroup>();
    SceneObject* panel = SceneObject::Create("Panel", root->GetTransform());
    auto* animator = root->AddComponent<Animator>();
    // A track without a path drives the animator's own object, the others a child by name. The
    // last one points at a child that does not exist: it costs a warning and the remaining tracks
    // still work.
    animator->SetRuntimeAnimatorController(Controller(R"({"layers": [{"name": "L", "states": [{"name": "Show",
        "length": 1, "tracks": [
          {"path": "Panel", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]},
          {"path": "Panel", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
          {"path": "Panel", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}]},
          {"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
          {"path": "Missing", "property": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]}]}]})"));
    Step(2, kDt);
    // At 0.25 s the number tracks are a quarter of the way, while "active" holds its last key,
    // false, and does not blend. The panel's position is driven even though the panel is inactive.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    Step(2, kDt);
    // The key at 0.5 s counts from its exact time on.
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, 5.f);
    EXPECT_NEAR(panel->GetTransform()->LocalEulerAngles().z, 45.f, 1e-3f);
    Step(10, kDt);  // a non-looping clip holds its last values
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, 10.f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no object at 'Missing'"));
}

// Compares with std::fmod for exact equality, not within a tolerance: an error of one rounding
// step near a cycle's end would jump from the end of the clip to its start, or back.
TEST(AnimatorStateTest, ClipTimeWrapsALoopExactlyAsFmodAndHoldsTheEndOtherwise) {
    // Lengths of a few shapes, times at, just below and just above whole cycles, after long
    // play and in the far range where only fmod is exact.
    const float lengths[] = {2.f, 0.3f, 1.f / 3.f, 0.7f, 12.5f, 1e-4f};
    for (float length : lengths) {
        AnimatorState loop;
        loop.length = length;
        loop.loop = true;
        // The float length widened to double without change, so both sides divide by the same
        // value; writing 0.3 here would not match 0.3f.
        const double len = length;
        std::vector<double> times = {0, 0.5 * len, len, 3 * len, 1e6, 1e9, 1e12, 1e300};
        // For a length of 2 and 7 cycles the times are 14 and its two neighbouring doubles. The
        // one below must give just under 2, the one above just over 0, and 14 itself exactly 0.
        for (double cycles : {1.0, 2.0, 7.0, 1000.0, 123457.0, 5e8})
            for (double t : {cycles * len, std::nextafter(cycles * len, 0.0), std::nextafter(cycles * len, 1e308)})
                times.push_back(t);
        // Two thousand or so ordinary play times in small steps, next to the chosen edge cases.
        for (double t = 0; t < 40; t += 0.02) times.push_back(t);
        for (double t : times)
            ASSERT_EQ(loop.ClipTime(t), std::fmod(t, len)) << "length " << length << " time " << t;
        // A negative time keeps its sign, as fmod does, and is not wrapped up into the clip.
        // Infinity gives NaN.
        EXPECT_EQ(loop.ClipTime(-0.25), std::fmod(-0.25, len));
        EXPECT_TRUE(std::isnan(loop.ClipTime(std::numeric_limits<double>::infinity())));
    }
    AnimatorState once;
    once.length = 0.5f;
    EXPECT_EQ(once.ClipTime(0.25), 0.25);
    // Without looping, time past the end stays at the length: 3 s in a 0.5 s clip reads 0.5.
    EXPECT_EQ(once.ClipTime(3.0), 0.5);
    AnimatorState instant;
    instant.loop = true;
    EXPECT_EQ(instant.ClipTime(3.0), 0.0);
}

TEST_F(AnimatorTest, CrossFadeKeepsTheOldStateCurrentUntilItEnds) {
    Box box = MakeBox(R"({"layers": [{"name": "L", "defaultState": "Open", "states": [
        {"name": "Open", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.25}],
         "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
        {"name": "Idle", "length": 1, "loop": true,
         "tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": [4, 0, 0]}]}]}]}]})");
    // The fourth frame uses up Open exactly, so the 0.25 s fade starts with nothing carried over
    // and takes the next two frames.
    Step(4, kDt);  // Open ends; the fade begins
    EXPECT_TRUE(box.animator->IsInTransition(0));
    EXPECT_EQ(State(box.animator), "Open");
    EXPECT_EQ(box.animator->GetNextAnimatorStateInfo(0).name, "Idle");
    Step(1, kDt);  // half way
    // 0.125 s of the 0.25 s fade gives weight 0.5, and half way from 0 to 4 is 2.
    EXPECT_FLOAT_EQ(box.object->GetTransform()->LocalPosition().x, 2.f);
    Step(1, kDt);
    EXPECT_FALSE(box.animator->IsInTransition(0));
    EXPECT_EQ(State(box.animator), "Idle");
    EXPECT_FLOAT_EQ(box.object->GetTransform()->LocalPosition().x, 4.f);
}

TEST_F(AnimatorTest, UnscaledAnimatorMovesWhileTimeIsStopped) {
    Box scaled = MakeBox(kBoxController, "Scaled");
    Box unscaled = MakeBox(kBoxController, "Unscaled");
    unscaled.animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // Both animators see the same frames, but scaled time adds 0 and unscaled time still adds
    // 0.125 s, which makes 0.25 of Idle after two.
    Time::SetTimeScale(0);
    Step(2, kDt);
    EXPECT_FLOAT_EQ(Norm(scaled.animator), 0.f);
    EXPECT_FLOAT_EQ(Norm(unscaled.animator), 0.25f);
}

TEST_F(AnimatorTest, ControllerComesFromResourcesAndCanBeRemoved) {
    auto text = std::make_shared<TextAsset>();
    text->text = kBoxController;
    Resources::Register("Animators/Box", text);
    SceneObject* object = SceneObject::Create("Box");
    auto* animator = object->AddComponent<Animator>();
    // Registered as "Animators/Box" and found in lower case: the lookup ignores case.
    ASSERT_TRUE(animator->SetController("animators/box"));
    EXPECT_EQ(animator->LayerCount(), 1);
    EXPECT_EQ(State(animator), "Idle");

    // A failed load reports false and keeps the controller already in place, so a wrong path does
    // not empty a working animator.
    EXPECT_FALSE(animator->SetController("Animators/Missing"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no controller at 'Animators/Missing'"));
    EXPECT_TRUE(animator->RuntimeAnimatorController());

    // Null is the way to remove a controller. After that the queries give empty results, setters
    // warn, and the step at the end checks that frames pass without one.
    animator->SetRuntimeAnimatorController(nullptr);
    EXPECT_FALSE(animator->RuntimeAnimatorController());
    EXPECT_TRUE(animator->Parameters().empty());
    EXPECT_EQ(State(animator), "");
    animator->SetTrigger("Open");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no controller"));
    Step(2, kDt);
}

TEST_F(AnimatorTest, AnimatorsLoadingOneTextShareItsControllerUntilTheTextChanges) {
    auto text = std::make_shared<TextAsset>();
    text->text = kBoxController;
    Resources::Register("Animators/Shared", text);
    auto load = [] {
        auto* a = SceneObject::Create("Box")->AddComponent<Animator>();
        EXPECT_TRUE(a->SetController("Animators/Shared"));
        return a;
    };
    Animator* first = load();
    Animator* second = load();
    // Compares identity, not content: the second load must get the very same controller and not an
    // equal copy.
    EXPECT_EQ(first->RuntimeAnimatorController(), second->RuntimeAnimatorController());
    second->SetBool("Fever", true);  // each keeps its own parameters and states
    Step(1, kDt);
    EXPECT_EQ(State(first), "Idle");
    EXPECT_EQ(State(second), "Fever");

    // A text changed in place, or a new asset under the path, is parsed anew.
    text->text = R"({"layers": [{"name": "L", "states": [{"name": "Other", "length": 1}]}]})";
    // Same asset and same path but new text, so the shared controller may not be reused. The first
    // animator still holds the old one.
    Animator* third = load();
    EXPECT_NE(third->RuntimeAnimatorController(), first->RuntimeAnimatorController());
    EXPECT_EQ(State(third), "Other");
    auto replaced = std::make_shared<TextAsset>();
    replaced->text = kBoxController;
    Resources::Register("Animators/Shared", replaced);
    Animator* fourth = load();
    // The replacement carries the same text as the first load did, and a new controller is still
    // expected: equal text alone does not make two assets share. The first animator keeps its
    // controller alive, so the two addresses can be compared.
    EXPECT_NE(fourth->RuntimeAnimatorController(), first->RuntimeAnimatorController());
    EXPECT_EQ(State(fourth), "Idle");
    EXPECT_EQ(load()->RuntimeAnimatorController(), fourth->RuntimeAnimatorController());
}

TEST_F(AnimatorTest, MalformedControllersAreRefusedWithTheReason) {
    struct Row {
        const char* json;
        const char* message;
    };
    // Each row is well-formed JSON with one mistake in its meaning and little else, so the message
    // can come from that mistake alone. For example, an event at 0.75 s in a 0.5 s clip could
    // never be reached, and a transition with neither condition nor exit time has nothing to say
    // when it is taken.
    const Row rows[] = {
        {R"([])", "JSON object"},
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"name": "L", "states": []}]})", "at least one state"},
        {R"({"parameters": [{"name": "P", "type": "string"}], "layers": [{"name": "L", "states": [{"name": "S"}]}]})",
         "unknown type"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [{"to": "T", "exitTime": 1}]}]}]})",
         "unknown destination state \"T\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [{"to": "S",
            "conditions": [{"parameter": "Go"}]}]}]}]})",
         "unknown parameter \"Go\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [{"to": "S"}]}]}]})",
         "conditions, an exit time or both"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "length": 0.5,
            "events": [{"time": 0.75, "function": "F"}]}]}]})",
         "within the clip"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S"}, {"name": "S"}]}]})", "duplicate state"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "tracks": [{"property": "colour",
            "keys": [{"time": 0, "value": 1}]}]}]}]})",
         "unknown property"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "tracks": [{"property": "localScale",
            "keys": [{"time": 0, "value": 1}]}]}]}]})",
         "three numbers"},
        {R"({"parameters": [{"name": "N", "type": "int"}], "layers": [{"name": "L", "states": [{"name": "S",
            "transitions": [{"to": "S", "conditions": [{"parameter": "N", "mode": "if"}]}]}]}]})",
         "number condition"},
        {R"({"layers": [{"name": "L", "defaultState": "Z", "states": [{"name": "S"}]}]})", "unknown default state"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(r.json), "Bad", &error)) << r.json;
        // Looks for a part of the message, so the wording around it may change as long as the
        // reason is still named.
        EXPECT_NE(error.find(r.message), std::string::npos) << r.json << "\n  gave: " << error;
    }
}

}  // namespace
