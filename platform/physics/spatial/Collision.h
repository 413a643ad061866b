#pragma once
// What OnContact receives: the other side of a newly touching collider pair, seen from
// the receiving object.
#include <vector>

#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

namespace eng {

class Collider;
class SceneObject;
class RigidBody;
class Transform;

/// One point of a contact.
struct ContactPoint {
    Vector3 point;
    /// Points away from the other collider, towards the receiving one.
    Vector3 normal;
    /// Negative while the shapes overlap.
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    /// The other collider.
    Ref<Collider> collider;
    /// The body the other collider belongs to, if any.
    Ref<RigidBody> rigidbody;
    /// The other collider's object.
    Ref<SceneObject> object;
    /// The other body's transform when it has a body, else the other collider's.
    Ref<Transform> transform;
    std::vector<ContactPoint> contacts;
    /// The receiving side's velocity relative to the other side's at the contact, before the
    /// contact was resolved.
    Vector3 relativeVelocity;
    /// The total impulse the contact applied to the receiving side during the step.
    Vector3 impulse;

    /// Number of contact points.
    int ContactCount() const { return static_cast<int>(contacts.size()); }
    /// A contact by index (0 .. contactCount - 1).
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace eng
