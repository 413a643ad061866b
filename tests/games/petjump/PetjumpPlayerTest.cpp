// The pet, the target pet and a follower on a small stage (a PetjumpGame without a manager, a
// plain bar of the shipped templates): the jump's timing and the strict landing test, the hit
// table, the fall to the try-again point, the jump to the target and the follower's rate.
#include <gtest/gtest.h>

#include <cmath>

#include "content/templates/petjump/PetjumpBars.h"
#include "games/petjump/scene/PetJumpObjectFollowPlayer.h"
#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "games/petjump/round/PetjumpTarget.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/planar/BoxCollider2D.h"
#include "shell/audio/VFXElement.h"
#include "support/EngineFixture.h"

namespace {

using Kind = PetjumpObstacleType;
using State = PetjumpPlayer::State;
using eng::SceneObject;
using eng::Vector3;

// One frame at 60 frames a second. The time checks below are chosen in whole frames of this
// length, so 0.4 s is 24 frames.
constexpr float kDt = 1.0f / 60.0f;

// A stage built by hand, just large enough for the pet to jump, land, be hit, fall and reach the
// target. Tests call the pet directly, step frames and read the states of pet, game and target,
// which pass control on to one another: a landing on the only bar leads to the target, a miss to a
// hit and then a fall. Pet and game keep state between calls, so looped cases reset what the
// previous row left behind.
class PetjumpPlayerTest : public testing_support::EngineFixture {
protected:
    // The order matters. Bar templates are registered before one is instantiated, the named
    // children exist before the component that uses them is added, and the game comes after pet
    // and target because it looks them up. The pet's edges sit at plus and minus 0.05, half of its
    // 0.1 wide collider.
    void SetUp() override {
        EngineFixture::SetUp();
        content::RegisterPetjumpBars();
        SceneObject* stage = SceneObject::Create("Stage");
        SceneObject* range = SceneObject::Create("BaseRange", stage->GetTransform());
        SceneObject::Create("EdgeR", range->GetTransform())->GetTransform()->SetLocalPosition({0.5f, 0, 0});
        SceneObject::Create("EdgeL", range->GetTransform())->GetTransform()->SetLocalPosition({-0.5f, 0, 0});
        holder = SceneObject::Create("BarsHolder", stage->GetTransform())->GetTransform();
        SceneObject* targetGo = SceneObject::Create("Target", stage->GetTransform());
        targetGo->GetTransform()->SetPosition({0.3f, 1, 0});
        SceneObject::Create("TargetObject", targetGo->GetTransform());
        SceneObject::Create("PlayerPos", targetGo->GetTransform())->GetTransform()->SetLocalPosition({-0.1f, 0, 0});
        SceneObject::Create("HeartsVFX", targetGo->GetTransform());
        target = targetGo->AddComponent<PetjumpTarget>();

        SceneObject* playerGo = SceneObject::Create("Player", stage->GetTransform());
        pet = SceneObject::Create("PlayerObject", playerGo->GetTransform());
        pet->AddComponent<eng::BoxCollider2D>()->SetSize({0.1f, 0.1f});
        edgeR = SceneObject::Create("EdgeR", pet->GetTransform())->GetTransform();
        edgeL = SceneObject::Create("EdgeL", pet->GetTransform())->GetTransform();
        edgeR->SetLocalPosition({0.05f, 0, 0});
        edgeL->SetLocalPosition({-0.05f, 0, 0});
        hitVfx = SceneObject::Create("HitVFX", pet->GetTransform());
        hitVfx->AddComponent<VFXElement>();
        player = playerGo->AddComponent<PetjumpPlayer>();
        game = stage->AddComponent<PetjumpGame>();  // finds the pet and the target
        player->Reset();
        bar = eng::Instantiate("PetjumpBars/" + ToString(Kind::None), holder)->GetComponent<PetjumpBar>();
        bar->GetTransform()->SetLocalPosition({0, 0.3f, 0});
    }
    /// Steps whole frames for about s seconds.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s / kDt)), kDt); }
    /// Puts the pet's edges at world x (the pet's root and the pet sit at x 0).
    void PetEdgesAt(float left, float right) {
        edgeL->SetLocalPosition({left, 0, 0});
        edgeR->SetLocalPosition({right, 0, 0});
    }

    eng::Transform* holder = nullptr;
    PetjumpGame* game = nullptr;
    PetjumpTarget* target = nullptr;
    PetjumpPlayer* player = nullptr;
    PetjumpBar* bar = nullptr;
    SceneObject* pet = nullptr;
    SceneObject* hitVfx = nullptr;
    eng::Transform* edgeR = nullptr;
    eng::Transform* edgeL = nullptr;
};

// The jump lasts 0.4 s, or 24 frames. The checks sit at 23 and 25 frames, one on each side, so a
// rounding difference in the summed frame times cannot decide the result.
TEST_F(PetjumpPlayerTest, JumpEndsAfterPointFourSecondsWithTheLandingTest) {
    player->JumpTo(bar);
    EXPECT_EQ(player->GetState(), State::JUMP);
    Step(23, kDt);
    EXPECT_EQ(player->GetState(), State::JUMP);
    Step(2, kDt);
    EXPECT_NE(player->GetState(), State::JUMP);
    EXPECT_NE(player->GetState(), State::HIT);
    // Landed on the last (only) bar of the stage's round: on to the target.
    EXPECT_EQ(player->GetState(), State::JUMP_TO_TARGET);
}

// The pet lands only if its span and the bar's share more than a point. A right edge exactly at
// the bar's left end is a miss, while 0.01 beyond it is a landing, even with the rest of the pet
// hanging over.
TEST_F(PetjumpPlayerTest, LandingNeedsStrictOverlapOfTheEdges) {
    const float barL = bar->EdgeL()->Position().x;
    const float barR = bar->EdgeR()->Position().x;
    // The rows are offsets from these two ends and would lose their meaning if the ends were
    // swapped or equal.
    ASSERT_LT(barL, barR);
    struct Row {
        const char* name;
        float left, right;
        bool lands;
    };
    const Row rows[] = {
        {"inside", barL + 0.01f, barL + 0.05f, true},
        {"over the left end", barL - 0.05f, barL + 0.01f, true},
        {"over the right end", barR - 0.01f, barR + 0.05f, true},
        {"touching the left end", barL - 0.1f, barL, false},
        {"touching the right end", barR, barR + 0.1f, false},
        {"left of the bar", barL - 0.2f, barL - 0.1f, false},
        {"right of the bar", barR + 0.1f, barR + 0.2f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        player->Reset();
        // A miss in the row before has paused the bars, so they are set going again before the
        // next jump.
        game->Resume();
        PetEdgesAt(row.left, row.right);
        player->JumpTo(bar);
        // Past the landing at 0.4 s, yet well before a missed pet leaves HIT for FALL another 0.4
        // s later. A miss is therefore still seen as HIT here.
        Seconds(0.45f);
        EXPECT_EQ(player->GetState() != State::HIT, row.lands);
    }
}

// Each kind listed puts the pet in HIT and pauses the bars; only the effect object differs. It
// comes on for the five kinds that strike the pet and stays off for the other five.
TEST_F(PetjumpPlayerTest, HitAnimatesOnlyForObstaclesThatStrikeThePet) {
    struct Row {
        Kind kind;
        bool animated;
    };
    const Row rows[] = {{Kind::Fence, true},        {Kind::Canon, true},       {Kind::Spikes, true},
                        {Kind::FallingStep, true},  {Kind::Swing, true},       {Kind::None, false},
                        {Kind::ThinningBar, false}, {Kind::Electric, false},   {Kind::ShakingBar, false},
                        {Kind::ChangingSpeed, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(ToString(row.kind));
        player->Reset();
        // Switched off by hand so that an effect shown for the previous row cannot pass for this
        // one.
        hitVfx->SetActive(false);
        player->Hit(row.kind);
        EXPECT_EQ(player->GetState(), State::HIT);
        EXPECT_TRUE(game->BarsPaused());
        EXPECT_EQ(hitVfx->ActiveSelf(), row.animated);
    }
}

TEST_F(PetjumpPlayerTest, HitFallsAfterPointFourAndOffersTheRetryAtOnePointSeven) {
    game->Reset(true);
    player->Hit(Kind::None);
    Seconds(0.38f);
    EXPECT_EQ(player->GetState(), State::HIT);
    Seconds(0.05f);
    EXPECT_EQ(player->GetState(), State::FALL);
    Seconds(1.25f);  // 1.68 s
    EXPECT_EQ(player->GetState(), State::FALL);
    EXPECT_EQ(game->GetState(), PetjumpGame::State::PLAY);
    Seconds(0.05f);
    EXPECT_EQ(player->GetState(), State::WAIT);
    EXPECT_EQ(game->GetState(), PetjumpGame::State::FALL_PAUSE);
    // The fall ends with the pet at local height -1, the point from which it tries again.
    EXPECT_NEAR(pet->GetTransform()->LocalPosition().y, -1, 1e-4f);
}

// The pet stays exactly in place for the first 0.3 s and arrives at 0.9 s. The checks after the
// hold fall at 53 frames (0.883 s) and 55 frames (0.917 s), on either side of frame 54.
TEST_F(PetjumpPlayerTest, JumpToTargetHoldsPointThreeThenArrivesAtPointNine) {
    target->Reset();
    const Vector3 start = pet->GetTransform()->Position();
    player->JumpToTarget(target);
    Seconds(0.28f);
    EXPECT_EQ(pet->GetTransform()->Position(), start);
    Seconds(0.6f);  // 0.88 s
    EXPECT_EQ(player->GetState(), State::JUMP_TO_TARGET);
    Seconds(0.04f);
    EXPECT_EQ(player->GetState(), State::WAIT);
    EXPECT_EQ(target->GetState(), PetjumpTarget::State::PET);
    // The arrival point is the target's PlayerPos child, not the target's own position, which lies
    // 0.1 further right.
    const Vector3 end = target->GetPlayerPos()->Position();
    EXPECT_NEAR(pet->GetTransform()->Position().x, end.x, 1e-4f);
    Seconds(1.02f);  // the target's pause: the game clears the round
    EXPECT_EQ(target->GetState(), PetjumpTarget::State::WAIT);
    EXPECT_EQ(game->GetState(), PetjumpGame::State::CLEAR);
}

// The gap is 1 in both x and y, so the distance moved in one frame equals the share closed. At
// 1/60 s the share is 1/12, which is 5 times the frame time. The same rate over 0.25 s would give
// 1.25 and overshoot the pet, but the limit holds it at 0.5.
TEST_F(PetjumpPlayerTest, FollowerClosesItsShareOfTheGapAndKeepsItsFirstOffset) {
    struct Row {
        const char* name;
        float dt;
        float share;
    };
    const Row rows[] = {{"60 frames a second", kDt, 1.0f / 12.0f}, {"a long frame clamps the speed", 0.25f, 0.5f}};
    SceneObject* object = SceneObject::Create("Follower");
    object->GetTransform()->SetPosition({0, 2, 0});
    auto* follower = object->AddComponent<PetJumpObjectFollowPlayer>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The pet goes home before the follower restarts, so each row begins with the same offset
        // of 2 and the same gap.
        player->GetTransform()->SetPosition({0, 0, 0});
        follower->StartFollow();  // back at its first place, 2 above the pet
        EXPECT_EQ(object->GetTransform()->Position(), Vector3(0, 2, 0));
        player->GetTransform()->SetPosition({1, 1, 0});  // the target: (1, 3, 0)
        Step(1, row.dt);
        const Vector3 p = object->GetTransform()->Position();
        EXPECT_NEAR(p.x, row.share, 1e-5f);
        EXPECT_NEAR(p.y, 2 + row.share, 1e-5f);
    }
    follower->StopFollow();
    // The position is read one frame after the stop. Part of the gap is still open at that point,
    // so a follower that kept going would show up in the five frames that follow.
    Step(1, kDt);
    const Vector3 stopped = object->GetTransform()->Position();
    Step(5, kDt);
    EXPECT_EQ(object->GetTransform()->Position(), stopped);
}

// Passing true selects the right edge. A given transform moves the edge to that world position,
// and null brings back the local place it had when the stage was set up, 0.05 to the right of the
// pet.
TEST_F(PetjumpPlayerTest, EdgeWithoutATransformGoesBackToItsFirstPlace) {
    SceneObject* mark = SceneObject::Create("Mark");
    mark->GetTransform()->SetPosition({0.3f, 0.2f, 0});
    player->SetEdge(true, mark->GetTransform());
    EXPECT_NEAR(edgeR->Position().x, 0.3f, 1e-6f);
    player->SetEdge(true, nullptr);
    EXPECT_EQ(edgeR->LocalPosition(), Vector3(0.05f, 0, 0));
}

}  // namespace
