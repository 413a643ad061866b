/*
 * Scrolls a content rectangle behind a viewport, by drag or by normalized position, and announces
 * changes through onValueChanged. Measuring is done in the viewport's local space, where
 * ViewBounds and ContentBounds give two comparable boxes. Moves are worked out there too, and
 * MoveContent converts them to the content's anchored position. A baseline must be recorded before
 * a move, or ReportIfChanged has no old value to compare with.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectConversions.h"

namespace eng {

RectTransform* ScrollView::viewport() const {
    // Without an assigned viewport the scroll view's own rectangle serves.
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollView::SetContent(RectTransform* c) {
    content_ = c;
    // Drops the baseline, so replacing the content does not count as scrolling.
    reported_ = false;
}

ScrollView::Bounds2 ScrollView::ViewBounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollView::Bounds2 ScrollView::ContentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    // Starts inside out, so the first corner sets both limits. Taking corners through world space
    // gives the enclosing box even when the content is scaled or rotated against the viewport.
    Bounds2 b{Vector2(INFINITY, INFINITY), Vector2(-INFINITY, -INFINITY)};
    for (const Vector3& w : c->GetWorldCorners()) {
        Vector3 p = v->InverseTransformPoint(w);
        b.min = Vector2::Min(b.min, Vector2(p.x, p.y));
        b.max = Vector2::Max(b.max, Vector2(p.x, p.y));
    }
    // A content smaller than the view counts as view-sized, grown around its pivot.
    Bounds2 view = ViewBounds();
    Vector2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i) {
        // With a view 100 high and content 60 high the excess is 40: a pivot of 1 adds it all
        // below, a pivot of 0.5 adds 20 on each side.
        float excess = view.size()[i] - b.size()[i];
        if (excess > 0) {
            b.min[i] -= excess * pivot[i];
            b.max[i] += excess * (1.f - pivot[i]);
        }
    }
    return b;
}

float ScrollView::NormalizedAlong(int axis) const {
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    float hidden = content.size()[axis] - view.size()[axis];
    // With nothing hidden the division below would fail or explode, so the answer is just 1 or 0,
    // depending on whether the content starts before the view.
    if (hidden <= 1e-4f) return view.min[axis] > content.min[axis] + 1e-4f ? 1.f : 0.f;
    // A view from 0 to 100 over content from -50 to 150 hides 100, which gives 50 / 100 = 0.5.
    return (view.min[axis] - content.min[axis]) / hidden;
}

Vector2 ScrollView::normalizedPosition() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }

void ScrollView::SetNormalizedAlong(int axis, float value) {
    if (!content()) return;
    EnsureBaseline();
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    float hidden = std::max(0.f, content.size()[axis] - view.size()[axis]);
    // The inverse of NormalizedAlong: with the view starting at 0 and 100 hidden, a value of 0.25
    // puts the content's minimum at -25.
    float wantedMin = view.min[axis] - value * hidden;
    Vector2 delta;
    delta[axis] = wantedMin - content.min[axis];
    if (std::fabs(delta[axis]) > 1e-4f) MoveContent(delta);
    ReportIfChanged();
}

void ScrollView::SetNormalizedPosition(const Vector2& p) {
    // The axes are set and reported one after the other, so a change in both can invoke
    // onValueChanged twice.
    SetNormalizedAlong(0, p.x);
    SetNormalizedAlong(1, p.y);
}

void ScrollView::MoveContent(const Vector2& viewportDelta) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return;
    // Converted as a vector, not a point, so the positions of the viewport and the parent do not
    // enter into the offset.
    Vector3 world = v->TransformVector(Vector3(viewportDelta.x, viewportDelta.y, 0));
    Transform* parent = c->parent();
    Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2(local.x, local.y));
}

bool ScrollView::PointerInViewport(const Vector2& screen, Vector2& local) const {
    RectTransform* v = viewport();
    if (!v) return false;
    Canvas* canvas = Canvas::Of(gameObject());
    return RectConversions::ScreenPointToLocalPointInRectangle(*v, screen, canvas ? canvas->eventCamera() : nullptr,
                                                                    local);
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content();
    // From the press: the content keeps to the finger, the drag threshold included.
    if (!c || !PointerInViewport(data.pressPosition, dragStartPointer_)) return;
    dragStartContent_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& data) {
    RectTransform* c = content();
    Vector2 local;
    if (!dragging_ || !c || !PointerInViewport(data.position, local)) return;
    EnsureBaseline();
    // Back to the start, then by the whole pointer movement on the enabled axes.
    Vector2 target = dragStartContent_;
    Vector2 now = c->anchoredPosition();
    Vector2 back = target - now;
    // Each drag event starts over from where the drag began, so clamping and rounding in earlier
    // events do not add up.
    if (!(back == Vector2::zero())) c->SetAnchoredPosition(target);
    Vector2 move = local - dragStartPointer_;
    if (!horizontal_) move.x = 0;
    if (!vertical_) move.y = 0;
    MoveContent(move);
    if (movementType_ == MovementType::Clamped) {
        Bounds2 view = ViewBounds();
        Bounds2 content = ContentBounds();
        Vector2 fix;
        for (int i = 0; i < 2; ++i) {
            // ContentBounds is at least as large as the view, so closing a gap on one side does
            // not open one on the other.
            if (content.min[i] > view.min[i]) fix[i] = view.min[i] - content.min[i];
            else if (content.max[i] < view.max[i]) fix[i] = view.max[i] - content.max[i];
        }
        if (!(fix == Vector2::zero())) MoveContent(fix);
    }
    ReportIfChanged();
}

void ScrollView::OnEndDrag(PointerEventData& /*data*/) { dragging_ = false; }

// Catches position changes made outside this class, such as a resized content.
void ScrollView::AfterUpdate() { ReportIfChanged(); }

void ScrollView::EnsureBaseline() {
    if (reported_ || !content()) return;
    lastReported_ = normalizedPosition();
    reported_ = true;
}

void ScrollView::ReportIfChanged() {
    if (!content()) return;
    if (!reported_) {
        // The first report just records the position; there is nothing to compare it with yet.
        EnsureBaseline();
        return;
    }
    Vector2 now = normalizedPosition();
    if (now == lastReported_) return;
    // Stored before the handlers run, so one that scrolls again is compared with the new position
    // and not the old.
    lastReported_ = now;
    onValueChanged.Invoke(now);
}

}  // namespace eng
