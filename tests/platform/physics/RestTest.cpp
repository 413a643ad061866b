// Settled bodies coming to rest and what wakes them.
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/spatial/Collision.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/RigidBody.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::Near;

namespace {

// Counts calls to OnContact, which comes when a contact begins and not on each step of touching;
// the last test relies on this.
class ContactCounter : public GameBehaviour {
public:
    int contacts = 0;
    void OnContact(const Collision&) override { ++contacts; }
};

class RestTest : public physics_test::PhysicsFixture {
public:  // the helpers are used by the cases of a table
    /// A fresh engine (for each case of a table).
    void Restart() {
        // The framework has already run SetUp and will run TearDown after the test, so taking down
        // first keeps the calls paired. Objects made before a restart must not be used after it.
        TearDown();
        SetUp();
    }

    /// A cube body whose bottom starts at the given point, on the creature layer.
    RigidBody* MakeBox(const Vector3& bottom, const char* name = "Box", float size = 1) {
        auto* object = SceneObject::Create(name);
        object->SetLayer(kCreature);
        // The box collider is centred on the object, so the origin is raised by half the size.
        object->GetTransform()->SetPosition(bottom + Vector3(0, size / 2, 0));
        auto* rb = object->AddComponent<RigidBody>();
        object->AddComponent<BoxCollider>()->SetSize({size, size, size});
        return rb;
    }

    /// Steps until every body rests; the steps taken, or -1 after the limit.
    int StepUntilResting(std::initializer_list<const RigidBody*> bodies, int limit = 200) {
        // All bodies have to rest in the same step; one that rests while another still moves is
        // not enough. At least one step is taken, so a result above 0 means success.
        for (int i = 1; i <= limit; ++i) {
            FixedSteps(1);
            bool all = true;
            for (const RigidBody* rb : bodies) all = all && rb->IsResting();
            if (all) return i;
        }
        return -1;
    }
};

TEST_F(RestTest, SettledBoxComesToRestAndStaysPut) {
    MakeGroundBox();
    RigidBody* box = MakeBox({0, 0.1f, 0});
    const int delaySteps = static_cast<int>(RigidBody::kRestDelay / kStep);
    int steps = StepUntilResting({box});
    ASSERT_GT(steps, delaySteps) << "not before it has been settled for the delay";
    // The 40 extra steps leave room for the fall of 0.1 and for settling, which come on top of the
    // delay.
    EXPECT_LT(steps, delaySteps + 40);
    EXPECT_FALSE(box->IsSleeping()) << "resting is not an explicit sleep";
    EXPECT_TRUE(Near(box->Velocity(), Vector3::Zero(), 0));
    Vector3 at = box->Position();
    FixedSteps(100);
    EXPECT_TRUE(box->IsResting());
    EXPECT_TRUE(Near(box->Position(), at, 0));
    EXPECT_NEAR(at.y, 0.5f, 0.02f);

    RigidBody* sliding = MakeBox({3, 0, 0}, "Sliding");
    sliding->SetVelocity({0, 0, 4});
    // This lasts longer than the rest delay, so only the box's motion can keep it from resting.
    FixedSteps(delaySteps + 5);
    EXPECT_FALSE(sliding->IsResting()) << "a sliding box does not rest";
}

TEST_F(RestTest, RestingBoxWakes) {
    struct Case {
        const char* name;
        std::function<void(RestTest&, RigidBody& box, SceneObject& ground)> wake;
        std::function<void(const RigidBody& box)> check;  // after 20 steps
        int wakeSteps = 1;                                 // steps until it is awake
    };
    // A resting unit box has its centre at 0.5. In 20 steps of free fall it drops 9.81 * 0.0004 *
    // 210 = 0.82, to about -0.32, well below the 0.3 checked here.
    auto fellThrough = [](const RigidBody& box) { EXPECT_LT(box.Position().y, 0.3f); };
    const Case cases[] = {
        {"set velocity", [](RestTest&, RigidBody& box, SceneObject&) { box.SetVelocity({0, 0, 2}); },
         [](const RigidBody& box) { EXPECT_GT(box.Position().z, 0.3f); }},
        {"force", [](RestTest&, RigidBody& box, SceneObject&) { box.AddForce({0, 600, 0}); },
         [](const RigidBody& box) { EXPECT_GT(box.Position().y, 1.0f); }},
        {"teleport", [](RestTest&, RigidBody& box, SceneObject&) { box.SetPosition({0, 3, 0}); },
         [](const RigidBody& box) { EXPECT_LT(box.Position().y, 2.8f); }},
        {"gravity changed", [](RestTest&, RigidBody&, SceneObject&) { Physics::SetGravity({0, 9.81f, 0}); },
         [](const RigidBody& box) { EXPECT_GT(box.Position().y, 1.0f); }},
        {"ground destroyed", [](RestTest&, RigidBody&, SceneObject& ground) { DestroyNow(&ground); }, fellThrough},
        {"ground collider disabled",
         [](RestTest&, RigidBody&, SceneObject& ground) { ground.GetComponent<BoxCollider>()->SetEnabled(false); },
         fellThrough},
        {"ground moved down",
         [](RestTest&, RigidBody&, SceneObject& ground) { ground.GetTransform()->SetPosition({0, -5, 0}); },
         fellThrough},
        {"ground made a trigger",
         [](RestTest&, RigidBody&, SceneObject& ground) { ground.GetComponent<BoxCollider>()->SetIsTrigger(true); },
         fellThrough},
        {"layers stop colliding",
         [](RestTest&, RigidBody&, SceneObject&) { Physics::IgnoreLayerCollision(kGround, kCreature); }, fellThrough},
        {"hit by a falling body",
         [](RestTest& t, RigidBody&, SceneObject&) { t.MakeBox({0.3f, 1.3f, 0}, "Falling", 0.5f)->SetVelocity({0, -5, 0}); },
         [](const RigidBody& box) { EXPECT_FALSE(box.IsResting()); }, 5},
        {"pushed by a kinematic box",
         [](RestTest&, RigidBody&, SceneObject&) {
             // The pusher's front face is at -1.2 + 0.5 = -0.7 and the resting box's back face at
             // -0.5. The first move takes the front face to -0.45, just into contact, and with a
             // height of 0.8 around y = 0.5 it stays clear of the ground.
             auto* object = SceneObject::Create("Pusher");
             object->GetTransform()->SetPosition({0, 0.5f, -1.2f});
             object->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 1});
             auto* kin = object->AddComponent<RigidBody>();
             kin->SetIsKinematic(true);
             kin->MovePosition({0, 0.5f, -0.95f});
         },
         [](const RigidBody& box) { EXPECT_GT(box.Position().z, 0.2f) << "it was pushed"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases change gravity, layer pairs and the ground itself, so each gets a new engine, and
        // its ground and box are made after the restart.
        Restart();
        SceneObject* ground = MakeGroundBox();
        RigidBody* box = MakeBox({0, 0, 0});
        ASSERT_GT(StepUntilResting({box}), 0);
        c.wake(*this, *box, *ground);
        FixedSteps(c.wakeSteps);
        EXPECT_FALSE(box->IsResting());
        // The steps already taken to wake the box count towards the 20 that the checks are worked
        // out for.
        for (int i = c.wakeSteps; i < 20; ++i) {
            // The pusher goes on at 2.5 units per second.
            if (SceneObject* pusher = SceneObject::Find("Pusher"))
                pusher->GetComponent<RigidBody>()->MovePosition(pusher->GetTransform()->Position() + Vector3(0, 0, 0.05f));
            FixedSteps(1);
        }
        c.check(*box);
    }
}

TEST_F(RestTest, StackRestsTogetherAndWakesWhenItsBottomGoes) {
    MakeGroundBox();
    RigidBody* bottom = MakeBox({0, 0, 0}, "Bottom");
    RigidBody* top = MakeBox({0, 1.02f, 0}, "Top", 0.6f);
    ASSERT_GT(StepUntilResting({bottom, top}), 0);
    // The top box of size 0.6 rests on the bottom box's upper face at y = 1, which puts its centre
    // at 1 + 0.3 = 1.3; on the ground it will be 0.3.
    EXPECT_NEAR(top->Position().y, 1.3f, 0.02f);
    DestroyNow(bottom->Owner());
    FixedSteps(1);
    EXPECT_FALSE(top->IsResting());
    FixedSteps(60);
    EXPECT_NEAR(top->Position().y, 0.3f, 0.02f) << "the top box fell onto the ground";

    // A moving body keeps what it touches awake: a box on a sliding box.
    RigidBody* carrier = MakeBox({4, 0, 0}, "Carrier");
    RigidBody* rider = MakeBox({4, 1.02f, 0}, "Rider", 0.6f);
    FixedSteps(30);
    // With its rotation frozen the pushed carrier cannot tip and throw the rider off. The force is
    // given again before each step to keep the carrier moving.
    carrier->SetConstraints(BodyConstraints::FreezeRotation);
    for (int i = 0; i < 40; ++i) {
        carrier->AddForce({0, 0, 30});
        FixedSteps(1);
        EXPECT_FALSE(rider->IsResting()) << "step " << i;
    }
}

TEST_F(RestTest, WakingOnTheGroundRaisesNoSecondContact) {
    MakeGroundBox();
    RigidBody* box = MakeBox({0, 0.2f, 0});
    auto* counter = box->Owner()->AddComponent<ContactCounter>();
    ASSERT_GT(StepUntilResting({box}), 0);
    // The first landing is the one contact so far, however many steps the box has touched the
    // ground since.
    ASSERT_EQ(counter->contacts, 1);
    FixedSteps(20);
    box->WakeUp();
    FixedSteps(5);
    EXPECT_EQ(counter->contacts, 1) << "still touching the same ground";
    // The jump lifts the box's bottom to 1.5, which ends the contact. The fall back takes under 30
    // steps, so 60 are enough to land.
    box->SetPosition({0, 2, 0});
    FixedSteps(60);
    EXPECT_EQ(counter->contacts, 2) << "landing again is a new contact";
}

}  // namespace
