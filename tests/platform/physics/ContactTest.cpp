/*
 * Runs whole physics scenes in fixed steps and checks how bodies touch, rest, push and pass
 * through things. A test builds its objects, calls FixedSteps to advance the world, then reads
 * body positions and the counts kept by ContactRecorder components. Tests that loop over cases
 * switch off or destroy their objects at the end of each round, because the rounds share one
 * world. Layer pairs set to be ignored are likewise switched back before the test ends.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/spatial/CapsuleCollider.h"
#include "platform/physics/spatial/Collision.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/PlaneCollider.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::Near;

namespace {

// Counts the callbacks its object receives. The counts tell a single event from one repeated on
// every step of a touch, which a flag could not.
class ContactRecorder : public GameBehaviour {
public:
    int enters = 0, triggerEnters = 0, triggerExits = 0;
    // Overwritten by each contact, so it describes the latest touch only.
    Collision last;
    std::vector<std::string> triggerOthers;
    void OnContact(const Collision& c) override {
        ++enters;
        last = c;
    }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        triggerOthers.push_back(other.Name());
    }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
};

class ContactTest : public physics_test::PhysicsFixture {
protected:
    // Casts from the body's position, which is the bottom of the shapes tested with it, 0.2 units
    // along the body's own down. A body lifted by 1 unit is therefore out of reach, and only the
    // two named layers count as ground.
    bool Grounded(const RigidBody& rb) {
        int mask = LayerMask::GetMask("CharcterCollision", "Ground");
        return Physics::Raycast(rb.Position(), -rb.GetTransform()->Up(), 0.2f, mask);
    }
};

TEST_F(ContactTest, BodyRestingOnGroundStaysPutAndIsGrounded) {
    struct Case {
        const char* name;
        bool plane;
        int shape;  // 0 sphere, 1 box, 2 capsule; the body's origin is the shape's bottom
    };
    const Case cases[] = {
        {"sphere on plane", true, 0},   {"box on plane", true, 1},   {"capsule on plane", true, 2},
        {"sphere on box", false, 0},    {"box on box", false, 1},    {"capsule on box", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* ground = c.plane ? MakeGroundPlane() : MakeGroundBox();
        auto* object = SceneObject::Create("Body");
        object->SetLayer(kCreature);
        object->GetTransform()->SetPosition({1, 0, -2});
        auto* rb = object->AddComponent<RigidBody>();
        rb->SetConstraints(BodyConstraints::FreezeRotation);
        // Each centre is raised by half the shape's height, 0.5 for the sphere and box and 1 for
        // the capsule, so the body's origin touches the ground from the first step and any later
        // movement is an error.
        if (c.shape == 0) object->AddComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});
        if (c.shape == 1) object->AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
        if (c.shape == 2) object->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
        FixedSteps(150);
        EXPECT_TRUE(Near(rb->Position(), {1, 0, -2}, 1e-3f));
        EXPECT_LT(rb->Velocity().Magnitude(), 1e-3f);
        EXPECT_TRUE(Grounded(*rb));
        // No step runs before the next check, so the new position must be readable at once.
        rb->SetPosition({1, 1, -2});
        EXPECT_FALSE(Grounded(*rb)) << "a body 1 unit up is not grounded";
        // Both objects have to go, or this ground would hold up the body of the next case as well.
        object->SetActive(false);
        ground->SetActive(false);
    }
}

TEST_F(ContactTest, FallingBodyLandsAndSettles) {
    MakeGroundPlane();
    RigidBody* rb = MakeSphereBody({0, 3, 0});
    rb->SetConstraints(BodyConstraints::FreezeRotation);
    FixedSteps(150);
    EXPECT_NEAR(rb->Position().y, 0, 2e-3);
    EXPECT_LT(rb->Velocity().Magnitude(), 1e-3f);
}

TEST_F(ContactTest, BodyPushedHorizontallyUpARampLeavesAlongIt) {
    MakeGroundBox();
    // A 30-degree ramp whose surface starts on the ground at z = 2 and rises along +z.
    const Quaternion tilt = Quaternion::Euler(-30, 0, 0);
    // Turning by -30 degrees about x lifts the forward axis: along is about (0, 0.5, 0.87), so the
    // ramp's top lies near z = 7.2, y = 3.
    const Vector3 along = tilt * Vector3::Forward(), up = tilt * Vector3::Up();
    const Vector3 start(0, 0, 2);
    const float length = 6;
    auto* ramp = SceneObject::Create("Ramp");
    ramp->SetLayer(kGround);
    // A box is placed by its centre, so it goes half the length up the slope and half the 0.5
    // thickness below it; the upper face then starts exactly at start.
    ramp->GetTransform()->SetPositionAndRotation(start + along * (length / 2) - up * 0.25f, tilt);
    ramp->AddComponent<BoxCollider>()->SetSize({4, 0.5f, length});
    const Vector3 top = start + along * length;

    RigidBody* rb = MakeSphereBody({0, 0, 0});
    rb->SetConstraints(BodyConstraints::FreezeRotation);
    FixedSteps(5);
    bool checkedOnRamp = false, left = false;
    float lastClimbOnRamp = 0;
    for (int i = 0; i < 500 && !left; ++i) {
        // Multiplying by the mass makes the push an acceleration of 30 whatever the body weighs.
        // It points along z, not along the slope, so the contact has to turn the motion upwards.
        rb->AddForce(Vector3(0, 0, 30) * rb->Mass());
        FixedSteps(1);
        Vector3 v = rb->Velocity();
        // The angle of the velocity above the horizontal, in degrees, which does not depend on the
        // speed.
        float climb = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * FloatMath::Rad2Deg;
        float z = rb->Position().z;
        // Checked once, between z = 4 and about 6.2, where the sphere is clear of both the foot
        // and the upper edge of the ramp.
        if (!checkedOnRamp && z > start.z + 2 && z < top.z - 1) {
            EXPECT_NEAR(climb, 30, 1.5) << "sliding along the ramp";
            EXPECT_NEAR(v.x, 0, 1e-3);
            checkedOnRamp = true;
        }
        // Keeps the last reading taken with ground below. It comes before the test for leaving,
        // because by then the body may be in the air, where gravity already bends its path.
        if (z > start.z && Grounded(*rb)) lastClimbOnRamp = climb;
        if (z > top.z) {
            left = true;
            EXPECT_NEAR(lastClimbOnRamp, 30, 3) << "the velocity as it leaves keeps the ramp's direction";
            EXPECT_GT(climb, 20) << "and it flies on upwards";
            EXPECT_GT(v.Magnitude(), 3);
        }
    }
    // The loop also ends after 500 steps, and then the checks inside it may never have run; these
    // two flags make that a failure.
    EXPECT_TRUE(checkedOnRamp);
    EXPECT_TRUE(left);
}

TEST_F(ContactTest, CollisionEnterFiresOncePerPairOnBothSides) {
    SceneObject* ground = MakeGroundPlane();
    auto* groundRec = ground->AddComponent<ContactRecorder>();
    // The body's collider sits on a child: both the child and the body's object hear it.
    auto* body = SceneObject::Create("Body");
    body->SetLayer(kCreature);
    body->GetTransform()->SetPosition({0, 2, 0});
    auto* rb = body->AddComponent<RigidBody>();
    rb->SetConstraints(BodyConstraints::FreezeRotation);
    auto* bodyRec = body->AddComponent<ContactRecorder>();
    auto* shell = SceneObject::Create("Shell", body->GetTransform());
    shell->SetLayer(kCreature);
    auto* shellCollider = shell->AddComponent<SphereCollider>();
    shellCollider->SetCenter({0, 0.5f, 0});
    auto* shellRec = shell->AddComponent<ContactRecorder>();

    FixedSteps(120);
    // The body lies on the ground for many steps, yet each recorder hears of the touch once.
    EXPECT_EQ(bodyRec->enters, 1);
    EXPECT_EQ(shellRec->enters, 1);
    EXPECT_EQ(groundRec->enters, 1);

    const Collision& seenByBody = bodyRec->last;
    // A collision is told from the receiver's side: collider, object and rigidbody belong to the
    // other party. The ground has no body, so rigidbody is null.
    EXPECT_EQ(seenByBody.collider.Get(), ground->GetComponent<Collider>());
    EXPECT_EQ(seenByBody.object.Get(), ground);
    EXPECT_EQ(seenByBody.rigidbody.Get(), nullptr);
    ASSERT_GE(seenByBody.ContactCount(), 1);
    // The normal points towards the receiver, up for the body here and down for the ground below.
    // thisCollider is the child's sphere even though this recorder sits on the parent.
    EXPECT_TRUE(Near(seenByBody.GetContact(0).normal, Vector3::Up(), 1e-4f));
    EXPECT_EQ(seenByBody.GetContact(0).thisCollider.Get(), shellCollider);
    // This must be the speed of approach from before the contact was solved; afterwards the body
    // is nearly still and the value would be close to zero.
    EXPECT_LT(seenByBody.relativeVelocity.y, -5) << "falling onto the ground";
    EXPECT_GT(seenByBody.impulse.y, 0);

    const Collision& seenByGround = groundRec->last;
    EXPECT_EQ(seenByGround.collider.Get(), shellCollider);
    EXPECT_EQ(seenByGround.rigidbody.Get(), rb);
    // The collider is the child's, but the transform is that of the object holding the body.
    EXPECT_EQ(seenByGround.transform.Get(), body->GetTransform());
    EXPECT_TRUE(Near(seenByGround.GetContact(0).normal, Vector3::Down(), 1e-4f));

    // Lifted away and dropped again: a new touch, a new event.
    rb->SetPosition({0, 2, 0});
    FixedSteps(120);
    EXPECT_EQ(bodyRec->enters, 2);
    EXPECT_EQ(groundRec->enters, 2);
}

TEST_F(ContactTest, IgnoredLayerPairsPassThrough) {
    MakeGroundPlane();
    Physics::IgnoreLayerCollision(kCreature, kGround);
    // Asked with the layers the other way round, since an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGround, kCreature));
    RigidBody* rb = MakeSphereBody({0, 1, 0});
    auto* rec = rb->Owner()->AddComponent<ContactRecorder>();
    FixedSteps(50);
    EXPECT_LT(rb->Position().y, -1);
    EXPECT_EQ(rec->enters, 0);
    // The setting belongs to Physics and not to the objects of this test, so it has to be undone
    // here.
    Physics::IgnoreLayerCollision(kCreature, kGround, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kGround, kCreature));
}

TEST_F(ContactTest, TriggerEnterAndExitReachBothSides) {
    auto* zone = SceneObject::Create("Boost");
    zone->GetTransform()->SetPosition({0, 5, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    // The zone spans y = 4 to 6, and the body drops from 8 to below 2, so it passes right through
    // and owes one enter and one exit.
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    auto* zoneRec = zone->AddComponent<ContactRecorder>();
    RigidBody* rb = MakeSphereBody({0, 8, 0});
    // With continuous detection the path is swept ahead of the body, and the sweep must not take a
    // trigger for an obstacle.
    rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    auto* bodyRec = rb->Owner()->AddComponent<ContactRecorder>();

    FixedSteps(100);
    EXPECT_LT(rb->Position().y, 2) << "a trigger does not stop the body";
    EXPECT_EQ(bodyRec->triggerEnters, 1);
    EXPECT_EQ(zoneRec->triggerEnters, 1);
    EXPECT_EQ(bodyRec->triggerExits, 1);
    EXPECT_EQ(zoneRec->triggerExits, 1);
    ASSERT_EQ(bodyRec->triggerOthers.size(), 1u);
    EXPECT_EQ(bodyRec->triggerOthers[0], "Boost");
    EXPECT_EQ(zoneRec->triggerOthers[0], "Body");
    // A trigger pair reports through the trigger callbacks alone, never as a contact.
    EXPECT_EQ(bodyRec->enters, 0);
}

// Two bodies at rest do not look for each other; a trigger on one still holds the other
// without a spurious exit, and the exit comes when one is carried out of it.
TEST_F(ContactTest, TriggerBetweenRestingBodiesHoldsUntilOneLeaves) {
    MakeGroundBox();
    RigidBody* holder = MakeSphereBody({0, 0, 0}, "Holder");
    auto* zone = SceneObject::Create("Zone", holder->GetTransform());
    auto* box = zone->AddComponent<BoxCollider>();
    // The zone reaches x = 1.5 and spans y = 0.5 to 1. The guest's sphere at x = 1.2 begins at
    // 0.7, so it is inside the zone, while the two spheres, 1.2 apart with radii of 0.5, do not
    // touch each other.
    box->SetSize({3, 0.5f, 3});
    box->SetCenter({0, 0.75f, 0});  // clear of the ground
    box->SetIsTrigger(true);
    auto* zoneRec = zone->AddComponent<ContactRecorder>();
    RigidBody* guest = MakeSphereBody({1.2f, 0, 0}, "Guest");
    auto* guestRec = guest->Owner()->AddComponent<ContactRecorder>();

    FixedSteps(100);
    // Unless both bodies really rest, the missing exits below would prove nothing, so the test
    // stops here if they do not.
    ASSERT_TRUE(holder->IsResting());
    ASSERT_TRUE(guest->IsResting());
    EXPECT_EQ(zoneRec->triggerEnters, 1);
    EXPECT_EQ(guestRec->triggerEnters, 1);
    EXPECT_EQ(zoneRec->triggerExits, 0) << "resting bodies keep their trigger pair";
    EXPECT_EQ(guestRec->triggerExits, 0);

    // At x = 6 the guest is far outside the zone, and a few steps must be enough to notice.
    guest->SetPosition({6, 0, 0});
    FixedSteps(5);
    EXPECT_EQ(zoneRec->triggerExits, 1);
    EXPECT_EQ(guestRec->triggerExits, 1);
    EXPECT_EQ(zoneRec->triggerEnters, 1);
}

// A body's collider that changes between steps so that it now meets another body's trigger is
// found in the next step, whatever changed: the trigger finds it by the box its leaf holds.
TEST_F(ContactTest, ChangedBodyColliderMeetsABodysTriggerInTheNextStep) {
    struct Case {
        const char* name;
        float startX;  // of the changing body; the trigger's body is at the origin
        // A plain function pointer, so the lambdas below cannot capture anything; what they change
        // comes in through the two parameters.
        void (*change)(RigidBody& body, SphereCollider& part);
    };
    // Both spheres have radius 0.5 and meet when their centres are less than 1 apart. The moves
    // bring the centre from 3 to 0.6, and scaling by 6 or a radius of 3 makes the sphere reach the
    // origin. The last case overlaps from the start and is kept apart by its layer alone.
    const Case cases[] = {
        {"body moved", 3, [](RigidBody& b, SphereCollider&) { b.SetPosition({0.6f, 5, 0}); }},
        {"part moved", 3, [](RigidBody&, SphereCollider& p) { p.GetTransform()->SetLocalPosition({-2.4f, 0, 0}); }},
        {"body scaled", 3, [](RigidBody& b, SphereCollider&) { b.GetTransform()->SetLocalScale({6, 6, 6}); }},
        {"radius grown", 3, [](RigidBody&, SphereCollider& p) { p.SetRadius(3); }},
        {"centre moved", 3, [](RigidBody&, SphereCollider& p) { p.SetCenter({-2.4f, 0, 0}); }},
        {"layer now meets", 0.6f, [](RigidBody&, SphereCollider& p) { p.Owner()->SetLayer(kCreature); }},
    };
    Physics::IgnoreLayerCollision(kObstacle, kCreature);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* holder = SceneObject::Create("Holder");
        holder->SetLayer(kCreature);
        holder->GetTransform()->SetPosition({0, 5, 0});
        holder->AddComponent<RigidBody>()->SetUseGravity(false);
        auto* zone = SceneObject::Create("Zone", holder->GetTransform());
        zone->SetLayer(kCreature);
        zone->AddComponent<SphereCollider>()->SetIsTrigger(true);
        auto* zoneRec = zone->AddComponent<ContactRecorder>();
        auto* mover = SceneObject::Create("Mover");
        mover->GetTransform()->SetPosition({c.startX, 5, 0});
        auto* rb = mover->AddComponent<RigidBody>();
        rb->SetUseGravity(false);
        auto* part = SceneObject::Create("Part", mover->GetTransform());
        // Only the layer case starts closer than 1, so it alone begins on the layer that ignores
        // the trigger's.
        part->SetLayer(c.startX < 1 ? kObstacle : kCreature);
        auto* sphere = part->AddComponent<SphereCollider>();

        FixedSteps(2);
        // With no enter so far, the one counted after the change can only come from the change.
        EXPECT_EQ(zoneRec->triggerEnters, 0);
        c.change(*rb, *sphere);
        // Exactly one step: a change found a step late fails the check below.
        FixedSteps(1);
        EXPECT_EQ(zoneRec->triggerEnters, 1);
        Destroy(holder);
        Destroy(mover);
        FixedSteps(1);
    }
    Physics::IgnoreLayerCollision(kObstacle, kCreature, false);
}

TEST_F(ContactTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousDynamic}) {
        bool continuous = mode != CollisionDetectionMode::Discrete;
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        auto* wall = SceneObject::Create("Wall");
        wall->SetLayer(kObstacle);
        wall->GetTransform()->SetPosition({0, 0, 5});
        wall->AddComponent<BoxCollider>()->SetSize({10, 10, 0.1f});
        auto* object = SceneObject::Create("Bullet");
        auto* rb = object->AddComponent<RigidBody>();
        object->AddComponent<SphereCollider>();
        rb->SetUseGravity(false);
        rb->SetCollisionDetectionMode(mode);
        // The wall is only 0.1 thick, and the sphere's centre touches it from z = 4.45 to 5.55. A
        // discrete body gets past because a single step carries it over that whole stretch.
        rb->SetVelocity({0, 0, 100});
        FixedSteps(10);
        // 4.95 and 5.05 are the near and far faces of the wall.
        if (continuous)
            EXPECT_LT(rb->Position().z, 4.95f);
        else
            EXPECT_GT(rb->Position().z, 5.05f) << "a discrete body skips past a thin wall";
        wall->SetActive(false);
        object->SetActive(false);
    }
}

// A fast continuous body with nothing near skips the static queries of its steps; it still
// enters and leaves a static trigger on its way and stops at the wall behind it.
TEST_F(ContactTest, FastBodyMeetsTheStaticsAheadAfterClearSteps) {
    for (float speed : {20.0f, 60.0f, 150.0f}) {
        SCOPED_TRACE(speed);
        auto* zone = SceneObject::Create("Zone");
        zone->GetTransform()->SetPosition({0, 0, 20});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({4, 4, 4});
        box->SetIsTrigger(true);
        auto* zoneRec = zone->AddComponent<ContactRecorder>();
        auto* wall = SceneObject::Create("Wall");
        wall->SetLayer(kObstacle);
        wall->GetTransform()->SetPosition({0, 0, 40});
        wall->AddComponent<BoxCollider>()->SetSize({10, 10, 0.1f});
        auto* wallRec = wall->AddComponent<ContactRecorder>();
        auto* flyer = SceneObject::Create("Flyer");
        auto* rb = flyer->AddComponent<RigidBody>();
        flyer->AddComponent<SphereCollider>();
        rb->SetUseGravity(false);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        rb->SetVelocity({0, 0, speed});

        // The time to cover 40 units, in steps, plus 20 to spare. The spare steps make up for the
        // fraction lost in the cast and let the body come to a stop at the wall.
        FixedSteps(static_cast<int>(40 / (speed * kStep)) + 20);
        // A static missed after the clear steps would leave a count at 0, and one met afresh on
        // each step would push it above 1.
        EXPECT_EQ(zoneRec->triggerEnters, 1);
        EXPECT_EQ(zoneRec->triggerExits, 1);
        EXPECT_EQ(wallRec->enters, 1);
        EXPECT_LT(rb->Position().z, 39.95f);
        Destroy(zone);
        Destroy(wall);
        Destroy(flyer);
        FixedSteps(1);
    }
}

TEST_F(ContactTest, TumblingBoxSettlesOnTheGround) {
    MakeGroundPlane();
    auto* object = SceneObject::Create("Debris");
    // Tilted about all three axes, so it lands on a corner and has to roll over onto a face.
    object->GetTransform()->SetPositionAndRotation({0, 3, 0}, Quaternion::Euler(30, 20, 10));
    auto* rb = object->AddComponent<RigidBody>();
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize({0.6f, 0.3f, 0.9f});
    rb->SetAngularVelocity({2, 5, 1});
    // The starting spin is about 5.5 in length, so this limit does not cut it.
    rb->SetMaxAngularVelocity(10);
    rb->SetDrag(0.7f);
    FixedSteps(300);
    WorldShape s = box->GetWorldShape();
    float lowest = FloatMath::Infinity;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on each axis: i = 5, binary 101, takes +x, -y and +z. The
        // eight values cover every corner, and the lowest world height among them is kept.
        Vector3 corner = s.center + s.axis[0] * ((i & 1) ? s.half.x : -s.half.x) +
                         s.axis[1] * ((i & 2) ? s.half.y : -s.half.y) + s.axis[2] * ((i & 4) ? s.half.z : -s.half.z);
        lowest = std::min(lowest, corner.y);
    }
    EXPECT_GT(lowest, -0.02f) << "no corner sinks into the ground";
    EXPECT_LT(lowest, 0.02f) << "it lies on the ground";
    EXPECT_LT(rb->Velocity().Magnitude(), 0.1f);
    // A box balanced on a corner would have its centre about 0.56 up; lying on a face puts it at
    // 0.15, 0.3 or 0.45.
    EXPECT_LT(s.center.y, 0.5f);
}

TEST_F(ContactTest, BodiesStackOnEachOther) {
    MakeGroundPlane();
    RigidBody* lower = MakeSphereBody({0, 0, 0}, "Lower");
    RigidBody* upper = MakeSphereBody({0, 2, 0}, "Upper");
    lower->SetConstraints(BodyConstraints::FreezeRotation);
    upper->SetConstraints(BodyConstraints::FreezeRotation);
    FixedSteps(200);
    EXPECT_NEAR(lower->Position().y, 0, 0.01);
    // The lower sphere is 1 unit high, so the upper one comes to rest with its bottom at 1.
    EXPECT_NEAR(upper->Position().y, 1, 0.02);
}

TEST_F(ContactTest, KinematicBodyPushesDynamicOne) {
    auto* pusher = SceneObject::Create("Pusher");
    auto* kin = pusher->AddComponent<RigidBody>();
    kin->SetIsKinematic(true);
    pusher->AddComponent<BoxCollider>();
    // The body's origin is the bottom of its sphere, so y = -0.5 puts the sphere's centre level
    // with the box. Its near side is at z = 0.7, leaving a gap of 0.2 to the face of the box at
    // 0.5.
    RigidBody* rb = MakeSphereBody({0, -0.5f, 1.2f});
    rb->SetUseGravity(false);
    for (int i = 1; i <= 20; ++i) {
        kin->MovePosition({0, 0, 0.05f * i});
        FixedSteps(1);
    }
    // The box ends at z = 1 with its face at 1.5, so a sphere of radius 0.5 must have been driven
    // to about 2.
    EXPECT_GT(rb->Position().z, 1.9f) << "pushed ahead of the kinematic box";
    // The kinematic body reaches its target exactly; the sphere does not hold it back.
    EXPECT_NEAR(kin->GetTransform()->Position().z, 1.0f, 1e-5);
}

TEST_F(ContactTest, BoxesOfTheSameSizeMeetFaceToFace) {
    // Corners of one box lie on the other's edges: the contact pushes along the faces.
    MakeGroundBox();
    auto makeBox = [](const char* name, const Vector3& at) {
        auto* object = SceneObject::Create(name);
        object->SetLayer(kCreature);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<BoxCollider>();
        return object->AddComponent<RigidBody>();
    };
    RigidBody* bottom = makeBox("Bottom", {0, 0.5f, 0});
    // Starts 0.02 above its resting height of 1.5, so the boxes meet after a very short drop.
    RigidBody* top = makeBox("Top", {0, 1.52f, 0});
    FixedSteps(150);
    EXPECT_TRUE(Near(bottom->Position(), {0, 0.5f, 0}, 0.05f));
    // It rocks a little on the bottom one (the solver's four corners), but stays on it.
    EXPECT_TRUE(Near(top->Position(), {0, 1.5f, 0}, 0.2f)) << "the top box stays on the bottom one";
    EXPECT_NEAR(top->Position().y, 1.5f, 0.02f);

    auto* pusher = SceneObject::Create("Pusher");
    pusher->GetTransform()->SetPosition({5, 0.5f, -1.05f});
    // A height of 0.9 about y = 0.5 keeps the pusher clear of the ground, and its front face at z
    // = -0.55 starts 0.05 short of the pushed box.
    pusher->AddComponent<BoxCollider>()->SetSize({1, 0.9f, 1});
    auto* kin = pusher->AddComponent<RigidBody>();
    kin->SetIsKinematic(true);
    RigidBody* pushed = makeBox("Pushed", {5, 0.5f, 0});
    FixedSteps(5);
    for (int i = 1; i <= 20; ++i) {
        kin->MovePosition({5, 0.5f, -1.05f + 0.05f * static_cast<float>(i)});
        FixedSteps(1);
    }
    // The pusher ends at z = -0.05 with its face at 0.45, which puts the centre of the pushed box
    // near 0.95.
    EXPECT_GT(pushed->Position().z, 0.9f) << "pushed ahead of a kinematic box as wide as it";
    // A contact pushing along an edge instead of the face would send the box off sideways.
    EXPECT_NEAR(pushed->Position().x, 5, 0.05f);
}

TEST_F(ContactTest, SleepingBodyWakesWhenHit) {
    MakeGroundPlane();
    RigidBody* lower = MakeSphereBody({0, 0, 0}, "Lower");
    FixedSteps(5);
    // Put to sleep by hand, so the test does not depend on how long a body takes to fall asleep.
    lower->Sleep();
    RigidBody* upper = MakeSphereBody({0, 2, 0}, "Upper");
    upper->SetConstraints(BodyConstraints::FreezeRotation);
    FixedSteps(100);
    // Read after 100 steps, so the lower body must not only wake at the hit but also still be
    // awake under the load.
    EXPECT_FALSE(lower->IsSleeping());
    EXPECT_NEAR(upper->Position().y, 1, 0.02);
}

}  // namespace
