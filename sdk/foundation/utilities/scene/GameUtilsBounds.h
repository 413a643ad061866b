#pragma once
// GameUtils, the bounding box of an object tree.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Bounds.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Tells whether an object carries a component of one type (see ComponentType).
using ComponentTypeTest = std::function<bool(const eng::SceneObject&)>;
/// The test for component type T (derived types included).
template <class T>
ComponentTypeTest ComponentType() {
    return [](const eng::SceneObject& object) { return object.GetComponent<T>() != nullptr; };
}

/// The world box of the node's own enabled renderer (else an empty box at its position), grown
/// to enclose the boxes of its direct children in sibling order, each computed the same way.
/// A child is skipped when inactive in the hierarchy, when its name begins with a text of
/// ignoreObjPrefix, or when it carries a component of ignoreComponents; the start is never
/// skipped. A none node raises NullReferenceException.
eng::Bounds GetHierarchyBounds(eng::Transform* node, const std::vector<std::string>& ignoreObjPrefix = {},
                               const std::vector<ComponentTypeTest>& ignoreComponents = {});

}  // namespace Quorvin::SDK::Utilities::GameUtils
