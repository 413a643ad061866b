/*
 * Resolves contacts with impulses on velocities, then removes leftover overlap by moving positions
 * directly. PrepareContacts must run first in a sub-step, because it fills the arms, masses and
 * targets that the other two read and clears the accumulated impulses. SolveContacts then changes
 * velocities contact by contact, and CorrectPositions runs once the poses have advanced. A body
 * index below 0 means a side that is at rest and cannot be moved.
 */
#include "platform/physics/spatial/ContactSolver.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

SimBody* BodyOf(std::vector<SimBody>& bodies, int index) {
    return index >= 0 ? &bodies[static_cast<size_t>(index)] : nullptr;
}

// Inverts the velocity change along dir that a unit impulse causes at the contact. Two bodies of
// inverse mass 0.5 hit through their centres give 1 / (0.5 + 0.5) = 1. Zero means neither side can
// move.
float EffectiveMass(const SimBody* a, const SimBody* b, const Vector3& ra, const Vector3& rb, const Vector3& dir) {
    float k = 0;
    if (a) k += a->invMass + Vector3::Dot(dir, Vector3::Cross(a->invInertia * Vector3::Cross(ra, dir), ra));
    if (b) k += b->invMass + Vector3::Dot(dir, Vector3::Cross(b->invInertia * Vector3::Cross(rb, dir), rb));
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

Vector3 RelativeVelocity(const SimBody* a, const SimBody* b, const Vector3& ra, const Vector3& rb) {
    Vector3 v;
    if (a) v += a->v + Vector3::Cross(a->w, ra);
    if (b) v -= b->v + Vector3::Cross(b->w, rb);
    return v;
}

// Adds p to a and takes it from b. A kinematic body has zero inverse mass and inertia, so it keeps
// its velocity yet still pushes others through RelativeVelocity.
void ApplyImpulse(SimBody* a, SimBody* b, const Vector3& ra, const Vector3& rb, const Vector3& p) {
    if (a) {
        a->v += p * a->invMass;
        a->w += a->invInertia * Vector3::Cross(ra, p);
    }
    if (b) {
        b->v -= p * b->invMass;
        b->w -= b->invInertia * Vector3::Cross(rb, p);
    }
}

Vector3 AnyPerpendicular(const Vector3& n) {
    // Picks a world axis that is not nearly parallel to the unit normal, so the cross product has
    // a usable length.
    Vector3 t = std::fabs(n.x) < 0.57f ? Vector3::Cross(n, Vector3::Right()) : Vector3::Cross(n, Vector3::Up());
    return t.Normalized();
}

}  // namespace

void SimBody::UpdateInertia() {
    // Every axis frozen: every row and column is cleared below.
    if (freezeRotation[0] && freezeRotation[1] && freezeRotation[2]) {
        invInertia = Mat3{};
        return;
    }
    Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
    for (int r = 0; r < 3; ++r) {
        Vector3 row;
        for (int c = 0; c < 3; ++c) {
            float sum = 0;
            // Rotates the diagonal local inertia into world space, as the sum over body axes of
            // value times axis times axis.
            for (int k = 0; k < 3; ++k) sum += invInertiaLocal[k] * axes[k][r] * axes[k][c];
            row[c] = sum;
        }
        invInertia.row[r] = row;
    }
    for (int i = 0; i < 3; ++i) {
        if (!freezeRotation[i]) continue;
        invInertia.row[i] = Vector3::Zero();
        // Clearing the column as well as the row keeps torque about a frozen axis from turning the
        // body about the free ones.
        for (int r = 0; r < 3; ++r) invInertia.row[r][i] = 0;
    }
}

void PrepareContacts(std::vector<SimBody>& bodies, std::vector<SolverContact>& contacts, float h) {
    for (SolverContact& c : contacts) {
        SimBody* a = BodyOf(bodies, c.a);
        SimBody* b = BodyOf(bodies, c.b);
        c.ra = a ? c.point - a->Center() : Vector3::Zero();
        c.rb = b ? c.point - b->Center() : Vector3::Zero();
        c.normalMass = EffectiveMass(a, b, c.ra, c.rb, c.normal);
        Vector3 vrel = RelativeVelocity(a, b, c.ra, c.rb);
        c.relativeVelocity = vrel;
        float vn = Vector3::Dot(vrel, c.normal);
        Vector3 vt = vrel - c.normal * vn;
        float vtLen = vt.Magnitude();
        // The first tangent follows the sliding direction, so friction mostly acts along one axis.
        // Without sliding any perpendicular will do.
        c.t1 = vtLen > 1e-6f ? vt / vtLen : AnyPerpendicular(c.normal);
        c.t2 = Vector3::Cross(c.normal, c.t1);
        c.tangentMass1 = EffectiveMass(a, b, c.ra, c.rb, c.t1);
        c.tangentMass2 = EffectiveMass(a, b, c.ra, c.rb, c.t2);
        // Close the gap within the sub-step, never approach further.
        c.target = -std::max(c.separation, 0.0f) / h;
        // An approach at 5 with bounciness 0.5 must leave at 2.5 or more. Slower approaches than
        // the threshold do not bounce, which lets bodies settle.
        if (c.bounciness > 0 && vn < -kBounceThreshold) c.target = std::max(c.target, -c.bounciness * vn);
        c.jn = c.jt1 = c.jt2 = 0;
    }
}

void SolveContacts(std::vector<SimBody>& bodies, std::vector<SolverContact>& contacts, int iterations) {
    for (int it = 0; it < iterations; ++it) {
        for (SolverContact& c : contacts) {
            SimBody* a = BodyOf(bodies, c.a);
            SimBody* b = BodyOf(bodies, c.b);
            if (c.normalMass == 0) continue;
            float vn = Vector3::Dot(RelativeVelocity(a, b, c.ra, c.rb), c.normal);
            float lambda = (c.target - vn) * c.normalMass;
            // The running total is clamped, not the single change, so a later pass can take back
            // an earlier push. With a total of 3 and a change of -5, only -3 is applied and the
            // total becomes 0.
            float jn = std::max(c.jn + lambda, 0.0f);
            lambda = jn - c.jn;
            c.jn = jn;
            ApplyImpulse(a, b, c.ra, c.rb, c.normal * lambda);

            // Friction is limited by the normal impulse just updated, so the normal part has to
            // come first.
            float maxFriction = c.friction * c.jn;
            Vector3 vrel = RelativeVelocity(a, b, c.ra, c.rb);
            float l1 = -Vector3::Dot(vrel, c.t1) * c.tangentMass1;
            float j1 = std::clamp(c.jt1 + l1, -maxFriction, maxFriction);
            l1 = j1 - c.jt1;
            c.jt1 = j1;
            float l2 = -Vector3::Dot(vrel, c.t2) * c.tangentMass2;
            float j2 = std::clamp(c.jt2 + l2, -maxFriction, maxFriction);
            l2 = j2 - c.jt2;
            c.jt2 = j2;
            ApplyImpulse(a, b, c.ra, c.rb, c.t1 * l1 + c.t2 * l2);
        }
    }
}

void CorrectPositions(std::vector<SimBody>& bodies, const std::vector<SolverContact>& contacts, float h) {
    constexpr float kFraction = 0.8f;
    for (SimBody& body : bodies) body.correction = Vector3::Zero();
    for (const SolverContact& c : contacts) {
        SimBody* a = BodyOf(bodies, c.a);
        SimBody* b = BodyOf(bodies, c.b);
        float wa = a ? a->invMass : 0, wb = b ? b->invMass : 0;
        if (wa + wb <= 0) continue;
        float vn = Vector3::Dot(RelativeVelocity(a, b, c.ra, c.rb), c.normal);
        Vector3 moved = (a ? a->correction : Vector3::Zero()) - (b ? b->correction : Vector3::Zero());
        // The contact was measured before the pose advanced, so its separation is estimated from
        // the velocity and from the corrections that earlier contacts have already made.
        float separation = c.separation + vn * h + Vector3::Dot(moved, c.normal);
        if (separation >= 0) continue;
        // The push is shared by inverse mass. An overlap of 0.02 between equal bodies moves each
        // by 0.008, leaving 0.004.
        float push = -separation * kFraction / (wa + wb);
        if (a) a->correction += c.normal * (push * wa);
        if (b) b->correction -= c.normal * (push * wb);
    }
    for (SimBody& body : bodies) {
        if (body.correction.SqrMagnitude() == 0) continue;
        for (int i = 0; i < 3; ++i)
            if (body.freezePosition[i]) body.correction[i] = 0;
        body.position += body.correction;
        body.moved = true;
    }
}

}  // namespace eng
