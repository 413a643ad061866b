/*
 * Checks a horizontal paging view that records where the content must stand for each page and then
 * moves it between those places by button, command or drag. SetUp lays out the pages, and AddSnap
 * attaches the component and steps one frame so that it initialises. Page changes are announced as
 * soon as they are requested, but the content moves over the following frames, so positions are
 * read after Settle or after a counted number of steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/Toggle.h"
#include "sdk/ads/crosspromo/ScrollSnap.h"
#include "support/EngineFixture.h"

namespace {

using eng::RectTransform;
using eng::SceneObject;
using Quorvin::Testing::Components::ScrollSnap;

constexpr float kDt = 1.0f / 60.0f;

// The cast is unchecked, so pass only objects that have a RectTransform, such as those from
// CreateUIObject.
RectTransform* Rect(SceneObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

// Three pages of 600 units side by side in a 600-unit-wide scroll view.
class ScrollSnapTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneObject* canvas = eng::CreateUIObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        view = eng::CreateUIObject("View", canvas->GetTransform());
        Rect(view)->SetSizeDelta({600, 400});
        scroll = view->AddComponent<eng::ScrollView>();
        scroll->SetVertical(false);
        content = Rect(eng::CreateUIObject("Content", view->GetTransform()));
        // Content and pages hang from the left edge with their pivots there, so page k starts at
        // 600 * k and three pages fill the width of 1800.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({1800, 0});
        for (int k = 0; k < 3; ++k) {
            RectTransform* page = Rect(eng::CreateUIObject("Page" + std::to_string(k), content));
            page->SetAnchors({0, 0}, {0, 1});
            page->SetPivot({0, 0.5f});
            page->SetSizeDelta({600, 0});
            page->SetAnchoredPosition({600.0f * k, 0});
        }
        scroll->SetContent(content);
        next = eng::CreateUIObject("Next", canvas->GetTransform())->AddComponent<eng::Button>();
        prev = eng::CreateUIObject("Prev", canvas->GetTransform())->AddComponent<eng::Button>();
    }

    ScrollSnap* AddSnap() {
        snap = view->AddComponent<ScrollSnap>();
        snap->NextButton = next->Owner();
        snap->PrevButton = prev->Owner();
        // Subscribed before the first frame, so an event sent during initialisation would be
        // caught as well.
        snap->OnChange.Add([this](int i) { events.push_back(i); });
        Step(1, kDt);
        return snap;
    }

    // Going forward moves the content to the left, so X gets smaller by 600 for each page.
    float X() const { return content->LocalPosition().x; }
    float PageX(int i) const { return snap->PagePosition(i).x; }

    // A drag of the content by d units to the left over some frames.
    void Drag(float d, int frames) {
        // Each position is worked out from the start, not from the last frame, so the content ends
        // exactly d away: 150 over 20 frames is 7.5 a frame. A negative d drags to the right,
        // toward earlier pages. The content is moved before OnDrag, as the component reads nothing
        // from the empty event data set here.
        eng::PointerEventData data;
        snap->OnBeginDrag(data);
        const eng::Vector3 start = content->LocalPosition();
        for (int f = 0; f < frames; ++f) {
            content->SetLocalPosition(start - eng::Vector3(d * float(f + 1) / float(frames), 0, 0));
            snap->OnDrag(data);
            Step(1, kDt);
        }
        snap->OnEndDrag(data);
    }

    // Two seconds, longer than the longest move in these tests, two pages in 4/3 s.
    void Settle() { Step(120, kDt); }

    SceneObject* view = nullptr;
    eng::ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    eng::Button* next = nullptr;
    eng::Button* prev = nullptr;
    ScrollSnap* snap = nullptr;
    std::vector<int> events;
};

TEST_F(ScrollSnapTest, RecordsThePagePositionsAndShowsTheStartPageWithoutAnEvent) {
    AddSnap();
    ASSERT_TRUE(snap->IsInitialized());
    EXPECT_EQ(snap->PageCount(), 3);
    EXPECT_NEAR(PageX(0) - PageX(1), 600, 1e-3f);
    EXPECT_NEAR(PageX(1) - PageX(2), 600, 1e-3f);
    // Half the distance between two pages, 600 / 2.
    EXPECT_FLOAT_EQ(snap->MaxDistance(), 300);
    EXPECT_EQ(snap->CurrentScreen(), 0);
    EXPECT_NEAR(X(), PageX(0), 1e-3f);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollSnapTest, PageMovesEaseOutOverTheirDistance) {
    AddSnap();
    struct Row {
        const char* name;
        int target;
        float seconds;
    };
    // The time grows with the distance: 600 units take 2/3 s and 1200 take 4/3 s, a mean speed of
    // 900 units per second.
    for (const Row& row : {Row{"next", 1, 2.0f / 3.0f}, Row{"to page 2", 2, 4.0f / 3.0f}}) {
        SCOPED_TRACE(row.name);
        snap->ChangeScreen(0, false);
        Settle();
        events.clear();
        const float from = X();
        if (row.target == 1)
            snap->NextScreen();
        else
            snap->ChangeScreen(2, true);
        // The event comes with the command, before the content has moved at all.
        EXPECT_EQ(events, std::vector<int>{row.target});
        Step(2, kDt);  // two waiting frames, then the movement starts
        ASSERT_EQ(snap->LerpStep(), 3);
        // Gives 40 frames for one page and 80 for two. Halfway through, easing has already covered
        // three quarters: 450 of 600 units.
        const int frames = static_cast<int>(std::lround(row.seconds / kDt));
        Step(frames / 2, kDt);
        EXPECT_NEAR(X(), from + (PageX(row.target) - from) * 0.75f, 2.0f);  // 1 - (1 - 0.5)^2
        // One frame short of the full time the movement must still be running; the two steps after
        // it let it finish and land exactly on the page.
        Step(frames / 2 - 1, kDt);
        EXPECT_EQ(snap->LerpStep(), 3);
        Step(2, kDt);
        EXPECT_EQ(snap->LerpStep(), 0);
        EXPECT_FLOAT_EQ(X(), PageX(row.target));
    }
}

TEST_F(ScrollSnapTest, DragEndsOnTheNearestPageOrTurnsOneOnAFastSwipe) {
    AddSnap();
    struct Row {
        const char* name;
        int fromPage;
        float distance;
        int frames;
        int page;
    };
    // A drag of at most 30 frames turns one page if it is long enough: 120 does, 80 does not. A
    // slower one goes to the nearest page, so 250 stays and 400 moves on, with the border at 300.
    // The same 120 units turn the page in 30 frames but not in 31. Dragging back from page 0 stays
    // there.
    for (const Row& row : {Row{"fast 150 forward", 0, 150, 20, 1}, Row{"fast 80 stays", 0, 80, 20, 0},
                           Row{"slow 250 stays", 0, 250, 40, 0}, Row{"slow 400 nearest", 0, 400, 40, 1},
                           Row{"fast 150 back", 1, -150, 10, 0}, Row{"fast 150 back at page 0", 0, -150, 10, 0},
                           Row{"fast but past half", 0, 350, 20, 1}, Row{"exactly 30 frames", 1, 120, 30, 2},
                           Row{"31 frames", 1, 120, 31, 1}}) {
        SCOPED_TRACE(row.name);
        snap->ChangeScreen(row.fromPage, false);
        Settle();
        Drag(row.distance, row.frames);
        Settle();
        EXPECT_EQ(snap->CurrentScreen(), row.page);
        EXPECT_FLOAT_EQ(X(), PageX(row.page));
    }
}

TEST_F(ScrollSnapTest, PageCommandsStayInRangeAndEventsOnlyOnChange) {
    AddSnap();
    prev->Press();
    EXPECT_TRUE(events.empty());
    next->Press();
    next->Press();
    next->Press();
    // The presses follow each other without a frame between them, so each counts from the target
    // page rather than from where the content stands. The third finds no further page and sends
    // nothing.
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    EXPECT_EQ(snap->TargetScreen(), 2);
    snap->ChangeScreen(0, false);
    // With false as second argument the page changes silently, so the list is as before.
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
    snap->ChangeScreen(-1);
    EXPECT_EQ(snap->CurrentScreen(), 0);
}

TEST_F(ScrollSnapTest, DragDuringAMovementStopsIt) {
    AddSnap();
    snap->NextScreen();
    // Two of these frames are waiting time, so the content is stopped early in its move, between
    // two pages.
    Step(10, kDt);
    const float where = X();
    eng::PointerEventData data;
    snap->OnBeginDrag(data);
    snap->OnDrag(data);
    EXPECT_EQ(snap->LerpStep(), 0);
    Step(10, kDt);
    // The drag has not ended, so nothing pulls the content to a page yet.
    EXPECT_FLOAT_EQ(X(), where);
}

TEST_F(ScrollSnapTest, PaginationKeepsOneToggleOn) {
    SceneObject* dots = eng::CreateUIObject("Dots", view->GetTransform()->Parent());
    std::vector<eng::Toggle*> toggles;
    for (int k = 0; k < 3; ++k)
        toggles.push_back(eng::CreateUIObject("Dot", dots->GetTransform())->AddComponent<eng::Toggle>());
    snap = view->AddComponent<ScrollSnap>();
    // Set before the first frame, so the dots are known when the component initialises.
    snap->Pagination = dots;
    Step(1, kDt);
    for (int page : {0, 1, 2, 1}) {
        // Page 0 is already current and is checked without a command; the rest goes forward twice
        // and then back once.
        if (page != snap->CurrentScreen()) snap->ChangeScreen(page, true);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(toggles[size_t(k)]->IsOn(), k == page) << page << " " << k;
    }
}

TEST_F(ScrollSnapTest, DestroyedSnapLeavesNoListenerOnTheButtons) {
    AddSnap();
    EXPECT_EQ(next->onClick.Count(), 1u);
    eng::Destroy(snap);
    // Destroy is followed by a frame so that the removal has taken place before the listeners are
    // counted.
    Step(1, kDt);
    EXPECT_EQ(next->onClick.Count(), 0u);
    EXPECT_EQ(prev->onClick.Count(), 0u);
    next->Press();
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollSnapTest, SinglePageHoldsItsPosition) {
    // Removes the last page first, so the remaining index stays valid, and at once, so the
    // component finds a single page when it initialises.
    for (int k = 2; k >= 1; --k) eng::DestroyNow(content->GetChild(k)->Owner());
    AddSnap();
    ASSERT_TRUE(snap->IsInitialized());
    // With one page there is no neighbour to measure a distance to, so it stays 0.
    EXPECT_FLOAT_EQ(snap->MaxDistance(), 0);
    next->Press();
    Step(5, kDt);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(X(), PageX(0));
}

}  // namespace
