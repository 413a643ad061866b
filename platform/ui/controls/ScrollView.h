#pragma once
// A scroll view: its content rect moves inside a viewport rect (its own rect when none is set)
// by drags along the enabled axes, following the pointer from where it pressed, without
// inertia. Clamped movement keeps the viewport inside the content (a content smaller than the
// viewport counts as viewport-sized around its pivot).
// The normalised position is 0 at the left / bottom edge of the content and 1 at the right / top;
// setting it moves the content at once. onValueChanged reports the normalised position whenever
// it changes: at once for changes made through the scroll view, and in AfterUpdate for moves of
// the content made elsewhere.
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/canvas/RectTransform.h"

namespace eng {

class ScrollView : public GameBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Event<Vector2> onValueChanged;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* c);
    /// The viewport, or the scroll view's own rect when none is set.
    RectTransform* Viewport() const;
    /// Sets the viewport; it clips the content: a viewport without a RectMask is given one.
    void SetViewport(RectTransform* v);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& p);
    float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAlong(0, v); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAlong(1, v); }
    /// True between the begin and the end of a drag.
    bool Dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void AfterUpdate() override;

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    Bounds2 ViewBounds() const;
    Bounds2 ContentBounds() const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);
    /// Moves the content by a delta in viewport space.
    void MoveContent(const Vector2& viewportDelta);
    bool PointerInViewport(const Vector2& screen, Vector2& local) const;
    void ReportIfChanged();
    void EnsureBaseline();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;  // content anchored position at the begin
    Vector2 lastReported_{-1.f, -1.f};
    bool reported_ = false;
};

}  // namespace eng
