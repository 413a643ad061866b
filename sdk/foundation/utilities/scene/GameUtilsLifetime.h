#pragma once
// GameUtils, object lifetime: destroying children at once from the hierarchy's point of view,
// a destroy that renames first, and the matching test.
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Queues every direct child's object for destruction (end of frame) and detaches them all at
/// once, so the parent has no children when the call returns.
void DestroyAllChildren(eng::Transform* parent);
/// Appends "!Old" to the object's name, then queues it for destruction; until the end of the
/// frame it stays in the hierarchy but no longer matches its old name.
void SafeDestroy(eng::SceneObject* obj);
/// True when the object is none, destroyed by the engine, or its name ends with "!Old".
bool IsDestroyed(const eng::Ref<eng::SceneObject>& obj);

}  // namespace Quorvin::SDK::Utilities::GameUtils
