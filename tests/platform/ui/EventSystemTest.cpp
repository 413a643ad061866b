/*
 * Checks which object a pointer hits and which handlers then run, by feeding Down, Move and Up
 * events straight into the EventSystem, past the input queue. A hit test orders the graphics under
 * a point from the topmost down, by camera pass, canvas sorting and hierarchy, and leaves out what
 * groups, layers or inactive objects exclude. A press remembers its target per finger, and the
 * later Move and Up events decide between click, drag and nothing. Screens are 540 x 960, and most
 * tests aim at the centre, (270, 480). Step() is called only where the passing of a frame matters.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/PointerEvents.h"
#include "platform/ui/controls/ScrollView.h"
#include "support/EngineFixture.h"
#include "UiTestUtil.h"

namespace {

using namespace eng;
using ui_test::MakeButton;
using ui_test::MakeOverlay;
using ui_test::MakeRect;
using ui_test::Rect;

/// Records every pointer event it gets, as "name:event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Must be set before the first event, because Add dereferences it without a check. Several
    // recorders may share one list, which then shows the order of events across objects.
    std::vector<std::string>* log = nullptr;
    void Add(const char* e) { log->push_back(Owner()->Name() + ":" + e); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
};

// Sets the screen size after the base fixture has started and resets it before that fixture shuts
// down. The size is static state and would otherwise carry over into other tests.
class EventSystemTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    EventSystem& es() { return EventSystem::Current(); }
    // Both events come at the same point with no frame between them, so a tap can never turn into
    // a drag. Different finger numbers keep separate presses apart.
    void Tap(float x, float y, int finger = 0) {
        es().HandlePointer({PointerEvent::Kind::Down, finger, x, y});
        es().HandlePointer({PointerEvent::Kind::Up, finger, x, y});
    }
    // Canvas centre (270, 480) is canvas-local (0, 0).
    static Vector2 Screen(float localX, float localY) { return {270 + localX, 480 + localY}; }
};

TEST_F(EventSystemTest, TopmostTargetIsTheLaterSiblingUnlessAHigherCanvasSortsAbove) {
    SceneObject* canvas = MakeOverlay("Canvas");
    int back = 0, front = 0, popup = 0;
    MakeButton("Back", canvas->GetTransform(), {0, 0}, {200, 200}, &back);
    MakeButton("Front", canvas->GetTransform(), {50, 0}, {200, 200}, &front);

    // Back covers local x from -100 to 100 and Front from -50 to 150, so x = 20 lies in both and x
    // = -90 only in Back.
    Vector2 overlap = Screen(20, 0);
    EXPECT_EQ(es().Raycast(overlap)->Name(), "Front");
    auto all = es().RaycastAll(overlap);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].object->Name(), "Back");
    Tap(overlap.x, overlap.y);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    Tap(Screen(-90, 0).x, Screen(-90, 0).y);  // only the back button is there
    EXPECT_EQ(back, 1);

    // A canvas created earlier in the hierarchy but sorted higher wins over both.
    SceneObject* top = MakeOverlay("Top", 5);
    // As the first sibling, this canvas would lie lowest by hierarchy alone. Only its sorting
    // order of 5 can lift the popup above the others, and -1 must drop it below again at the next
    // raycast.
    top->GetTransform()->SetAsFirstSibling();
    MakeButton("Popup", top->GetTransform(), {0, 0}, {100, 100}, &popup);
    EXPECT_EQ(es().Raycast(overlap)->Name(), "Popup");
    top->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(es().Raycast(overlap)->Name(), "Front");
}

TEST_F(EventSystemTest, CanvasGroupsAndInactiveObjectsDecideWhatIsHit) {
    SceneObject* canvas = MakeOverlay();
    int clicks = 0;
    Button* button = MakeButton("Button", canvas->GetTransform(), {0, 0}, {200, 100}, &clicks);
    // Created after the button and as large as the screen, the panel covers it as a later sibling.
    // Its image is what makes it hittable.
    SceneObject* panel = MakeRect("Panel", canvas->GetTransform(), {0, 0}, {540, 960});
    panel->AddComponent<Image>();
    auto* blocker = panel->AddComponent<CanvasGroup>();
    Vector2 p = Screen(0, 0);

    // One combination of the four switches, with the object expected under the pointer and the
    // clicks the button should count. Hit and clicks are separate because a non-interactable
    // button still takes the hit.
    struct Row {
        const char* name;
        bool panelActive, panelBlocks, buttonGroupInteractable, buttonRaycastTarget;
        const char* hit;
        int clicks;
    };
    const Row rows[] = {
        {"blocking panel takes the click", true, true, true, true, "Panel", 0},
        {"pass-through panel", true, false, true, true, "Button", 1},
        {"inactive panel", false, true, true, true, "Button", 1},
        {"non-interactable group: hit but no click", false, true, false, true, "Button", 0},
        {"not a raycast target", false, true, true, false, "", 0},
    };
    auto* group = button->Owner()->AddComponent<CanvasGroup>();
    // Each row sets all four switches and clears the counter, so rows do not depend on each other
    // and can be reordered.
    for (const auto& r : rows) {
        panel->SetActive(r.panelActive);
        blocker->SetBlocksRaycasts(r.panelBlocks);
        group->SetInteractable(r.buttonGroupInteractable);
        button->GetComponent<Image>()->SetRaycastTarget(r.buttonRaycastTarget);
        clicks = 0;
        SceneObject* hit = es().Raycast(p);
        EXPECT_EQ(hit ? hit->Name() : "", r.hit) << r.name;
        // The yes-or-no query has to agree with the raycast: true exactly when the row names an
        // object.
        EXPECT_EQ(es().IsPointerOver(p.x, p.y), *r.hit != '\0') << r.name;
        Tap(p.x, p.y);
        EXPECT_EQ(clicks, r.clicks) << r.name;
    }
}

TEST_F(EventSystemTest, IgnoreParentGroupsRestoresRaycastsBelowAPassThroughGroup) {
    SceneObject* canvas = MakeOverlay();
    SceneObject* holder = MakeRect("Holder", canvas->GetTransform(), {0, 0}, {540, 960});
    holder->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    int clicks = 0;
    Button* b = MakeButton("Button", holder->GetTransform(), {0, 0}, {100, 100}, &clicks);
    // The button has no group of its own yet, so the holder's pass-through setting applies to it
    // and nothing is hit.
    EXPECT_EQ(es().Raycast(Screen(0, 0)), nullptr);
    auto* own = b->Owner()->AddComponent<CanvasGroup>();
    // Ignoring parents cuts the button off from the holder's group. Its own group, left at its
    // defaults, blocks raycasts, so the button can be hit again.
    own->SetIgnoreParentGroups(true);
    EXPECT_EQ(es().Raycast(Screen(0, 0)), b->Owner());
}

TEST_F(EventSystemTest, CanvasesBelowPlainObjectsAreHitInHierarchyOrderWithTheGroupsAboveThem) {
    // Two root canvases of equal sorting under a plain object, a third beside it at the top.
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* a = MakeOverlay("A");
    SceneObject* b = MakeOverlay("B");
    a->GetTransform()->SetParent(holder->GetTransform(), false);
    b->GetTransform()->SetParent(holder->GetTransform(), false);
    MakeButton("InA", a->GetTransform(), {0, 0}, {100, 100});
    MakeButton("InB", b->GetTransform(), {0, 0}, {100, 100});
    SceneObject* beside = MakeOverlay("Beside");
    MakeButton("InBeside", beside->GetTransform(), {0, 0}, {100, 100});
    beside->GetTransform()->SetAsFirstSibling();
    const Vector2 p = Screen(0, 0);
    // Joins the hits from topmost to lowest, so one string comparison checks both which buttons
    // are hit and in what order.
    auto hits = [&] {
        std::string names;
        for (const auto& r : es().RaycastAll(p)) names += r.object->Name() + " ";
        return names;
    };
    // The roots stand as Beside, then Holder with A and B inside. With equal sorting the later in
    // hierarchy order lies on top, which reads B, A, Beside.
    EXPECT_EQ(hits(), "InB InA InBeside ");
    b->GetTransform()->SetAsFirstSibling();  // a new order without any other change
    EXPECT_EQ(hits(), "InA InB InBeside ");
    // Moving the plain parent moves both canvases below Beside, though neither canvas changes
    // itself. B and A keep their order within the holder.
    holder->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(hits(), "InBeside InA InB ");

    // A pass-through group on the plain object turns both off, unless a canvas ignores it.
    auto* group = holder->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(hits(), "InBeside ");
    // Only B's own group ignores the parents, so InB returns while InA stays blocked by the
    // holder's group.
    b->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_EQ(hits(), "InBeside InB ");
    // Ignoring parent groups does not help against an inactive parent: B disappears along with the
    // holder.
    holder->SetActive(false);
    EXPECT_EQ(hits(), "InBeside ");
}

// The steps are cumulative and no frame runs between them. Whatever the EventSystem keeps between
// hit tests must therefore notice each change by itself, whether it concerns parents, components,
// active state or destruction.
TEST_F(EventSystemTest, EachHitTestSeesWhatChangedInTheTreesSinceTheLast) {
    SceneObject* canvas = MakeOverlay();
    SceneObject* holder = MakeRect("Holder", canvas->GetTransform(), {0, 0}, {540, 960});
    SceneObject* a = MakeButton("A", holder->GetTransform(), {0, 0}, {100, 100})->Owner();
    // Filled in by the third step and used by the later one that destroys its graphic, so those
    // steps cannot be swapped. The lambdas capture it by reference, which lets them see the
    // assignment.
    SceneObject* b = nullptr;
    const Vector2 p = Screen(0, 0);
    // Hides the fixture's Step() inside this test, so a frame cannot be run here by the plain
    // name.
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* hits;
    };
    const Step steps[] = {
        {"none", [] {}, "A "},
        {"a graphic added to a plain object", [&] { holder->AddComponent<Image>(); }, "A Holder "},
        {"an object with a graphic made below a target",
         [&] { b = MakeRect("B", a->GetTransform(), {0, 0}, {10, 10}); b->AddComponent<Image>(); }, "B A Holder "},
        {"a subtree moved out of the canvas", [&] { a->GetTransform()->SetParent(nullptr, false); }, "Holder "},
        {"and back", [&] { a->GetTransform()->SetParent(holder->GetTransform(), false); }, "B A Holder "},
        {"a graphic destroyed", [&] { DestroyNow(b->GetComponent<Image>()); }, "A Holder "},
        {"an object deactivated", [&] { a->SetActive(false); }, "Holder "},
        {"a graphic disabled", [&] { a->SetActive(true); holder->GetComponent<Image>()->SetEnabled(false); }, "A "},
        {"a subtree destroyed", [&] { DestroyNow(a); }, ""},
    };
    // A child lies above its parent, which is why B comes before A and A before Holder. In the
    // last step nothing is left because Holder's image was disabled one step earlier.
    for (const Step& step : steps) {
        step.apply();
        std::string names;
        for (const auto& r : es().RaycastAll(p)) names += r.object->Name() + " ";
        EXPECT_EQ(names, step.hits) << step.change;
    }
}

TEST_F(EventSystemTest, DragOnTheTargetItselfKeepsItsPressAndClick) {
    SceneObject* canvas = MakeOverlay();
    std::vector<std::string> log;
    SceneObject* list = MakeRect("List", canvas->GetTransform(), {0, 0}, {400, 400});
    list->AddComponent<Image>();
    // The list records into the same log as the item inside it. If an event bubbled up to the
    // parent, a "List:" entry would appear and the comparison would fail.
    list->AddComponent<Recorder>()->log = &log;
    Recorder* item = MakeRect("Item", list->GetTransform(), {0, 0}, {100, 100})->AddComponent<Recorder>();
    item->Owner()->AddComponent<Image>();
    item->log = &log;
    // A press made of a single move. Clearing the log first lets each call be compared with a
    // complete sequence.
    auto press = [&](float dx) {
        log.clear();
        Vector2 p = Screen(0, 0);
        es().HandlePointer({PointerEvent::Kind::Down, 0, p.x, p.y});
        es().HandlePointer({PointerEvent::Kind::Move, 0, p.x + dx, p.y});
        es().HandlePointer({PointerEvent::Kind::Up, 0, p.x + dx, p.y});
    };
    // The item handles drags itself, so the parent's handlers never run.
    press(5);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
    press(30);
    // 30 pixels pass the drag threshold while 5 do not. The one move brings both begin and drag.
    // The click survives because the dragged object is also the pressed one, and end comes last,
    // after up and click.
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:begin", "Item:drag", "Item:up", "Item:click", "Item:end"}));
}

TEST_F(EventSystemTest, ButtonInsideAScrollViewLosesItsClickWhenTheViewDrags) {
    SceneObject* canvas = MakeOverlay();
    SceneObject* view = MakeRect("View", canvas->GetTransform(), {0, 0}, {400, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollView>();
    // The content is 1200 wide in a 400 wide view, so when centred it has 400 units to spare on
    // each side. The 60 pixel drag stays well inside that range and is not held back at an edge.
    SceneObject* content = MakeRect("Content", view->GetTransform(), {0, 0}, {1200, 400});
    scroll->SetContent(Rect(content));
    scroll->SetVertical(false);
    int clicks = 0;
    MakeButton("Item", content->GetTransform(), {0, 0}, {100, 100}, &clicks);
    Vector2 p = Screen(0, 0);
    // Set explicitly so the two moves fall on either side of it: 9 pixels remain a click and 60
    // become a drag.
    es().SetPixelDragThreshold(10);

    es().HandlePointer({PointerEvent::Kind::Down, 0, p.x, p.y});
    // At 9 pixels left of centre the pointer is still over the button, which reaches 50 units to
    // each side, so the release counts as a click.
    es().HandlePointer({PointerEvent::Kind::Move, 0, p.x - 9, p.y});
    es().HandlePointer({PointerEvent::Kind::Up, 0, p.x - 9, p.y});
    EXPECT_EQ(clicks, 1) << "below the threshold it is still a click";
    EXPECT_FALSE(scroll->Dragging());

    float before = Rect(content)->AnchoredPosition().x;
    es().HandlePointer({PointerEvent::Kind::Down, 0, p.x, p.y});
    es().HandlePointer({PointerEvent::Kind::Move, 0, p.x - 60, p.y});
    // The button does not handle drags, so the drag goes to the view above it in the hierarchy.
    // The drag target then differs from the pressed object, and that costs the button its click.
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_TRUE(es().IsPointerOverSceneObject(0));
    es().HandlePointer({PointerEvent::Kind::Up, 0, p.x - 60, p.y});
    EXPECT_EQ(clicks, 1) << "a drag cancels the click";
    EXPECT_FALSE(scroll->Dragging());
    // The content moves by the full 60 pixels. The threshold only delays the start of the drag and
    // is not taken off the distance.
    EXPECT_NEAR(Rect(content)->AnchoredPosition().x, before - 60, 1e-3f);
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedButtonIsNoClick) {
    SceneObject* canvas = MakeOverlay();
    int a = 0, b = 0;
    MakeButton("A", canvas->GetTransform(), {-150, 0}, {100, 100}, &a);
    MakeButton("B", canvas->GetTransform(), {150, 0}, {100, 100}, &b);
    // The release is 300 pixels from the press. A threshold of 1000 rules out a drag as the reason
    // for the missing click, leaving only the different target.
    es().SetPixelDragThreshold(1000);
    es().HandlePointer({PointerEvent::Kind::Down, 0, Screen(-150, 0).x, 480});
    es().HandlePointer({PointerEvent::Kind::Up, 0, Screen(150, 0).x, 480});
    EXPECT_EQ(a + b, 0);
    // Two fingers press separately and each clicks its own button.
    es().HandlePointer({PointerEvent::Kind::Down, 0, Screen(-150, 0).x, 480});
    es().HandlePointer({PointerEvent::Kind::Down, 1, Screen(150, 0).x, 480});
    es().HandlePointer({PointerEvent::Kind::Up, 1, Screen(150, 0).x, 480});
    es().HandlePointer({PointerEvent::Kind::Up, 0, Screen(-150, 0).x, 480});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, PointerOverUiLastsWhilePressedAndForTheReleaseFrame) {
    SceneObject* canvas = MakeOverlay();
    MakeButton("Button", canvas->GetTransform(), {0, 0}, {100, 100});
    EXPECT_FALSE(es().IsPointerOverSceneObject());
    // Finger 2 is used so that the query for a given finger can be told apart from the one without
    // an argument, which accepts any finger.
    es().HandlePointer({PointerEvent::Kind::Down, 2, 270, 480});
    EXPECT_TRUE(es().IsPointerOverSceneObject());
    EXPECT_TRUE(es().IsPointerOverSceneObject(2));
    EXPECT_FALSE(es().IsPointerOverSceneObject(0));
    es().HandlePointer({PointerEvent::Kind::Up, 2, 270, 480});
    // The state outlives the release until the next frame, so code that runs later in the same
    // frame can still tell that the UI took the pointer.
    EXPECT_TRUE(es().IsPointerOverSceneObject());
    Step();
    EXPECT_FALSE(es().IsPointerOverSceneObject());
    es().HandlePointer({PointerEvent::Kind::Down, 0, 10, 10});
    EXPECT_FALSE(es().IsPointerOverSceneObject()) << "pressed over nothing";
}

TEST_F(EventSystemTest, ThrowingClickListenerIsLoggedAndTheSystemGoesOn) {
    SceneObject* canvas = MakeOverlay();
    int clicks = 0;
    Button* b = MakeButton("Button", canvas->GetTransform(), {0, 0}, {100, 100}, &clicks);
    // Added after the counting listener. The exception must not escape from HandlePointer, and the
    // second tap shows that it leaves neither the press state nor the button stuck.
    b->onClick.Add([] { throw std::runtime_error("listener failed"); });
    Tap(270, 480);
    Tap(270, 480);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "listener failed"));
}

/// Destroys its own object at once when pressed.
class SelfDestroyer : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    // The handler's own component is destroyed while this call is still running, so nothing here
    // may touch a member afterwards.
    void OnPointerDown(PointerEventData&) override { DestroyNow(Owner()); }
    // Empty on purpose: implementing the interface makes the object a candidate for drags, so the
    // later move also takes the drag path with a target that is gone.
    void OnDrag(PointerEventData&) override {}
};

TEST_F(EventSystemTest, HandlerDestroyingItsTargetAtOnceEndsThePressQuietly) {
    SceneObject* canvas = MakeOverlay();
    int clicks = 0;
    MakeButton("Under", canvas->GetTransform(), {0, 0}, {100, 100}, &clicks);
    SceneObject* top = MakeRect("Top", canvas->GetTransform(), {0, 0}, {100, 100});
    top->AddComponent<Image>();
    top->AddComponent<SelfDestroyer>();
    // Top is gone as soon as this returns. The move and release that follow must neither reach the
    // dead object nor pass the press on to the button underneath.
    es().HandlePointer({PointerEvent::Kind::Down, 0, 270, 480});
    es().HandlePointer({PointerEvent::Kind::Move, 0, 330, 480});
    es().HandlePointer({PointerEvent::Kind::Up, 0, 330, 480});
    EXPECT_EQ(SceneObject::Find("Top"), nullptr);
    EXPECT_EQ(clicks, 0);
    Tap(270, 480);
    EXPECT_EQ(clicks, 1) << "the button below is reachable again";
    // An object without handlers must simply be skipped. The second object destroys itself on the
    // down event, so the up event has no target left. Neither call has an expectation; getting
    // through them is the check.
    PointerEvents::EnterDownUp(MakeRect("Synthetic", canvas->GetTransform(), {0, 0}, {1, 1}));
    SceneObject* again = MakeRect("Again", canvas->GetTransform(), {0, 0}, {1, 1});
    again->AddComponent<SelfDestroyer>();
    PointerEvents::EnterDownUp(again);
}

TEST_F(EventSystemTest, SyntheticEventsReachTheObjectsOwnHandlers) {
    SceneObject* canvas = MakeOverlay();
    std::vector<std::string> log;
    SceneObject* object = MakeRect("Target", canvas->GetTransform(), {0, 0}, {10, 10});
    object->AddComponent<Recorder>()->log = &log;
    // The target has no graphic and could not be hit by a raycast. Synthetic events go directly to
    // the object's handlers, so the call still succeeds.
    EXPECT_TRUE(PointerEvents::Click(object));
    PointerEvents::EnterDownUp(object);
    // EnterDownUp adds down and up but no click, so the only click in the log comes from the call
    // before it.
    EXPECT_EQ(log, (std::vector<std::string>{"Target:click", "Target:down", "Target:up"}));
    int clicks = 0;
    Button* b = MakeButton("Button", canvas->GetTransform(), {0, 0}, {10, 10}, &clicks);
    b->SetInteractable(false);
    // The result tells whether a handler received the event, not whether it acted on it: the
    // disabled-looking button returns true yet counts nothing. A disabled component is no receiver
    // at all, hence false in the last check.
    EXPECT_TRUE(PointerEvents::Click(b->Owner()));
    EXPECT_EQ(clicks, 0) << "a non-interactable button ignores even a synthetic click";
    object->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_FALSE(PointerEvents::Click(object));
}

TEST_F(EventSystemTest, CameraCanvasIsHitThroughItsCameraAndOverlaysLieAbove) {
    SceneObject* camGo = SceneObject::Create("Camera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    SceneObject* world = CreateCanvas("CameraCanvas", RenderMode::ScreenSpaceCamera, cam);
    world->GetComponent<Canvas>()->SetPlaneDistance(5);
    world->GetComponent<Canvas>()->SetSortingOrder(100);
    int camClicks = 0, overlayClicks = 0;
    MakeButton("CamButton", world->GetTransform(), {0, 0}, {200, 200}, &camClicks);
    Tap(270, 480);
    // The button is 200 units wide and reaches 100 pixels to each side of the centre. An offset of
    // 99 hits and 101 misses, which gives two clicks out of three taps and shows that canvas units
    // match pixels.
    Tap(270 + 99, 480);
    Tap(270 + 101, 480);
    EXPECT_EQ(camClicks, 2);

    // Sorting orders of -5 and 100 would put the overlay far below if they were compared directly.
    // They are not, because an overlay canvas comes before any camera canvas.
    SceneObject* overlay = MakeOverlay("Overlay", -5);
    MakeButton("OverlayButton", overlay->GetTransform(), {0, 0}, {50, 50}, &overlayClicks);
    Tap(270, 480);
    EXPECT_EQ(overlayClicks, 1) << "an overlay lies above a camera canvas whatever the order";
    EXPECT_EQ(camClicks, 2);
}

TEST_F(EventSystemTest, HitOrderFollowsTheDrawingOrderOfCameraPasses) {
    constexpr int kUi = 5, kHidden = 9;
    auto makeCamera = [](const char* name, float depth) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetPosition({0, 0, -10});
        auto* cam = object->AddComponent<Camera>();
        cam->SetDepth(depth);
        // Draws every layer but number 9, by clearing that one bit. Moving a canvas to that layer
        // hides it from its camera without deactivating it.
        cam->SetCullingMask(~(1 << kHidden));
        return cam;
    };
    // All the buttons are centred and share the test point, so which one is hit depends only on
    // the camera, the distance, the sorting order and the layer.
    auto makeCanvas = [](const char* name, Camera* cam, float planeDistance, int sortingOrder) {
        SceneObject* object = CreateCanvas(name, RenderMode::ScreenSpaceCamera, cam);
        object->SetLayer(kUi);
        auto* canvas = object->GetComponent<Canvas>();
        canvas->SetPlaneDistance(planeDistance);
        canvas->SetSortingOrder(sortingOrder);
        MakeButton(std::string(name) + "Button", object->GetTransform(), {0, 0}, {300, 300});
        return canvas;
    };
    Camera* main = makeCamera("Main", 0);
    // Far has the higher sorting order, 5 against 0, but lies at distance 20 against 10. The first
    // check fails if the order is compared before the distance.
    Canvas* far = makeCanvas("Far", main, 20, 5);
    Canvas* near = makeCanvas("Near", main, 10, 0);
    Vector2 p = Screen(0, 0);
    auto top = [&] {
        SceneObject* hit = es().Raycast(p);
        return hit ? hit->Name() : std::string();
    };

    EXPECT_EQ(top(), "NearButton") << "in one camera's pass the nearer canvas lies above";
    far->SetPlaneDistance(10);
    EXPECT_EQ(top(), "FarButton") << "at the same distance the sorting order decides";
    // Put back so that Near is on top again and the layer check below starts from the first
    // arrangement.
    far->SetPlaneDistance(20);

    near->Owner()->SetLayer(kHidden);
    EXPECT_EQ(top(), "FarButton") << "a canvas its camera does not draw is not hit";
    near->Owner()->SetLayer(kUi);

    Camera* front = makeCamera("Front", 1);
    // Farther away and sorted lower than both other canvases, so only the camera's depth of 1
    // against 0 can bring it to the top.
    makeCanvas("Popup", front, 50, -10);
    EXPECT_EQ(top(), "PopupButton") << "a higher camera's pass lies above";
    front->SetEnabled(false);
    EXPECT_EQ(top(), "NearButton") << "a disabled camera's canvas is not hit";

    SceneObject* badge = CreateCanvas("Badge", RenderMode::WorldSpace);
    badge->SetLayer(kUi);
    Rect(badge)->SetSizeDelta({2, 2});
    // Five units in front of the main camera, while Near is ten away. The badge would be on top
    // already if any camera could be used for it, so the check before the tag is meaningful.
    Rect(badge)->SetPosition({0, 0, -5});  // nearer than both camera canvases
    MakeButton("BadgeButton", badge->GetTransform(), {0, 0}, {2, 2});
    EXPECT_EQ(top(), "NearButton") << "a world canvas without a camera is hit through the main camera only";
    // The tag is what makes this camera the main one. From then on the world canvas is hit through
    // it and wins by being nearest.
    main->Owner()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(top(), "BadgeButton");
}

}  // namespace
