#pragma once
// A 2D contact as the engine describes one. The 2D layer has no contact response, so nothing
// raises it; it exists for the contact hooks' signatures.
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector2.h"

namespace eng {

class Collider2D;
class SceneObject;
class RigidBody2D;

struct Collision2D {
    /// The other collider.
    Ref<Collider2D> collider;
    /// The receiving collider (named as in the engine).
    Ref<Collider2D> otherCollider;
    Ref<RigidBody2D> rigidbody;
    Ref<SceneObject> object;
    Vector2 relativeVelocity;
};

}  // namespace eng
