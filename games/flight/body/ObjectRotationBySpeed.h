#pragma once
// Turns the flying creature's visible model to face its velocity and banks it by the steering
// angle, after each frame's other work.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

namespace eng {
class RigidBody;
class Transform;
}  // namespace eng
class IZRotation;

class ObjectRotationBySpeed : public eng::GameBehaviour {
public:
    eng::Ref<eng::Transform> RotatingObject;
    eng::Ref<eng::RigidBody> BodyToFollow;
    bool MakeRotation = false;

    /// Keeps the steering source and puts the model back to its rest rotation.
    void ResetRotation(IZRotation* zrot);
    void AfterUpdate() override;

private:
    IZRotation* zrot_ = nullptr;
    eng::Vector3 prevForward_;
};
