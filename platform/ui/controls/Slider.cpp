/*
 * Funnels value, range and pointer changes into Set, which clamps, stores, redraws and then
 * notifies. The fill and handle are placed purely through their anchors along the slider's axis,
 * so they follow later size changes of their parent without further work here. Pointer input runs
 * the other way, from a local position to a fraction and then to a value.
 */
#include "platform/ui/controls/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectConversions.h"

namespace eng {

float Slider::Clamped(float v) const {
    if (v < min_)
        v = min_;
    else if (v > max_)
        v = max_;
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // An unchanged value raises no event, but the visuals are still refreshed, since a new minimum
    // or maximum shifts the fraction it stands for.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Passing the current value through Set again fits it to the new range, and listeners are told
    // only if that changes it.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it counts as the low end.
    if (max_ == min_) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f)); }

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        Vector2 amin = fill->AnchorMin();
        Vector2 amax = fill->AnchorMax();
        // At a fraction of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        amin[axis] = Reversed() ? 1.f - n : 0.f;
        amax[axis] = Reversed() ? 1.f : n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vector2 amin = handle->AnchorMin();
        Vector2 amax = handle->AnchorMax();
        // Both anchors meet at one point on this axis, so the handle keeps its own size while
        // moving.
        amin[axis] = amax[axis] = Reversed() ? 1.f - n : n;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (!rt || !IsActive() || !IsInteractable()) return;
    Canvas* canvas = Canvas::Of(Owner());
    Vector2 local;
    if (!RectConversions::ScreenPointToLocalPointInRectangle(*rt, data.position,
                                                                  canvas ? canvas->EventCamera() : nullptr, local))
        return;
    int axis = Axis();
    Rect r = rt->GetRect();
    float length = r.Size()[axis];
    // A rect with no length along the axis gives no fraction, so the value is left alone.
    if (length == 0.f) return;
    // For a rect from -100 with length 200, a pointer at 50 gives 0.75, or 0.25 when reversed.
    // Pointers beyond the ends stick to the nearest end.
    float n = std::clamp((local[axis] - r.Position()[axis]) / length, 0.f, 1.f);
    SetNormalizedValue(Reversed() ? 1.f - n : n);
}

// Pressing already moves the value to the pointer, without waiting for a drag.
void Slider::OnPointerDown(PointerEventData& data) { SetFromPointer(data); }
void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data); }

}  // namespace eng
