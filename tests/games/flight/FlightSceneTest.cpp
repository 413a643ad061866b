// The flight scene "QS_CanonGame" built as the game builds it, with the real worlds and merge
// content, played with fingers through the touch package: its named objects, where the creature
// shows on screen, and whole flights (the onboarding flight with its six events, an ordinary one
// ending in a crash and the claim).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/CanonGameScene.h"
#include "content/templates/shell/FlyCoinsTemplates.h"
#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/scene/ICanonGameInput.h"
#include "games/flight/scene/LaunchMachineLine.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/screens/UiWinMessage.h"
#include "games/common/MergeAssemble.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/input/Touch.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/camera/CameraBrain.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/FlowManager.h"
#include "shell/ui/InAppMessage.h"
#include "tests/games/flight/FlightSceneFixture.h"

using eng::Vector2;
using eng::Vector3;
using State = CanonGameManager::State;
using Tut = CanonGameManager::TutorialPlayState;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// Each helper feeds a finger or a button and then steps frames, so the game has reacted before the
// next line reads its state. The usual order is Open, Play, PullTo, Release. The fatal asserts in
// Open and Play leave only the helper, so the test body goes on after one fails.
class FlightSceneTest : public flight_tests::FlightSceneFixture {
protected:
    /// Opens the flight as the navigation does and waits for the upgrade screen.
    void Open() {
        // ShowScreen returns before the load is over, so the upgrade screen's state can be read
        // only after the wait.
        game->ShowScreen({});
        ASSERT_TRUE(StepUntil([&] { return game->IsScreenReady(); }, 600));
        ASSERT_EQ(game->state(), State::BuyUpgraders);
    }
    // Ready must follow from the press itself, with no frame between. Pass 0 when the first
    // moments of the aim matter; otherwise let the camera settle, since ScreenOf depends on where
    // it stands.
    void Play(int settleFrames = 90) {
        auto* play = GameUtils::DeepChild<eng::Button>(root->GetTransform(), "ButtonPlay");
        ASSERT_NE(play, nullptr);
        EXPECT_TRUE(play->Press());
        ASSERT_EQ(game->state(), State::Ready);
        Step(settleFrames);  // the aim camera settles
    }
    // Projects through the camera as it stands in this frame and drops the depth, so one world
    // point gives different screen points while the camera moves.
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 s = game->MainCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Presses the creature, drags the finger to the screen point of a ground point and holds.
    void PullTo(const Vector3& ground) {
        // Both ends are fixed before the finger goes down, so the drag keeps to one straight line
        // on the screen even if the camera moves meanwhile. The first move covers a tenth of the
        // way and the tenth lands exactly on the target.
        const Vector2 from = ScreenOf(game->initPos);
        const Vector2 to = ScreenOf(ground);
        eng::Touch::SimulateDown(0, from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            eng::Touch::SimulateMove(0, from + (to - from) * (static_cast<float>(i) / 10));
            Step();
        }
        Step(40);
    }
    // Lifts the finger that PullTo left down. Give it the same ground point; it is projected again
    // with the present camera.
    void Release(const Vector3& ground) {
        eng::Touch::SimulateUp(0, ScreenOf(ground));
        Step();
    }
    PlayerPivot* Body() const { return game->playerPivot.Get(); }
    Vector3 BodyAt() const { return Body()->Body()->Position(); }
    // Adds one for each event whose whole name is equal, so "Fly" would not count "FlyStart".
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->EventNames()) n += e == name;
        return n;
    }

};

TEST_F(FlightSceneTest, PlayWhileTheFlightLoadsIsIgnoredAndThePlayOnTheUpgradeScreenAims) {
    game->ShowScreen({});
    Step();
    // Guards the test's premise: had the load ended within one frame, the press below would be an
    // ordinary one and prove nothing.
    ASSERT_NE(game->state(), State::BuyUpgraders);
    game->OnPressPlay();  // the load's end would show the upgrade screen again and undo it
    EXPECT_NE(game->state(), State::Ready);
    ASSERT_TRUE(StepUntil([&] { return game->IsScreenReady(); }, 600));
    ASSERT_EQ(game->state(), State::BuyUpgraders);
    Play();
    // Two presses but one event: the ignored press must not have reported a start.
    EXPECT_EQ(Count("FlyStart"), 1);
}

TEST_F(FlightSceneTest, TheSceneCarriesEveryNamedPartAndTheCreatureShowsLowInTheMiddle) {
    // These parts are looked for before the flight is opened. The checks do not stop the test, and
    // each prints its name, so one run lists all that are absent.
    for (const char* name : {"PlayerInitPos", "Pivot", "Assemble", "LaunchEffect", "CrashEffect", "LaunchingLineFollow",
                             "CamAim", "CamFollow", "CurrentCreature", "LanuchSpot", "Ground", "Slingshot",
                             "Main Camera", "vcamUpgrades", "vcamAim", "vcamLaunch", "Canvas", "Progress", "MetersText",
                             "PetjumpProgressBar", "Hint", "FTUE", "UpgradesUI", "ButtonPlay", "WinMessage"})
        EXPECT_NE(GameUtils::DeepChild(root->GetTransform(), name), nullptr) << name;
    EXPECT_NE(game->playerPivot.Get(), nullptr);
    EXPECT_NE(game->input, nullptr);
    EXPECT_NE(game->winMessage(), nullptr);
    EXPECT_NE(game->progressUI(), nullptr);
    EXPECT_NE(game->UpgradesUI(), nullptr);
    EXPECT_EQ(game->initPos, content::kStartPivot);
    EXPECT_FLOAT_EQ(game->playerCharacterPivot->Mass(), 1);

    UserData::SetTutorialState(UserData::TutorialState::DONE);
    Open();
    EXPECT_NE(game->worldInstance(), nullptr);
    EXPECT_NE(game->worldBackgroundInstance(), nullptr);
    ASSERT_NE(game->SlingshotInstance(), nullptr);
    // The slingshot must follow the very object the body hands out, not merely some object.
    EXPECT_EQ(game->SlingshotInstance()->follow.Get(), Body()->lineFollow());
    EXPECT_NE(game->Ramp.Get(), nullptr);
    EXPECT_NE(game->FinishLine.Get(), nullptr);
    EXPECT_NE(Body()->Assemble()->GetChannel(MergeAssemble::Channel::Zibby), nullptr);
    Play();
    // The screen is 540 by 960 with its origin at the bottom left, so x = 270 is the middle and y
    // below 480 is the lower half.
    const Vector2 s = ScreenOf(game->initPos);
    EXPECT_NEAR(s.x, 270, 5);
    EXPECT_GT(s.y, 150);
    EXPECT_LT(s.y, 480);
}

TEST_F(FlightSceneTest, AnOrdinaryFlightCrashesOpensTheWindowAndTheClaimCreditsThePrize) {
    UserData::SetTutorialState(UserData::TutorialState::DONE);
    // Both settings are needed for World01: with the onboarding done but the tutorial terrain not
    // complete, the flight opens in World00.
    UserData::SetIsTutorialTerrainComplete(true);
    Open();
    EXPECT_EQ(game->worldInstance()->Name(), "World01");
    Play();
    // Half a unit down and 4.5 units behind the start. The check below asks for more than 3 units,
    // which leaves 1.5 for a body that does not reach the finger's point.
    const Vector3 back = game->initPos + Vector3(0, -0.5f, -4.5f);
    PullTo(back);
    EXPECT_EQ(game->state(), State::Aim);
    EXPECT_LT(BodyAt().z, game->initPos.z - 3);
    Release(back);
    EXPECT_EQ(game->state(), State::Launch);
    // Hold to climb and fly, let go to glide down.
    eng::Touch::SimulateDown(1, {270, 480});
    ASSERT_TRUE(StepUntil([&] { return Body()->CurState() == PlayerPivot::State::Decending; }, 1200));
    eng::Touch::SimulateUp(1, {270, 480});
    ASSERT_TRUE(StepUntil([&] { return game->winMessage()->IsActive(); }, 1800)) << CanonGameManager::ToString(game->state());
    EXPECT_EQ(Count("FlyEnd"), 1);
    const int distance = game->GetCurrentDistance();
    EXPECT_GT(distance, 20);
    // Read before the claim, which adds to it. Until then the prize waits in the pending coins,
    // and the claim must empty those and raise the balance by the same flight's prize.
    const double coins = UserData::Coins().Val();
    EXPECT_GT(UserData::PendingGameCoins().Val(), 0);
    game->winMessage()->Claim(false);
    ASSERT_TRUE(StepUntil([&] { return game->state() == State::None; }, 1200));
    EXPECT_EQ(UserData::PendingGameCoins().Val(), 0);
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), coins + CanonGameManager::CalcPrize(distance, 1).first.Val());
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(UserData::CurrentTierGamesPlayed(), 1);
}

TEST_F(FlightSceneTest, TheOnboardingFlightTeachesLaunchHoldAndSteerWithItsSixEvents) {
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_PLAYGAME);
    Open();
    EXPECT_EQ(game->worldInstance()->Name(), "World00");
    // No settling frames here, because the press below has to come before the launch hint appears.
    Play(0);
    // Before the launch hint (a second after the aim starts) the creature takes no press.
    eng::Touch::SimulateDown(0, ScreenOf(game->initPos));
    Step();
    EXPECT_FALSE(game->input->PressCharacter());
    eng::Touch::SimulateUp(0, ScreenOf(game->initPos));
    Step();
    EXPECT_EQ(game->state(), State::Ready);
    ASSERT_TRUE(StepUntil([&] { return game->tutorialPlayState == Tut::Launch; }, 200));
    Step(60);
    const Vector3 back = game->initPos + Vector3(0, -0.5f, -4.5f);
    PullTo(back);
    Release(back);
    ASSERT_EQ(game->state(), State::Launch);
    // The body stops in the air until a finger is down.
    ASSERT_TRUE(StepUntil([&] { return game->tutorialPlayState == Tut::PressFinger; }, 1200)) << BodyAt().z;
    EXPECT_TRUE(Body()->IsFrozen());
    // Position is compared as well as the frozen flag: after 120 frames without a finger the body
    // must not have drifted forward.
    const float heldAt = BodyAt().z;
    Step(120);
    EXPECT_TRUE(Body()->IsFrozen());
    EXPECT_FLOAT_EQ(BodyAt().z, heldAt);
    eng::Touch::SimulateDown(1, {270, 480});
    ASSERT_TRUE(StepUntil([&] { return !Body()->IsFrozen(); }, 200));
    // A second later it stops again for the swipe, and the first sideways drag lets it go.
    ASSERT_TRUE(StepUntil([&] { return game->tutorialPlayState == Tut::SwipeRotate; }, 200));
    EXPECT_TRUE(Body()->IsFrozen());
    Step(70);
    // Finger 1 is still down from the hold, so these moves continue that touch: x goes from 282 to
    // 342 in steps of 12 while y stays at 480.
    for (int i = 1; i <= 6; ++i) {
        eng::Touch::SimulateMove(1, {270.0f + 12 * i, 480});
        Step();
    }
    ASSERT_TRUE(StepUntil([&] { return game->tutorialPlayState == Tut::Finish; }, 60));
    EXPECT_FALSE(Body()->IsFrozen());
    // Held to the end, the first flight passes the finish of the tutorial terrain.
    ASSERT_TRUE(StepUntil([&] { return game->winMessage()->IsActive(); }, 3000)) << BodyAt().z;
    // The finger has not been lifted since the hold, so the flight ends at the finish and not in a
    // crash. That end must also mark the terrain complete and move the onboarding on to its next
    // step.
    EXPECT_EQ(game->state(), State::WinTerrain);
    EXPECT_TRUE(UserData::IsTutorialTerrainComplete());
    EXPECT_EQ(UserData::tutorialState(), UserData::TutorialState::TUTORIAL_BUY2);
    // Exactly one of each: a hint that started twice or never ended would show here.
    for (const char* e : {"OnboardingFlightLaunchStart", "OnboardingFlightLaunchEnd", "OnboardingFlightHoldToFlyStart",
                          "OnboardingFlightHoldToFlyEnd", "OnboardingFlightSwipeStart", "OnboardingFlightSwipeEnd"})
        EXPECT_EQ(Count(e), 1) << e;
    eng::Touch::SimulateUp(1, {270, 480});
}

}  // namespace

namespace {

// Opens the flight twice, with a good world first, so that there is a loaded world to keep when
// the second load fails.
TEST_F(FlightSceneTest, AWorldThatFailsToLoadIsLoggedAndTheLoadedOneStays) {
    UserData::SetTutorialState(UserData::TutorialState::DONE);
    Open();
    ASSERT_EQ(game->worldInstance()->Name(), "World00");
    game->Hide();
    // The next world's name has no template.
    data->dataInstance->worlds = {"World00", "Nowhere"};
    UserData::SetIsTutorialTerrainComplete(true);
    // Drops what the first Open logged, so the count below covers the failing load alone.
    eng::Log::ClearCapture();
    Open();
    EXPECT_EQ(game->worldInstance()->Name(), "World00");
    // The index moves on although the instance does not: after a failed load, currentWorld is 1
    // while World00 still stands, so the index does not tell which world is shown.
    EXPECT_EQ(game->currentWorld, 1);
    int errors = 0;
    for (const auto& e : eng::Log::Captured())
        errors += e.message == "[PrefabLoader] Failed to load prefab at Resources/Worlds/Nowhere";
    EXPECT_EQ(errors, 1);
    // The finish line must still be there, since the world that stayed has to be playable.
    EXPECT_NE(game->FinishLine.Get(), nullptr);
}

}  // namespace
