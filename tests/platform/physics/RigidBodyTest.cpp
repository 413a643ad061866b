/*
 * Checks how a rigid body moves under gravity, drag, forces and constraints by running the
 * simulation in fixed steps and comparing the result with values worked out by hand. A test builds
 * a body, sets it up and queues forces or moves, which take effect when FixedSteps advances the
 * world, so the order of set-up, step and check matters. Sleeping and freezing, by contrast, show
 * in the velocity before a step has run. Tests that loop over cases build new bodies per case and
 * deactivate the old ones, so that cases do not mix in the shared world.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::Near;

namespace {

class RigidBodyTest : public physics_test::PhysicsFixture {
protected:
    // The body gets no collider, so tests that need one add it through Owner(). The position is
    // set before the RigidBody is added, so the body starts out at that place.
    RigidBody* MakeFreeBody(const Vector3& at = Vector3::Zero()) {
        auto* object = SceneObject::Create("Free");
        object->GetTransform()->SetPosition(at);
        return object->AddComponent<RigidBody>();
    }
};

TEST_F(RigidBodyTest, FreeFallWithDragFollowsTheClosedForm) {
    // Per step: v <- (v + g dt) * k with k = 1 - drag * dt, so after n steps
    // v_n = g dt k (1 - k^n) / (1 - k), and the position is the sum of v_i dt.
    for (float drag : {0.0f, 0.5f, 1.0f, 3.0f}) {
        SCOPED_TRACE(drag);
        RigidBody* rb = MakeFreeBody({0, 100, 0});
        rb->SetDrag(drag);
        const double g = -9.81, dt = kStep, k = 1.0 - drag * dt;
        double v = 0, y = 100;
        for (int n = 1; n <= 100; ++n) {
            FixedSteps(1);
            // Without drag k is 1 and the closed form would be 0 / 0, so that case uses the plain
            // sum g dt n.
            double vn = drag == 0 ? g * dt * n : g * dt * k * (1 - std::pow(k, n)) / (1 - k);
            // The position advances with the velocity of the step just taken, not the one before.
            // Without drag, 100 steps of 0.02 s fall 9.81 * 0.0004 * 5050 = 19.816 units, against
            // 19.62 for the continuous parabola, a gap far wider than the tolerance below.
            y += vn * dt;
            v = vn;
        }
        EXPECT_NEAR(rb->Velocity().y, v, 1e-3 * std::fabs(v));
        EXPECT_NEAR(rb->Position().y, y, 2e-3);
        EXPECT_FLOAT_EQ(rb->Velocity().x, 0);
        // A strong drag reaches the terminal speed g (1 - drag dt) / drag within 2 s.
        if (drag >= 3) {
            // For drag 3, k is 0.94 and the limit is -9.81 * 0.94 / 3 = -3.074. After 100 steps
            // k^n is about 0.002, so the remaining gap of roughly 0.006 fits the tolerance.
            EXPECT_NEAR(rb->Velocity().y, g * k / drag, 0.05);
        }
        rb->Owner()->SetActive(false);
    }
}

TEST_F(RigidBodyTest, ForceModesActForOneStep) {
    struct Case {
        const char* name;
        ForceMode mode;
        // Force is scaled by the step and divided by the mass, 10 * 0.02 / 2 = 0.1. Acceleration
        // skips the mass (0.2), Impulse skips the step (5) and VelocityChange skips both (10).
        float expected;  // velocity change of a 2 kg body from 10 units along x
    };
    const Case cases[] = {
        {"Force", ForceMode::Force, 10 * kStep / 2},
        {"Acceleration", ForceMode::Acceleration, 10 * kStep},
        {"Impulse", ForceMode::Impulse, 10.0f / 2},
        {"VelocityChange", ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody* rb = MakeFreeBody();
        rb->SetUseGravity(false);
        rb->SetMass(2);
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(rb->Velocity().x, 0) << "acts at the next step, not at once";
        FixedSteps(1);
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-5);
        // Nothing is added before these steps. A force that stayed in effect would take the Force
        // case from 0.1 to 0.4. The check also relies on a new body having no drag, which would
        // slow it here.
        FixedSteps(3);
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-5) << "the accumulated force is spent";
        rb->Owner()->SetActive(false);
    }
}

TEST_F(RigidBodyTest, RelativeForceUsesTheBodyAxes) {
    RigidBody* rb = MakeFreeBody();
    rb->SetUseGravity(false);
    rb->SetRotation(Quaternion::Euler(0, 90, 0));  // local forward is world right
    // Taken along the world axes instead, the push would give (0, 0, 1), so the expected (1, 0, 0)
    // tells the two readings apart.
    rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    FixedSteps(1);
    EXPECT_TRUE(Near(rb->Velocity(), {1, 0, 0}, 1e-5f));
}

TEST_F(RigidBodyTest, FrozenAndSleepingBodiesReportZeroVelocity) {
    RigidBody* frozen = MakeFreeBody({0, 10, 0});
    // The velocity is set before the constraints so that freezing has something to clear. The
    // tolerance of 0 in the checks below allows no drift, even with gravity, force and torque at
    // work.
    frozen->SetVelocity({3, 4, 5});
    frozen->SetConstraints(BodyConstraints::FreezeAll);
    EXPECT_TRUE(Near(frozen->Velocity(), Vector3::Zero(), 0)) << "freezing zeroes the velocity at once";
    frozen->AddForce({100, 100, 100});
    frozen->AddTorque({5, 5, 5});
    FixedSteps(10);
    EXPECT_TRUE(Near(frozen->Velocity(), Vector3::Zero(), 0));
    EXPECT_TRUE(Near(frozen->AngularVelocity(), Vector3::Zero(), 0));
    EXPECT_TRUE(Near(frozen->Position(), {0, 10, 0}, 0));

    RigidBody* asleep = MakeFreeBody({5, 10, 0});
    asleep->SetVelocity({1, 2, 3});
    // Sleeping after the velocity was set shows that the motion is dropped: the velocity reads
    // zero straight away and does not come back on waking.
    asleep->Sleep();
    EXPECT_TRUE(asleep->IsSleeping());
    EXPECT_TRUE(Near(asleep->Velocity(), Vector3::Zero(), 0));
    FixedSteps(10);
    EXPECT_TRUE(asleep->IsSleeping());
    EXPECT_TRUE(Near(asleep->Velocity(), Vector3::Zero(), 0));
    EXPECT_TRUE(Near(asleep->Position(), {5, 10, 0}, 0)) << "gravity does not move a sleeping body";

    asleep->WakeUp();
    FixedSteps(1);
    EXPECT_FALSE(asleep->IsSleeping());
    EXPECT_LT(asleep->Velocity().y, 0);

    asleep->Sleep();
    // The body is put to sleep again first, and the flag is read without a step in between, so it
    // must be AddForce itself that wakes the body.
    asleep->AddForce({0, 1, 0});
    EXPECT_FALSE(asleep->IsSleeping()) << "a force wakes the body";
}

TEST_F(RigidBodyTest, FreezePositionAxisAndRotation) {
    RigidBody* rb = MakeFreeBody({0, 10, 0});
    rb->Owner()->AddComponent<SphereCollider>();
    rb->SetConstraints(BodyConstraints::FreezePositionY | BodyConstraints::FreezeRotation);
    // Set after the constraints, the x part must survive while the y part is dropped. Over 50
    // steps of 0.02 s, a speed of 2 carries the body from x = 0 to 2, and y stays at 10 although
    // gravity is on.
    rb->SetVelocity({2, 5, 0});
    rb->AddTorque({0, 0, 50}, ForceMode::Impulse);
    FixedSteps(50);
    EXPECT_FLOAT_EQ(rb->Velocity().y, 0);
    EXPECT_NEAR(rb->Position().y, 10, 1e-5);
    EXPECT_NEAR(rb->Position().x, 2, 1e-3);
    EXPECT_TRUE(Near(rb->AngularVelocity(), Vector3::Zero(), 0));
    EXPECT_FLOAT_EQ(Quaternion::Angle(rb->Rotation(), Quaternion::Identity()), 0);
}

TEST_F(RigidBodyTest, KinematicSwitchKeepsVelocities) {
    RigidBody* rb = MakeFreeBody({0, 10, 0});
    rb->SetVelocity({5, 0, 0});
    rb->SetAngularVelocity({0, 1, 0});
    // The velocities are set before the switch because the test is about keeping them: they stay
    // readable while the body is kinematic but move it again only after the switch back.
    rb->SetIsKinematic(true);
    rb->AddForce({0, 100, 0});
    FixedSteps(10);
    EXPECT_TRUE(Near(rb->Position(), {0, 10, 0}, 0)) << "neither velocity, gravity nor force moves it";
    EXPECT_TRUE(Near(rb->Velocity(), {5, 0, 0}, 0));
    EXPECT_TRUE(Near(rb->AngularVelocity(), {0, 1, 0}, 0));
    rb->SetIsKinematic(false);
    FixedSteps(1);
    EXPECT_NEAR(rb->Position().x, 5 * kStep, 1e-5);
    // One step of gravity gives -0.196. Had the force of 100 been kept, it would have added 100 *
    // 0.02 = 2 for a unit mass and turned the velocity upwards.
    EXPECT_NEAR(rb->Velocity().y, -9.81f * kStep, 1e-5) << "the force added while kinematic was dropped";
}

TEST_F(RigidBodyTest, KinematicBodyMovesByMovePosition) {
    RigidBody* rb = MakeFreeBody();
    rb->SetIsKinematic(true);
    rb->MovePosition({1, 2, 3});
    rb->MoveRotation(Quaternion::Euler(0, 45, 0));
    // Both moves are only requests until the next step, unlike SetPosition, which other tests see
    // in the transform at once.
    EXPECT_TRUE(Near(rb->Position(), Vector3::Zero(), 0)) << "the move happens at the step";
    FixedSteps(1);
    EXPECT_TRUE(Near(rb->Position(), {1, 2, 3}, 1e-5f));
    EXPECT_NEAR(Quaternion::Angle(rb->Rotation(), Quaternion::Euler(0, 45, 0)), 0, 1e-2);
}

TEST_F(RigidBodyTest, PoseIsTheTransformsWorldPose) {
    auto* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    auto* child = SceneObject::Create("Child", parent->GetTransform());
    auto* rb = child->AddComponent<RigidBody>();
    rb->SetUseGravity(false);
    // The child is moved after the body was added, and the body must report 10 + 1 = 11 without a
    // step: it follows the transform instead of keeping the pose it started with.
    child->GetTransform()->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(Near(rb->Position(), {11, 0, 0}, 1e-5f));
    rb->SetPosition({0, 5, 0});
    EXPECT_TRUE(Near(child->GetTransform()->Position(), {0, 5, 0}, 1e-5f));
    rb->SetVelocity({1, 0, 0});
    FixedSteps(1);
    // The body moves in world space, from x = 0 to 0.02, and the result is written back relative
    // to the parent at x = 10, which gives -9.98.
    EXPECT_TRUE(Near(child->GetTransform()->LocalPosition(), {-10 + kStep, 5, 0}, 1e-4f));
}

TEST_F(RigidBodyTest, MaxAngularVelocityLimitsSpin) {
    RigidBody* rb = MakeFreeBody();
    rb->Owner()->AddComponent<SphereCollider>();
    rb->SetUseGravity(false);
    rb->SetMaxAngularVelocity(10);
    rb->SetAngularDrag(0);
    // The requested spin of 1000 is far above the limit of 10, so the clamp decides the result.
    // Angular drag is off, so the spin is still 10 in the second step.
    rb->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
    FixedSteps(1);
    EXPECT_NEAR(rb->AngularVelocity().Magnitude(), 10, 1e-4);
    Quaternion before = rb->Rotation();
    FixedSteps(1);
    // The rotation must follow the clamped spin as well: 10 rad/s for 0.02 s is 0.2 rad, or about
    // 11.46 degrees, the unit Angle returns.
    EXPECT_NEAR(Quaternion::Angle(before, rb->Rotation()), 10 * kStep * FloatMath::Rad2Deg, 0.05);
}

TEST_F(RigidBodyTest, ExplosionForceFallsOffWithDistance) {
    struct Case {
        const char* name;
        Vector3 at;
        float expectedSpeed;  // unit mass, force 100, radius 10, one step
    };
    // The force falls off linearly as 1 - distance / radius. At 5 of 10 units half of it is left,
    // 100 * 0.5 * 0.02 = 1. At 1 unit it is 1.8, and from the radius outwards nothing.
    const Case cases[] = {
        {"half way", {5, 0, 0}, 100 * 0.5f * kStep},
        {"near the centre", {1, 0, 0}, 100 * 0.9f * kStep},
        {"beyond the radius", {12, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody* rb = MakeFreeBody(c.at);
        rb->SetUseGravity(false);
        rb->AddExplosionForce(100, Vector3::Zero(), 10);
        FixedSteps(1);
        EXPECT_NEAR(rb->Velocity().Magnitude(), c.expectedSpeed, 1e-4);
        // The magnitude cannot tell a push from a pull, so the sign is checked too, except where
        // the body gets no speed and has no direction.
        if (c.expectedSpeed > 0) {
            EXPECT_GT(rb->Velocity().x, 0) << "pushed away from the centre";
        }
        rb->Owner()->SetActive(false);
    }
}

// The step keeps a body's mass properties while nothing they come from changes: after each
// change between steps, the body moves exactly as a body built that way from the start does.
TEST_F(RigidBodyTest, MassPropertiesFollowChangesBetweenSteps) {
    struct Body {
        RigidBody* rb;
        SphereCollider* sphere;
        BoxCollider* box;
    };
    struct Case {
        const char* name;
        // Lets a case begin with the box switched off, so that enabling it is a real change.
        bool boxStartsEnabled;
        // Applied to both twins: to one after it has been stepped, to the other before its first
        // step. The "nothing" case shows that the twins agree when there is no change at all.
        void (*change)(Body& body);
    };
    const Case cases[] = {
        {"nothing", true, [](Body&) {}},
        {"mass", true, [](Body& b) { b.rb->SetMass(3); }},
        {"sphere radius", true, [](Body& b) { b.sphere->SetRadius(1.5f); }},
        {"sphere centre", true, [](Body& b) { b.sphere->SetCenter({0, 0.4f, 0}); }},
        {"box moved on its child", true, [](Body& b) { b.box->GetTransform()->SetLocalPosition({0, 0, 2}); }},
        {"body scaled", true, [](Body& b) { b.rb->GetTransform()->SetLocalScale({2, 1, 1}); }},
        {"box made a trigger", true, [](Body& b) { b.box->SetIsTrigger(true); }},
        {"box disabled", true, [](Body& b) { b.box->SetEnabled(false); }},
        {"box enabled", false, [](Body& b) { b.box->SetEnabled(true); }},
    };
    // The changed body and its fresh twin share a pose on layers that ignore each other.
    auto make = [](int layer, bool boxEnabled) {
        auto* object = SceneObject::Create("Body");
        object->SetLayer(layer);
        object->GetTransform()->SetPosition({0, 5, 0});
        // The tilted pose and the off-centre sphere and box give the body an uneven mass
        // distribution, so a stale centre of mass or inertia shows up in the motion.
        object->GetTransform()->SetRotation(Quaternion::Euler(20, 30, 40));
        Body b;
        b.rb = object->AddComponent<RigidBody>();
        b.rb->SetUseGravity(false);
        b.sphere = object->AddComponent<SphereCollider>();
        b.sphere->SetCenter({0.3f, 0, 0});
        auto* part = SceneObject::Create("Part", object->GetTransform());
        // The box sits on its own object, so that object needs the layer too for the ignored pair
        // to cover it.
        part->SetLayer(layer);
        part->GetTransform()->SetLocalPosition({1, 0, 0});
        b.box = part->AddComponent<BoxCollider>();
        b.box->SetSize({1, 2, 1});
        b.box->SetEnabled(boxEnabled);
        return b;
    };
    // Compares exactly, without a tolerance: both twins should go through the same arithmetic, so
    // even a tiny difference means that something was carried over from before the change.
    auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    Physics::IgnoreLayerCollision(kCreature, kObstacle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body changed = make(kCreature, c.boxStartsEnabled);
        // These steps make the simulation work with the old mass properties before they change.
        // With no gravity or force the body stays put, so it still shares its pose with the fresh
        // twin.
        FixedSteps(2);
        c.change(changed);
        Body fresh = make(kObstacle, c.boxStartsEnabled);
        c.change(fresh);
        // The list copies the Body structs, but they hold pointers, so the torque and force reach
        // the real bodies.
        for (const Body& b : {changed, fresh}) {
            b.rb->AddTorque({1, 2, 3});
            b.rb->AddForce({0, 0, 1});
        }
        FixedSteps(2);
        EXPECT_TRUE(same(changed.rb->AngularVelocity(), fresh.rb->AngularVelocity()));
        EXPECT_TRUE(same(changed.rb->Position(), fresh.rb->Position()));
        const Quaternion qa = changed.rb->Rotation(), qb = fresh.rb->Rotation();
        EXPECT_TRUE(qa.x == qb.x && qa.y == qb.y && qa.z == qb.z && qa.w == qb.w);
        // The next case builds its twins in the same place and on the same layers, where a body
        // left active would collide with them.
        changed.rb->Owner()->SetActive(false);
        fresh.rb->Owner()->SetActive(false);
    }
    // The ignored pair is a static Physics setting and not part of the bodies, so it is undone by
    // hand.
    Physics::IgnoreLayerCollision(kCreature, kObstacle, false);
}

TEST_F(RigidBodyTest, BadMassIsRefusedOrClamped) {
    RigidBody* rb = MakeFreeBody();
    // Gives the body a known mass first, so that refusing NaN can be seen as the 3 staying in
    // place.
    rb->SetMass(3);
    rb->SetMass(std::nanf(""));
    EXPECT_FLOAT_EQ(rb->Mass(), 3);
    rb->SetMass(-1);
    EXPECT_GT(rb->Mass(), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "mass"));
}

}  // namespace
