#pragma once
// Bodies as the step sees them and the impulse solver for their contacts. Internal to
// platform/physics.
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace eng {

class Collider;
class RigidBody;

/// A 3x3 matrix by rows.
struct Mat3 {
    Vector3 row[3];
    Vector3 operator*(const Vector3& v) const {
        return {Vector3::Dot(row[0], v), Vector3::Dot(row[1], v), Vector3::Dot(row[2], v)};
    }
};

/// One body during a step. Non-dynamic bodies (kinematic, asleep, fully frozen) have zero
/// inverse mass and inertia.
struct SimBody {
    RigidBody* body = nullptr;
    int record = -1;               // the body's index in the system's registration-order lists
    int depth = 0;                 // ancestors of the body's transform; parents write back first
    bool awake = false;            // dynamic and awake: integrated and reported in contacts
    bool kinematic = false;
    bool moved = false;            // pose changed during the step
    bool turned = false;           // rotation changed during the step
    bool hasBodyAncestor = false;  // another simulated body's transform is an ancestor
    bool written = false;          // pose written to the transform in the current write-back
    bool resting = false;          // dynamic and at rest (not put to sleep): woken by a moving kinematic
    bool kinematicMoves = false;   // kinematic and moved by its transform or a move this step
    bool clearSweep = false;       // its sweep over the step was found to meet no live static
    float invMass = 0;
    Vector3 invInertiaLocal;       // diagonal, in the body's axes
    Mat3 invInertia{};             // world, with frozen rotation axes removed
    bool freezePosition[3] = {false, false, false};
    bool freezeRotation[3] = {false, false, false};
    Vector3 position;              // transform's world position
    Quaternion rotation = Quaternion::Identity();
    Vector3 localCenter;           // centre of mass relative to position, in the body's axes
    Vector3 v, w;                  // velocities the solver works on
    Vector3 correction;            // position correction of the current sub-step
    float minExtent = 0.5f;        // smallest half extent of its colliders
    // Kinematic motion over the step.
    Vector3 startPosition, targetPosition;
    Quaternion startRotation = Quaternion::Identity(), targetRotation = Quaternion::Identity();
    std::vector<Collider*> colliders;

    Vector3 Center() const { return position + rotation * localCenter; }
    Vector3 VelocityAt(const Vector3& point) const { return v + Vector3::Cross(w, point - Center()); }
    /// Recomputes the world inverse inertia from the rotation and the frozen axes.
    void UpdateInertia();
};

/// A contact between body a and body b (-1 for a static collider); the normal points from b
/// to a.
struct SolverContact {
    int a = -1, b = -1;
    int pair = -1;                 // index of the collider pair it belongs to
    Vector3 point, normal;
    float separation = 0;
    float friction = 0, bounciness = 0;
    Vector3 ra, rb, t1, t2;
    float normalMass = 0, tangentMass1 = 0, tangentMass2 = 0;
    float target = 0;              // lowest normal velocity allowed
    float jn = 0, jt1 = 0, jt2 = 0;
    Vector3 relativeVelocity;      // of a against b before the solve
};

/// Relative normal speed above which bouncy contacts bounce.
inline constexpr float kBounceThreshold = 2.0f;

/// Masses, tangents and targets of the contacts for a sub-step of h seconds.
void PrepareContacts(std::vector<SimBody>& bodies, std::vector<SolverContact>& contacts, float h);
/// Sequential impulses on the velocities.
void SolveContacts(std::vector<SimBody>& bodies, std::vector<SolverContact>& contacts, int iterations);
/// Pushes overlapping bodies apart along the contact normals, after the pose advanced by h.
void CorrectPositions(std::vector<SimBody>& bodies, const std::vector<SolverContact>& contacts, float h);

}  // namespace eng
