/*
 * Sends made-up pointer events straight to an object's handlers. The entry points build a new
 * event with FreshPointer, in which the object is both pressed and under the pointer, and pass it
 * to Execute with the handler method to run.
 */
#include "platform/ui/ExecuteEvents.h"

namespace eng {

namespace {

PointerEventData FreshPointer(GameObject* go) {
    PointerEventData d;
    d.pointerId = -1;
    d.pointerCurrentRaycast = go;
    d.rawPointerPress = go;
    d.pointerPress = go;
    d.eligibleForClick = true;
    return d;
}

}  // namespace

bool ExecuteEvents::Click(GameObject* go) {
    PointerEventData d = FreshPointer(go);
    return Execute<IPointerClickHandler>(go, d, &IPointerClickHandler::OnPointerClick);
}

void ExecuteEvents::EnterDownUp(GameObject* go) {
    PointerEventData d = FreshPointer(go);
    d.pointerEnter = go;
    Ref<GameObject> target(go);  // a handler may destroy it
    // Get is called again for each event, so a target destroyed by one handler is not handed to
    // the next as a stale pointer.
    Execute<IPointerEnterHandler>(target.Get(), d, &IPointerEnterHandler::OnPointerEnter);
    Execute<IPointerDownHandler>(target.Get(), d, &IPointerDownHandler::OnPointerDown);
    Execute<IPointerUpHandler>(target.Get(), d, &IPointerUpHandler::OnPointerUp);
}

void ExecuteEvents::Down(GameObject* go) {
    PointerEventData d = FreshPointer(go);
    Execute<IPointerDownHandler>(go, d, &IPointerDownHandler::OnPointerDown);
}

void ExecuteEvents::Up(GameObject* go) {
    PointerEventData d = FreshPointer(go);
    Execute<IPointerUpHandler>(go, d, &IPointerUpHandler::OnPointerUp);
}

}  // namespace eng
