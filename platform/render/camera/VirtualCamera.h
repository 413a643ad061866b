#pragma once
// A virtual camera: a wished-for pose and lens that the camera brain on the main camera
// follows. The live virtual camera is the enabled one with the highest priority (ties: the
// one enabled last); the brain blends between live cameras as they change.
// With a follow target the position is the target's position plus the offset (in world axes
// or in the target's own axes); with a look-at target the rotation faces the target's position
// plus its offset (world axes). Without targets the virtual camera's own transform is used.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/CameraState.h"

namespace eng {

enum class FollowOffsetSpace { World, Target };

class VirtualCamera : public Behaviour {
public:
    static constexpr int kDefaultPriority = 10;

    int Priority() const { return priority_; }
    void SetPriority(int p) { priority_ = p; }

    /// The followed transform, or null.
    Transform* Follow() const { return follow_.Get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    const Vector3& FollowOffset() const { return followOffset_; }
    void SetFollowOffset(const Vector3& offset) { followOffset_ = offset; }
    FollowOffsetSpace GetFollowOffsetSpace() const { return followSpace_; }
    void SetFollowOffsetSpace(FollowOffsetSpace s) { followSpace_ = s; }

    /// The transform looked at, or null.
    Transform* LookAt() const { return lookAt_.Get(); }
    void SetLookAt(Transform* target) { lookAt_ = target; }
    const Vector3& LookAtOffset() const { return lookAtOffset_; }
    void SetLookAtOffset(const Vector3& offset) { lookAtOffset_ = offset; }

    /// The lens the camera takes while this virtual camera is live.
    CameraLens& Lens() { return lens_; }
    const CameraLens& Lens() const { return lens_; }
    void SetLens(const CameraLens& l) { lens_ = l; }

    /// The pose and lens this virtual camera asks for now.
    CameraState State() const;
    /// State(), also moving this object's transform to the computed pose.
    CameraState UpdateState();

    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = kDefaultPriority;
    Ref<Transform> follow_;
    Vector3 followOffset_;
    FollowOffsetSpace followSpace_ = FollowOffsetSpace::World;
    Ref<Transform> lookAt_;
    Vector3 lookAtOffset_;
    CameraLens lens_;
};

}  // namespace eng
