/*
 * Builds a pointer record for one object and passes it straight to Execute, so no hit test takes
 * part and the input state is not consulted. Only Click reports whether a handler ran.
 */
#include "platform/ui/events/PointerEvents.h"

namespace eng {

namespace {

// The object stands as both hit and press target, while positions, pointerDrag and pointerEnter
// keep their defaults.
PointerEventData FreshPointer(SceneObject* object) {
    PointerEventData d;
    d.pointerId = -1;
    d.pointerCurrentRaycast = object;
    d.rawPointerPress = object;
    d.pointerPress = object;
    d.eligibleForClick = true;
    return d;
}

}  // namespace

bool PointerEvents::Click(SceneObject* object) {
    PointerEventData d = FreshPointer(object);
    return Execute<IPointerClickHandler>(object, d, &IPointerClickHandler::OnPointerClick);
}

void PointerEvents::EnterDownUp(SceneObject* object) {
    PointerEventData d = FreshPointer(object);
    d.pointerEnter = object;
    // Enter, down and up share one record, so a used flag set in the first stays set for the
    // others.
    Ref<SceneObject> target(object);  // a handler may destroy it
    Execute<IPointerEnterHandler>(target.Get(), d, &IPointerEnterHandler::OnPointerEnter);
    Execute<IPointerDownHandler>(target.Get(), d, &IPointerDownHandler::OnPointerDown);
    Execute<IPointerUpHandler>(target.Get(), d, &IPointerUpHandler::OnPointerUp);
}

void PointerEvents::Down(SceneObject* object) {
    PointerEventData d = FreshPointer(object);
    Execute<IPointerDownHandler>(object, d, &IPointerDownHandler::OnPointerDown);
}

void PointerEvents::Up(SceneObject* object) {
    PointerEventData d = FreshPointer(object);
    Execute<IPointerUpHandler>(object, d, &IPointerUpHandler::OnPointerUp);
}

}  // namespace eng
