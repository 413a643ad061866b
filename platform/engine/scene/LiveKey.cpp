/*
 * Reads the three change counters in the order of LiveKey's fields, which the braces fill by
 * position.
 */
#include "platform/engine/scene/LiveKey.h"

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace eng {

LiveKey LiveKey::Now() {
    return {SceneObject::ActivityChangeCount(), Transform::HierarchyChangeCount(), Behaviour::EnabledChangeCount()};
}

}  // namespace eng
