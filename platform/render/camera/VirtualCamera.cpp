/*
 * Works out a pose in stages: the own transform first, then the follow target's position, then the
 * look-at rotation. State only reads, while UpdateState also writes the result back to the
 * transform; enabling and disabling keep the registry's list current.
 */
#include "platform/render/camera/VirtualCamera.h"

#include "platform/render/camera/CameraRegistry.h"

namespace eng {

CameraState VirtualCamera::State() const {
    const Transform* own = GetTransform();
    CameraState s;
    s.lens = lens_;
    s.position = own->Position();
    s.rotation = own->Rotation();
    if (const Transform* target = follow_.Get()) {
        const Vector3 offset =
            followSpace_ == FollowOffsetSpace::Target ? target->Rotation() * followOffset_ : followOffset_;
        s.position = target->Position() + offset;
    }
    if (const Transform* target = lookAt_.Get()) {
        // Measured from the position after the follow step, so this block must stay second.
        const Vector3 towards = target->Position() + lookAtOffset_ - s.position;
        // Closer than about 1e-6 units there is no usable direction, so the own rotation stays.
        if (towards.SqrMagnitude() > 1e-12f) s.rotation = Quaternion::LookRotation(towards, Vector3::Up());
    }
    return s;
}

CameraState VirtualCamera::UpdateState() {
    CameraState s = State();
    if (follow_ || lookAt_) GetTransform()->SetPositionAndRotation(s.position, s.rotation);
    return s;
}

void VirtualCamera::OnEnable() {
    if (CameraRegistry* registry = CameraRegistry::Current()) registry->Add(this);
}

void VirtualCamera::OnDisable() {
    if (CameraRegistry* registry = CameraRegistry::Current()) registry->Remove(this);
}

}  // namespace eng
