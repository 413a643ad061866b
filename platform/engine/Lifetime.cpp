/*
 * Passes destroy requests to the current engine, queued or at once; with a null object or no
 * running engine they do nothing.
 */
#include "platform/engine/Lifetime.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace eng {

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (Engine* e = Engine::TryCurrent()) e->QueueDestroy(object, delaySeconds);
}

void DestroyNow(Object* object) {
    if (!object) return;
    if (Engine* e = Engine::TryCurrent()) e->DestroyNow(object);
}

}  // namespace eng
