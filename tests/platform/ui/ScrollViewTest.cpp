/*
 * Checks a scroll view through its normalised position, its change reports and pointer drags. The
 * fixture places 1200 x 1000 content in a 400 x 400 view, which leaves 800 to scroll across and
 * 600 down. Setting a position or dragging moves the content's anchored position at once. Change
 * reports are collected in a list; a move made directly on the content is noticed in the next
 * frame.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/display/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/controls/ScrollView.h"
#include "support/EngineFixture.h"
#include "UiTestUtil.h"

namespace {

using namespace eng;
using ui_test::MakeOverlay;
using ui_test::MakeRect;
using ui_test::Rect;

class ScrollViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        SceneObject* canvas = MakeOverlay();
        SceneObject* view = MakeRect("View", canvas->GetTransform(), {0, 0}, {400, 400});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollView>();
        content = Rect(CreateUIObject("Content", view->GetTransform()));
        // Anchored and pivoted at the top left, so 0, 0 is the start. Scrolling right makes x
        // negative, and scrolling down makes y positive.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({1200, 1000});
        content->SetAnchoredPosition({0, 0});  // top-left corner on the view's top-left corner
        scroll->SetContent(content);
        // Added last, so the list starts empty whatever the set-up has caused.
        scroll->onValueChanged.Add([this](Vector2 v) { changes.push_back(v); });
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // Every drag starts at the screen's centre, which lies inside the view, and makes its whole
    // way in one move. The events are handled directly, so no frame needs to pass. The release
    // repeats the last point and adds no movement.
    void Drag(float dx, float dy) {
        auto& es = EventSystem::Current();
        es.HandlePointer({PointerEvent::Kind::Down, 0, 270, 480});
        es.HandlePointer({PointerEvent::Kind::Move, 0, 270 + dx, 480 + dy});
        es.HandlePointer({PointerEvent::Kind::Up, 0, 270 + dx, 480 + dy});
    }
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;
};

TEST_F(ScrollViewTest, NormalisedPositionMovesTheContentAtOnce) {
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    struct Row {
        float h, v;
        Vector2 anchored;
    };
    // x is -800 * h and y is 600 * (1 - v), because a vertical position of 1 is the top. For 0.25,
    // 0.5 that gives -200 and 300.
    const Row rows[] = {{0.5f, 1, {-400, 0}}, {1, 1, {-800, 0}}, {0, 0, {0, 600}}, {0.25f, 0.5f, {-200, 300}}};
    for (const auto& r : rows) {
        scroll->SetNormalizedPosition({r.h, r.v});
        EXPECT_NEAR(content->AnchoredPosition().x, r.anchored.x, 1e-3f) << r.h << "," << r.v;
        EXPECT_NEAR(content->AnchoredPosition().y, r.anchored.y, 1e-3f) << r.h << "," << r.v;
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), r.h, 1e-5f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), r.v, 1e-5f);
    }
    // Setting a position does not clamp: 1.5 * 800 = 1200.
    scroll->SetHorizontalNormalizedPosition(1.5f);  // past the end: the content moves past it
    EXPECT_NEAR(content->AnchoredPosition().x, -1200, 1e-3f);
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewStaysPut) {
    // 200 wide content in a 400 wide view has nothing to scroll across, so the position reads 0
    // whatever is asked for.
    content->SetSizeDelta({200, 1000});
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, ValueChangedOncePerChangeIncludingMovesMadeElsewhere) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // The same value again must not be reported.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].x, 0.5f, 1e-5f);
    Step();
    EXPECT_EQ(changes.size(), 1u) << "no change, no report";
    // This bypasses the scroll view, which compares positions once per frame; hence no report
    // until the Step. At -800 the content is at its right end, position 1.
    content->SetAnchoredPosition({-800, 0});
    EXPECT_EQ(changes.size(), 1u);
    Step();
    ASSERT_EQ(changes.size(), 2u) << "reported in AfterUpdate";
    EXPECT_NEAR(changes[1].x, 1.f, 1e-5f);
}

TEST_F(ScrollViewTest, DragsFollowThePointerOnEnabledAxesAndClampToTheContent) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // The content moves by the pointer's own distance: from -400 to -500, and from 0 to 50.
    Drag(-100, 50);
    EXPECT_NEAR(content->AnchoredPosition().x, -500, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().y, 50, 1e-3f);
    // No frame passes before the check, so the clamping happens during the drag itself.
    Drag(2000, 0);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-3f) << "clamped at the left edge";
    scroll->SetVertical(false);
    Drag(-3000, 300);
    EXPECT_NEAR(content->AnchoredPosition().x, -800, 1e-3f) << "clamped at the right edge";
    EXPECT_NEAR(content->AnchoredPosition().y, 50, 1e-3f) << "vertical drags off";
    // Without restriction the same kind of drag passes the end at -800.
    scroll->SetMovementType(ScrollView::MovementType::Unrestricted);
    Drag(-100, 0);
    EXPECT_NEAR(content->AnchoredPosition().x, -900, 1e-3f);
    EXPECT_FALSE(changes.empty());
}

}  // namespace
