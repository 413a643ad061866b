#pragma once
// Interfaces a component implements to receive UI pointer events. The event system calls them
// on the first object, from the hit target up its parents, that has an active and enabled
// implementer, and there on every such component in component order.
#include "platform/ui/events/PointerEventData.h"

namespace eng {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// The pointer came over the object (at a press, for touches).
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// The pointer left the object (at a release, for touches).
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// A pointer pressed on the object.
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that pressed on the object was released (anywhere) or taken by a drag.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Pressed and released on the object without a drag in between.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pointer moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Each move of a dragging pointer.
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The dragging pointer was released.
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace eng
