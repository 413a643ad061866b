/*
 * Works out a camera pose from optional follow and look-at targets. State only computes it,
 * starting from the camera's own transform, while UpdateState also writes it back. Enabling and
 * disabling add the camera to and remove it from the current registry, if there is one.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/render/CameraRegistry.h"

namespace eng {

CameraState VirtualCamera::State() const {
    const Transform* own = transform();
    CameraState s;
    s.lens = lens_;
    s.position = own->position();
    s.rotation = own->rotation();
    if (const Transform* target = follow_.Get()) {
        const Vector3 offset =
            followSpace_ == FollowOffsetSpace::Target ? target->rotation() * followOffset_ : followOffset_;
        s.position = target->position() + offset;
    }
    if (const Transform* target = lookAt_.Get()) {
        // Aims from the followed position, so this must come after the follow step.
        const Vector3 towards = target->position() + lookAtOffset_ - s.position;
        // A target at the camera's position gives no direction, so the current rotation stays.
        if (towards.sqrMagnitude() > 1e-12f) s.rotation = Quaternion::LookRotation(towards, Vector3::up());
    }
    return s;
}

CameraState VirtualCamera::UpdateState() {
    CameraState s = State();
    if (follow_ || lookAt_) transform()->SetPositionAndRotation(s.position, s.rotation);
    return s;
}

void VirtualCamera::OnEnable() {
    if (CameraRegistry* registry = CameraRegistry::Current()) registry->Add(this);
}

void VirtualCamera::OnDisable() {
    if (CameraRegistry* registry = CameraRegistry::Current()) registry->Remove(this);
}

}  // namespace eng
