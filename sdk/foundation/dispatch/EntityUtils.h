#pragma once
// Name search over a node and its descendants that never fails, and a delayed action on a
// behaviour. Main thread only.
#include <functional>
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/tasks/Task.h"
#include "platform/engine/scene/Transform.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::EntityUtils {

/// None for an empty name (tested first); else the node itself when its name matches, else its
/// first descendant depth-first in sibling order, else none.
eng::Transform* GetDeepChild(eng::Transform* node, const std::string& name);
/// The object found the same way from the object's node, or none.
eng::SceneObject* GetDeepChild(eng::SceneObject* obj, const std::string& name);
/// The component T of the object found, or none.
template <class T>
T* GetDeepChild(eng::Transform* node, const std::string& name) {
    eng::Transform* found = GetDeepChild(node, name);
    return found ? found->Owner()->GetComponent<T>() : nullptr;
}
/// The object form of GetDeepChild<T>.
template <class T>
T* GetDeepChild(eng::SceneObject* obj, const std::string& name) {
    return obj ? GetDeepChild<T>(obj->GetTransform(), name) : nullptr;
}

/// A task that waits delay seconds of scaled time (one frame when delay is 0 or less), then
/// calls the action once.
eng::Task InvokeDelayedAction(std::function<void()> action, float delay);
/// Starts InvokeDelayedAction as a task of owner and returns owner; the action is dropped when
/// the owner's tasks stop first (its object deactivated or destroyed).
template <class T>
T* DelayedActionInvoke(T* owner, std::function<void()> action, float delay) {
    if (!owner) throw NullReferenceException("DelayedActionInvoke: the owner is none");
    static_cast<eng::GameBehaviour*>(owner)->StartTask(InvokeDelayedAction(std::move(action), delay));
    return owner;
}

}  // namespace Quorvin::SDK::Utilities::EntityUtils
