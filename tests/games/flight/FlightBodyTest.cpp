/*
 * Checks the forces PlayerPivot puts on its body and the flight that results from them. The first
 * group fills a StepInput by hand and compares StepForce with worked values, without running any
 * physics. The second group flies a real body over a ground, steps the fixture and reads back
 * state, position and collision reports. There the finger is the fixture's shared input, whose
 * press and steer a test sets before it steps.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/flight/boosts/JumpBoost.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/boosts/SpeedBoost.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/RigidBody.h"
#include "progress/player/UserData.h"
#include "tests/games/flight/FlightFixture.h"

using eng::Vector3;
using flight_tests::FlightFixture;
using State = PlayerPivot::State;

namespace {

constexpr float kG = 9.81f;

class FlightForceRuleTest : public FlightFixture {
protected:
    // Gives the coefficients round values, so that the expected forces can be worked out by hand.
    // They are written straight to the pivot, without RefreshForces.
    void SetUp() override {
        FlightFixture::SetUp();
        pivot = eng::SceneObject::Create("Pivot")->AddComponent<PlayerPivot>();
        pivot->GainHeightForce = 10;
        pivot->speedFlightInGame = 0;  // no forward-speed term unless a case sets it
        pivot->descendingGravityInGame = 5;
        pivot->extraDescendingGravityInGame = 80;
    }
    // Describes one step of a body that moves only vertically. Cases that need forward or sideways
    // speed, or steering, change the returned value.
    PlayerPivot::StepInput In(float vy, bool press, float mass = 2) {
        PlayerPivot::StepInput in;
        in.velocity = {0, vy, 0};
        in.mass = mass;
        in.gravity = {0, -kG, 0};
        in.press = press;
        return in;
    }
    PlayerPivot* pivot = nullptr;
};

TEST_F(FlightForceRuleTest, VerticalRuleByStateSpeedAndPress) {
    struct Case {
        const char* name;
        State state;
        float vy;
        bool press;
        float fy;  // for a 2 kg body
    };
    // The upward force that cancels the weight of the 2 kg body, 19.62. The flight and descent
    // rows start from it, because gravity still pulls on the body besides this force. Flight
    // released gives 19.62 - 78.48 = -58.86, and with the weight added -78.48, which is four times
    // gravity. Descent held gives 9.62, which leaves a net acceleration of 5 downwards. Ready
    // gives 0, so there the weight is not cancelled either.
    const float cancel = 2 * kG;
    const Case cases[] = {
        {"flight released falls at four times gravity", State::Flight, 0, false, cancel - 4 * cancel},
        {"flight held while sinking pushes up", State::Flight, -1, true, cancel + 2 * 10 * 1},
        {"flight held while rising pushes down", State::Flight, 2, true, cancel - 2 * 10 * 2},
        {"flight held within the dead band", State::Flight, 0.05f, true, cancel},
        {"descent held, slower than the ramp: speeds up", State::Decending, 0, true, cancel - 5 * 2},
        {"descent held, rising: pushed down hard", State::Decending, 0.5f, true, cancel - 20 * 5 * 2},
        {"descent released", State::Decending, 0, false, cancel - 80 * 2},
        {"descent released while rising", State::Decending, 0.5f, false, cancel - 10 * 80 * 2},
        {"ready has no vertical rule", State::Ready, -3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pivot->SetState(c.state);
        EXPECT_NEAR(pivot->StepForce(In(c.vy, c.press)).y, c.fy, 1e-3f);
    }
}

TEST_F(FlightForceRuleTest, AnActiveBoostReplacesThePressAndReleaseRules) {
    pivot->SetState(State::Flight);
    eng::SceneObject* object = eng::SceneObject::Create("Speed");
    auto* boost = object->AddComponent<SpeedBoost>();
    pivot->SetState(State::Flight);
    pivot->HandleBoost(*boost);
    // Without the boost, a released finger would give -58.86 upwards. With it, just the gravity
    // cancel of 19.62 remains, and the boost adds its 1200 forwards.
    const Vector3 f = pivot->StepForce(In(0, false));
    EXPECT_NEAR(f.y, 2 * kG, 1e-3f);
    EXPECT_NEAR(f.z, 1200, 1e-3f);
}

TEST_F(FlightForceRuleTest, ForwardSpeedIsHeldBelowTheStatSpeedInFlight) {
    pivot->SetState(State::Flight);
    pivot->speedFlightInGame = 10;
    PlayerPivot::StepInput in = In(0, true, 1);
    in.velocity = {0, 0, 4};
    // A push of 5 for each unit of missing speed, less a drag of 1.5 for each unit of present
    // speed: 30 - 6 = 24 for the 1 kg body.
    EXPECT_NEAR(pivot->StepForce(in).z, 5 * (10 - 4) - 1.5f * 4, 1e-4f);
    // The sideways speed of 12 counts towards the comparison with 10. The expected 0 shows that
    // the drag is dropped along with the push.
    in.velocity = {12, 0, 4};  // sliding sideways faster than the stat speed: no forward push
    EXPECT_NEAR(pivot->StepForce(in).z, 0, 1e-4f);
}

TEST_F(FlightForceRuleTest, SteeringPushesSidewaysTowardsTheSteeringTarget) {
    pivot->SetState(State::Flight);
    pivot->speedFlightInGame = 10;
    pivot->rotationSpeedMultiplierInGame = 0.5f;
    // The target is the angle times the multiplier, 4 * 0.5 = 2. From rest the push equals the
    // whole gap of 2; at 1.95 the gap of 0.05 is raised to 0.15. Beyond the target there is no
    // force back.
    pivot->SetZRotation(4);  // target sideways speed 2
    PlayerPivot::StepInput in = In(0, true, 1);
    in.rotationEnabled = true;
    EXPECT_NEAR(pivot->StepForce(in).x, 2, 1e-4f);
    in.velocity.x = 1.95f;  // small gaps still push at 0.15
    EXPECT_NEAR(pivot->StepForce(in).x, 0.15f, 1e-4f);
    in.velocity.x = 3;  // already sliding that way faster
    EXPECT_NEAR(pivot->StepForce(in).x, 0, 1e-4f);
}

// Runs the whole body against the fixture's ground. The game is made in SetUp because the
// onboarding test reaches it through CanonGameManager::Instance().
class FlightBodyTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        MakeGame();
        MakeGround();
    }
    // Puts a body in mid-flight. The stats are written before RefreshForces is called, so that it
    // works from them, and the state is set last, once the body has its velocity. Tests that need
    // a different in-game speed overwrite it after this call.
    PlayerPivot* Flying(float height, const Vector3& velocity, State state) {
        PlayerPivot* p = MakeBody({0, height, 0});
        p->flightTime = 100;
        p->speedFlight = velocity.z;
        p->descendingTime = 2;
        p->FlightHeight = height;
        p->RefreshForces();
        p->Body()->SetVelocity(velocity);
        p->SetState(state);
        return p;
    }
    // Seconds until the body's bottom reaches the ground (or the limit).
    float TimeToLand(PlayerPivot* p, float limit) {
        float t = 0;
        // A body resting on the ground has its centre at 0.5, so 0.55 leaves a little room for the
        // contact. If it does not land, the result is about the limit, which is far from what the
        // callers expect.
        while (t < limit && p->Body()->Position().y > 0.55f) {
            Step(1, 0.02f);
            t += 0.02f;
        }
        return t;
    }
};

TEST_F(FlightBodyTest, HoldingTheScreenInFlightKeepsTheHeight) {
    input.press = true;
    PlayerPivot* p = Flying(10, {0, -2, 5}, State::Flight);
    Step(150, 0.02f);
    EXPECT_EQ(p->CurState(), State::Flight);
    EXPECT_NEAR(p->Body()->Position().y, 10, 0.5f);
    EXPECT_LT(std::fabs(p->Body()->Velocity().y), 0.1f);
    // Three seconds of holding have removed the sinking speed of 2. Released for half a second at
    // about four times gravity, the body drops by nearly 5 units, so the bound of 9 is a wide one.
    input.press = false;
    Step(25, 0.02f);
    EXPECT_LT(p->Body()->Position().y, 9);
}

TEST_F(FlightBodyTest, AHeldDescentLandsInAboutTheGlidingTimeAndAReleasedOneInAQuarter) {
    input.press = true;
    const float held = TimeToLand(Flying(10, {0, 0, 5}, State::Decending), 5);
    // The 2 seconds are the descendingTime set by Flying. Falling from the same height in a
    // quarter of the time takes sixteen times the acceleration, the same ratio as 80 to 5 in the
    // force rule tests.
    EXPECT_NEAR(held, 2.0f, 0.2f);
    input.press = false;
    const float released = TimeToLand(Flying(10, {0, 0, 5}, State::Decending), 5);
    EXPECT_NEAR(released, 0.5f, 0.1f);
}

TEST_F(FlightBodyTest, HittingAnObstacleCrashesOnceAndFreezesTheBody) {
    eng::SceneObject* wall = eng::SceneObject::Create("Wall");
    // The layer marks the wall as an obstacle. Its near face is at z 5.9, so a body flying at 5
    // units a second meets it after about one second of the two that are stepped.
    wall->SetLayer(content::kCharcterCollisionLayer);
    wall->GetTransform()->SetPosition({0, 10, 6});
    wall->AddComponent<eng::BoxCollider>()->SetSize({20, 20, 0.2f});
    input.press = true;
    PlayerPivot* p = Flying(10, {0, 0, 5}, State::Flight);
    std::vector<bool> reports;
    p->OnCollision = [&](bool ground) { reports.push_back(ground); };
    Step(100, 0.02f);
    EXPECT_EQ(p->CurState(), State::Crash);
    EXPECT_EQ(p->GetCrashState(), "Flight");
    ASSERT_FALSE(reports.empty());
    // The flag tells a ground hit from an obstacle hit; the first report has to be the obstacle.
    EXPECT_FALSE(reports[0]);
    EXPECT_EQ(p->Body()->Constraints(), eng::BodyConstraints::FreezeAll);
    EXPECT_LT(p->Body()->Position().z, 6);
}

TEST_F(FlightBodyTest, AFastBodyDoesNotPassThroughAThinWall) {
    eng::SceneObject* wall = eng::SceneObject::Create("Wall");
    wall->SetLayer(content::kCharcterCollisionLayer);
    wall->GetTransform()->SetPosition({0, 10, 40});
    wall->AddComponent<eng::BoxCollider>()->SetSize({20, 20, 0.2f});
    input.press = true;
    // At 200 units a second the body moves 4 units in a step of 0.02, twenty times the wall's
    // thickness. Looking for overlap at the end of each step would miss the wall, so a final z
    // below 40 shows that the path between steps is tested too.
    PlayerPivot* p = Flying(10, {0, 0, 200}, State::Flight);
    p->speedFlightInGame = 200;
    int crashes = 0;
    p->OnCollision = [&](bool) { ++crashes; };
    Step(30, 0.02f);
    EXPECT_EQ(p->CurState(), State::Crash);
    EXPECT_GE(crashes, 1);
    EXPECT_LT(p->Body()->Position().z, 40);
}

TEST_F(FlightBodyTest, StandingStillInFlightForFiveSecondsIsACrash) {
    PlayerPivot* p = Flying(0.5f, {0, 0, 0}, State::Flight);
    p->speedFlightInGame = 0;
    std::vector<bool> reports;
    p->OnCollision = [&](bool ground) { reports.push_back(ground); };
    // A default step is a sixtieth of a second. After 4 seconds the body still counts as flying;
    // the next 75 frames bring the total to 5.25 seconds. The one report is false, although the
    // body lies at ground height.
    Step(4 * 60);
    EXPECT_EQ(p->CurState(), State::Flight);
    Step(75);
    EXPECT_EQ(p->CurState(), State::Crash);
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(FlightBodyTest, BoostsCountOnlyInTheFlyingStatesAndAJumpResetsTheSteering) {
    auto* jump = eng::SceneObject::Create("Jump")->AddComponent<JumpBoost>();
    auto* speed = eng::SceneObject::Create("Speed")->AddComponent<SpeedBoost>();
    PlayerPivot* p = MakeBody({0, 10, 0});
    for (State s : {State::Ready, State::Accelerating}) {
        p->SetState(s);
        p->HandleBoost(*speed);
        EXPECT_EQ(p->BoostForce(), Vector3::Zero());
    }
    p->SetState(State::Flight);
    p->SetZRotation(5);
    p->HandleBoost(*jump);
    EXPECT_EQ(p->ZRotation(), 0);
    EXPECT_NEAR(p->BoostForce().z, 5, 1e-5f);
    Step(50, 0.02f);  // 1 s of the jump
    p->HandleBoost(*speed);
    // The second boost replaces the force of the first: 1200, not 1205.
    EXPECT_NEAR(p->BoostForce().z, 1200, 1e-3f);
    Step(20, 0.02f);
    EXPECT_NE(p->BoostForce(), Vector3::Zero());
    // The steps add up to 1.4 seconds before this line and 1.6 after it. Had the second boost
    // restarted the count, its force would still be there.
    Step(10, 0.02f);  // the 1.5 s count runs from the first boost
    EXPECT_EQ(p->BoostForce(), Vector3::Zero());
}

TEST_F(FlightBodyTest, SteeringPastTheClampLeavesTheAngleUnchanged) {
    input.steer = 100;
    PlayerPivot* p = Flying(10, {0, 0, 5}, State::Flight);
    // A steer of 100 for one frame would turn the angle by 100 / 60 * 10, about 16.7, and carry it
    // far past 10. The turn is refused as a whole, not cut to the clamp. A steer of -6 turns it
    // back by 1, to 8.9.
    p->clampRotation = 10;
    p->SetZRotation(9.9f);
    Step(1);
    EXPECT_FLOAT_EQ(p->ZRotation(), 9.9f);
    input.steer = -6;
    Step(1);
    EXPECT_NEAR(p->ZRotation(), 9.9f - 6.0f / 60 * 10, 1e-4f);
}

// Walks through the conditions in turn. In Flight the play step decides; in GainHeight steering
// stays off even at SwipeRotate; once the tutorial is DONE, the same GainHeight state allows it.
TEST_F(FlightBodyTest, DuringTheFlightOnboardingSteeringWaitsForItsStep) {
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_PLAYGAME);
    PlayerPivot* p = Flying(10, {0, 0, 5}, State::Flight);
    CanonGameManager* game = CanonGameManager::Instance();
    game->tutorialPlayState = CanonGameManager::TutorialPlayState::PressFinger;
    EXPECT_FALSE(p->IsRotationEnabled());
    game->tutorialPlayState = CanonGameManager::TutorialPlayState::SwipeRotate;
    EXPECT_TRUE(p->IsRotationEnabled());
    p->SetState(State::GainHeight);
    EXPECT_FALSE(p->IsRotationEnabled());
    UserData::SetTutorialState(UserData::TutorialState::DONE);
    EXPECT_TRUE(p->IsRotationEnabled());
}

TEST_F(FlightBodyTest, TheResetEaseEndsOnTheStartEvenAtALowFrameRate) {
    PlayerPivot* p = MakeBody({0, 0.5f, 0});
    p->SetState(State::Ready);
    // Without gravity the body keeps its height during the long wait, and the ease is left as what
    // moves it.
    p->Body()->SetUseGravity(false);
    p->Body()->SetPosition({0, 0.5f, -2});
    p->Load(0, 0, 0, 0, {0, 0.5f, 0});
    // The sphere's centre is half a unit up, so the 0.2-unit ground probe never hits: the
    // load wait gives up after 6 s and goes on.
    ASSERT_TRUE(StepUntil([&] { return p->CurState() == State::Ready; }, 400, 0.02f));
    ASSERT_FALSE(crash->Breadcrumbs().empty());
    // rfind with position 0 tests for a prefix, since the position that follows in the text is not
    // fixed.
    EXPECT_EQ(crash->Breadcrumbs().back().rfind("waited too long to load an assemble for flight. pos = ", 0), 0u);
    p->Body()->SetPosition({0, 0.5f, -2});
    p->ResetPosition();
    // Three physics steps a frame: the ease's time passes 0.2 s between two frames.
    Step(10, 0.06f);
    EXPECT_EQ(p->CurState(), State::Ready);
    // The ease has to finish exactly on the start and not on the last value it reached before its
    // time ran out between two frames.
    EXPECT_NEAR(p->Body()->Position().z, 0, 0.05f);
}

}  // namespace
