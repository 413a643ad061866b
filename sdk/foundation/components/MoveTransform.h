#pragma once
// A scripted move of a node from its current pose to a target pose along an easing curve over
// scaled game time, optionally with its orthographic camera's size. The owner calls Update once a
// frame. Holds the node and camera by handle: a destroyed one is no longer touched. Main thread.
#include <optional>

#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Easing.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/camera/Camera.h"

namespace Quorvin::SDK::Utilities {

class MoveTransform {
public:
    /// A new active move starting frameDelay frames from now. Without a target position the node
    /// keeps its position, without a target rotation its local rotation; with neither, raises
    /// ArgumentException "No targets defined" (a target size alone is not enough). A target
    /// size drives the camera of the node's own object, if it has one.
    MoveTransform(eng::Transform* trans, std::optional<eng::Vector3> targetPosition,
                  std::optional<eng::Quaternion> targetRotation, std::optional<float> targetOrthographicSize,
                  float duration, int frameDelay, eng::Ease easing);

    /// The per-frame step: nothing while inactive or before the start frame; then the eased pose
    /// at the time since the start, and the targets exactly once the duration has passed (which
    /// ends the move).
    void Update();
    /// True until the move has reached its targets.
    bool isActive() const { return isActive_; }

private:
    eng::Ref<eng::Transform> trans_;
    eng::Ref<eng::Camera> camera_;
    float startTime_ = -1000;
    float duration_;
    int startFrame_;
    eng::Vector3 posFrom_, posTo_;
    eng::Quaternion rotFrom_, rotTo_;
    float cameraSizeFrom_ = 0, cameraSizeTo_ = 0;
    eng::Ease easing_;
    bool isActive_ = true;
};

}  // namespace Quorvin::SDK::Utilities
