/*
 * Grows one box over a node and its descendants by recursion: each call starts from the node's own
 * box and encloses the boxes returned for the children that Skipped lets through. A rejected child
 * takes its whole subtree out, and the starting node itself is never tested.
 */
#include "sdk/foundation/utilities/scene/GameUtilsBounds.h"

#include "platform/render/renderers/Renderer.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

bool Skipped(const eng::SceneObject& object, const std::vector<std::string>& prefixes,
             const std::vector<ComponentTypeTest>& types) {
    if (!object.ActiveInHierarchy()) return true;
    const std::string name = object.Name();
    // An empty prefix matches every name and so leaves out all children.
    for (const std::string& prefix : prefixes)
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    for (const ComponentTypeTest& carries : types)
        if (carries && carries(object)) return true;
    return false;
}

}  // namespace

eng::Bounds GetHierarchyBounds(eng::Transform* node, const std::vector<std::string>& ignoreObjPrefix,
                               const std::vector<ComponentTypeTest>& ignoreComponents) {
    if (!node) throw NullReferenceException("GetHierarchyBounds: the node is none");
    const eng::Renderer* renderer = node->Owner()->GetComponent<eng::Renderer>();
    // Without an enabled renderer the node still counts as a point, so an empty parent far away
    // stretches the box to its position.
    eng::Bounds box = renderer && renderer->Enabled() ? renderer->GetBounds()
                                                      : eng::Bounds(node->Position(), eng::Vector3::Zero());
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::Transform* child = node->GetChild(i);
        if (Skipped(*child->Owner(), ignoreObjPrefix, ignoreComponents)) continue;
        box.Encapsulate(GetHierarchyBounds(child, ignoreObjPrefix, ignoreComponents));
    }
    return box;
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
