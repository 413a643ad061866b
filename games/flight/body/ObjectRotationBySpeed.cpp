/*
 * Eases the model towards its direction of flight, with a roll taken from the steering source that
 * ResetRotation stores; without a source the roll is zero.
 */
#include "games/flight/body/ObjectRotationBySpeed.h"

#include "games/flight/body/IZRotation.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/spatial/RigidBody.h"

using eng::Quaternion;
using eng::Vector3;

void ObjectRotationBySpeed::ResetRotation(IZRotation* zrot) {
    zrot_ = zrot;
    if (eng::Transform* model = RotatingObject.Get()) model->SetLocalRotation(Quaternion::Identity());
}

void ObjectRotationBySpeed::AfterUpdate() {
    eng::Transform* model = RotatingObject.Get();
    eng::RigidBody* body = BodyToFollow.Get();
    if (!MakeRotation || !model || !body) return;
    prevForward_ = model->Forward();
    const Vector3 v = body->Velocity();
    // Below a speed of 1 the direction is too unsteady to follow, so the model holds its pose.
    if (v.SqrMagnitude() < 1) return;
    const Vector3 d = v.Normalized();
    if (Vector3::Angle(d, model->Forward()) <= 0.3f) return;
    const float z = zrot_ ? zrot_->ZRotation() : 0.0f;
    const Vector3 up = Quaternion::AngleAxis(-z, Vector3::Forward()) * body->GetTransform()->Up();
    // Each call closes a tenth of the remaining turn: 30 degrees becomes 27, then 24.3.
    model->SetRotation(Quaternion::Slerp(model->Rotation(), Quaternion::LookRotation(d, up), 0.1f));
}
