#pragma once
// Keeps its object at a target's world position plus an offset, after each frame's updates.
#include <optional>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Vector3.h"

class FollowTransform : public eng::GameBehaviour {
public:
    // Scene-set fields.
    eng::Ref<eng::Transform> target;
    eng::Vector3 offset{0, 0, 0};

    /// Replaces the target and, when one is given, the offset.
    void SetTarget(eng::Transform* newTarget, std::optional<eng::Vector3> newOffset = std::nullopt);

    void AfterUpdate() override;
};
