#pragma once
// A value between minValue and maxValue (whole numbers optional). Pressing or dragging on it
// sets the value from the pointer's place along its rect; a fill rect and a handle rect, when
// set, follow the value through their anchors. onValueChanged reports every change.
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Ref.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Control.h"

namespace eng {

class Slider : public Control, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float MinValue() const { return min_; }
    void SetMinValue(float v);
    float MaxValue() const { return max_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float Value() const { return value_; }
    /// Clamped (and rounded with wholeNumbers); a change notifies the listeners.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    float min_ = 0.f;
    float max_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace eng
