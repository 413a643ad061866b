/*
 * Passes destruction requests to the current engine; a null object, or a call made while no engine
 * exists, is ignored.
 */
#include "platform/engine/scene/Lifetime.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Object.h"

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
