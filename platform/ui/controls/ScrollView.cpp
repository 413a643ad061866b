/*
 * Scrolls by moving the content's anchored position, and measures everything in the viewport's
 * local space. Drags and normalised setters both compute a viewport-space delta, pass it to
 * MoveContent and then report. Reporting compares the current normalised position with the last
 * one stored, so a baseline has to exist before the content moves or that move would go
 * unreported.
 */
#include "platform/ui/controls/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectConversions.h"
#include "platform/ui/canvas/RectMask.h"

namespace eng {

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

void ScrollView::SetViewport(RectTransform* v) {
    viewport_ = v;
    if (v && !v->Owner()->GetComponent<RectMask>()) v->Owner()->AddComponent<RectMask>();
}

void ScrollView::SetContent(RectTransform* c) {
    content_ = c;
    // New content starts with a fresh baseline, so swapping it does not by itself raise
    // onValueChanged.
    reported_ = false;
}

ScrollView::Bounds2 ScrollView::ViewBounds() const {
    RectTransform* v = Viewport();
    if (!v) return {};
    Rect r = v->GetRect();
    return {r.Min(), r.Max()};
}

ScrollView::Bounds2 ScrollView::ContentBounds() const {
    RectTransform* c = Content();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    // Starting from inverted infinities lets the first corner set both bounds.
    Bounds2 b{Vector2(INFINITY, INFINITY), Vector2(-INFINITY, -INFINITY)};
    for (const Vector3& w : c->GetWorldCorners()) {
        // Measuring the corners in viewport space gives an axis-aligned box even when the content
        // is scaled or rotated relative to the viewport.
        Vector3 p = v->InverseTransformPoint(w);
        b.min = Vector2::Min(b.min, Vector2(p.x, p.y));
        b.max = Vector2::Max(b.max, Vector2(p.x, p.y));
    }
    // A content smaller than the view counts as view-sized, grown around its pivot.
    Bounds2 view = ViewBounds();
    Vector2 pivot = c->Pivot();
    for (int i = 0; i < 2; ++i) {
        float excess = view.Size()[i] - b.Size()[i];
        if (excess > 0) {
            // For a view 100 high and content 60 high with pivot 1, the minimum drops by 40 and
            // the maximum stays, so top-aligned content remains at the top.
            b.min[i] -= excess * pivot[i];
            b.max[i] += excess * (1.f - pivot[i]);
        }
    }
    return b;
}

float ScrollView::NormalizedAlong(int axis) const {
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    float hidden = content.Size()[axis] - view.Size()[axis];
    // With nothing hidden the ratio would divide by about zero, so the answer is just one end or
    // the other.
    if (hidden <= 1e-4f) return view.min[axis] > content.min[axis] + 1e-4f ? 1.f : 0.f;
    return (view.min[axis] - content.min[axis]) / hidden;
}

Vector2 ScrollView::NormalizedPosition() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }

void ScrollView::SetNormalizedAlong(int axis, float value) {
    if (!Content()) return;
    // Recorded before the move, so that the report at the end has an old value to compare with.
    EnsureBaseline();
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds();
    float hidden = std::max(0.f, content.Size()[axis] - view.Size()[axis]);
    // With the view starting at 0, 200 hidden and a value of 0.25, the content's minimum must sit
    // at -50.
    float wantedMin = view.min[axis] - value * hidden;
    Vector2 delta;
    delta[axis] = wantedMin - content.min[axis];
    if (std::fabs(delta[axis]) > 1e-4f) MoveContent(delta);
    ReportIfChanged();
}

void ScrollView::SetNormalizedPosition(const Vector2& p) {
    // The axes are set one after the other, so a change in both can raise onValueChanged twice.
    SetNormalizedAlong(0, p.x);
    SetNormalizedAlong(1, p.y);
}

void ScrollView::MoveContent(const Vector2& viewportDelta) {
    RectTransform* c = Content();
    RectTransform* v = Viewport();
    if (!c || !v) return;
    // The anchored position is in the parent's space, so the delta goes from viewport to world and
    // then to the parent.
    Vector3 world = v->TransformVector(Vector3(viewportDelta.x, viewportDelta.y, 0));
    Transform* parent = c->Parent();
    Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    c->SetAnchoredPosition(c->AnchoredPosition() + Vector2(local.x, local.y));
}

bool ScrollView::PointerInViewport(const Vector2& screen, Vector2& local) const {
    RectTransform* v = Viewport();
    if (!v) return false;
    Canvas* canvas = Canvas::Of(Owner());
    return RectConversions::ScreenPointToLocalPointInRectangle(*v, screen, canvas ? canvas->EventCamera() : nullptr,
                                                                    local);
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = Content();
    // From the press: the content keeps to the finger, the drag threshold included.
    if (!c || !PointerInViewport(data.pressPosition, dragStartPointer_)) return;
    // Each drag step is measured from this position and the press point, not from the previous
    // step.
    dragStartContent_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& data) {
    RectTransform* c = Content();
    Vector2 local;
    if (!dragging_ || !c || !PointerInViewport(data.position, local)) return;
    EnsureBaseline();
    // Back to the start, then by the whole pointer movement on the enabled axes.
    Vector2 target = dragStartContent_;
    Vector2 now = c->AnchoredPosition();
    Vector2 back = target - now;
    // Restarting from the stored position keeps earlier clamping corrections from adding up: after
    // an overshoot, the content follows again only once the pointer is back in range.
    if (!(back == Vector2::Zero())) c->SetAnchoredPosition(target);
    Vector2 move = local - dragStartPointer_;
    if (!horizontal_) move.x = 0;
    if (!vertical_) move.y = 0;
    MoveContent(move);
    if (movementType_ == MovementType::Clamped) {
        Bounds2 view = ViewBounds();
        Bounds2 content = ContentBounds();
        Vector2 fix;
        for (int i = 0; i < 2; ++i) {
            // Content starting at 10 in a view starting at 0 is moved by -10. One edge per axis is
            // enough, because ContentBounds is never smaller than the view and closing one gap
            // cannot open the other.
            if (content.min[i] > view.min[i]) fix[i] = view.min[i] - content.min[i];
            else if (content.max[i] < view.max[i]) fix[i] = view.max[i] - content.max[i];
        }
        if (!(fix == Vector2::Zero())) MoveContent(fix);
    }
    ReportIfChanged();
}

void ScrollView::OnEndDrag(PointerEventData& /*data*/) { dragging_ = false; }

void ScrollView::AfterUpdate() { ReportIfChanged(); }

void ScrollView::EnsureBaseline() {
    if (reported_ || !Content()) return;
    lastReported_ = NormalizedPosition();
    reported_ = true;
}

void ScrollView::ReportIfChanged() {
    if (!Content()) return;
    if (!reported_) {
        // The first pass only records where the content is; listeners hear of later changes.
        EnsureBaseline();
        return;
    }
    Vector2 now = NormalizedPosition();
    if (now == lastReported_) return;
    // Stored before the listeners run, so one that scrolls again is compared with the current
    // value and not the old one.
    lastReported_ = now;
    onValueChanged.Invoke(now);
}

}  // namespace eng
