/*
 * Checks the components that refit canvases and panels to the screen: the shared registry that
 * marks and refits them, the fitters that move panel edges by the safe-area inset, and the fitters
 * that scale by the screen ratio. Typically a test sets the screen first, builds a canvas and a
 * rectangle, adds the fitter and sets its fields, then runs a frame with Step, after which the fit
 * is done. FixAll marks the registered components for that frame, while Fix works at once.
 * Expected offsets are counted from the starting ones, as repeated fits must not add up.
 */
#include "shell/fitting/ResizerBase.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/ui/Curves.h"
#include "shell/fitting/ResizeBySafeAreaBottom.h"
#include "shell/fitting/ResizeBySafeAreaTop.h"
#include "shell/fitting/ResizeCanvasByRatio.h"
#include "shell/fitting/SimpleFixByRatio.h"
#include "content/curves/CanvasScaleCurve.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using eng::SceneObject;
using eng::Vector2;

// Counts its fits.
class CountingResizer : public ResizerBase {
public:
    void Fix() override { ++fits; }
    int fits = 0;
};

class ResizerTest : public testing_support::EngineFixture {
protected:
    // A root canvas whose scaler's reference width equals the screen width (k = 1).
    SceneObject* CanvasWithScaler(Vector2 reference, float match = 0) {
        SceneObject* object = eng::CreateCanvas("Canvas");
        auto* scaler = object->AddComponent<eng::CanvasScaler>();
        scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(reference);
        // Chooses the side that scales the canvas, 0 the width and 1 the height: a 1080x1920
        // reference on a 540x960 screen gives 2 units per pixel either way, on 1080x2400 it gives
        // 1 by width.
        scaler->SetMatchWidthOrHeight(match);
        return object;
    }

    // A panel stretched over its parent, its edges 10 units in.
    static eng::RectTransform* Panel(SceneObject* parent, const std::string& name = "Panel") {
        SceneObject* object = eng::CreateUIObject(name, parent->GetTransform());
        auto* rect = static_cast<eng::RectTransform*>(object->GetTransform());
        rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        // With the anchors at the parent's corners the offsets are insets: positive at the lower
        // left and negative at the upper right point inward. A rise of both edges therefore adds
        // to both y values.
        rect->SetOffsetMin(Vector2(10, 10));
        rect->SetOffsetMax(Vector2(-10, -10));
        return rect;
    }

    static void ExpectOffsets(const eng::RectTransform* rect, Vector2 min, Vector2 max, const std::string& what) {
        EXPECT_NEAR(rect->OffsetMin().x, min.x, 1e-3f) << what;
        EXPECT_NEAR(rect->OffsetMin().y, min.y, 1e-3f) << what;
        EXPECT_NEAR(rect->OffsetMax().x, max.x, 1e-3f) << what;
        EXPECT_NEAR(rect->OffsetMax().y, max.y, 1e-3f) << what;
    }

    static Curves* CurveRegistry(std::vector<Curves::CurveData> curves) {
        // Curves are set before the registry's creation.
        SceneObject* object = SceneObject::Create("Curves");
        // Kept inactive while the component is added, so that it starts up at SetActive(true),
        // when its curves are in place.
        object->SetActive(false);
        auto* registry = object->AddComponent<Curves>();
        registry->curves = std::move(curves);
        object->SetActive(true);
        return registry;
    }
};

// --- the registry ---------------------------------------------------------------------------

TEST_F(ResizerTest, FixAllRefitsEachComponentOnceAfterTheFrame) {
    SceneObject* object = SceneObject::Create("Fitter");
    auto* resizer = object->AddComponent<CountingResizer>();
    EXPECT_EQ(resizer->fits, 1) << "fits when enabled";
    ASSERT_EQ(ResizerBase::AllResizers().size(), 1u);

    // Three marks before the frame cost one fit, so the count goes from 1 to 2 and not to 4.
    ResizerBase::FixAll();
    ResizerBase::FixAll();
    ResizerBase::FixAll();
    EXPECT_EQ(resizer->fits, 1) << "FixAll only marks";
    EXPECT_TRUE(resizer->needFix());
    Step(1);
    EXPECT_EQ(resizer->fits, 2);
    EXPECT_FALSE(resizer->needFix());
    Step(3);
    EXPECT_EQ(resizer->fits, 2);
}

TEST_F(ResizerTest, DisabledComponentFitsWhenEnabledAndOnceMoreAfterThatFrame) {
    SceneObject* object = SceneObject::Create("Fitter");
    auto* resizer = object->AddComponent<CountingResizer>();
    resizer->SetEnabled(false);
    ResizerBase::FixAll();
    Step(3);
    EXPECT_EQ(resizer->fits, 1);
    // The mark outlives the frames in which the component is disabled; it is what brings the extra
    // fit after enabling.
    EXPECT_TRUE(resizer->needFix());
    resizer->SetEnabled(true);
    // Enabling fits at once, 1 to 2, and leaves the mark standing, so the frame makes it 3.
    EXPECT_EQ(resizer->fits, 2);
    Step(1);
    EXPECT_EQ(resizer->fits, 3);
}

TEST_F(ResizerTest, DestroyedComponentLeavesTheRegistry) {
    SceneObject* first = SceneObject::Create("First");
    first->AddComponent<CountingResizer>();
    SceneObject* second = SceneObject::Create("Second");
    auto* kept = second->AddComponent<CountingResizer>();
    ASSERT_EQ(ResizerBase::AllResizers().size(), 2u);
    // Both are marked, then one is destroyed before the frame; the frame's refit must not reach
    // the destroyed one.
    ResizerBase::FixAll();
    eng::Destroy(first);
    Step(1);
    EXPECT_EQ(ResizerBase::AllResizers(), std::vector<ResizerBase*>{kept});
    EXPECT_EQ(kept->fits, 2);
    ResizerBase::FixAll();
    Step(1);
    EXPECT_EQ(kept->fits, 3);
}

// --- the safe-area fitters ------------------------------------------------------------------

TEST_F(ResizerTest, BottomFitterMovesTheChosenEdgesUpByTheInset) {
    eng::Screen::SetSize(1080, 2400);
    // The safe area starts at 90 and ends at 2400, so the inset is at the bottom alone. With the
    // reference width equal to the screen width one pixel is one unit: the lower edge goes from 10
    // to 100, the upper from -10 to 80.
    eng::Screen::SetSafeArea(eng::Rect(0, 90, 1080, 2310));
    SceneObject* canvas = CanvasWithScaler({1080, 1920});
    struct Row {
        const char* name;
        bool top, bottom;
        Vector2 min, max;
    };
    const std::vector<Row> rows = {
        {"both edges", true, true, {10, 100}, {-10, 80}},
        {"bottom edge", false, true, {10, 100}, {-10, -10}},
        {"top edge", true, false, {10, 10}, {-10, 80}},
        {"neither", false, false, {10, 10}, {-10, -10}},
    };
    for (const Row& row : rows) {
        eng::RectTransform* rect = Panel(canvas, row.name);
        auto* fitter = rect->Owner()->AddComponent<ResizeBySafeAreaBottom>();
        fitter->resizeTop = row.top;
        fitter->resizeBottom = row.bottom;
        EXPECT_FALSE(fitter->ready());
        Step(1);
        ASSERT_TRUE(fitter->ready()) << row.name;
        ExpectOffsets(rect, row.min, row.max, row.name);
        // Both a direct and a marked refit start from the original offsets; adding to the moved
        // ones would take the lower edge from 100 to 190.
        fitter->Fix();
        ResizerBase::FixAll();
        Step(2);
        ExpectOffsets(rect, row.min, row.max, std::string(row.name) + " after repeated fits");
    }
}

TEST_F(ResizerTest, BottomFitterUsesTheReferenceHeightWhenMatchedAndTheWorldScale) {
    eng::Screen::SetSize(540, 960);
    eng::Screen::SetSafeArea(eng::Rect(0, 48, 540, 912));
    SceneObject* canvas = CanvasWithScaler({1080, 1920}, 1);
    eng::RectTransform* rect = Panel(canvas);
    rect->SetLocalScale({2, 2, 1});
    auto* fitter = rect->Owner()->AddComponent<ResizeBySafeAreaBottom>();
    fitter->resizeBottom = true;
    Step(1);
    // k = 1920 / 960 = 2, then x (scaler world scale y / rect world scale y) = 1 / 2.
    const float scalerY = canvas->GetTransform()->LossyScale().y;
    // The rectangle's own scale of 2 halves the offset it needs, so k is 1 and the lower edge ends
    // at 58.
    const float k = 2.0f * scalerY / rect->LossyScale().y;
    ExpectOffsets(rect, {10, 10 + k * 48}, {-10, -10}, "matched height");
}

TEST_F(ResizerTest, TopFitterMovesTheChosenEdgesDownByTheInset) {
    eng::Screen::SetSize(1080, 2400);
    // The safe area ends at 2300 of 2400, an inset of 100 at the top. Both edges go down by it: 10
    // to -90 and -10 to -110.
    eng::Screen::SetSafeArea(eng::Rect(0, 0, 1080, 2300));
    SceneObject* canvas = CanvasWithScaler({1080, 1920});
    eng::RectTransform* rect = Panel(canvas);
    auto* fitter = rect->Owner()->AddComponent<ResizeBySafeAreaTop>();
    fitter->resizeTop = true;
    fitter->resizeBottom = true;
    Step(1);
    ExpectOffsets(rect, {10, -90}, {-10, -110}, "inset 100");
    ResizerBase::FixAll();
    Step(1);
    ExpectOffsets(rect, {10, -90}, {-10, -110}, "no accumulation");

    // The simulated notch: safe top 2304 of a 2436 screen.
    eng::Screen::SetSize(1125, 2436);
    eng::Screen::ClearSafeArea();
    ResizeBySafeAreaTop::S().DEBUG = true;
    fitter->Fix();
    // Units per pixel are 0.96 here, so 132 pixels are 126.72 units and the edges end at -116.72
    // and -136.72, again counted from the first offsets.
    const float k = 1080.0f / 1125.0f;
    ExpectOffsets(rect, {10, 10 - k * 132}, {-10, -10 - k * 132}, "debug notch");
}

TEST_F(ResizerTest, DebugInsetOfTheBottomFitter) {
    SceneObject* canvas = CanvasWithScaler({540, 960});
    eng::RectTransform* rect = Panel(canvas);
    ResizeBySafeAreaBottom::S().DEBUG = true;
    auto* fitter = rect->Owner()->AddComponent<ResizeBySafeAreaBottom>();
    fitter->resizeBottom = true;
    fitter->ignoreBanner = true;
    Step(1);
    // One unit per pixel: 10 + 102 = 112. The upper edge stays, as resizeTop is not set.
    ExpectOffsets(rect, {10, 112}, {-10, -10}, "102 pixels");
}

// Fault mended: without a canvas scaler above the rectangle the fit read a missing scaler.
TEST_F(ResizerTest, SafeAreaFittersWithoutCanvasScalerChangeNothing) {
    // Insets at both ends, 50 at the bottom and 60 at the top of a 960 high screen, so that either
    // fitter would move its panel if it went on without a scaler.
    eng::Screen::SetSafeArea(eng::Rect(0, 50, 540, 850));
    SceneObject* canvas = eng::CreateCanvas("BareCanvas");
    eng::RectTransform* bottom = Panel(canvas, "Bottom");
    auto* b = bottom->Owner()->AddComponent<ResizeBySafeAreaBottom>();
    b->resizeBottom = b->resizeTop = true;
    eng::RectTransform* top = Panel(canvas, "Top");
    auto* t = top->Owner()->AddComponent<ResizeBySafeAreaTop>();
    t->resizeBottom = t->resizeTop = true;
    Step(1);
    ExpectOffsets(bottom, {10, 10}, {-10, -10}, "bottom");
    ExpectOffsets(top, {10, 10}, {-10, -10}, "top");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "ResizeBySafeAreaBottom: no canvas scaler"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "ResizeBySafeAreaTop: no canvas scaler"));
}

TEST_F(ResizerTest, NegativeOffsetIsLoggedAndChangesNothing) {
    eng::Screen::SetSafeArea(eng::Rect(0, 50, 540, 850));
    SceneObject* canvas = CanvasWithScaler({540, 960});
    eng::RectTransform* rect = Panel(canvas);
    // A mirrored y scale turns the units per pixel negative, and so the offset; the fitter must
    // refuse it rather than move the edge outward.
    rect->SetLocalScale({1, -1, 1});
    auto* fitter = rect->Owner()->AddComponent<ResizeBySafeAreaBottom>();
    fitter->resizeBottom = true;
    auto* top = Panel(canvas, "Top");
    top->SetLocalScale({1, -1, 1});
    auto* topFitter = top->Owner()->AddComponent<ResizeBySafeAreaTop>();
    topFitter->resizeTop = true;
    Step(1);
    ExpectOffsets(rect, {10, 10}, {-10, -10}, "bottom");
    ExpectOffsets(top, {10, 10}, {-10, -10}, "top");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Wrong resolution height (960) or safe area yMax (50)."));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Wrong resolution height (960) or safe area yMin (60)."));
}

// --- the ratio fitters ----------------------------------------------------------------------

TEST_F(ResizerTest, CanvasByRatioDividesTheReferenceByTheCurveShare) {
    // The match spreads the division linearly over the two sides. For p 0.5 and match 0.5 each
    // side is divided by 0.75, halfway between 1 and 0.5: 1080 becomes 1440 and 1920 becomes 2560.
    // At match 0 only the width is divided, at 1 only the height.
    struct Row {
        const char* name;
        float p;
        float match;
        Vector2 expected;
    };
    const std::vector<Row> rows = {
        {"p 1 keeps", 1, 0.5f, {1080, 1920}},
        {"p 0.5, width", 0.5f, 0, {2160, 1920}},
        {"p 0.5, height", 0.5f, 1, {1080, 3840}},
        {"p 0.5, half", 0.5f, 0.5f, {1440, 2560}},
        {"p 0 is 0.00001, width", 0, 0, {1080 / 0.00001f, 1920}},
        {"match beyond 1 clamps", 0.5f, 2, {1080, 3840}},
    };
    for (const Row& row : rows) {
        // A flat curve from 0 to 3 gives p at the test screen's ratio, whatever that is within the
        // range.
        SceneObject* registry = CurveRegistry({{"Flat", eng::AnimationCurve::Constant(0, 3, row.p)}})->Owner();
        SceneObject* canvas = CanvasWithScaler({1080, 1920}, row.match);
        auto* fitter = canvas->AddComponent<ResizeCanvasByRatio>();
        fitter->CurveName = "Flat";
        Step(1);
        const Vector2 r = canvas->GetComponent<eng::CanvasScaler>()->ReferenceResolution();
        // The tolerance is relative, because the p 0 row expects a width of about 108 million,
        // where a small fixed one would fail on float rounding.
        EXPECT_NEAR(r.x, row.expected.x, row.expected.x * 1e-5f) << row.name;
        EXPECT_NEAR(r.y, row.expected.y, row.expected.y * 1e-5f) << row.name;
        eng::Destroy(canvas);
        eng::Destroy(registry);
        // Lets the destruction finish, so that the next row's registry does not meet the old one.
        Step(1);
    }
}

TEST_F(ResizerTest, CanvasByRatioGuards) {
    // No curve registry: factor 1.
    SceneObject* canvas = CanvasWithScaler({1080, 1920});
    canvas->AddComponent<ResizeCanvasByRatio>();
    Step(1);
    EXPECT_EQ(canvas->GetComponent<eng::CanvasScaler>()->ReferenceResolution(), Vector2(1080, 1920));

    // A negative curve value would give a negative resolution.
    CurveRegistry({{"Negative", eng::AnimationCurve::Constant(0, 3, -0.5f)}});
    auto* fitter = canvas->GetComponent<ResizeCanvasByRatio>();
    fitter->CurveName = "Negative";
    fitter->Fix();
    // The rejected value leaves the reference as it was; dividing by -0.5 would have given a width
    // of -2160.
    EXPECT_EQ(canvas->GetComponent<eng::CanvasScaler>()->ReferenceResolution(), Vector2(1080, 1920));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "ResizeCanvasByRatio: curve value -0.5"));

    // A zero-size view: the main camera draws nothing.
    SceneObject* camObject = SceneObject::Create("Main");
    camObject->SetTag(eng::Camera::kMainCameraTag);
    camObject->AddComponent<eng::Camera>()->SetRect(eng::Rect(0, 0, 0, 0));
    fitter->CurveName = "";
    fitter->Fix();
    EXPECT_EQ(canvas->GetComponent<eng::CanvasScaler>()->ReferenceResolution(), Vector2(1080, 1920));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "ResizeCanvasByRatio: screen ratio"));

    // Fault mended: no canvas scaler on the object.
    SceneObject* bare = eng::CreateCanvas("Bare");
    auto* unscaled = bare->AddComponent<ResizeCanvasByRatio>();
    Step(1);
    EXPECT_FALSE(unscaled->ready());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "ResizeCanvasByRatio: no canvas scaler on 'Bare'"));
}

TEST_F(ResizerTest, ContentCanvasScaleCurveKeepsPhonesAndShrinksWideScreens) {
    // Uses the content curve rather than a flat one. At the tested sizes its share is 1 up to the
    // 9:16 ratio of 0.5625 and then about 0.5625 / ratio, so a ratio of 0.75 gives 0.75 and 16:9
    // about 0.316.
    Curves::CurveData data = content::CanvasScaleCurve();
    ASSERT_EQ(data.id, "CanvasScaleCurve");
    ASSERT_GT(data.curve.Length(), 2);
    CurveRegistry({data});
    struct Row {
        int width, height;
        float p;
    };
    const std::vector<Row> rows = {
        {540, 960, 1.0f},    // the 9:16 reference
        {1080, 2340, 1.0f},  // a tall phone
        {1536, 2048, 0.75f}, // a 3:4 tablet
        {1920, 1080, 0.5625f / (1920.0f / 1080.0f)},  // landscape
    };
    for (const Row& row : rows) {
        eng::Screen::SetSize(row.width, row.height);
        const float ratio = static_cast<float>(row.width) / static_cast<float>(row.height);
        EXPECT_NEAR(Curves::Interpolate(ratio, "CanvasScaleCurve", 1), row.p, 0.02f) << row.width << "x" << row.height;
        SceneObject* canvas = CanvasWithScaler({1080, 1920}, 0);
        // No CurveName is set, so the fitter has to find this curve by its default name.
        canvas->AddComponent<ResizeCanvasByRatio>();
        Step(1);
        const Vector2 r = canvas->GetComponent<eng::CanvasScaler>()->ReferenceResolution();
        // Match 0 divides the width alone: the tablet gets 1080 / 0.75 = 1440, and the landscape
        // screen about 3413.
        EXPECT_NEAR(r.x, 1080 / row.p, 1080 / row.p * 0.03f) << row.width << "x" << row.height;
        EXPECT_NEAR(r.y, 1920, 1e-2f);
        eng::Destroy(canvas);
        Step(1);
    }
}

TEST_F(ResizerTest, SimpleFixByRatioShrinksWideScreensOnly) {
    struct Row {
        const char* name;
        int width, height;
        // Expected x and y scale. The width is divided by it, so the visible width stays: 200 /
        // 0.7 is about 285.7, and 285.7 x 0.7 is 200 again. The height is not made up for and
        // shrinks with the scale.
        float scale;
    };
    const std::vector<Row> rows = {
        {"portrait", 540, 960, 1},
        {"ratio 0.6", 600, 1000, 1},
        {"3:4 tablet", 1536, 2048, 0.7f},
        {"landscape", 1920, 1080, SimpleFixByRatio::kMinScale},
    };
    for (const Row& row : rows) {
        eng::Screen::SetSize(row.width, row.height);
        SceneObject* canvas = eng::CreateCanvas("Canvas");
        SceneObject* object = eng::CreateUIObject("Box", canvas->GetTransform());
        auto* rect = static_cast<eng::RectTransform*>(object->GetTransform());
        rect->SetSizeDelta({200, 100});
        rect->SetLocalScale({1, 1, 3});
        // Fits as soon as it is added, without a frame, so size and scale are set before this
        // line.
        object->AddComponent<SimpleFixByRatio>();
        EXPECT_NEAR(rect->LocalScale().x, row.scale, 1e-5f) << row.name;
        EXPECT_NEAR(rect->LocalScale().y, row.scale, 1e-5f) << row.name;
        EXPECT_EQ(rect->LocalScale().z, 3) << row.name;
        EXPECT_NEAR(rect->SizeDelta().x, 200 / row.scale, 1e-2f) << row.name;
        EXPECT_EQ(rect->SizeDelta().y, 100) << row.name;
        eng::Destroy(canvas);
        Step(1);
    }
}

TEST_F(ResizerTest, SimpleFixByRatioIgnoresAZeroSizeView) {
    SceneObject* camObject = SceneObject::Create("Main");
    camObject->SetTag(eng::Camera::kMainCameraTag);
    camObject->AddComponent<eng::Camera>()->SetRect(eng::Rect(0, 0, 0, 0));
    SceneObject* object = eng::CreateUIObject("Box", eng::CreateCanvas("Canvas")->GetTransform());
    auto* rect = static_cast<eng::RectTransform*>(object->GetTransform());
    rect->SetSizeDelta({200, 100});
    object->AddComponent<SimpleFixByRatio>();
    // The size is checked too, since a division by a bad scale would spoil it.
    EXPECT_EQ(rect->LocalScale(), eng::Vector3(1, 1, 1));
    EXPECT_EQ(rect->SizeDelta(), Vector2(200, 100));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "SimpleFixByRatio: screen ratio"));
}

}  // namespace
