#pragma once
// The state of one pointer (a finger) as the UI event system sees it, handed to the handlers.
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector2.h"

namespace eng {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    /// Screen pixels, origin bottom-left.
    Vector2 position;
    /// Movement since the previous event of this pointer.
    Vector2 delta;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// The topmost raycast target under the pointer at this event (may be null).
    Ref<SceneObject> pointerCurrentRaycast;
    /// The object that took the press (a down or click handler), cleared when a drag takes over.
    Ref<SceneObject> pointerPress;
    /// The raycast target hit at the press.
    Ref<SceneObject> rawPointerPress;
    /// The object receiving drag events.
    Ref<SceneObject> pointerDrag;
    /// The object that received the pointer-enter event.
    Ref<SceneObject> pointerEnter;
    bool dragging = false;
    /// Still a click when released (no drag took over).
    bool eligibleForClick = false;
    /// Set by a handler to tell later listeners it took the event.
    bool used = false;

    void Use() { used = true; }
};

}  // namespace eng
