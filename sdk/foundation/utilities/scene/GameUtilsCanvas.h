#pragma once
// GameUtils, its own canvas root (independent of CanvasUtils): lookups under the active object
// "Canvas" and a name index of a subtree. Main thread only.
#include <string>
#include <unordered_map>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Vector3.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Object name to node, the first node of a name winning.
using CanvasItemMap = std::unordered_map<std::string, eng::Ref<eng::Transform>>;

/// The current canvas root, without looking it up (none until FindInCanvasInit).
eng::Transform* GetCanvas();
/// The root becomes the node of the active object "Canvas"; raises NullReferenceException when
/// there is none.
void FindInCanvasInit();
/// FindInCanvasInit when there is no root, then FindDeepChild(root, name) (none when missing).
eng::Transform* FindInCanvas(const std::string& name);
/// The object of FindInCanvas; raises NullReferenceException when it is missing.
eng::SceneObject* FindInCanvasGO(const std::string& name);
/// Drops the name index.
void FindInCanvasFinalize();
/// Adds name -> node for the node and its whole subtree in pre-order, unless the name is already
/// indexed; makes the index when there is none.
void InitCanvasItems(eng::Transform* node);
/// The name index, or none.
const CanvasItemMap* CanvasItems();
/// The component-wise product of the local scales of the node and of its ancestors below the
/// GameUtils canvas root.
eng::Vector3 LossyScaleInCanvas(eng::Transform* node);

/// Forgets the root and the index (tests).
void ResetCanvasForTests();

}  // namespace Quorvin::SDK::Utilities::GameUtils
