// Every animator controller of the content loads, and each flow that waits on a clip gets its
// event: the clip's end carries the handler's name, and playing the controller from its trigger
// reaches it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

// Holds the animator controllers in the content to the names that game code uses for them. Most
// tests load a controller and search its data for states, clip events, parameters or layers, with
// the expected names in a table of rows. One test instead plays controllers on scene objects: an
// EventRecorder subscribes to the events, an Animator receives the triggers, and the fixture's
// Step moves time on. The names are plain strings, so a renamed state or event compiles without
// complaint and shows up only when these tests run.
class AnimatorControllersTest : public testing_support::EngineFixture {};

// Counts the animation events its object's animators send it.
class EventRecorder : public GameBehaviour {
public:
    void Listen(const std::string& name) {
        // The name is copied into the handler, because the parameter is a reference that need not
        // outlive this call. The handler also keeps a pointer to the recorder, which must still
        // exist when an event arrives.
        RegisterAnimationEvent(name, [this, name](const AnimationEvent&) { ++calls[name]; });
    }
    // Reading a name that was never counted gives 0, so an event that did not arrive shows as 0
    // against the expected 1.
    std::map<std::string, int> calls;
};

TEST_F(AnimatorControllersTest, EveryControllerOfTheContentLoads) {
    const std::filesystem::path folder = std::filesystem::path(Application::ContentPath()) / "data" / "Animators";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Load takes the name without its extension, so a file "Coin.json" is asked for as
        // "Animators/Coin".
        EXPECT_NE(AnimatorController::Load("Animators/" + entry.path().stem().string()), nullptr);
        ++count;
    }
    // A lower bound, so that a folder that has lost most of its controllers cannot pass just
    // because the few left in it load.
    EXPECT_GE(count, 30);
}

struct ClipEvent {
    const char* controller;
    const char* state;
    const char* function;
    // When true, the event's time must equal the length of the state. When false, the event may
    // sit anywhere in the clip, as OnSetNextLevel does in LevelUp, while OnFinishAnimation closes
    // that same clip.
    bool atEnd;
};

TEST_F(AnimatorControllersTest, FlowEventsSitInTheirClips) {
    const ClipEvent rows[] = {
        {"SlotAnims", "Appear", "OnAfterAppearElement", true},
        {"SlotAnims", "Hatch", "OnAfterHatchFinish", true},
        {"MergeAnim", "Merge", "OnFinishMerge", true},
        {"MoneyBox", "BoxOpen", "OnOpenBox", true},
        {"LevelUpFlow", "LevelUp", "OnSetNextLevel", false},
        {"LevelUpFlow", "LevelUp", "OnFinishAnimation", true},
        {"FTUE", "FTUEIntro", "OnCompleteUITutorial", true},
        {"SeriesUp", "SeriesUpClose", "Hide", true},
        {"ShowCreature", "ShowCreatureClose", "Hide", true},
        {"ShowCreature", "ShowCreatureOpen", "RunEventHandler", true},
        {"UINoMoneyMessage", "UINoMoneyMessageClose", "OnHide", true},
        {"UIFeverCompletePopup", "UIFeverCompletePopupClose", "OnHide", true},
        {"UIOfflineEarning", "UIOfflineEarningClose", "OnHide", true},
        {"UIGameCompleteMessage", "UIGameCompleteMessageClose", "OnHide", true},
        {"FeverCoinPopup", "FeverCoinPop", "Disable", true},
        {"LuckyWheel", "WheelWinFade", "OnWinMessageFade", true},
    };
    for (const ClipEvent& row : rows) {
        SCOPED_TRACE(std::string(row.controller) + "." + row.state + ": " + row.function);
        auto controller = AnimatorController::Load(std::string("Animators/") + row.controller);
        // A failed assertion leaves the whole test, so the rows after a missing controller are not
        // checked in that run.
        ASSERT_NE(controller, nullptr);
        const int index = controller->layers[0].FindState(row.state);
        // Guards the cast below: a negative index turned into size_t would reach far outside the
        // states.
        ASSERT_GE(index, 0);
        const AnimatorState& state = controller->layers[0].states[size_t(index)];
        bool found = false;
        for (const AnimatorClipEvent& e : state.events)
            if (e.event.functionName == row.function) {
                // The search goes on after a match, so if the function occurs more than once in
                // the clip, each occurrence must meet the condition on time.
                found = true;
                if (row.atEnd) {
                    EXPECT_FLOAT_EQ(e.time, state.length);
                }
            }
        EXPECT_TRUE(found);
    }
}

struct Play {
    const char* controller;
    std::vector<std::string> triggers;  // set one after the other, a second apart
    std::vector<std::string> events;    // each expected once
};

TEST_F(AnimatorControllersTest, TriggersReachTheEventsTheFlowsWaitOn) {
    // FTUE has no trigger because its event must come from what the controller plays by itself.
    // ShowCreature likewise has to send RunEventHandler on its own when it opens, with Close set
    // only to bring Hide. MoneyBox needs its three triggers in this order to arrive at the
    // opening.
    const Play rows[] = {
        {"SlotAnims", {"Appear"}, {"OnAfterAppearElement"}},
        {"SlotAnims", {"Hatch"}, {"OnAfterHatchFinish"}},
        {"MergeAnim", {"Merge"}, {"OnFinishMerge"}},
        {"MoneyBox", {"Timer", "Ready", "Open"}, {"OnOpenBox"}},
        {"LevelUpFlow", {"LevelUp"}, {"OnSetNextLevel", "OnFinishAnimation"}},
        {"FTUE", {}, {"OnCompleteUITutorial"}},
        {"SeriesUp", {"Close"}, {"Hide"}},
        {"ShowCreature", {"Close"}, {"RunEventHandler", "Hide"}},
        {"UINoMoneyMessage", {"Close"}, {"OnHide"}},
    };
    for (const Play& row : rows) {
        SCOPED_TRACE(row.controller);
        // A new object and recorder for each row, so the two SlotAnims rows do not add to each
        // other's counts.
        SceneObject* object = SceneObject::Create(row.controller);
        auto* recorder = object->AddComponent<EventRecorder>();
        // The handlers are registered before the animator gets its controller, so an event sent
        // early in the default state is counted too.
        for (const std::string& e : row.events) recorder->Listen(e);
        auto* animator = object->AddComponent<Animator>();
        ASSERT_TRUE(animator->SetController(std::string("Animators/") + row.controller));
        // Lets the default state play for 60 steps, one second, before the first trigger is set.
        Step(60);
        for (const std::string& t : row.triggers) {
            animator->SetTrigger(t);
            Step(60);
        }
        // Leaves four more seconds for the last clip to finish. The MoneyBox row runs 60 + 3 * 60
        // + 240 = 480 steps in all, the FTUE row 60 + 240 = 300.
        Step(240);
        // Exactly once: a clip that loops and sends its event again fails just as one that never
        // sends it.
        for (const std::string& e : row.events) EXPECT_EQ(recorder->calls[e], 1) << e;
    }
}

struct Parameter {
    const char* controller;
    const char* name;
    AnimatorParameterType type;
};

TEST_F(AnimatorControllersTest, ParametersTheBehavioursSet) {
    using T = AnimatorParameterType;
    const Parameter rows[] = {
        {"MergeSlotUI", "Unlocked", T::Trigger},     {"MergeSlotUI", "Locked", T::Trigger},
        {"MergeSlotUI", "LockedRV", T::Trigger},     {"MergeSlotUI", "LevelBadgeShow", T::Bool},
        {"SlotCreaturePos", "Fever", T::Bool},       {"MergeBoard", "IsActive", T::Bool},
        {"MergeBoard", "FeverMode", T::Bool},        {"MergeHeader", "IsTutorial", T::Bool},
        {"AlbumButton", "CTA", T::Bool},             {"DeleteButton", "Drag", T::Bool},
        {"DeleteButton", "Hover", T::Bool},          {"DeleteButton", "Delete", T::Trigger},
        {"CurrentCreature", "TutorialAppear", T::Trigger}, {"CurrentCreature", "MergeTop", T::Trigger},
        {"LevelUpFlow", "LevelUp", T::Trigger},      {"LevelUpFlow", "Idle", T::Trigger},
        {"LevelUpFlow", "Title", T::Int},            {"UIFever", "Tick", T::Trigger},
        {"MergeCamera", "Size", T::Int},             {"Incubator", "Open", T::Trigger},
        {"Incubator", "ShowStats", T::Bool},         {"MoneyBox", "Timer", T::Trigger},
        {"Vehicle", "MergeGrid", T::Trigger},        {"Vehicle", "UseFuel", T::Int},
        {"Wings", "MergeGrid", T::Trigger},          {"Creature", "Idle3", T::Trigger},
        {"LuckyWheel", "Phase", T::Int},             {"LuckyWheel", "SpinCount", T::Int},
        {"LuckyWheel", "SpinsLeft", T::Int},         {"LuckyWheel", "isSpinning", T::Bool},
        {"UIPromoteRV", "Show", T::Bool},
        // The idle animation's triggers go to every creature and money box on the board.
        {"Creature", "Idle1", T::Trigger},           {"Creature", "Idle8", T::Trigger},
        {"MoneyBox", "Idle1", T::Trigger},           {"MoneyBox", "Idle2", T::Trigger},
        {"MoneyBox", "Idle3", T::Trigger},           {"MoneyBox", "Idle4", T::Trigger},
        {"MoneyBox", "Idle5", T::Trigger},           {"MoneyBox", "Idle6", T::Trigger},
        {"MoneyBox", "Idle7", T::Trigger},           {"MoneyBox", "Idle8", T::Trigger},
    };
    for (const Parameter& row : rows) {
        SCOPED_TRACE(std::string(row.controller) + "." + row.name);
        auto controller = AnimatorController::Load(std::string("Animators/") + row.controller);
        ASSERT_NE(controller, nullptr);
        const int index = controller->FindParameter(row.name);
        // Stops before the lookup below when the controller has no parameter of that name, as the
        // index would be negative.
        ASSERT_GE(index, 0);
        // The name alone is not enough: a parameter declared as a Bool where the row says Trigger
        // fails here.
        EXPECT_EQ(controller->parameters[size_t(index)].type, row.type);
    }
}

TEST_F(AnimatorControllersTest, StatesTheBehavioursAskFor) {
    const std::pair<const char*, const char*> rows[] = {
        {"CurrentCreature", "UICurrentCreature"},  // the display's idle state, its default
        {"SlotCreaturePos", "SlotCreaturePosFever"},
        {"Coin", "InfiniteRotation"},
    };
    for (const auto& [name, state] : rows) {
        SCOPED_TRACE(name);
        auto controller = AnimatorController::Load(std::string("Animators/") + name);
        ASSERT_NE(controller, nullptr);
        // Only the first layer is searched, so a state of that name in another layer does not
        // count.
        EXPECT_GE(controller->layers[0].FindState(state), 0);
    }
    auto display = AnimatorController::Load("Animators/CurrentCreature");
    // Being present is not enough for this state; it must also be the one the controller starts
    // in.
    EXPECT_EQ(display->layers[0].states[size_t(display->layers[0].defaultState)].name, "UICurrentCreature");
    for (const char* gear : {"Vehicle", "Wings"}) {
        auto controller = AnimatorController::Load(std::string("Animators/") + gear);
        // Layers are looked up by name and only their presence is checked, so their position in
        // the controller may change.
        EXPECT_GE(controller->FindLayer("Fuel"), 0) << gear;
        EXPECT_GE(controller->FindLayer("Glide"), 0) << gear;
    }
}

}  // namespace
