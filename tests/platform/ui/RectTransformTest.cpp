/*
 * Checks the arithmetic that ties anchors, pivot, anchored position, size delta and offsets to a
 * rect's local position and world corners. The tests hang items under a 400 x 300 parent centred
 * on the origin, with no canvas, so world and local numbers are easy to compare. Values are set
 * through one property and read back through the others, including after the parent is resized,
 * scaled or swapped. World corners are listed from the bottom left clockwise.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/RectTransform.h"
#include "support/EngineFixture.h"
#include "UiTestUtil.h"

namespace {

using namespace eng;
using ui_test::MakeRect;
using ui_test::Rect;

// Callers convert 3D positions to Vector2 first, so z is not compared.
void ExpectNear(const Vector2& a, const Vector2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class RectTransformTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        parent = Rect(CreateUIObject("Parent"));
        parent->SetSizeDelta({400, 300});  // rect (-200, -150, 400, 300) at the origin
    }
    RectTransform* parent = nullptr;
};

// The first five vectors are what the test sets; the rest is what it expects to read back.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 localPosition;
    // Qualified because plain Rect here names the helper function brought in from ui_test. Its x
    // and y are measured from the pivot, so a centred 100 x 50 rect starts at -50, -25.
    eng::Rect rect;
    Vector2 offsetMin, offsetMax;
};

// Size is the anchor span times the parent's size plus the size delta. In "top strip" the width is
// 400 + 0 and the height 0 + 60. The anchors lie at y = 150, so an anchored y of -10 puts the
// pivot at 140. The offsets are the distances of the lower-left and upper-right corners from their
// own anchors: -10 - 60 = -70 and -10.
TEST_F(RectTransformTest, LocalPositionRectAndOffsetsFollowAnchorsAndPivot) {
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50},
         {10, 20}, {-50, -25, 100, 50}, {-40, -5}, {60, 45}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40},
         {0, 0}, {-190, -130, 380, 260}, {10, 20}, {-10, -20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50},
         {-195, 145}, {0, -50, 50, 50}, {5, -55}, {55, -5}},
        {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40},
         {190, -140}, {-80, 0, 80, 40}, {-90, 10}, {-10, 50}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 60},
         {0, 140}, {-200, -60, 400, 60}, {0, -70}, {0, -10}},
    };
    for (const auto& c : cases) {
        RectTransform* rt = Rect(CreateUIObject(c.name, parent));
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        ExpectNear(Vector2(rt->LocalPosition()), c.localPosition, c.name);
        // Compared exactly, which works because the cases use whole numbers and halves.
        EXPECT_EQ(rt->GetRect(), c.rect) << c.name;
        ExpectNear(rt->OffsetMin(), c.offsetMin, c.name);
        ExpectNear(rt->OffsetMax(), c.offsetMax, c.name);

        // Setting the offsets back reproduces the same layout.
        RectTransform* copy = Rect(CreateUIObject(std::string(c.name) + " copy", parent));
        // Offsets turn into size and position with the help of the pivot, so anchors and pivot are
        // set first. For "centred" the width is 60 - (-40) = 100 and the anchored x is -40 + 0.5 *
        // 100 = 10.
        copy->SetAnchors(c.anchorMin, c.anchorMax);
        copy->SetPivot(c.pivot);
        copy->SetOffsetMin(c.offsetMin);
        copy->SetOffsetMax(c.offsetMax);
        ExpectNear(copy->SizeDelta(), c.sizeDelta, c.name);
        ExpectNear(copy->AnchoredPosition(), c.anchored, c.name);
    }
}

TEST_F(RectTransformTest, ParentResizeMovesStretchedDescendants) {
    RectTransform* child = Rect(CreateUIObject("Child", parent));
    child->SetAnchors({0, 0}, {1, 1});
    child->SetOffsetMin({10, 10});
    child->SetOffsetMax({-10, -10});
    // A grandchild pinned to the child's top-right corner, so a change of the parent has to pass
    // through two levels to reach it.
    RectTransform* corner = Rect(CreateUIObject("Corner", child));
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({20, 20});

    ExpectNear(Vector2(corner->GetWorldCorners()[2]), {190, 140}, "before");
    // The stretched child keeps its margins of 10 and becomes 580 wide. Its right edge moves from
    // 190 to 300 - 10 = 290.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->GetRect().width, 580);
    ExpectNear(Vector2(corner->GetWorldCorners()[2]), {290, 140}, "after resize");
    ExpectNear(corner->AnchoredPosition(), {0, 0}, "anchored kept");
    parent->SetPivot({0, 0});  // the parent's rect now starts at its origin
    // The parent's rect now spans 0 to 600 and 0 to 300; less the margins, the corner is at 590,
    // 290.
    ExpectNear(Vector2(corner->GetWorldCorners()[2]), {590, 290}, "after pivot");
}

TEST_F(RectTransformTest, DirectPositionsAndReparentingKeepTheLayoutConsistent) {
    RectTransform* rt = Rect(CreateUIObject("Item", parent));
    rt->SetAnchors({0, 0}, {0, 0});
    // The anchor is the parent's bottom-left corner at -200, -150, so the anchored position is
    // -150 + 200 and -100 + 150.
    rt->SetLocalPosition({-150, -100, 7});
    ExpectNear(rt->AnchoredPosition(), {50, 50}, "local position sets anchored");
    EXPECT_FLOAT_EQ(rt->AnchoredPosition3D().z, 7);

    RectTransform* other = Rect(MakeRect("Other", nullptr, {1000, 0}, {200, 100}));
    // With false the layout values win and the pose changes: the new parent's lower-left corner is
    // at -100, -50, so the item lands at -50, 0.
    rt->SetParent(other, false);
    ExpectNear(rt->AnchoredPosition(), {50, 50}, "re-parent without world pose keeps anchored");
    ExpectNear(Vector2(rt->LocalPosition()), {-50, 0}, "laid out in the new parent");

    Vector3 world = rt->Position();
    // With true the pose wins and the layout values change. The item stays at world 950, 0, which
    // is 1150, 150 from this parent's lower-left corner. The world position has to be read before
    // this call.
    rt->SetParent(parent, true);
    ExpectNear(Vector2(rt->Position()), Vector2(world), "world pose kept");
    ExpectNear(rt->AnchoredPosition(), {1150, 150}, "anchored follows the kept pose");
}

TEST_F(RectTransformTest, WorldCornersFollowParentScaleAndPivot) {
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalScale({2, 2, 1});
    RectTransform* rt = Rect(CreateUIObject("Item", parent));
    // With its pivot at the bottom left, the item starts at the parent's centre, world 100, 50.
    // The parent's scale doubles 10 x 20 to 20 x 40.
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({10, 20});
    auto c = rt->GetWorldCorners();
    ExpectNear(Vector2(c[0]), {100, 50}, "bottom-left");
    ExpectNear(Vector2(c[1]), {100, 90}, "top-left");
    ExpectNear(Vector2(c[2]), {120, 90}, "top-right");
    ExpectNear(Vector2(c[3]), {120, 50}, "bottom-right");
}

TEST_F(RectTransformTest, SizeHelpers) {
    RectTransform* rt = Rect(CreateUIObject("Item", parent));
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors span 400, so a width of 100 needs a delta of 100 - 400.
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, -300);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 100);

    // Each call settles one axis, so a top and a left inset combine. The top edge is 150 - 10 =
    // 140 and the bottom 50 lower; the left edge is -200 + 5 = -195 and the right 30 further on.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 30);
    auto c = rt->GetWorldCorners();
    ExpectNear(Vector2(c[1]), {-195, 140}, "top-left at the insets");
    ExpectNear(Vector2(c[3]), {-165, 90}, "bottom-right from the sizes");
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 40);
    EXPECT_NEAR(rt->GetWorldCorners()[2].x, 200, 1e-3f);
}

TEST_F(RectTransformTest, AddingARectTransformKeepsHierarchyAndPose) {
    SceneObject* object = SceneObject::Create("Plain");
    // The child is attached before the component is added, to show that it is handed over to the
    // new transform.
    SceneObject* kid = SceneObject::Create("Kid", object->GetTransform());
    object->GetTransform()->SetLocalPosition({3, 4, 5});
    auto* rt = object->AddComponent<RectTransform>();
    // The RectTransform takes the place of the plain transform, so a transform pointer fetched
    // before the add is no longer the object's transform.
    EXPECT_EQ(object->GetTransform(), rt);
    EXPECT_EQ(kid->GetTransform()->Parent(), rt);
    EXPECT_EQ(rt->LocalPosition(), Vector3(3, 4, 5));
    ExpectNear(rt->AnchoredPosition(), {3, 4}, "no rect parent: anchored = local");
}

}  // namespace
