// The flight manager's rules on a bare game with a body on a flat ground: the release, the crash
// report, the attempt count, the best crash position, the aim easing, the visuals' far clip and
// the camera switch. The manager is driven by calling its frame step after each engine frame (it
// never runs on its own here: started alone it would launch the whole application).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/scene/CanonGameTouchInput.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/scene/VirtualCamsController.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/render/camera/VirtualCamera.h"
#include "progress/player/UserData.h"
#include "tests/games/flight/FlightFixture.h"

using eng::Vector3;
using flight_tests::FlightFixture;
using State = CanonGameManager::State;

namespace {

// Puts the manager, the body and the scripted input into a chosen state, calls one entry point
// such as Launch, OnPlayerCollide or SetState, and reads back the manager's state, the body's
// state and force, and the stored progress. SetUp waits for the remote configuration, then wires
// the body to the game by hand, as no scene does it here. The mode flags behind
// CanonGameManager::S() and the progress in UserData are shared with the manager, so tests set
// them before the call that depends on them.
class FlightManagerTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        SetRemote({});
        ASSERT_TRUE(StepUntil([] { return Quorvin::SDK::FirebaseHelper::IsInitialized(); }, 120));
        MakeGround();
        game = MakeGame();
        body = MakeBody({0, 0.5f, -4});
        body->CalcFlightParams(0, 0, 0, 0);
        game->playerPivot = body;
        game->playerCharacterPivot = body->Body();
        // The same point as the body's. A sphere of radius 0.5 at height 0.5 just rests on the
        // ground, whose top is y = 0.
        game->initPos = {0, 0.5f, -4};
        UserData::SetTutorialState(UserData::TutorialState::DONE);
    }
    /// One engine frame, then the manager's frame step.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Step();
            game->Update();
        }
    }
    // Read from the player's data, so the count adds up over all flights of a test.
    int Attempts() const { return UserData::CurrentTierGamesPlayed(); }

    CanonGameManager* game = nullptr;
    PlayerPivot* body = nullptr;
};

TEST_F(FlightManagerTest, ReleaseLaunchesAStrongEnoughPullBehindTheStartAndReturnsTheRest) {
    struct Case {
        const char* name;
        Vector3 aimOffset;  // aim point - start
        bool simulation;
        bool launches;
        Vector3 vector;  // the launch vector given to the body
    };
    // The factor grows with the square of the pull, 1 + (d * d - 9) / 27, and stays between 1 and
    // 2. A pull of 4.5 gives 1 + 11.25 / 27, about 1.417; a pull of 2 would fall below 1 and gives
    // 1; a pull of 7 would give about 2.48 and gives 2.
    const float f45 = 1 + (20.25f - 9) / 27;
    // The vector points from the aim point back to the start, so a pull to the right and back
    // launches to the left and forward. Length alone does not decide: a pull of 5 sideways that is
    // only 0.05 behind is refused, though it is longer than 2.
    const Case cases[] = {
        {"exactly 2 behind", {0, 0, -2}, false, true, {0, 0, 1}},
        {"1.99 behind", {0, 0, -1.99f}, false, false, {}},
        {"straight sideways", {-5, 0, 0}, false, false, {}},
        {"a little behind, far sideways", {-5, 0, -0.05f}, false, false, {}},
        {"4.5 behind", {0, 0, -4.5f}, false, true, {0, 0, f45}},
        {"7 behind: factor 2", {0, 0, -7}, false, true, {0, 0, 2}},
        {"3 sideways, 4 behind", {3, 0, -4}, false, true, Vector3(-0.6f, 0, 0.8f) * (1 + 16.0f / 27)},
        {"height is ignored", {0, 5, -3}, false, true, {0, 0, 1}},
        {"simulation: any pull, factor 4", {0, 0, -1}, true, true, {0, 0, 4}},
        {"simulation: a fixed pull straight back", {-5, 0, 0}, true, true, {0, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for every case, since the flag is shared and would otherwise carry over from the
        // case before.
        CanonGameManager::S().IsSimulationMode = c.simulation;
        // The case before left the body accelerating or reset, and each release has to start from
        // a ready one.
        body->SetState(PlayerPivot::State::Ready);
        game->SetState(State::Aim);
        input.aim = game->initPos + c.aimOffset;
        game->Launch();
        if (c.launches) {
            EXPECT_EQ(game->state(), State::Launch);
            EXPECT_EQ(body->CurState(), PlayerPivot::State::Accelerating);
            EXPECT_NEAR(Vector3::Distance(body->AccelerationForce(), c.vector), 0, 1e-4f);
        } else {
            EXPECT_EQ(game->state(), State::Return);
            EXPECT_EQ(body->CurState(), PlayerPivot::State::Reset);
        }
    }
}

TEST_F(FlightManagerTest, ReleaseWithoutAnAimPointDoesNothingOutsideTheSimulation) {
    game->SetState(State::Aim);
    input.aim.reset();
    game->Launch();
    EXPECT_EQ(game->state(), State::Aim);

    // The balance simulation has no finger: its release pulls straight back.
    CanonGameManager::S().IsSimulationMode = true;
    body->SetState(PlayerPivot::State::Ready);
    // The simulated release also works from the upgrade state, without going through Aim.
    game->SetState(State::BuyUpgraders);
    game->Launch();
    EXPECT_EQ(game->state(), State::Launch);
    EXPECT_NEAR(Vector3::Distance(body->AccelerationForce(), {0, 0, 4}), 0, 1e-4f);
}

TEST_F(FlightManagerTest, AShortPullGlidesBackAndIsReadyAgainWithoutCountingAnAttempt) {
    body->SetState(PlayerPivot::State::Ready);
    game->SetState(State::Aim);
    input.aim = game->initPos + Vector3(0, 0, -1);
    game->Launch();
    ASSERT_EQ(game->state(), State::Return);
    // The bound of 60 frames ends the loop if the glide does not finish; the check after it then
    // fails instead of the test hanging.
    for (int i = 0; i < 60 && game->state() == State::Return; ++i) Frame();
    EXPECT_EQ(game->state(), State::Ready);
    EXPECT_EQ(Attempts(), 0);
}

TEST_F(FlightManagerTest, OnlyACrashOfTheBodyDuringTheLaunchCounts) {
    struct Case {
        const char* name;
        State state;
        PlayerPivot::State bodyState;
        bool counts;
    };
    // Only the first row has both the launch state and a crashed body; each other row breaks one
    // of the two conditions.
    const Case cases[] = {
        {"launch, crash", State::Launch, PlayerPivot::State::Crash, true},
        {"ready, crash", State::Ready, PlayerPivot::State::Crash, false},
        {"launch, flying", State::Launch, PlayerPivot::State::Flight, false},
        {"waiting, crash", State::WaitForReset, PlayerPivot::State::Crash, false},
        {"hit already, crash", State::HitObstacle, PlayerPivot::State::Crash, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->SetState(c.state);
        body->SetState(c.bodyState);
        game->isHitGround = false;
        // Taken after SetState, because entering HitObstacle counts an attempt by itself, as the
        // last row does.
        const int before = Attempts();
        game->OnPlayerCollide(true);
        // The last row starts in HitObstacle and is still there afterwards, so the state alone
        // would look like a counted crash; the second condition rules that out.
        EXPECT_EQ(game->state() == State::HitObstacle && c.state != State::HitObstacle, c.counts);
        EXPECT_EQ(game->isHitGround, c.counts);
        EXPECT_EQ(Attempts(), before + (c.counts ? 1 : 0));
        body->SetState(PlayerPivot::State::Ready);
    }
}

TEST_F(FlightManagerTest, ACrashAndAFinishEachCountOneAttempt) {
    // The attempt is counted by entering the state, with no collision or flight needed. Return and
    // Ready below add nothing.
    game->SetState(State::HitObstacle);
    EXPECT_EQ(Attempts(), 1);
    game->SetState(State::WinTerrain);
    EXPECT_EQ(Attempts(), 2);
    game->SetState(State::Return);
    game->SetState(State::Ready);
    EXPECT_EQ(Attempts(), 2);
}

TEST_F(FlightManagerTest, ASimulatedFlightStartsOverAfterACrashAndAfterTheFinishLine) {
    CanonGameManager::S().IsSimulationMode = true;
    for (State end : {State::WaitForReset, State::WinTerrain}) {
        SCOPED_TRACE(CanonGameManager::ToString(end));
        // Far from the start, so the new round has to begin from a body that has really flown.
        body->Body()->SetPosition({0, 0.5f, 80});
        game->SetState(end);
        // This demands IsFlightOver only for WinTerrain; for WaitForReset the second half makes
        // the check pass whatever it returns.
        EXPECT_TRUE(game->IsFlightOver() || end == State::WaitForReset);
        Frame(10);
        EXPECT_EQ(game->state(), State::BuyUpgraders);
        EXPECT_EQ(body->CurState(), PlayerPivot::State::Ready);
    }
    // A simulated flight must leave no trace in the analytics and must not move on to the next
    // world.
    for (const std::string& name : analytics->EventNames()) {
        EXPECT_NE(name, "FlyEnd");
        EXPECT_NE(name, "FinishTerrain");
    }
    EXPECT_EQ(game->currentWorld, 0);
}

TEST_F(FlightManagerTest, InDebugModeTheWindowsCloseDropsThePendingPrizeAndOpensTheFlightAgain) {
    CanonGameManager::S().IsDebugParamsOn = true;
    // A prize left pending here is what would be credited later, so both amounts must be back at 0
    // after the close.
    UserData::SetPendingGameCoins(GameCurrencyType(40));
    UserData::SetPendingGameDiamonds(GameCurrencyType(5));
    game->SetState(State::WaitForReset);
    game->HandleEndOfGame();
    EXPECT_EQ(UserData::PendingGameCoins().Val(), 0) << "nothing is credited at the next start";
    EXPECT_EQ(UserData::PendingGameDiamonds().Val(), 0);
    EXPECT_EQ(game->state(), State::None);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "the flight game cannot be opened"))
        << "the flight is opened again (here without a flow manager)";
}

TEST_F(FlightManagerTest, TheStateTimerRestartsAtEveryChangeAlsoToTheSameState) {
    game->SetState(State::Launch);
    Frame(10);
    // Ten frames of 1/60 s are about 0.167 s, clearly over the bound.
    EXPECT_GT(game->StateTime(), 0.1f);
    game->SetState(State::Launch);
    EXPECT_EQ(game->StateTime(), 0);
}

TEST_F(FlightManagerTest, AHitWaitsOverASecondUntilGroundOrNearStandstill) {
    eng::RigidBody* rb = body->Body();
    // Without gravity the body keeps its height of 10 and does not fall to the ground, so only the
    // speed set below can end the hit.
    rb->SetUseGravity(false);
    rb->SetPosition({0, 10, 30});
    game->SetState(State::HitObstacle);
    game->isHitGround = false;
    // Sliding at 1 unit/s: the hit lasts.
    for (int i = 0; i < 90; ++i) {
        // Set again before every frame, so that nothing can slow the body between two checks. The
        // 90 frames last 1.5 s, which is past the one-second wait, so it is the speed that keeps
        // the state.
        rb->SetVelocity({0, 0, 1});
        Frame();
    }
    EXPECT_EQ(game->state(), State::HitObstacle);
    // Below 0.4 units/s it ends (through HitGround into the window's wait).
    rb->SetVelocity({0, 0, 0.3f});
    Frame();
    EXPECT_EQ(game->state(), State::WaitForReset);

    // A ground hit ends just after the second, whatever the speed.
    game->SetState(State::HitObstacle);
    game->isHitGround = true;
    int frames = 0;
    while (game->state() == State::HitObstacle && frames < 200) {
        rb->SetVelocity({0, 0, 5});
        Frame();
        ++frames;
    }
    // One second is 60 frames of 1/60 s; the two spare frames allow for the rounding of the summed
    // time and for a wait that must be exceeded.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
}

TEST_F(FlightManagerTest, ACrashMoreThanOneUnitBeyondTheBestIsTheNewRecord) {
    struct Case {
        float z;
        bool record;
    };
    // With the best at 40, a crash at 41 is exactly one unit further and no record, while 41.01 is
    // one.
    const Case cases[] = {{41.0f, false}, {41.01f, true}, {39, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        // Restored for each case, because the record in the second one moves the stored position
        // to 41.01.
        CanonGameManager::SetCanonGameMaxCrashPos({0, 1, 40});
        game->SetState(State::Ready);
        body->Body()->SetPosition({0.5f, 2, c.z});
        game->SetState(State::HitGround);
        // HitGround is passed through within the same call, so the state read here is already the
        // next one.
        EXPECT_EQ(game->state(), State::WaitForReset);
        EXPECT_EQ(game->isNewRecord, c.record);
        EXPECT_FLOAT_EQ(CanonGameManager::CanonGameMaxCrashPos().z, c.record ? c.z : 40);
    }
}

TEST_F(FlightManagerTest, TheCreatureEasesAnEighthOfTheGapTowardTheClampedAimPoint) {
    eng::RigidBody* rb = body->Body();
    rb->SetUseGravity(false);
    input.aim = game->initPos + Vector3(4, 0, -10);
    // The aim offset (4, 0, -10) is cut to 1.5 sideways and 5 back. The first call then moves the
    // body by (0.1875, 0, -0.625).
    const Vector3 target = game->initPos + Vector3(1.5f, 0, -5);
    game->RefreshCharPosition();
    EXPECT_NEAR(Vector3::Distance(rb->Position(), game->initPos + (target - game->initPos) * 0.125f), 0, 1e-4f);
    for (int i = 0; i < 200; ++i) game->RefreshCharPosition();
    const Vector3 p = rb->Position();
    EXPECT_NEAR(p.x, target.x, 1e-3f);
    EXPECT_NEAR(p.z, target.z, 1e-3f);
    // The easing approaches the target from one side and must not overshoot it, apart from
    // rounding.
    EXPECT_LE(p.x, target.x + 1e-5f);
    EXPECT_GE(p.z, target.z - 1e-5f);
    EXPECT_FALSE(game->RefreshCharPosition());
    // A frame of 1/30 s closes what two frames of 1/60 s would.
    rb->SetPosition(game->initPos);
    Step(1, 1.0f / 30);
    game->RefreshCharPosition();
    // Two frames leave 0.875 * 0.875 of the gap, so 0.234375 of it is closed, not the 0.25 that
    // doubling an eighth would give.
    const Vector3 twice = game->initPos + (target - game->initPos) * (1 - 0.875f * 0.875f);
    EXPECT_NEAR(Vector3::Distance(rb->Position(), twice), 0, 1e-4f);
}

TEST_F(FlightManagerTest, FarClipGrowsWithTheHeightAboveTheTerrain) {
    // Flat at 390 up to a height of 20 and at 2000 from 420 on, with a straight line between: 220
    // is halfway and gives (390 + 2000) / 2 = 1195.
    const std::pair<float, int> cases[] = {{0, 390}, {20, 390}, {220, 1195}, {420, 2000}, {5000, 2000}};
    for (auto [h, clip] : cases) EXPECT_EQ(CanonGameManager::FarClipForHeight(h), clip) << h;
}

TEST_F(FlightManagerTest, CamerasSwitchByNameAndTheLaunchCameraTakesTheFarClip) {
    eng::SceneObject* rig = eng::SceneObject::Create("Cams");
    for (const char* name : {"vcamUpgrades", "vcamAim", "vcamLaunch"})
        eng::SceneObject::Create(name, rig->GetTransform())->AddComponent<eng::VirtualCamera>();
    // Added after the cameras, so that the children it lists already exist.
    auto* cams = rig->AddComponent<VirtualCamsController>();
    ASSERT_EQ(cams->vCams().size(), 3u);
    auto priorities = [&] {
        std::vector<int> p;
        for (const auto& c : cams->vCams()) p.push_back(c->Priority());
        return p;
    };
    cams->SetActiveCamTransition("vcamAim");
    EXPECT_EQ(priorities(), (std::vector<int>{10, 20, 10}));
    cams->SetActiveCamTransition("nothing");
    // A name that matches no camera still lowers the one that was active, which leaves all three
    // equal.
    EXPECT_EQ(priorities(), (std::vector<int>{10, 10, 10}));
    cams->SetLaunchCamFarClip(1195);
    ASSERT_NE(cams->luanchCam(), nullptr);
    EXPECT_EQ(cams->luanchCam()->Lens().farClipPlane, 1195);
}

TEST_F(FlightManagerTest, SteeringHasADeadZoneOpenAtBothEndsThatIsAFingerSpeed) {
    struct Row {
        float dx;
        float frameTime;
        float z;
    };
    // The limit is 90 pixels a second, so it scales with the frame time: 1.5 px at 60 Hz, 0.75 at
    // 120 Hz and 3 at 30 Hz. A move exactly at the limit steers, and the result is the move in
    // pixels, not the speed.
    const Row rows[] = {
        {1.5f, 1.0f / 60, 1.5f}, {1.49f, 1.0f / 60, 0}, {-1.5f, 1.0f / 60, -1.5f}, {-1.49f, 1.0f / 60, 0},
        {0, 1.0f / 60, 0},       {12, 1.0f / 60, 12},
        // 90 px/s at other rates: a slow swipe at 120 Hz still steers, a shake at 30 Hz does not.
        {0.75f, 1.0f / 120, 0.75f}, {0.74f, 1.0f / 120, 0}, {2.9f, 1.0f / 30, 0}, {3.0f, 1.0f / 30, 3.0f},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CanonGameTouchInput::SteeringOf(r.dx, r.frameTime), r.z) << r.dx << " px in " << r.frameTime << " s";
}

TEST_F(FlightManagerTest, LaunchIsAvailableInReadyAndAimOnceOnboardingAllowsIt) {
    game->SetState(State::Ready);
    EXPECT_TRUE(game->IsAvailableForLaunch());
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_PLAYGAME);
    EXPECT_FALSE(game->IsAvailableForLaunch());
    // During this onboarding step the manager's own tutorial state has to reach Launch as well
    // before a release is allowed.
    game->tutorialPlayState = CanonGameManager::TutorialPlayState::Launch;
    EXPECT_TRUE(game->IsAvailableForLaunch());
    game->SetState(State::BuyUpgraders);
    EXPECT_FALSE(game->IsAvailableForLaunch());
    // Buying upgrades blocks the launch but still counts as playing.
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_TRUE(game->IsUpgradesAvailable());
}

}  // namespace
