/*
 * Removes objects whose destruction the engine defers to the end of the frame. SafeDestroy marks
 * the name in the meantime, and IsDestroyed recognises that mark as well as a dead handle.
 */
#include "sdk/foundation/utilities/scene/GameUtilsLifetime.h"

#include <string>
#include <vector>

#include "platform/engine/scene/Lifetime.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace Quorvin::SDK::Utilities::GameUtils {

void DestroyAllChildren(eng::Transform* parent) {
    if (!parent) throw NullReferenceException("DestroyAllChildren: the parent is none");
    // Counting upward works because queued children stay attached; detaching inside the loop would
    // shift the indices.
    for (int i = 0; i < parent->ChildCount(); ++i) eng::Destroy(parent->GetChild(i)->Owner());
    parent->DetachChildren();
}

void SafeDestroy(eng::SceneObject* obj) {
    if (!obj) throw NullReferenceException("SafeDestroy: the object is none");
    obj->SetName(obj->Name() + DESTROYED_NAME_SUFFIX);
    eng::Destroy(obj);
}

bool IsDestroyed(const eng::Ref<eng::SceneObject>& obj) {
    eng::SceneObject* object = obj.Get();
    if (!object) return true;
    const std::string name = object->Name();
    const std::string suffix = DESTROYED_NAME_SUFFIX;
    // The size test comes first because the unsigned subtraction would wrap for names shorter than
    // the suffix.
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
