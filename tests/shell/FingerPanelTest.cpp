/*
 * Steps a FingerPanel through its states and checks where the hand stands, which animation it
 * plays and how long each state lasts. A request such as Point or ShowPath puts the panel in
 * DELAY, and later frames move it on; a path runs through PATH_IN, PATH, PATH_STOP and PATH_OUT
 * and then starts over. The fixture sets up the camera, canvas and panel before any request,
 * because target positions are converted through that camera. Open modal panels, lost targets and
 * the tutorial state change how requests are handled.
 */
#include "shell/ui/FingerPanel.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/ui/ModalPanel.h"
#include "content/templates/shell/FingerPanelTemplate.h"
#include "progress/player/UserData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/FloatMath.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/EngineFixture.h"

namespace {

using eng::SceneObject;
using eng::Vector3;
using State = FingerPanel::State;

constexpr float kPlane = 10.0f;

// An orthographic UI camera at the origin looking along +z and a camera-space front canvas with
// the finger panel from content. Positions read through that camera come back unchanged on x
// and y, at the canvas plane distance on z.
class FingerPanelTest : public testing_support::EngineFixture {
protected:
    // The camera comes first because the canvas is created with it, and the panel is then placed
    // under the canvas. The assertions end the setup early, before a missing panel could be used.
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* camObject = SceneObject::Create("UICam");
        camera = camObject->AddComponent<eng::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        canvasObject = eng::CreateCanvas("FrontCanvas", eng::RenderMode::ScreenSpaceCamera, camera);
        canvasObject->GetComponent<eng::Canvas>()->SetPlaneDistance(kPlane);
        SceneObject* object = eng::Instantiate(content::kFingerPanelTemplate, canvasObject->GetTransform());
        ASSERT_NE(object, nullptr);
        panel = object->GetComponent<FingerPanel>();
        ASSERT_NE(panel, nullptr);
        panel->SetConvertCam(camera);
        // The distances are chosen for the path tests: a to b is 0.6 units and b to c is 4, so one
        // leg falls below the shortest allowed duration and the other above the longest.
        a = Target("A", {0, 0, 0});
        b = Target("B", {0.6f, 0, 0});
        c = Target("C", {0.6f, 4, 0});
    }

    // The position is in world space even when a parent is given, so a child's coordinates are not
    // relative to its parent.
    SceneObject* Target(const std::string& name, const Vector3& position, eng::Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name, parent);
        object->GetTransform()->SetPosition(position);
        return object;
    }

    eng::Transform* Hand() const { return panel->fingerTarget(); }
    // A missing hand counts as not shown, and so does a hand whose parent is inactive.
    bool HandShown() const { return Hand() && Hand()->Owner()->ActiveInHierarchy(); }
    Vector3 HandPos() const { return Hand()->Position(); }
    // The hand is drawn on the canvas plane, so whatever depth the target has, the expected z is
    // the plane distance.
    static Vector3 OnPlane(const Vector3& p) { return {p.x, p.y, kPlane}; }

    void ExpectHandAt(const Vector3& p, const char* where) const {
        Vector3 h = HandPos();
        EXPECT_NEAR(h.x, p.x, 1e-3f) << where;
        EXPECT_NEAR(h.y, p.y, 1e-3f) << where;
        EXPECT_NEAR(h.z, p.z, 1e-3f) << where;
    }

    // Steps frames of dt until the state changes (or maxSeconds pass); the seconds spent.
    float TimeIn(State s, float dt, float maxSeconds = 10) {
        // The frame that leaves the state is counted, so the result is the duration rounded up to
        // whole frames. It is 0 if the panel is not in the state to begin with. A state that never
        // ends returns after maxSeconds without failing, so callers check the state afterwards.
        float spent = 0;
        while (panel->state() == s && spent < maxSeconds) {
            Step(1, dt);
            spent += dt;
        }
        return spent;
    }

    eng::Animator* HandAnimator() const {
        return Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Animator>(panel->GetTransform(), "FingerAnimator");
    }

    SceneObject* OpenModal(const std::string& name) {
        // The modal panel lies under the same canvas as the finger; objects created beneath it
        // count as inside it.
        SceneObject* object = eng::CreateUIObject(name, canvasObject->GetTransform());
        object->AddComponent<ModalPanel>();
        return object;
    }

    eng::Camera* camera = nullptr;
    SceneObject* canvasObject = nullptr;
    FingerPanel* panel = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    SceneObject* c = nullptr;
};

TEST_F(FingerPanelTest, TemplateGivesEveryPartAndStartsOff) {
    EXPECT_TRUE(panel->ready());
    EXPECT_EQ(FingerPanel::Instance(), panel);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_FALSE(HandShown());
    ASSERT_NE(HandAnimator(), nullptr);
    EXPECT_NE(HandAnimator()->RuntimeAnimatorController(), nullptr);
    EXPECT_NE(Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Animator>(panel->GetTransform(), "HelpTipPanel"),
              nullptr);
    EXPECT_NE(Quorvin::SDK::Utilities::GameUtils::DeepChild(panel->GetTransform(), "FingerPointer"), nullptr);
    EXPECT_NE(Quorvin::SDK::Utilities::GameUtils::DeepChild(panel->GetTransform(), "FingerPointerPath"), nullptr);
    EXPECT_EQ(panel->state(), State::OFF);
    // A part missing from the template would be expected to leave a warning, so the clean log
    // backs up the lookups above.
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Warning, "FingerPanel"));
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Error, "Animator"));
}

TEST_F(FingerPanelTest, PointEveryFrameShowsOnceAndRetargetsAfterFreshDelay) {
    SceneObject* button = Target("BuyButton", {1, 2, 0});
    SceneObject* other = Target("PlayButton", {-1, -2, 0});
    // An eighth of a second is exact in binary, so sums of frames can be compared for equality.
    const float dt = 0.125f;
    float shownAt = -1;
    for (int frame = 1; frame <= 20; ++frame) {
        panel->Point(button, 0.5f, FingerPanel::PointType::Click, false);
        Step(1, dt);
        if (shownAt < 0 && panel->state() == State::POINT_BUTTON) shownAt = frame * dt;
    }
    // After four frames the timer stands at exactly 0.5, which is not yet past the delay. The
    // fifth frame, at 0.625 s, shows the hand.
    EXPECT_EQ(shownAt, 0.625f);  // the first frame whose timer passes 0.5 s
    // The timer has run since the hand appeared: 2.5 - 0.625 = 1.875 s. Had one of the repeated
    // Point calls been taken as new, it would be smaller.
    EXPECT_EQ(panel->timer(), 2.5f - shownAt) << "the point restarted";
    EXPECT_TRUE(HandShown());
    ExpectHandAt(OnPlane({1, 2, 0}), "on the button");
    EXPECT_TRUE(eng::Log::Contains("Finger Panel: BuyButton"));

    // A different target takes effect inside the call itself: the hand disappears and a full delay
    // begins, without waiting for a frame.
    panel->Point(other, 0.5f, FingerPanel::PointType::Click, false);
    EXPECT_EQ(panel->state(), State::DELAY);
    EXPECT_FALSE(HandShown());
    Step(4, dt);
    EXPECT_EQ(panel->state(), State::DELAY);
    Step(1, dt);
    EXPECT_EQ(panel->state(), State::POINT_BUTTON);
    ExpectHandAt(OnPlane({-1, -2, 0}), "on the other button");
}

TEST_F(FingerPanelTest, PointUsesTheTargetsFingerPosAndPlaysItsPointType) {
    struct Row {
        FingerPanel::PointType type;
        const char* state;
    };
    const std::vector<Row> rows = {{FingerPanel::PointType::PointUp, "PointUp"},
                                   {FingerPanel::PointType::PointDown, "PointDown"},
                                   {FingerPanel::PointType::PointUpFromLeft, "PointUpFromLeft"},
                                   {FingerPanel::PointType::Click, "Click"},
                                   {FingerPanel::PointType::ClickShort, "ClickShort"},
                                   {FingerPanel::PointType::PointDownFromLeft, "PointDownFromLeft"}};
    SceneObject* button = Target("Button", {2, 0, 0});
    // A child with this name overrides the target's own position, so the hand is expected at y = 1
    // and not at the button's y = 0.
    Target("FingerPos", {2, 1, 0}, button->GetTransform());
    for (const Row& row : rows) {
        // The same button is used for every row, so the panel is switched off first; otherwise the
        // next Point could be taken as a repeat of the current one.
        panel->Hide();
        Step(1);
        panel->Point(button, 0, row.type, false);
        // The first frame ends the zero delay, and the second lets the animator reach the state
        // that is then checked by name.
        Step(2);
        ASSERT_EQ(panel->state(), State::POINT_BUTTON) << row.state;
        ExpectHandAt(OnPlane({2, 1, 0}), row.state);
        EXPECT_TRUE(HandAnimator()->GetCurrentAnimatorStateInfo(0).IsName(row.state)) << row.state;
    }
}

TEST_F(FingerPanelTest, ClickAndGoTurnsOffAfterItsTap) {
    panel->ClickAndGo(a, 0, false);
    Step(1, 0.05f);
    ASSERT_EQ(panel->state(), State::CLICK_AND_GO);
    Step(1, 0.05f);
    EXPECT_TRUE(HandAnimator()->GetCurrentAnimatorStateInfo(0).IsName("ClickAndGo"));
    panel->ClickAndGo(a, 0, false);  // a repeat while tapping the same target
    EXPECT_EQ(panel->state(), State::CLICK_AND_GO);
    // Adds the one frame already spent in the state. Frames of 0.05 s can only give 1.70 or 1.75,
    // and both are within 0.03 of 1.725.
    EXPECT_NEAR(0.05f + TimeIn(State::CLICK_AND_GO, 0.05f), 1.725f, 0.03f);
    EXPECT_EQ(panel->state(), State::OFF);
    EXPECT_FALSE(HandShown());
}

TEST_F(FingerPanelTest, PathRunsItsLegsWithClampedDurationsAndLoops) {
    const float dt = 0.01f;
    panel->ShowPath({a, b, c}, 0.1f, 1.0f);
    EXPECT_TRUE(panel->InPath());
    // The delay ends on the first frame past 0.1 s, the eleventh, hence 0.11. The margin allows
    // one frame of rounding.
    EXPECT_NEAR(TimeIn(State::DELAY, dt), 0.11f, 0.011f);
    ASSERT_EQ(panel->state(), State::PATH_IN);
    ExpectHandAt(OnPlane({0, 0, 0}), "first point");
    Step(1, dt);
    EXPECT_TRUE(HandAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The frame stepped for the animation check also belongs to PATH_IN and is added back.
    EXPECT_NEAR(TimeIn(State::PATH_IN, dt) + dt, 0.26f, 0.011f);

    // First leg: 0.6 units, half of it 0.3 s, clamped up to 0.5 s; sine ease-in-out on the way.
    ASSERT_EQ(panel->state(), State::PATH);
    float spent = 0;
    while (panel->state() == State::PATH) {
        Step(1, dt);
        spent += dt;
        // The state is tested again because the last frame may already have left PATH, and the
        // timer would then no longer describe this leg.
        if (panel->state() == State::PATH) {
            const float t = panel->timer() / 0.5f;
            // Starts at 0, ends at 1 and is slow at both ends. Halfway, t = 0.5 makes the cosine
            // 0, so the result is 0.5 and the hand is at x = 0.3.
            const float eased = -(std::cos(eng::FloatMath::PI * t) - 1) / 2;
            EXPECT_NEAR(HandPos().x, 0.6f * eased, 1e-4f) << "at " << panel->timer();
        }
    }
    EXPECT_NEAR(spent, 0.5f, 0.011f);
    ASSERT_EQ(panel->state(), State::PATH_STOP);
    EXPECT_EQ(panel->pathIndex(), 1);
    ExpectHandAt(OnPlane({0.6f, 0, 0}), "second point");
    // The stop at an inner point lasts a single frame before the next leg begins. The last point
    // has no such stop: its leg leads straight to PATH_OUT.
    Step(1, dt);
    EXPECT_EQ(panel->state(), State::PATH);

    // Second leg: 4 units, half of it 2 s, clamped down to 1.3 s.
    EXPECT_NEAR(TimeIn(State::PATH, dt), 1.3f, 0.011f);
    ASSERT_EQ(panel->state(), State::PATH_OUT);
    ExpectHandAt(OnPlane({0.6f, 4, 0}), "last point");
    EXPECT_TRUE(panel->InPath());
    Step(1, dt);
    EXPECT_TRUE(HandAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Out"));

    // After the pause the same path starts again, at the first object, without a delay.
    EXPECT_NEAR(TimeIn(State::PATH_OUT, dt) + dt, 1.01f, 0.011f);
    EXPECT_EQ(panel->state(), State::DELAY);
    // The 0.1 s delay of the request applies to the first run only. Each repeat passes through
    // DELAY with a duration of 0, which takes one frame.
    EXPECT_EQ(panel->delayDuration(), 0);
    Step(1, dt);
    ASSERT_EQ(panel->state(), State::PATH_IN);
    ExpectHandAt(OnPlane({0, 0, 0}), "first point again");
}

TEST_F(FingerPanelTest, ShowingTheSamePathAgainDoesNotRestartIt) {
    panel->ShowPath({a, b, c}, 0, 1);
    Step(10, 0.05f);
    const State before = panel->state();
    const float timer = panel->timer();
    // A path is recognised by its objects and their order. Repeating the call leaves both state
    // and timer alone, so it can be made every frame, while the reversed list below counts as a
    // new path and begins with a delay.
    panel->ShowPath({a, b, c}, 0, 1);
    EXPECT_EQ(panel->state(), before);
    EXPECT_EQ(panel->timer(), timer);
    panel->ShowPath({c, b, a}, 0, 1);
    EXPECT_EQ(panel->state(), State::DELAY);
}

TEST_F(FingerPanelTest, ZipTurnsScreenPointsIntoAPathOfPoints) {
    panel->Zip({100, 200, 0}, {300, 700, 0}, 0, 0.5f);
    // The screen points carry z = 0, so the expected world points are calculated with the plane
    // distance as their depth, which is where the hand moves.
    const Vector3 from = camera->ScreenToWorldPoint({100, 200, kPlane});
    const Vector3 to = camera->ScreenToWorldPoint({300, 700, kPlane});
    EXPECT_NEAR(panel->zipFrom().x, from.x, 1e-4f);
    EXPECT_NEAR(panel->zipTo().y, to.y, 1e-4f);
    ASSERT_EQ(panel->pathPoints().size(), 2u);
    Step(2, 0.05f);
    ASSERT_EQ(panel->state(), State::PATH_IN);
    ExpectHandAt(from, "zip start");
}

TEST_F(FingerPanelTest, ModalPanelHidesTheFingerAndDropsRequestsOutsideIt) {
    panel->ShowPath({a, b, c}, 0, 1);
    Step(20, 0.05f);
    ASSERT_TRUE(panel->InPath());
    SceneObject* popup = OpenModal("Popup");
    // No frame is stepped after the popup is created, so opening it has to hide the finger at
    // once.
    EXPECT_EQ(panel->state(), State::OFF);
    EXPECT_FALSE(HandShown());

    panel->ShowPath({a, b, c}, 0, 1);
    EXPECT_EQ(panel->state(), State::OFF);
    // The samples have no button inside the popup to point at, so they are turned down just like a
    // path or an outside target.
    panel->PlaySample(0);
    panel->StirSample(0);
    panel->SwipeSample(FingerPanel::Direction::Up, 0, a->GetTransform());
    EXPECT_EQ(panel->state(), State::OFF);
    panel->Point(a, 0, FingerPanel::PointType::Click, false);
    EXPECT_EQ(panel->state(), State::OFF);

    // The button is a descendant of the popup, and that is what makes the request acceptable while
    // the popup is open.
    SceneObject* inside = eng::CreateUIObject("ClaimButton", popup->GetTransform());
    panel->Point(inside, 0, FingerPanel::PointType::Click, false);
    EXPECT_EQ(panel->state(), State::DELAY);
    EXPECT_EQ(panel->pointTo(), inside->GetTransform());
    panel->Hide();
    Step(1);
    // The target is outside the popup again, but the last argument is now true, which lets the
    // request through.
    panel->Point(a, 0, FingerPanel::PointType::Click, true);
    EXPECT_EQ(panel->state(), State::DELAY);
    panel->Hide();
    Step(1);
    panel->ClickAndGo(a, 0, false);
    EXPECT_EQ(panel->state(), State::OFF);
    panel->ClickAndGo(inside, 0, false);
    EXPECT_EQ(panel->state(), State::DELAY);

    // An inactive modal panel no longer blocks anything, so it does not have to be destroyed.
    popup->SetActive(false);
    panel->ShowPath({a, b, c}, 0, 1);
    EXPECT_EQ(panel->state(), State::DELAY);
}

TEST_F(FingerPanelTest, ActivityAndPathQueriesOverStates) {
    // reach brings the panel from OFF into the named state, and the flags are the expected answers
    // there. activeNoDelay belongs to IsActive(false) and activeWithDelay to IsActive(true).
    struct Row {
        const char* name;
        std::function<void()> reach;
        State state;
        bool activeNoDelay;
        bool activeWithDelay;
        bool inPath;
    };
    const auto point = [this](float delay) { panel->Point(a, delay, FingerPanel::PointType::PointUp, false); };
    // A delay counts as being in a path only if a path follows it. The pause in PATH_OUT still
    // belongs to the path but is not active unless delays are included. Steps of 0.3 s get past
    // PATH_IN in one frame and past the 0.5 s leg in two more, and the pause of 5 s keeps the
    // panel in PATH_OUT while it is checked.
    const std::vector<Row> rows = {
        {"off", [] {}, State::OFF, false, false, false},
        {"delay before a point", [&] { point(5); }, State::DELAY, false, true, false},
        {"pointing", [&] { point(0); Step(1); }, State::POINT_BUTTON, true, true, false},
        {"delay before a path", [this] { panel->ShowPath({a, b}, 5, 1); }, State::DELAY, false, true, true},
        {"path in", [this] { panel->ShowPath({a, b}, 0, 1); Step(1); }, State::PATH_IN, true, true, true},
        {"path", [this] { panel->ShowPath({a, b}, 0, 1); Step(1); Step(1, 0.3f); }, State::PATH, true, true, true},
        {"path out", [this] { panel->ShowPath({a, b}, 0, 5); Step(1); Step(1, 0.3f); Step(1, 0.3f); Step(1, 0.3f); },
         State::PATH_OUT, false, true, true},
        {"click and go", [this] { panel->ClickAndGo(a, 0, false); Step(1); }, State::CLICK_AND_GO, true, true, false},
        {"drag sample", [this] { panel->PlaySample(0); Step(1); }, State::DRAG_PLAY, true, true, false},
        {"stir sample", [this] { panel->StirSample(0, eng::Vector2(3, 4)); Step(1); }, State::DRAG_STIR, true, true,
         false},
        {"swipe", [this] { panel->SwipeSample(FingerPanel::Direction::Left, 0, b->GetTransform()); Step(1); },
         State::SWIPE_LEFT, true, true, false},
    };
    for (const Row& row : rows) {
        // Returns to OFF between rows, since a repeated path or point would otherwise continue
        // instead of starting anew.
        panel->Hide();
        Step(1);
        row.reach();
        ASSERT_EQ(panel->state(), row.state) << row.name;
        EXPECT_EQ(panel->IsActive(false), row.activeNoDelay) << row.name;
        EXPECT_EQ(panel->IsActive(true), row.activeWithDelay) << row.name;
        EXPECT_EQ(panel->InPath(), row.inPath) << row.name;
    }
}

TEST_F(FingerPanelTest, SamplesPlaceTheHandAndTheDragSampleShowsItsPointer) {
    panel->StirSample(0, eng::Vector2(30, 40));
    Step(1);
    ASSERT_EQ(panel->state(), State::DRAG_STIR);
    // The offset passed to the stir sample is a local position of the hand, whereas the swipe
    // below uses the target's world position.
    EXPECT_NEAR(Hand()->LocalPosition().x, 30, 1e-4f);
    EXPECT_NEAR(Hand()->LocalPosition().y, 40, 1e-4f);

    panel->SwipeSample(FingerPanel::Direction::Right, 0, c->GetTransform());
    Step(1);
    ASSERT_EQ(panel->state(), State::SWIPE_RIGHT);
    // z stays 0 here and is not the plane distance, which is how the missing conversion shows.
    ExpectHandAt({0.6f, 4, 0}, "swipe start (world position, not converted)");

    panel->PlaySample(0);
    EXPECT_EQ(panel->playTrigger(), FingerPanel::kDefaultPlayTrigger);
    Step(1);
    ASSERT_EQ(panel->state(), State::DRAG_PLAY);
    // Being in DRAG_PLAY is not enough: isPlaying turns true only once the sample shows its
    // pointer. The ten frames below last 0.5 s, well past that moment.
    EXPECT_FALSE(panel->isPlaying());
    Step(10, 0.05f);  // the sample shows its pointer from 0.3 s on
    EXPECT_TRUE(panel->isPlaying());
    EXPECT_EQ(panel->pointPos(), Quorvin::SDK::Utilities::GameUtils::DeepChild(panel->GetTransform(), "FingerPointer")->Position());

    const State before = panel->nextState();
    // A swipe without a direction has no state to go to. It is reported as an error and must leave
    // the planned next state as it was.
    panel->SwipeSample(FingerPanel::Direction::None, 0, nullptr);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Problem with swipe direction in FingerPanel"));
    EXPECT_EQ(panel->nextState(), before);
}

TEST_F(FingerPanelTest, TipTriggerFollowsItsDelayAndHidesWithTheFinger) {
    // A small controller with two looping states, each reachable from anywhere through its own
    // trigger. The tip's name is also the name of its trigger, so the state reveals which trigger
    // was fired last.
    auto controller = eng::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"parameters": [{"name": "Hide", "type": "trigger"}, {"name": "TipMerge", "type": "trigger"}],
          "layers": [{"name": "Base Layer", "defaultState": "Hidden",
            "states": [{"name": "Hidden", "length": 1, "loop": true}, {"name": "TipMerge", "length": 1, "loop": true}],
            "anyState": [{"to": "Hidden", "conditions": [{"parameter": "Hide"}]},
                         {"to": "TipMerge", "conditions": [{"parameter": "TipMerge"}]}]}]})"),
        "Tips");
    ASSERT_NE(controller, nullptr);
    eng::Animator* tips =
        Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Animator>(panel->GetTransform(), "HelpTipPanel");
    tips->SetRuntimeAnimatorController(controller);
    panel->ShowTip("TipMerge", 0.5f);
    // 0.4 s is still within the delay of 0.5 s; two more frames make 0.6 s and the trigger has
    // fired.
    Step(4, 0.1f);
    EXPECT_TRUE(tips->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    Step(2, 0.1f);
    EXPECT_TRUE(tips->GetCurrentAnimatorStateInfo(0).IsName("TipMerge"));

    panel->KeepTip();
    panel->Point(a, 1, FingerPanel::PointType::Click, false);  // enters DELAY, tip kept
    Step(1);
    EXPECT_TRUE(tips->GetCurrentAnimatorStateInfo(0).IsName("TipMerge"));
    // KeepTip covers only the change into DELAY above. Hiding the finger removes the tip as well.
    panel->Hide();
    Step(1);
    EXPECT_TRUE(tips->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
}

TEST_F(FingerPanelTest, BannerUpdatedReplacesTheHandOnceOnboardingIsDone) {
    panel->Point(a, 0, FingerPanel::PointType::Click, false);
    Step(1);
    ASSERT_EQ(panel->state(), State::POINT_BUTTON);
    // Moving the target does not move the hand, which was placed when the pointing began.
    // BannerUpdated places it anew, but only when the tutorial state is DONE.
    a->GetTransform()->SetPosition({1, 1, 0});
    panel->BannerUpdated();
    ExpectHandAt(OnPlane({0, 0, 0}), "onboarding not done");
    UserData::SetTutorialState(UserData::TutorialState::DONE);
    panel->BannerUpdated();
    ExpectHandAt(OnPlane({1, 1, 0}), "re-placed");
}

// Faults mended: empty and one-point paths ran off the list; targets and path objects destroyed
// while pointed at were read after they were freed.
TEST_F(FingerPanelTest, EmptyPathsAndMissingTargetsAreIgnored) {
    panel->ShowPath(std::vector<SceneObject*>{}, 0, 1);
    panel->ShowPathPoints({}, 0, 1);
    // One missing object is enough for the whole path to be refused; it is not shortened to the
    // objects that remain.
    panel->ShowPath({a, nullptr}, 0, 1);
    panel->Point(nullptr, 0, FingerPanel::PointType::Click, false);
    panel->ClickAndGo(nullptr, 0, false);
    SceneObject* hidden = Target("Hidden", {0, 0, 0});
    // An inactive target is treated like a missing one.
    hidden->SetActive(false);
    panel->Point(hidden, 0, FingerPanel::PointType::Click, false);
    EXPECT_EQ(panel->state(), State::OFF);
    // Some frames pass before the second check, so a request that had been stored instead of
    // dropped would show up here.
    Step(5);
    EXPECT_EQ(panel->state(), State::OFF);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "FingerPanel: an empty path is ignored"));
}

TEST_F(FingerPanelTest, OnePointPathHoldsAtItsPointAndLoops) {
    const float dt = 0.05f;
    panel->ShowPath({b}, 0, 0.5f);
    Step(1, dt);
    ASSERT_EQ(panel->state(), State::PATH_IN);
    TimeIn(State::PATH_IN, dt);
    ASSERT_EQ(panel->state(), State::PATH);
    // With a single point there is no leg to travel, so PATH lasts one frame and the panel goes on
    // to the pause.
    Step(1, dt);
    EXPECT_EQ(panel->state(), State::PATH_OUT);
    ExpectHandAt(OnPlane({0.6f, 0, 0}), "the only point");
    TimeIn(State::PATH_OUT, dt);
    EXPECT_EQ(panel->state(), State::DELAY);
    Step(1, dt);
    EXPECT_EQ(panel->state(), State::PATH_IN);
}

TEST_F(FingerPanelTest, PathObjectDestroyedDuringThePathHidesTheFingerAtTheRepeat) {
    panel->ShowPath({a, b}, 0, 0.2f);
    Step(1);
    // The object is lost while the path is under way. The current run still goes through to
    // PATH_OUT, and the loss is noticed when the path is about to start again.
    eng::Destroy(b);
    Step(1);
    TimeIn(State::PATH_IN, 0.05f);
    TimeIn(State::PATH, 0.05f);
    ASSERT_EQ(panel->state(), State::PATH_OUT);
    TimeIn(State::PATH_OUT, 0.05f);
    EXPECT_EQ(panel->state(), State::OFF);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "an object of the path is gone"));
    Step(5);
    EXPECT_EQ(panel->state(), State::OFF);
}

TEST_F(FingerPanelTest, TargetDestroyedWhilePointedAtHidesTheFinger) {
    panel->Point(a, 0.2f, FingerPanel::PointType::Click, false);
    // The target disappears during the delay of 0.2 s. The 0.5 s stepped next takes the panel past
    // the moment when it would have pointed.
    eng::Destroy(a);
    Step(10, 0.05f);
    EXPECT_EQ(panel->state(), State::OFF);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "the target is gone"));

    panel->Point(b, 0, FingerPanel::PointType::Click, false);
    Step(1);
    ASSERT_EQ(panel->state(), State::POINT_BUTTON);
    // DONE is needed because BannerUpdated leaves the hand alone before that and would not look at
    // the target. Now it has to cope with a destroyed one, and the panel must end up OFF.
    UserData::SetTutorialState(UserData::TutorialState::DONE);
    eng::Destroy(b);
    Step(1);
    panel->BannerUpdated();
    EXPECT_EQ(panel->state(), State::OFF);
}

}  // namespace
