/*
 * Drives an object's pointer handlers from code instead of from real input. A new event is filled
 * in by FreshPointer and given to Execute along with the interface and method to call; EnterDownUp
 * runs three handlers in a row on one event.
 */
#include "platform/ui/PointerEvents.h"

namespace eng {

namespace {

PointerEventData FreshPointer(SceneObject* go) {
    PointerEventData d;
    d.pointerId = -1;
    d.pointerCurrentRaycast = go;
    d.rawPointerPress = go;
    d.pointerPress = go;
    d.eligibleForClick = true;
    return d;
}

}  // namespace

bool PointerEvents::Click(SceneObject* go) {
    PointerEventData d = FreshPointer(go);
    return Execute<IPointerClickHandler>(go, d, &IPointerClickHandler::OnPointerClick);
}

void PointerEvents::EnterDownUp(SceneObject* go) {
    PointerEventData d = FreshPointer(go);
    d.pointerEnter = go;
    Ref<SceneObject> target(go);  // a handler may destroy it
    // The order is that of a real press: enter, down, up. The target is fetched anew before each
    // step because the previous handler may have destroyed it.
    Execute<IPointerEnterHandler>(target.Get(), d, &IPointerEnterHandler::OnPointerEnter);
    Execute<IPointerDownHandler>(target.Get(), d, &IPointerDownHandler::OnPointerDown);
    Execute<IPointerUpHandler>(target.Get(), d, &IPointerUpHandler::OnPointerUp);
}

void PointerEvents::Down(SceneObject* go) {
    PointerEventData d = FreshPointer(go);
    Execute<IPointerDownHandler>(go, d, &IPointerDownHandler::OnPointerDown);
}

void PointerEvents::Up(SceneObject* go) {
    PointerEventData d = FreshPointer(go);
    Execute<IPointerUpHandler>(go, d, &IPointerUpHandler::OnPointerUp);
}

}  // namespace eng
