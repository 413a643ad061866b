/*
 * Finds a scene node by name with a recursive walk, and runs an action after a wait. The public
 * overloads filter out null and empty input, so Search can rely on a valid node.
 */
#include "sdk/foundation/dispatch/EntityUtils.h"

namespace Quorvin::SDK::Utilities::EntityUtils {
namespace {

eng::Transform* Search(eng::Transform* node, const std::string& name) {
    if (node->Owner()->Name() == name) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (eng::Transform* found = Search(node->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

eng::Transform* GetDeepChild(eng::Transform* node, const std::string& name) {
    if (!node || name.empty()) return nullptr;
    return Search(node, name);
}

eng::SceneObject* GetDeepChild(eng::SceneObject* obj, const std::string& name) {
    if (!obj) return nullptr;
    eng::Transform* found = GetDeepChild(obj->GetTransform(), name);
    return found ? found->Owner() : nullptr;
}

// Both parameters are taken by value because the coroutine outlives the call; a reference could
// dangle after the wait.
eng::Task InvokeDelayedAction(std::function<void()> action, float delay) {
    if (delay > 0)
        co_await eng::WaitSeconds(delay);
    else
        co_await eng::NextFrame();
    if (action) action();
}

}  // namespace Quorvin::SDK::Utilities::EntityUtils
