#pragma once
// One ray-cast hit. The handles read as null once the collider's object is destroyed, so a
// hit buffer may be kept between casts.
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

namespace eng {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
    /// Where the ray entered the collider, in world space.
    Vector3 point;
    /// Surface normal at the point.
    Vector3 normal;
    /// Distance from the ray's origin to the point.
    float distance = 0;
    Ref<Collider> collider;
    /// The body the collider is attached to, if any.
    Ref<RigidBody> rigidbody;
    /// The body's transform when there is a body, else the collider's.
    Ref<Transform> transform;
};

}  // namespace eng
