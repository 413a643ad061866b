/*
 * Checks where horizontal and vertical layout groups place their children, and what size they
 * report to a parent group. The fixture supplies a 540 x 960 overlay canvas; a test puts a
 * fixed-size group on it, adds children, then triggers layout by an explicit Rebuild, by enabling
 * the group, or by stepping a frame. BoxOf turns the resulting world corners into the group's
 * local space, so expected numbers can be worked out from the group's size alone. Group settings
 * are made before the layout that is checked, since children keep the sizes an earlier layout gave
 * them.
 */
#include <gtest/gtest.h>

#include "platform/render/display/Screen.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"
#include "UiTestUtil.h"

namespace {

using namespace eng;
using ui_test::MakeOverlay;
using ui_test::MakeRect;
using ui_test::Rect;

/// Left, top, width and height of a rect in its group's local space (x right, y up).
struct Box {
    float left, top, width, height;
};

// The corner array starts at the bottom left and runs clockwise, so 1 is the top left and 3 the
// bottom right; two opposite corners are enough because nothing here is rotated. The rect must
// have a parent. A 400 wide parent with a centred pivot gives left values from -200, not from 0.
Box BoxOf(RectTransform* rt) {
    Transform* parent = rt->Parent();
    auto c = rt->GetWorldCorners();
    Vector3 tl = parent->InverseTransformPoint(c[1]);
    Vector3 br = parent->InverseTransformPoint(c[3]);
    return {tl.x, tl.y, br.x - tl.x, tl.y - br.y};
}

// The tolerance of a hundredth of a unit absorbs rounding from widths such as 370 / 3 and from the
// trip through world space. All four sides are checked even after one fails, each labelled with
// the child's name.
void ExpectBox(RectTransform* rt, Box want, const char* what) {
    Box got = BoxOf(rt);
    EXPECT_NEAR(got.left, want.left, 1e-2f) << what << " left";
    EXPECT_NEAR(got.top, want.top, 1e-2f) << what << " top";
    EXPECT_NEAR(got.width, want.width, 1e-2f) << what << " width";
    EXPECT_NEAR(got.height, want.height, 1e-2f) << what << " height";
}

class LayoutGroupTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The size is set before the canvas is made, so the overlay is built for this screen.
        Screen::SetSize(540, 960);
        canvas = MakeOverlay();
    }
    void TearDown() override {
        // The screen size is set through static calls and would otherwise carry over into later
        // tests.
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // The 10 x 10 default differs from the sizes the groups should hand out, so a child the group
    // failed to resize shows up in the check.
    RectTransform* Child(SceneObject* group, const char* name, Vector2 size = {10, 10}) {
        return Rect(MakeRect(name, group->GetTransform(), {0, 0}, size));
    }
    // Widths alone are set; a test that needs a height sets it on the returned element.
    LayoutElement* Element(RectTransform* rt, float minW, float prefW, float flexW) {
        auto* le = rt->Owner()->AddComponent<LayoutElement>();
        le->minWidth = minW;
        le->preferredWidth = prefW;
        le->flexibleWidth = flexW;
        return le;
    }
    SceneObject* canvas = nullptr;
};

TEST_F(LayoutGroupTest, ControlledAndExpandedChildrenShareTheRowInsideThePadding) {
    SceneObject* row = MakeRect("Row", canvas->GetTransform(), {0, 0}, {400, 100});  // (-200, -50)..(200, 50)
    RectTransform* a = Child(row, "A");
    RectTransform* b = Child(row, "B");
    RectTransform* c = Child(row, "C");
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding({.left = 5, .right = 5, .top = 10, .bottom = 10});
    g->SetSpacing(10);
    g->Rebuild();
    // The row is 400 wide less 5 of padding on each side, which leaves 390. Two gaps of 10 come
    // off, and the three children share 370, about 123.33 each. They get it without any layout
    // element, because the group expands them by default.
    float w = (390.f - 20.f) / 3.f;
    // Left is -200 + 5, top is 50 - 10, and the height is the row's 100 less 10 at the top and
    // bottom.
    ExpectBox(a, {-195, 40, w, 80}, "A");
    ExpectBox(b, {-195 + w + 10, 40, w, 80}, "B");
    ExpectBox(c, {-195 + 2 * (w + 10), 40, w, 80}, "C");
    // Axis 0 is horizontal. The children have no preferred width, so padding and the two gaps are
    // all that remains: 30. The room they were expanded into does not count.
    EXPECT_FLOAT_EQ(g->PreferredSize(0), 5 + 5 + 20);
}

TEST_F(LayoutGroupTest, PreferredFlexibleAndMinimumSizesAlongTheRow) {
    // Index i of each array belongs to child i; widths holds the expected result.
    struct Row {
        const char* name;
        float row;
        float min[3], pref[3], flex[3];
        float widths[3];
    };
    // With surplus, 400 - 200 = 200 is split 0 : 1 : 2, adding 0, 66.67 and 133.33 to the
    // preferred widths. When short, children move from minimum to preferred by one common
    // fraction: (400 - 100) / (600 - 100) = 0.6, so 50 + 0.6 * 250 = 200. In a 50 wide row the
    // minimums still hold, and the children run past the right edge.
    const Row rows[] = {
        {"surplus shared by flexibility", 400, {0, 0, 0}, {100, 50, 50}, {0, 1, 2}, {100, 50 + 200.f / 3, 50 + 400.f / 3}},
        {"exactly preferred", 200, {0, 0, 0}, {100, 50, 50}, {0, 1, 2}, {100, 50, 50}},
        {"shrunk between minimum and preferred", 400, {50, 50, 0}, {300, 300, 0}, {0, 0, 0}, {200, 200, 0}},
        {"never below the minimum", 50, {50, 50, 0}, {300, 300, 0}, {0, 0, 0}, {50, 50, 0}},
    };
    for (const auto& r : rows) {
        SceneObject* rowGo = MakeRect(r.name, canvas->GetTransform(), {0, 0}, {r.row, 100});
        RectTransform* kids[3];
        for (int i = 0; i < 3; ++i) {
            kids[i] = Child(rowGo, "kid");
            Element(kids[i], r.min[i], r.pref[i], r.flex[i]);
        }
        auto* g = rowGo->AddComponent<HorizontalLayoutGroup>();
        // With forced expansion on, the child of flexibility 0 would take a share of the surplus
        // too.
        g->SetChildForceExpandWidth(false);
        g->Rebuild();
        // Padding and spacing stay at their defaults, so each child starts exactly where the one
        // before it ends.
        float left = -r.row / 2;
        for (int i = 0; i < 3; ++i) {
            Box box = BoxOf(kids[i]);
            EXPECT_NEAR(box.width, r.widths[i], 1e-2f) << r.name << " child " << i;
            EXPECT_NEAR(box.left, left, 1e-2f) << r.name << " child " << i;
            left += r.widths[i];
        }
        // The rows share one canvas at the same place; a finished one is switched off before the
        // next is built.
        rowGo->SetActive(false);
    }
}

// With size control off the group only positions its children. The hidden and the ignored child
// are 500 tall, so counting either of them would throw off every expected number.
TEST_F(LayoutGroupTest, UncontrolledColumnKeepsSizesAlignsAndSkipsIgnoredChildren) {
    SceneObject* col = MakeRect("Column", canvas->GetTransform(), {0, 0}, {200, 400});  // (-100, -200)..(100, 200)
    RectTransform* a = Child(col, "A", {100, 50});
    RectTransform* hidden = Child(col, "Hidden", {100, 500});
    hidden->Owner()->SetActive(false);
    RectTransform* ignored = Child(col, "Ignored", {100, 500});
    ignored->Owner()->AddComponent<LayoutElement>()->ignoreLayout = true;
    RectTransform* b = Child(col, "B", {60, 30});
    col->SetActive(false);  // configured before it first lays out (a laid-out size stays)
    auto* g = col->AddComponent<VerticalLayoutGroup>();
    g->SetChildControlWidth(false);
    g->SetChildControlHeight(false);
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    g->SetSpacing(10);
    g->SetChildAlignment(TextAnchor::MiddleCenter);
    col->SetActive(true);
    // 50 + 10 + 30 = 90 tall, centred: the first top at 200 - (400 - 90) / 2 = 45.
    ExpectBox(a, {-50, 45, 100, 50}, "A");
    // Each child is centred by its own width, so B starts at -60 / 2. Its top is A's top less A's
    // height and the gap: 45 - 50 - 10 = -15.
    ExpectBox(b, {-30, -15, 60, 30}, "B");
    EXPECT_FLOAT_EQ(g->PreferredSize(1), 90);

    g->SetChildAlignment(TextAnchor::LowerRight);
    g->SetReverseArrangement(true);
    g->Rebuild();
    // Reversed, B comes first. The 90 tall stack rests on the bottom edge, so it starts at -200 +
    // 90 = -110, and A follows at -110 - 30 - 10 = -150. Right edges meet at 100, which gives
    // lefts of 40 and 0.
    ExpectBox(b, {40, -110, 60, 30}, "B first, at the bottom right");
    ExpectBox(a, {0, -150, 100, 50}, "A last");
}

TEST_F(LayoutGroupTest, ChildrenAddedOrHiddenLaterAreLaidOutBeforeTheNextDraw) {
    SceneObject* row = MakeRect("Row", canvas->GetTransform(), {0, 0}, {300, 100});
    RectTransform* a = Child(row, "A");
    // Inactive while the group is added, so that height control is already off at the first layout
    // and A keeps its height of 10.
    row->SetActive(false);
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->SetChildControlHeight(false);
    row->SetActive(true);
    ExpectBox(a, {-150, 50, 300, 10}, "alone, laid out when enabled");
    RectTransform* b = Child(row, "B");
    // No Rebuild is called from here on: adding or hiding a child must by itself cause a new
    // layout within the next frame.
    Step();
    ExpectBox(a, {-150, 50, 150, 10}, "A after B joined");
    ExpectBox(b, {0, 50, 150, 10}, "B");
    a->Owner()->SetActive(false);
    Step();
    ExpectBox(b, {-150, 50, 300, 10}, "B alone");
}

TEST_F(LayoutGroupTest, NestedGroupsReportTheirPreferredSizeToTheirParent) {
    SceneObject* col = MakeRect("Column", canvas->GetTransform(), {0, 0}, {400, 400});
    SceneObject* rowGo = MakeRect("Row", col->GetTransform(), {0, 0}, {10, 10});
    for (int i = 0; i < 2; ++i) {
        RectTransform* cell = Child(rowGo, "Cell");
        // With -1 for the minimum and flexible width, the preferred 50 alone decides the cell's
        // width.
        auto* le = Element(cell, -1, 50, -1);
        le->preferredHeight = 40;
    }
    auto* inner = rowGo->AddComponent<HorizontalLayoutGroup>();
    inner->SetChildForceExpandWidth(false);
    inner->SetChildForceExpandHeight(false);
    auto* outer = col->AddComponent<VerticalLayoutGroup>();
    outer->SetChildForceExpandWidth(false);
    outer->SetChildForceExpandHeight(false);
    // The outer group alone is rebuilt by hand. It needs the inner group's preferred size before
    // it can size the row, and the row needs its final size before its cells can be placed.
    outer->Rebuild();
    // Two cells of 50 side by side make 100, and the taller cell makes 40; the row's own 10 x 10
    // is replaced.
    ExpectBox(Rect(rowGo), {-200, 200, 100, 40}, "row sized by its cells");
    auto* cell1 = dynamic_cast<RectTransform*>(rowGo->GetTransform()->GetChild(1));
    // Measured in the row's space, which runs from -50 to 50 across and up to 20, so the second
    // cell starts at 0.
    ExpectBox(cell1, {0, 20, 50, 40}, "second cell inside the row");
}

}  // namespace
