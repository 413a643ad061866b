/*
 * Computes one box around a node and its descendants by recursion. The ignore lists are passed
 * down unchanged and tested on children only, so the starting node always counts, even when
 * inactive.
 */
#include "sdk/foundation/GameUtilsBounds.h"

#include "platform/render/Renderer.h"
#include "sdk/foundation/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

bool Skipped(const eng::SceneObject& go, const std::vector<std::string>& prefixes,
             const std::vector<ComponentTypeTest>& types) {
    if (!go.activeInHierarchy()) return true;
    const std::string name = go.name();
    // An empty prefix matches every name and so skips every child.
    for (const std::string& prefix : prefixes)
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    for (const ComponentTypeTest& carries : types)
        if (carries && carries(go)) return true;
    return false;
}

}  // namespace

eng::Bounds GetHierarchyBounds(eng::Transform* node, const std::vector<std::string>& ignoreObjPrefix,
                               const std::vector<ComponentTypeTest>& ignoreComponents) {
    if (!node) throw NullReferenceException("GetHierarchyBounds: the node is none");
    const eng::Renderer* renderer = node->gameObject()->GetComponent<eng::Renderer>();
    // Without an enabled renderer the node still adds a point: at 0, with a child spanning 2 to 4,
    // the result spans 0 to 4.
    eng::Bounds box = renderer && renderer->enabled() ? renderer->bounds()
                                                      : eng::Bounds(node->position(), eng::Vector3::zero());
    for (int i = 0; i < node->childCount(); ++i) {
        eng::Transform* child = node->GetChild(i);
        // Skipping a child drops its whole subtree.
        if (Skipped(*child->gameObject(), ignoreObjPrefix, ignoreComponents)) continue;
        box.Encapsulate(GetHierarchyBounds(child, ignoreObjPrefix, ignoreComponents));
    }
    return box;
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
