// The fixed step of PhysicsSystem: gathering, integration, contacts and write-back.
#include <algorithm>
#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/PhysicsSystem.h"
#include "platform/physics/spatial/RigidBody.h"

namespace eng {
namespace {

constexpr int kSolverIterations = 8;
// Caps the cost of a very fast body. Beyond it the sub-steps no longer shrink, and each covers
// more distance.
constexpr int kMaxSubsteps = 16;

int LayerOf(const Collider* c) { return c->Owner()->Layer(); }

// Extents are half sizes, so the margin is added on every side and the full width grows by twice
// as much.
Bounds Grown(const Bounds& b, float margin) {
    Bounds g = b;
    g.extents += Vector3(margin, margin, margin);
    return g;
}

// A capsule counts as a cylinder of length 2 * half.y plus the sphere made by its two caps. A
// plane has no volume and so no weight in the centre of mass.
float Volume(const WorldShape& s) {
    constexpr float kPi = 3.14159265f;
    switch (s.kind) {
    case ShapeKind::Sphere: return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    case ShapeKind::Capsule:
        return kPi * s.radius * s.radius * (2 * s.half.y) + 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    case ShapeKind::Box: return 8 * s.half.x * s.half.y * s.half.z;
    case ShapeKind::Plane: return 0;
    }
    return 0;
}

// Half extents of a shape's box along the given axes.
Vector3 ExtentsAlong(const WorldShape& s, const Vector3 axes[3]) {
    Vector3 ext;
    for (int k = 0; k < 3; ++k) {
        switch (s.kind) {
        case ShapeKind::Sphere: ext[k] = s.radius; break;
        // The core segment is projected onto the axis, then the radius is added, which is the same
        // in every direction.
        case ShapeKind::Capsule: ext[k] = std::fabs(Vector3::Dot(s.axis[1], axes[k])) * s.half.y + s.radius; break;
        case ShapeKind::Box:
        case ShapeKind::Plane:
            ext[k] = 0;
            // Sums the projections of the three half edges: a cube with half size 0.5 turned 45
            // degrees reaches 0.5 * 0.707 * 2 = 0.707 along a level axis.
            for (int i = 0; i < 3; ++i) ext[k] += std::fabs(Vector3::Dot(s.axis[i], axes[k])) * s.half[i];
            break;
        }
    }
    return ext;
}

// The thinnest half size, from which PlanPasses sets its sub-step length. Box sides of 1e-4 or
// less are passed over, so a flat box does not force tiny steps; infinity means the shape sets no
// limit.
float SmallestExtent(const WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: return s.radius;
    case ShapeKind::Box: {
        float m = FloatMath::Infinity;
        for (int i = 0; i < 3; ++i)
            if (s.half[i] > 1e-4f) m = std::min(m, s.half[i]);
        return m;
    }
    case ShapeKind::Plane: return FloatMath::Infinity;
    }
    return FloatMath::Infinity;
}

// Adds half of h * w * q to q. The spin stands on the left because w is in world axes. From the
// identity, w.y = 2 and h = 0.02 give y = 0.02, an angle of about 0.04. The sum is slightly too
// long, hence the normalizing.
Quaternion Integrate(const Quaternion& q, const Vector3& w, float h) {
    Quaternion spin(w.x, w.y, w.z, 0);
    Quaternion d = spin * q;
    Quaternion r(q.x + 0.5f * h * d.x, q.y + 0.5f * h * d.y, q.z + 0.5f * h * d.z, q.w + 0.5f * h * d.w);
    return Quaternion::Normalize(r);
}

// Angular velocity that turns from into to over dt seconds.
Vector3 AngularVelocityBetween(const Quaternion& from, const Quaternion& to, float dt) {
    Quaternion d = to * Quaternion::Inverse(from);
    // q and -q are the same rotation; a non-negative w picks the shorter way round, at most half a
    // turn.
    if (d.w < 0) d = Quaternion(-d.x, -d.y, -d.z, -d.w);
    float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // With almost no turn the axis is undefined, and the division by s below would blow up.
    if (s < 1e-7f) return Vector3::Zero();
    float angle = 2 * std::atan2(s, d.w);
    // Dividing by s makes the axis a unit vector, and angle / dt is the speed: a quarter turn in
    // 0.02 s gives about 78.5 rad/s.
    return Vector3(d.x, d.y, d.z) * (angle / (s * dt));
}

// Exact on purpose of its callers: the smallest difference counts as motion, while an untouched
// pose compares equal and causes no write.
bool Changed(const Vector3& a, const Vector3& b) { return a.x != b.x || a.y != b.y || a.z != b.z; }

}  // namespace

// Runs one step in a fixed order: gather bodies, integrate velocities, plan the passes, move and
// solve, write back, settle, raise events. Bodies in the fast pass take several short sub-steps,
// the others a single full one. The negated test also turns away a NaN dt.
void PhysicsSystem::FixedStep(float dt) {
    if (!(dt > 0)) return;
    Refresh();
    ++stepId_;
    // Last step's records are dropped only here, so they outlive the callbacks that RaiseEvents
    // made from them.
    touches_.clear();
    touchIndex_.clear();
    triggers_.clear();
    triggerOrder_.clear();
    Gather();
    SyncBodyProxies();
    IntegrateVelocities(dt);
    int count = PlanPasses(dt);
    // A zero marks a body outside the fast pass. When PlanPasses returns 1 the flags are all zero,
    // and the single full pass below covers every body.
    bool anySlow = std::find(inFastPass_.begin(), inFastPass_.end(), 0) != inFastPass_.end();
    if (count > 1) {
        // Sub-steps share the step evenly: dt 0.02 with a count of 4 gives 0.005 each.
        float h = dt / static_cast<float>(count);
        for (int i = 0; i < count; ++i) Substep(h, i, count, true);
    }
    if (anySlow) Substep(dt, 0, 1, false);
    WriteBack(true);
    // Comes after the final write-back, whose stamps the rest records must hold, and before the
    // events, so callbacks find poses and rest states settled.
    UpdateRest(dt);
    RaiseEvents();
}

// Builds one SimBody for each body active in the hierarchy, sorted with ancestors first, then
// fills in colliders, mass, velocity and move requests. Later stages work on these copies, and
// WriteBack carries results to the transforms and bodies.
void PhysicsSystem::Gather() {
    // The bodies' collider lists are kept for the next gather, so a step allocates none.
    for (SimBody& s : sims_) {
        s.colliders.clear();
        spareColliderLists_.push_back(std::move(s.colliders));
    }
    sims_.clear();
    for (size_t k = 0; k < bodies_.size(); ++k) {
        RigidBody* body = bodies_[k];
        if (!body->Owner()->ActiveInHierarchy()) continue;
        SimBody s;
        s.body = body;
        // The index in bodies_, kept because sorting moves the SimBody; massRecords_ is addressed
        // by it.
        s.record = static_cast<int>(k);
        if (!spareColliderLists_.empty()) {
            s.colliders = std::move(spareColliderLists_.back());
            spareColliderLists_.pop_back();
        }
        for (Transform* t = body->GetTransform()->Parent(); t; t = t->Parent()) ++s.depth;
        sims_.push_back(std::move(s));
    }
    // With one body there is nothing to order and no other body above it.
    const bool several = sims_.size() > 1;
    if (several) {
        simIndex_.clear();
        // Ancestors come first, as WriteBack needs to place a parent before its children. The
        // stable sort leaves bodies of equal depth in their bodies_ order, so a step's outcome
        // does not hinge on the sort.
        std::stable_sort(sims_.begin(), sims_.end(), [](const SimBody& a, const SimBody& b) { return a.depth < b.depth; });
        for (size_t i = 0; i < sims_.size(); ++i) simIndex_[sims_[i].body] = static_cast<int>(i);
    }
    for (SimBody& s : sims_) {
        // Noted once here so that WriteBack searches for moved ancestors only where a simulated
        // one exists.
        for (Transform* t = s.body->GetTransform()->Parent(); several && t && !s.hasBodyAncestor; t = t->Parent())
            for (RigidBody* above : t->Owner()->GetComponents<RigidBody>())
                if (simIndex_.contains(above)) s.hasBodyAncestor = true;
        auto it = collidersOfBody_.find(s.body);
        if (it == collidersOfBody_.end()) continue;
        for (Collider* c : it->second)
            if (c->IsLive()) s.colliders.push_back(c);
    }
    // Needs the collider lists gathered above for the signatures, and must run before the awake
    // flags below are read from the bodies.
    WakeSettled();
    // Before the passes are planned, every body counts as in the one pass.
    inFastPass_.assign(sims_.size(), 0);
    passFast_ = false;
    for (SimBody& s : sims_) {
        RigidBody& rb = *s.body;
        Transform* t = rb.GetTransform();
        s.position = t->Position();
        s.rotation = t->Rotation();
        s.kinematic = rb.isKinematic_;
        // Awake here means dynamic and active. It is a snapshot for the whole step: a body woken
        // later in the step joins at the next Gather.
        s.awake = !rb.isKinematic_ && !rb.sleeping_ && !rb.resting_;
        s.resting = !rb.isKinematic_ && !rb.sleeping_ && rb.resting_;
        int flags = static_cast<int>(rb.constraints_);
        bool allPosition = true, allRotation = true;
        for (int i = 0; i < 3; ++i) {
            // Position axes use bits 2, 4 and 8, rotation axes bits 16, 32 and 64, each in x, y, z
            // order.
            s.freezePosition[i] = (flags & (2 << i)) != 0;
            s.freezeRotation[i] = (flags & (16 << i)) != 0;
            allPosition = allPosition && s.freezePosition[i];
            allRotation = allRotation && s.freezeRotation[i];
        }
        // A body that moved since the last step is likely to move again: only its stamp is kept.
        MassRecord& record = massRecords_[static_cast<size_t>(s.record)];
        if (record.stamp != t->ChangeStamp()) {
            record.stamp = t->ChangeStamp();
            record.kept = false;
            ComputeMassProperties(s);
        } else {
            UpdateMassProperties(s, record);
        }
        // An inverse mass of zero acts as infinite mass, so impulses cannot move the body. This
        // covers only bodies frozen on every axis; single frozen axes are cleared from the
        // velocities instead.
        if (!s.awake || allPosition) s.invMass = 0;
        if (!s.awake || allRotation) s.invInertiaLocal = Vector3::Zero();
        s.UpdateInertia();
        s.v = s.awake ? rb.velocity_ : Vector3::Zero();
        s.w = s.awake ? rb.angularVelocity_ : Vector3::Zero();
        Vector3 targetPosition = rb.hasMovePosition_ ? rb.movePosition_ : s.position;
        Quaternion targetRotation = rb.hasMoveRotation_ ? rb.moveRotation_ : s.rotation;
        if (s.kinematic) {
            s.startPosition = s.position;
            s.startRotation = s.rotation;
            s.targetPosition = targetPosition;
            s.targetRotation = targetRotation;
            // A kinematic body counts as moving when its target differs from its pose, or when its
            // transform was changed since the stamp that UpdateRest took.
            s.kinematicMoves = Changed(targetPosition, s.position) || targetRotation.x != s.rotation.x ||
                               targetRotation.y != s.rotation.y || targetRotation.z != s.rotation.z ||
                               targetRotation.w != s.rotation.w || t->ChangeStamp() != rb.stepStamp_;
        } else {
            // A dynamic body's move is a teleport at the start of the step.
            if (rb.hasMovePosition_) {
                s.position = targetPosition;
                s.moved = true;
            }
            if (rb.hasMoveRotation_) {
                s.rotation = targetRotation;
                s.turned = true;
                // The world inertia depends on the rotation, which has just changed.
                s.UpdateInertia();
            }
        }
        // A move request lasts for one step; left set, it would pull the body back to the same
        // place every step.
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    }
    // Puts teleports into the transforms before the sweeps and contact tests read the colliders'
    // shapes.
    WriteBack(false);
}

// Reuses the stored mass values while the body's mass and its collider list are unchanged. The
// record holds three numbers per collider (registry order, version, transform stamp), so two
// colliders must match six entries. Any difference recomputes and stores afresh.
void PhysicsSystem::UpdateMassProperties(SimBody& s, MassRecord& record) {
    bool same = record.kept && record.mass == s.body->mass_ && record.colliders.size() == 3 * s.colliders.size();
    for (size_t i = 0; same && i < s.colliders.size(); ++i) {
        const Collider* c = s.colliders[i];
        same = record.colliders[3 * i] == c->registryOrder_ && record.colliders[3 * i + 1] == c->version_ &&
               record.colliders[3 * i + 2] == c->GetTransform()->ChangeStamp();
    }
    if (same) {
        s.invMass = record.invMass;
        s.minExtent = record.minExtent;
        s.localCenter = record.localCenter;
        s.invInertiaLocal = record.invInertiaLocal;
        return;
    }
    ComputeMassProperties(s);
    record.kept = true;
    record.mass = s.body->mass_;
    record.colliders.clear();
    for (const Collider* c : s.colliders)
        record.colliders.insert(record.colliders.end(),
                                {c->registryOrder_, c->version_, c->GetTransform()->ChangeStamp()});
    record.invMass = s.invMass;
    record.minExtent = s.minExtent;
    record.localCenter = s.localCenter;
    record.invInertiaLocal = s.invInertiaLocal;
}

// Derives centre, inertia and smallest extent from the solid colliders; triggers add nothing. A
// lone sphere gets its exact inertia, any other set that of one box around all of them. The centre
// is kept in body space, so it stays right as the body moves.
void PhysicsSystem::ComputeMassProperties(SimBody& s) const {
    const RigidBody& rb = *s.body;
    s.invMass = 1.0f / rb.mass_;
    float totalVolume = 0;
    Vector3 weighted, plain;
    int solids = 0;
    float minExtent = FloatMath::Infinity;
    const WorldShape* onlySphere = nullptr;
    for (Collider* c : s.colliders) {
        if (c->IsTrigger()) continue;
        const WorldShape& shape = c->GetWorldShape();
        float v = Volume(shape);
        totalVolume += v;
        // Larger shapes pull the centre harder: volumes 1 and 3 at x = 0 and x = 4 put it at x =
        // 3.
        weighted += shape.center * v;
        plain += shape.center;
        ++solids;
        minExtent = std::min(minExtent, SmallestExtent(shape));
        // Set by a first solid that is a sphere and cleared again by a second solid of any kind.
        onlySphere = (solids == 1 && shape.kind == ShapeKind::Sphere) ? &shape : nullptr;
    }
    // No solid collider, or none with a finite thickness, leaves infinity here, which would be no
    // use as a sub-step length.
    s.minExtent = std::isfinite(minExtent) ? minExtent : 0.5f;
    if (solids == 0) {
        s.localCenter = Vector3::Zero();
        float i = 0.1f * rb.mass_;  // a sphere of radius 0.5
        s.invInertiaLocal = Vector3(1 / i, 1 / i, 1 / i);
        return;
    }
    // Shapes without volume, such as planes, cannot be weighted, so their centres are averaged
    // evenly and the division by zero is avoided.
    Vector3 center = totalVolume > 1e-9f ? weighted / totalVolume : plain / static_cast<float>(solids);
    s.localCenter = Quaternion::Inverse(s.rotation) * (center - s.position);
    Vector3 inertia;
    if (onlySphere) {
        float i = 0.4f * rb.mass_ * onlySphere->radius * onlySphere->radius;
        inertia = Vector3(i, i, i);
    } else {
        // A solid box filling the colliders' extent in the body's axes.
        const Vector3 axes[3] = {s.rotation * Vector3::Right(), s.rotation * Vector3::Up(),
                                 s.rotation * Vector3::Forward()};
        // Starts inside out, so the first collider sets both corners.
        Vector3 mn = Vector3::PositiveInfinity(), mx = Vector3::NegativeInfinity();
        for (Collider* c : s.colliders) {
            if (c->IsTrigger()) continue;
            const WorldShape& shape = c->GetWorldShape();
            Vector3 ext = ExtentsAlong(shape, axes);
            Vector3 d = shape.center - center;
            Vector3 local(Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2]));
            mn = Vector3::Min(mn, local - ext);
            mx = Vector3::Max(mx, local + ext);
        }
        Vector3 size = mx - mn;
        float k = rb.mass_ / 12.0f;
        // A solid box has m / 12 times the sum of the squares of the other two sides: mass 12 and
        // size (1, 2, 3) give (13, 10, 5).
        inertia = Vector3(k * (size.y * size.y + size.z * size.z), k * (size.x * size.x + size.z * size.z),
                          k * (size.x * size.x + size.y * size.y));
    }
    // Tiny or flat shapes have almost no inertia. The floor scales with mass and keeps the inverse
    // finite, so a small torque cannot produce an enormous spin.
    float floor = 1e-3f * rb.mass_;
    for (int i = 0; i < 3; ++i) s.invInertiaLocal[i] = 1.0f / std::max(inertia[i], floor);
}

// Turns the forces collected since the last step into velocities before contacts are solved. Poses
// do not change here; AdvancePoses applies the result.
void PhysicsSystem::IntegrateVelocities(float dt) {
    Vector3 g = Physics::Gravity();
    for (SimBody& s : sims_) {
        RigidBody& rb = *s.body;
        if (s.kinematic) {
            // A kinematic body's velocity is read off its planned motion, so contacts see how fast
            // it moves although nothing can push it.
            s.v = (s.targetPosition - s.startPosition) / dt;
            s.w = AngularVelocityBetween(s.startRotation, s.targetRotation, dt);
        } else if (s.awake) {
            float m = rb.mass_;
            Vector3 v = s.v;
            if (rb.useGravity_) v += g * dt;
            // A force acts over the step, an impulse at once: with mass 2 and dt 0.02, a force of
            // 10 adds 0.1 and an impulse of 10 adds 5.
            v += rb.force_ * (dt / m) + rb.impulse_ / m;
            Vector3 w = s.w + s.invInertia * (rb.torque_ * dt + rb.angularImpulse_);
            // These two skip the inertia, so a body with frozen rotation, whose inverse inertia is
            // zero, has to be left out by hand.
            if (s.invInertiaLocal.SqrMagnitude() > 0) w += rb.angularAcceleration_ * dt + rb.angularVelocityChange_;
            // Clamped at zero: drag 60 with dt 0.02 would give a factor of -0.2 and throw the body
            // backwards.
            v *= std::max(0.0f, 1 - rb.drag_ * dt);
            w *= std::max(0.0f, 1 - rb.angularDrag_ * dt);
            float speed = w.Magnitude();
            // Scales the whole vector, which limits the speed and keeps the axis.
            if (speed > rb.maxAngularVelocity_ && speed > 0) w *= rb.maxAngularVelocity_ / speed;
            for (int i = 0; i < 3; ++i) {
                if (s.freezePosition[i]) v[i] = 0;
                if (s.freezeRotation[i]) w[i] = 0;
            }
            s.v = v;
            s.w = w;
        }
        // Cleared for every body, awake or not, so forces given to a sleeping or kinematic one do
        // not pile up and burst out later.
        rb.force_ = rb.impulse_ = rb.torque_ = rb.angularImpulse_ = Vector3::Zero();
        rb.angularAcceleration_ = rb.angularVelocityChange_ = Vector3::Zero();
    }
}

// Sweeps a box over each body's motion and returns the number of sub-steps for the fast pass, with
// its members marked in inFastPass_. A result of 1 means no fast pass is needed.
int PhysicsSystem::PlanPasses(float dt) {
    const size_t n = sims_.size();
    swept_.assign(n, Bounds());
    inFastPass_.assign(n, 0);
    passFast_ = false;
    std::vector<int>& counts = substeps_;
    counts.assign(n, 1);
    for (size_t i = 0; i < n; ++i) {
        SimBody& s = sims_[i];
        bool any = false;
        Bounds box;
        for (Collider* c : s.colliders) {
            const Bounds& b = c->GetWorldShape().bounds;
            if (any)
                box.Encapsulate(b);
            else
                box = b;
            any = true;
        }
        // A body without colliders still gets a sweep, around its centre of mass.
        if (!any) box = Bounds(s.Center(), Vector3::Zero());
        float reach = box.extents.Magnitude();
        Vector3 shift;
        float turn = 0;
        if (s.kinematic) {
            shift = s.targetPosition - s.position;
            bool turns = s.targetRotation.x != s.rotation.x || s.targetRotation.y != s.rotation.y ||
                         s.targetRotation.z != s.rotation.z || s.targetRotation.w != s.rotation.w;
            // However far it turns, a point at distance reach from the pivot ends no more than 2 *
            // reach from its start.
            turn = turns ? 2 * reach : 0;
        } else if (s.awake) {
            shift = s.v * dt;
            // Angle times reach is the arc's length; the cap of 2 is the diameter, the farthest a
            // turning point can get.
            turn = std::min(s.w.Magnitude() * dt, 2.0f) * reach;
        }
        // The fixed 0.05 and the tenth of reach leave slack beyond the predicted motion, since
        // solving contacts may push a body further than its velocity alone.
        float grow = turn + Physics::kContactOffset + 0.05f + 0.1f * reach;
        // Bounds takes full sizes, hence the doubling. Joining the start and end boxes covers the
        // straight path between them.
        box.Encapsulate(Bounds(box.center + shift, box.extents * 2.0f));
        box.extents += Vector3(grow, grow, grow);
        swept_[i] = box;
        if (!s.awake || s.body->detectionMode_ == CollisionDetectionMode::Discrete) continue;
        float travel = s.v.Magnitude() * dt;
        // A sub-step covers at most half the thinnest extent until the cap applies. A sphere of
        // radius 0.5 at speed 50 travels 1 in 0.02 s, and steps of 0.25 make 4 sub-steps. The
        // lower bound prevents a division by zero.
        float step = std::max(0.5f * s.minExtent, 1e-3f);
        counts[i] = std::clamp(static_cast<int>(std::ceil(travel / step)), 1, kMaxSubsteps);
    }
    // The sweeps meet each other through a tree, built when a kinematic body moves or a body may
    // need sub-steps.
    bool anyKinematicMoves = false, anyFast = false;
    for (size_t i = 0; i < n; ++i) {
        anyKinematicMoves = anyKinematicMoves || sims_[i].kinematicMoves;
        anyFast = anyFast || counts[i] > 1;
    }
    if (!anyKinematicMoves && !anyFast) return 1;
    // The layers of each body's colliders and the layers they meet: bodies whose layers never
    // meet cannot stop each other, so neither needs the other's sub-steps. A lone body's sweep
    // meets only itself, which every use below passes over: nothing reads its layers and its
    // tree stays empty.
    if (n > 1) {
        layersOf_.assign(n, 0);
        meetsOf_.assign(n, 0);
        for (size_t i = 0; i < n; ++i)
            for (const Collider* c : sims_[i].colliders) {
                const int layer = LayerOf(c);
                if (layer < 0 || layer >= LayerMask::kLayerCount) {
                    layersOf_[i] = meetsOf_[i] = ~0u;  // no layer: meets anything, as the pair tests see it
                    continue;
                }
                layersOf_[i] |= 1u << layer;
                meetsOf_[i] |= Physics::CollidingLayers(layer);
            }
        sweptTree_.Build(swept_);
        sweptTreeEmpty_ = false;
    } else if (!sweptTreeEmpty_) {
        sweptTree_.Build({});
        sweptTreeEmpty_ = true;
    }
    // The result is a shared buffer that the next call, or SweepIsClear, overwrites; use it up
    // before asking again.
    auto sweepsNear = [&](size_t i) -> const std::vector<int>& {
        sweptNear_.clear();
        sweptTree_.Overlapping(swept_[i], sweptNear_);
        return sweptNear_;
    };
    // A moving kinematic body wakes the resting bodies its sweep meets, for the next step (it
    // is not stopped by them in this one).
    for (size_t i = 0; i < n; ++i) {
        if (!sims_[i].kinematicMoves) continue;
        for (int j : sweepsNear(i)) {
            SimBody& o = sims_[static_cast<size_t>(j)];
            // The snapshot and the live flag are both tested, so a body met by two kinematic
            // sweeps is woken once.
            if (o.resting && o.body->resting_ && swept_[i].Intersects(swept_[static_cast<size_t>(j)])) o.body->EndRest();
        }
    }
    int maxCount = 1;
    std::vector<int>& fast = fastSims_;
    fast.clear();
    for (size_t i = 0; i < n; ++i) {
        // A fast body that can meet nothing within the step needs no sub-steps.
        if (counts[i] <= 1) continue;
        if (SweepIsClear(i)) {
            // Remembered for the detection stages, which then skip statics for boxes that stay
            // inside this sweep.
            sims_[i].clearSweep = true;
            continue;
        }
        inFastPass_[i] = 1;
        fast.push_back(static_cast<int>(i));
        maxCount = std::max(maxCount, counts[i]);
    }
    // Every fast body had a clear sweep, so none is marked and the single full pass is enough.
    if (maxCount == 1) return 1;
    // The bodies a fast one may reach, and those they may reach, are sub-stepped with it.
    while (!fast.empty()) {
        const size_t i = static_cast<size_t>(fast.back());
        fast.pop_back();
        for (int j : sweepsNear(i)) {
            // Flagging a body before queueing it lets it in only once, so the spread ends. If a
            // bullet can reach a crate and the crate a barrel, all three are sub-stepped together.
            if (inFastPass_[static_cast<size_t>(j)] || !LayersMeet(i, static_cast<size_t>(j)) ||
                !swept_[i].Intersects(swept_[static_cast<size_t>(j)]))
                continue;
            inFastPass_[static_cast<size_t>(j)] = 1;
            fast.push_back(j);
        }
    }
    return maxCount;
}

// True when the sweep meets no other body on a colliding layer and no live static. The tree also
// finds the body itself, which is passed over.
bool PhysicsSystem::SweepIsClear(size_t index) {
    const Bounds& swept = swept_[index];
    sweptNear_.clear();
    sweptTree_.Overlapping(swept, sweptNear_);
    for (int j : sweptNear_)
        if (static_cast<size_t>(j) != index && LayersMeet(index, static_cast<size_t>(j)) &&
            swept_[static_cast<size_t>(j)].Intersects(swept))
            return false;
    std::vector<int>& found = nearStatics_;
    StaticsNear(swept, true, true, found);
    for (int k : found)
        if (StaticLiveThisStep(k)) return false;
    return true;
}

// One pass over the bodies that InPass selects: find contacts at the current poses, solve
// velocities, move, correct positions, write the transforms, then look for triggers at the new
// poses.
void PhysicsSystem::Substep(float h, int index, int count, bool fastPass) {
    passFast_ = fastPass;
    DetectContacts(h);
    PrepareContacts(sims_, contacts_, h);
    for (const SolverContact& c : contacts_) {
        TouchRecord& record = touches_[static_cast<size_t>(c.pair)];
        // Only the first contact of a pair in the step sets this, before the solver changes any
        // velocity, so events report the speed of the impact and not what is left after it.
        if (!record.velocityKnown) {
            record.relativeVelocity = c.relativeVelocity;
            record.velocityKnown = true;
        }
    }
    SolveContacts(sims_, contacts_, kSolverIterations);
    for (const SolverContact& c : contacts_) {
        // Adds up over contact points and sub-steps, giving the total normal impulse of the pair
        // for the step.
        touches_[static_cast<size_t>(c.pair)].impulse += c.normal * c.jn;
        // A moving body wakes a sleeping one it runs into.
        for (int side : {c.a, c.b}) {
            if (side < 0) continue;
            SimBody& s = sims_[static_cast<size_t>(side)];
            // The flags change on the body alone. Its SimBody stays immovable for this step, and
            // it starts to react after the next Gather.
            if (!s.awake && !s.kinematic && c.jn > 0) {
                s.body->sleeping_ = false;
                s.body->EndRest();
            }
        }
    }
    for (size_t k = 0; k < sims_.size(); ++k) {
        SimBody& s = sims_[k];
        if (!s.awake || !InPass(k)) continue;
        for (int i = 0; i < 3; ++i) {
            // With only some axes frozen the body keeps its inverse mass, so the solver may have
            // pushed along a frozen axis; that part is removed before moving.
            if (s.freezePosition[i]) s.v[i] = 0;
            if (s.freezeRotation[i]) s.w[i] = 0;
        }
    }
    AdvancePoses(h, index, count);
    CorrectPositions(sims_, contacts_, h);
    // The trigger test below and the next sub-step read shapes through the transforms, so poses
    // must be out first.
    WriteBack(false);
    DetectTriggers(h);
}

// Keeps one touch record per pair and step, but adds solver contacts at every call. A pair met
// again in a later sub-step finds its record through touchIndex_ and keeps the points of its first
// meeting.
void PhysicsSystem::AddTouch(Collider* first, Collider* second, int simA, int simB,
                             const std::vector<ShapeContact>& found) {
    PairKey key = KeyOf(first, second);
    auto it = touchIndex_.find(key);
    size_t index;
    if (it == touchIndex_.end()) {
        index = touches_.size();
        touchIndex_[key] = index;
        TouchRecord record;
        record.first = first;
        record.second = second;
        record.contacts = found;
        record.simA = simA;
        record.simB = simB;
        touches_.push_back(std::move(record));
    } else {
        index = it->second;
    }
    const PhysicMaterial& ma = first->GetMaterial();
    const PhysicMaterial& mb = second->GetMaterial();
    float friction = PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
    float bounce = PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    for (const ShapeContact& sc : found) {
        SolverContact c;
        c.a = simA;
        c.b = simB;
        c.pair = static_cast<int>(index);
        c.point = sc.point;
        c.normal = sc.normal;
        c.separation = sc.separation;
        c.friction = std::max(0.0f, friction);
        c.bounciness = std::clamp(bounce, 0.0f, 1.0f);
        contacts_.push_back(c);
    }
}

// Fills contacts_ for the pass. Body pairs are collected and sorted first, then merged into a walk
// over bodies and colliders, so the solver receives contacts in an order that does not depend on
// the tree.
void PhysicsSystem::DetectContacts(float h) {
    contacts_.clear();
    const float margin = Physics::kContactOffset;
    MoveBodyProxies(h);
    // Pairs of bodies, found from the awake side: two bodies that are not awake never meet here
    // (and a lone body meets none).
    bodyPairs_.clear();
    const size_t pairing = sims_.size() > 1 ? sims_.size() : 0;
    for (size_t i = 0; i < pairing; ++i) {
        if (!InPass(i) || !sims_[i].awake) continue;
        const std::vector<Collider*>& list = sims_[i].colliders;
        for (size_t k = 0; k < list.size(); ++k)
            if (!list[k]->IsTrigger())
                PairsNear(Grown(list[k]->GetWorldShape().bounds, margin), LayerOf(list[k]), static_cast<int>(i),
                          static_cast<int>(k), true);
    }
    // The walk below only moves forward through the pairs and would miss some if they were not in
    // body and slot order.
    SortPairs();
    // In the order of the bodies and their colliders, each collider's statics before its bodies.
    size_t next = 0;
    std::vector<int>& near = nearStatics_;
    for (size_t i = 0; i < sims_.size(); ++i) {
        if (!InPass(i)) continue;
        SimBody& s = sims_[i];
        for (size_t slot = 0; slot < s.colliders.size(); ++slot) {
            Collider* ca = s.colliders[slot];
            if (ca->IsTrigger()) continue;
            const WorldShape& sa = ca->GetWorldShape();
            Bounds ba = Grown(sa.bounds, margin);
            int la = LayerOf(ca);
            // No live static meets a box inside a sweep found clear of them.
            if (s.awake && !(s.clearSweep && swept_[i].Contains(ba))) {
                StaticsNear(ba, true, false, near);
                for (int k : near) {
                    Collider* cb = statics_[static_cast<size_t>(k)];
                    if (cb->IsTrigger() || !Physics::LayersCollide(la, LayerOf(cb))) continue;
                    if (!StaticLiveThisStep(k)) continue;
                    const WorldShape& sb = cb->GetWorldShape();
                    if (!ba.Intersects(sb.bounds)) continue;
                    scratch_.clear();
                    GenerateContacts(sa, sb, margin, scratch_);
                    // The index -1 marks a static, which has no SimBody; later code tests for it
                    // before indexing sims_.
                    if (!scratch_.empty()) AddTouch(ca, cb, static_cast<int>(i), -1, scratch_);
                }
            }
            // Lower bound for this collider's pairs. The cursor skips pairs of earlier colliders
            // and never goes back, so the whole walk reads the pair list once.
            const BodyPair here{static_cast<int>(i), static_cast<int>(slot), 0, 0};
            while (next < bodyPairs_.size() && bodyPairs_[next] < here) ++next;
            for (; next < bodyPairs_.size() && bodyPairs_[next].simA == here.simA && bodyPairs_[next].slotA == here.slotA;
                 ++next) {
                const int j = bodyPairs_[next].simB;
                Collider* cb = sims_[static_cast<size_t>(j)].colliders[static_cast<size_t>(bodyPairs_[next].slotB)];
                if (!Physics::LayersCollide(la, LayerOf(cb))) continue;
                const WorldShape& sb = cb->GetWorldShape();
                if (!ba.Intersects(sb.bounds)) continue;
                scratch_.clear();
                GenerateContacts(sa, sb, margin, scratch_);
                if (!scratch_.empty()) AddTouch(ca, cb, static_cast<int>(i), j, scratch_);
            }
        }
    }
}

// Records overlapping pairs with at least one trigger. It runs in every sub-step, so a fast body
// that enters and leaves a trigger within one step is still noticed.
void PhysicsSystem::DetectTriggers(float h) {
    auto test = [&](Collider* ca, const WorldShape& sa, Collider* cb) {
        if (!ca->IsTrigger() && !cb->IsTrigger()) return;
        if (!Physics::LayersCollide(LayerOf(ca), LayerOf(cb))) return;
        const WorldShape& sb = cb->GetWorldShape();
        if (!sa.bounds.Intersects(sb.bounds) || !ShapesOverlap(sa, sb)) return;
        PairKey key = KeyOf(ca, cb);
        // A pair can turn up from both sides or in several sub-steps; the first find is kept and
        // its place in triggerOrder_ fixed.
        if (triggers_.find(key) != triggers_.end()) return;
        triggers_[key] = TriggerRecord{ca, cb};
        triggerOrder_.push_back(key);
    };
    // Poses have changed since DetectContacts, so the proxies are brought up to date again.
    MoveBodyProxies(h);
    // Every pair of bodies that can overlap as a trigger has a trigger on one side: found from it
    // (a lone body has no pairs).
    bodyPairs_.clear();
    const size_t pairing = sims_.size() > 1 ? sims_.size() : 0;
    for (size_t i = 0; i < pairing; ++i) {
        // Unlike contacts, there is no awake test: a body at rest inside a trigger must be found
        // every step, or RaiseEvents would take its absence as an exit.
        if (!InPass(i)) continue;
        const std::vector<Collider*>& list = sims_[i].colliders;
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k]->IsTrigger())
                PairsNear(list[k]->GetWorldShape().bounds, LayerOf(list[k]), static_cast<int>(i), static_cast<int>(k),
                          false);
    }
    SortPairs();
    size_t next = 0;
    std::vector<int>& near = nearStatics_;
    for (size_t i = 0; i < sims_.size(); ++i) {
        if (!InPass(i)) continue;
        const SimBody& s = sims_[i];
        const std::vector<Collider*>& list = s.colliders;
        for (size_t slot = 0; slot < list.size(); ++slot) {
            Collider* ca = list[slot];
            const WorldShape& sa = ca->GetWorldShape();
            if (!(s.clearSweep && swept_[i].Contains(sa.bounds))) {
                StaticsNear(sa.bounds, ca->IsTrigger(), true, near);
                for (int k : near)
                    if (StaticLiveThisStep(k)) test(ca, sa, statics_[static_cast<size_t>(k)]);
            }
            const BodyPair here{static_cast<int>(i), static_cast<int>(slot), 0, 0};
            while (next < bodyPairs_.size() && bodyPairs_[next] < here) ++next;
            for (; next < bodyPairs_.size() && bodyPairs_[next].simA == here.simA && bodyPairs_[next].slotA == here.slotA;
                 ++next)
                test(ca, sa, sims_[static_cast<size_t>(bodyPairs_[next].simB)].colliders[static_cast<size_t>(bodyPairs_[next].slotB)]);
        }
    }
}

// Moves the bodies of the pass by one sub-step: kinematic ones along the way to their target,
// awake ones by their solved velocity.
void PhysicsSystem::AdvancePoses(float h, int index, int count) {
    for (size_t k = 0; k < sims_.size(); ++k) {
        SimBody& s = sims_[k];
        if (!InPass(k)) continue;
        if (s.kinematic) {
            // The share of the way done after this sub-step: index 1 of 4 gives 0.5. The last one
            // takes the target itself, so no rounding is left over.
            float t = static_cast<float>(index + 1) / static_cast<float>(count);
            Vector3 p = index + 1 == count ? s.targetPosition : Vector3::LerpUnclamped(s.startPosition, s.targetPosition, t);
            Quaternion q = index + 1 == count ? s.targetRotation : Quaternion::Slerp(s.startRotation, s.targetRotation, t);
            if (Changed(p, s.position)) {
                s.position = p;
                s.moved = true;
            }
            if (q.x != s.rotation.x || q.y != s.rotation.y || q.z != s.rotation.z || q.w != s.rotation.w) {
                s.rotation = q;
                s.turned = true;
            }
            continue;
        }
        if (!s.awake) continue;
        bool spins = s.w.SqrMagnitude() > 0;
        // A motionless body is not marked as moved, so its transform keeps its stamp and the
        // stored mass values stay usable.
        if (s.v.SqrMagnitude() == 0 && !spins) continue;
        // A free body turns about its centre of mass, so the centre is moved first and the origin
        // worked out from it. With the origin at 0, the centre at x = 1 and half a turn about y,
        // the centre stays and the origin lands at x = 2.
        Vector3 center = s.Center() + s.v * h;
        if (spins) {
            s.rotation = Integrate(s.rotation, s.w, h);
            s.turned = true;
            s.UpdateInertia();
        }
        s.position = center - s.rotation * s.localCenter;
        s.moved = true;
    }
}

// Copies changed poses to the transforms, ancestors first, and on the step's final call the
// velocities to the bodies. A body under one just written needs care, because moving a parent
// carries its children along.
void PhysicsSystem::WriteBack(bool velocities) {
    for (SimBody& s : sims_) s.written = false;
    for (SimBody& s : sims_) {
        Transform* t = s.body->GetTransform();
        bool underWritten = false;
        if (s.hasBodyAncestor)
            for (const SimBody& o : sims_)
                if (o.written && &o != &s && t->IsChildOf(o.body->GetTransform())) {
                    underWritten = true;
                    break;
                }
        if (underWritten && !s.awake && !s.kinematic) {
            // A resting body rides along with a moved ancestor.
            s.position = t->Position();
            s.rotation = t->Rotation();
            s.moved = s.turned = false;
        } else if (s.moved || s.turned || underWritten) {
            // A moved parent shifts both position and rotation of the child, so an active child
            // has its whole simulated pose set again even if it did not turn.
            if (s.turned || underWritten)
                t->SetPositionAndRotation(s.position, s.rotation);
            else
                t->SetPosition(s.position);
            s.written = true;
            s.moved = s.turned = false;
        }
        // Bodies that were not awake hold zeros in their SimBody, which must not overwrite the
        // velocities of one woken during the step.
        if (velocities && s.awake) {
            s.body->velocity_ = s.v;
            s.body->angularVelocity_ = s.w;
        }
    }
}

}  // namespace eng
