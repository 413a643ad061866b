/*
 * Checks that canvases get the right size, position, scale and sorting, measured against the
 * pixels of the screen or of a camera's view. Most tests hang a fully stretched child under the
 * canvas and use it as a probe: its world corners show where the canvas really lies, and for a
 * camera canvas they are first projected back through the camera. Some results are read straight
 * after a setter and others after Step() has run a frame, so a change in when layout happens can
 * break a test even if the final numbers stay right.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "support/EngineFixture.h"
#include "UiTestUtil.h"

namespace {

using namespace eng;
using ui_test::MakeRect;
using ui_test::Rect;

// The tolerance is absolute, so the default of 0.01 means a hundredth of a pixel for screen
// positions. It absorbs float rounding from scaling and projection. A failure does not stop the
// test, and the label tells which row of a table it came from.
void ExpectNear(const Vector2& a, const Vector2& b, const std::string& what, float eps = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

// Fixes the screen at 540 x 960 for each test. The size is set through static calls, so a test
// that resizes the screen relies on TearDown to undo it before the next one.
class CanvasTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // Anchors at opposite corners of the parent with a zero size delta give a rect equal to the
    // parent's, whatever size that later takes. This makes the child a probe for the canvas area.
    static RectTransform* FullStretch(Transform* parent) {
        RectTransform* rt = Rect(CreateUIObject("Full", parent));
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }
};

TEST_F(CanvasTest, OverlayCanvasCoversTheScreenInPixels) {
    SceneObject* canvas = CreateCanvas("Canvas");
    RectTransform* root = Rect(canvas);
    EXPECT_EQ(root->GetRect().Size(), Vector2(540, 960));
    ExpectNear(Vector2(root->Position()), {270, 480}, "centre");
    // With anchors and pivot all at (1, 1) and no offset, the rect's own top-right corner sits on
    // the canvas's. The 100 x 50 size then extends left and down: 540 - 100 = 440 and 960 - 50 =
    // 910.
    RectTransform* corner = Rect(MakeRect("Corner", root, {0, 0}, {100, 50}));
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    ExpectNear(Vector2(corner->GetWorldCorners()[2]), {540, 960}, "top-right corner");
    ExpectNear(Vector2(corner->GetWorldCorners()[0]), {440, 910}, "bottom-left corner");
}

// One row of the scaler table. The expected factor also yields the expected canvas size, because
// canvas units are screen pixels divided by the factor.
struct ScalerCase {
    const char* name;
    int width, height;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScaleMatchMode match;
    float matchWidthOrHeight;
    float expectedFactor;
};

TEST_F(CanvasTest, ScalerFactorsAndTheCanvasSizeTheyGive) {
    using M = CanvasScaler::ScaleMode;
    using S = CanvasScaler::ScaleMatchMode;
    const ScalerCase cases[] = {
        {"width match, half size", 540, 960, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.f, 0.5f},
        {"height match, square", 1080, 1080, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1.f, 0.5625f},
        {"log blend, square", 1080, 1080, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, 0.75f},
        {"match clamped above 1", 1080, 1080, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 3.f, 0.5625f},
        {"expand", 1080, 1080, M::ScaleWithScreenSize, S::Expand, 0.f, 0.5625f},
        {"shrink", 1080, 1080, M::ScaleWithScreenSize, S::Shrink, 0.f, 1.f},
        {"constant pixel size", 540, 960, M::ConstantPixelSize, S::MatchWidthOrHeight, 0.f, 2.f},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        SceneObject* object = CreateCanvas(c.name);
        auto* scaler = object->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        // Set for all rows, though only the constant pixel size row expects 2. The others prove
        // that scaling with the screen ignores this value.
        scaler->SetScaleFactor(2.f);
        scaler->SetScaleMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
        scaler->SetUiScaleMode(c.mode);
        Canvas* canvas = object->GetComponent<Canvas>();
        // Read with no Step() in between, so the setters above must already have taken effect.
        EXPECT_NEAR(canvas->ScaleFactor(), c.expectedFactor, 1e-4f) << c.name;
        Vector2 size = Rect(object)->GetRect().Size();
        // For the first row this is 540 / 0.5 = 1080 by 960 / 0.5 = 1920, exactly the reference
        // resolution. The constant row gives 270 x 480.
        ExpectNear(size, Vector2(c.width / c.expectedFactor, c.height / c.expectedFactor), c.name);
        // Whatever the factor, a stretched child covers the screen exactly.
        RectTransform* full = FullStretch(object->GetTransform());
        ExpectNear(Vector2(full->GetWorldCorners()[0]), {0, 0}, c.name);
        ExpectNear(Vector2(full->GetWorldCorners()[2]), Vector2(c.width, c.height), c.name);
        // The next row resizes the screen and makes its own canvas, so this one is taken out of
        // play first.
        object->SetActive(false);
    }
}

TEST_F(CanvasTest, CanvasFollowsScreenChangesAndDisabledScaler) {
    SceneObject* object = CreateCanvas("Canvas");
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    RectTransform* full = FullStretch(object->GetTransform());
    // 720 / 1080 and 1280 / 1920 are both two thirds, so the expected factor does not depend on
    // which side the scaler matches.
    Screen::SetSize(720, 1280);
    Step();
    ExpectNear(Vector2(full->GetWorldCorners()[2]), {720, 1280}, "after resize");
    EXPECT_NEAR(object->GetComponent<Canvas>()->ScaleFactor(), 720.f / 1080.f, 1e-4f);
    // Disabling the scaler must return the factor to 1 at once, without a frame, so that canvas
    // units equal pixels again.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(object->GetComponent<Canvas>()->ScaleFactor(), 1.f);
    EXPECT_EQ(Rect(object)->GetRect().Size(), Vector2(720, 1280));
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewAtPlaneDistance) {
    for (bool ortho : {true, false}) {
        std::string mode = ortho ? "orthographic" : "perspective";
        SceneObject* camGo = SceneObject::Create("Camera " + mode);
        // An off-centre camera shows that the canvas follows the camera and not the world origin.
        // From z = -10, a plane distance of 10 puts the canvas at z = 0, with x and y equal to the
        // camera's.
        camGo->GetTransform()->SetPosition({3, 1, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        SceneObject* object = CreateCanvas("Canvas " + mode, RenderMode::ScreenSpaceCamera, cam);
        Canvas* canvas = object->GetComponent<Canvas>();
        canvas->SetPlaneDistance(10);
        EXPECT_EQ(canvas->EventCamera(), cam);
        ExpectNear(Vector2(Rect(object)->Position()), {3, 1}, mode);
        EXPECT_NEAR(Rect(object)->Position().z, 0, 1e-4f) << mode;
        RectTransform* full = FullStretch(object->GetTransform());
        auto corners = full->GetWorldCorners();
        // Projecting the corners back to pixels lets one check serve both projections, although
        // the canvas's world size is computed differently for each.
        ExpectNear(Vector2(cam->WorldToScreenPoint(corners[0])), {0, 0}, mode);
        ExpectNear(Vector2(cam->WorldToScreenPoint(corners[2])), {540, 960}, mode);
        RectTransform* mid = Rect(MakeRect("Mid", object->GetTransform(), {0, 0}, {10, 10}));
        ExpectNear(Vector2(cam->WorldToScreenPoint(mid->Position())), {270, 480}, mode);
        object->SetActive(false);
        camGo->SetActive(false);
    }
}

TEST_F(CanvasTest, NestedCanvasTakesTheRootModeAndSortingUnlessOverridden) {
    SceneObject* root = CreateCanvas("Root");
    root->GetComponent<Canvas>()->SetSortingOrder(4);
    SceneObject* sub = CreateUIObject("Sub", root->GetTransform());
    auto* nested = sub->AddComponent<Canvas>();
    // The nested canvas stores 9 but reports the root's 4 until it overrides sorting. The stored
    // value must survive, since turning the override on brings back 9 without setting it again.
    nested->SetSortingOrder(9);
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), root->GetComponent<Canvas>());
    EXPECT_EQ(nested->SortingOrder(), 4);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->SortingOrder(), 9);
    EXPECT_EQ(nested->GetRenderMode(), RenderMode::ScreenSpaceOverlay);
}

}  // namespace

namespace {

// Moves its object once, in its first Update (after the frame's input pass).
class MoveOnce : public GameBehaviour {
public:
    // Set by the caller after AddComponent, so it has to be in place before the first Update reads
    // it.
    Vector3 to;
    void Update() override {
        // The component stays on the camera for the rows that follow. Without this guard it would
        // set the position again in every later frame.
        if (moved_) return;
        moved_ = true;
        GetTransform()->SetPosition(to);
    }

private:
    bool moved_ = false;
};

// The frame's layout pass lays a root canvas out again only when something it depends on
// changed; each change below must show in the next frame.
TEST_F(CanvasTest, LayoutPassFollowsEveryChangeItDependsOn) {
    SceneObject* camGo = SceneObject::Create("Camera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    SceneObject* object = CreateCanvas("Canvas", RenderMode::ScreenSpaceCamera, cam);
    object->GetComponent<Canvas>()->SetPlaneDistance(10);
    RectTransform* full = FullStretch(object->GetTransform());
    // Runs exactly one frame and then compares the probe with the camera's pixel rect. A second
    // Step() here would hide a layout that arrives one frame late.
    auto coversTheView = [&](const std::string& what) {
        Step();
        auto corners = full->GetWorldCorners();
        // Qualified because the plain name Rect is the helper function from ui_test in this file.
        const eng::Rect view = cam->PixelRect();
        ExpectNear(Vector2(cam->WorldToScreenPoint(corners[0])), {view.x, view.y}, what);
        ExpectNear(Vector2(cam->WorldToScreenPoint(corners[2])), {view.x + view.width, view.y + view.height}, what);
    };
    coversTheView("at first");
    const struct {
        const char* what;
        std::function<void()> change;
    } rows[] = {
        {"camera moved", [&] { camGo->GetTransform()->SetPosition({4, -2, -12}); }},
        {"camera turned", [&] { camGo->GetTransform()->SetEulerAngles({10, 30, 0}); }},
        {"camera parent moved",
         [&] {
             // The rig moves after the camera is attached, so the camera's view shifts through a
             // parent and not through a call on the camera's own transform.
             SceneObject* rig = SceneObject::Create("Rig");
             camGo->GetTransform()->SetParent(rig->GetTransform());
             rig->GetTransform()->SetPosition({1, 1, 1});
         }},
        {"field of view", [&] { cam->SetFieldOfView(30); }},
        {"orthographic", [&] { cam->SetOrthographic(true); }},
        {"orthographic size", [&] { cam->SetOrthographicSize(3); }},
        {"screen resized", [&] { Screen::SetSize(720, 1280); }},
        {"camera viewport", [&] { cam->SetRect(eng::Rect(0.25f, 0.f, 0.5f, 1.f)); }},
        {"camera moved by a behaviour during the frame",
         [&] { camGo->AddComponent<MoveOnce>()->to = Vector3(-3, 2, -8); }},
        {"rect resized by hand", [&] { Rect(object)->SetSizeDelta({10, 10}); }},
        {"rect moved by hand", [&] { Rect(object)->SetPosition({50, 50, 50}); }},
        {"rect scaled by hand", [&] { Rect(object)->SetLocalScale({2, 2, 2}); }},
        {"inactive while the screen changed",
         [&] {
             // The resize falls in a frame where the canvas is inactive. Activating it again must
             // bring the layout up to date, even though the screen does not change in the frame
             // that is checked.
             object->SetActive(false);
             Step();
             Screen::SetSize(600, 900);
             Step();
             object->SetActive(true);
         }},
        {"nested under another canvas and back",
         [&] {
             // The Step() while nested lets a frame pass in which this canvas is not a root. Once
             // detached, it must fill its camera's view again.
             SceneObject* other = CreateCanvas("Other");
             object->GetTransform()->SetParent(other->GetTransform(), false);
             Step();
             object->GetTransform()->SetParent(nullptr, false);
         }},
    };
    // Rows build on each other and their order matters: the field of view is changed while the
    // camera is still in perspective, and the orthographic size only after the projection has been
    // switched.
    for (const auto& row : rows) {
        row.change();
        coversTheView(row.what);
    }
}

}  // namespace
