// Bars and boxes of the shipped templates on a small stage: the play area's ends (a PetjumpGame
// with its "BaseRange"), a pet (PetjumpPlayer with its collider and edges) and bars stepped by time.
#include <gtest/gtest.h>

#include <cmath>

#include "content/templates/petjump/PetjumpBars.h"
#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpBarBox.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/planar/BoxCollider2D.h"
#include "support/EngineFixture.h"

namespace {

using Kind = PetjumpObstacleType;
using eng::SceneObject;
using eng::Vector3;

constexpr float kDt = 1.0f / 60.0f;

// The stage is a play area one unit wide, centred on x 0, with an empty holder for the bars and a
// pet 0.1 wide. Tests take a bar from MakeBar, start it with Set and advance time by frames;
// nothing moves between steps, so positions can be read before and after one.
class PetjumpBarTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::RegisterPetjumpBars();
        SceneObject* stage = SceneObject::Create("Stage");
        SceneObject* range = SceneObject::Create("BaseRange", stage->GetTransform());
        // The ends at 0.5 and -0.5 are what the expected turning points rest on: a bar 0.3 wide
        // stops with its centre at 0.35, where its own edge meets the end.
        SceneObject::Create("EdgeR", range->GetTransform())->GetTransform()->SetLocalPosition({0.5f, 0, 0});
        SceneObject::Create("EdgeL", range->GetTransform())->GetTransform()->SetLocalPosition({-0.5f, 0, 0});
        holder = SceneObject::Create("BarsHolder", stage->GetTransform())->GetTransform();
        // Added once "BaseRange" and its edges exist below the stage.
        stage->AddComponent<PetjumpGame>();
        SceneObject* playerGo = SceneObject::Create("Player", stage->GetTransform());
        SceneObject* pet = SceneObject::Create("PlayerObject", playerGo->GetTransform());
        petCollider = pet->AddComponent<eng::BoxCollider2D>();
        petCollider->SetSize({0.1f, 0.1f});
        SceneObject::Create("EdgeR", pet->GetTransform())->GetTransform()->SetLocalPosition({0.05f, 0, 0});
        SceneObject::Create("EdgeL", pet->GetTransform())->GetTransform()->SetLocalPosition({-0.05f, 0, 0});
        player = playerGo->AddComponent<PetjumpPlayer>();
        player->SetState(PetjumpPlayer::State::START);
        pet->SetActive(true);
    }
    // The template path is built from the kind's name, so a kind without a template registered
    // under that name cannot be made. Bars become children of the holder in the order of creation,
    // which the spikes test depends on.
    PetjumpBar* MakeBar(Kind kind, Vector3 pos = {0, 5, 0}) {
        SceneObject* object = eng::Instantiate("PetjumpBars/" + ToString(kind), holder);
        object->GetTransform()->SetLocalPosition(pos);
        return object->GetComponent<PetjumpBar>();
    }
    // Rounds to whole frames, because a plain cast would lose one whenever the division lands just
    // under a whole number: 0.35 s must give 21 frames, not 20.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s / kDt)), kDt); }
    /// The pet in the air, its collider at a world point.
    void PetInAir(PetjumpBar* target, Vector3 at) {
        // The jump comes first and the position is written last, so the pet ends up at the
        // requested point whatever the jump did to it.
        player->JumpTo(target);
        player->PlayerObject()->SetPosition(at);
    }

    eng::Transform* holder = nullptr;
    PetjumpPlayer* player = nullptr;
    eng::BoxCollider2D* petCollider = nullptr;
};

// Pins the leg's end and its duration. Half the play area times the range, less half the bar's
// width, gives the distance: 0.5 * 1 - 0.15 = 0.35. The duration is 2 * distance / speed * 10, so
// 2 * 0.35 / 10 * 10 = 0.7 s. In the tiny range 0.1 - 0.15 is negative, so the target is held just
// past the middle at -0.0001; its 0.0002 s is then raised to the floor of 0.001 s.
TEST_F(PetjumpBarTest, LegsCrossTheMiddleAndTakeTwiceTheDistanceOverSpeedTimesTen) {
    struct Row {
        const char* name;
        float range;
        float speed;
        float xTo;
        float duration;
    };
    // A bar 0.3 wide starts at x 0 towards the left (direction +1 is reversed by Set).
    const Row rows[] = {
        {"full range, speed 10", 1, 10, -0.35f, 0.7f},
        {"double speed halves the leg", 1, 20, -0.35f, 0.35f},
        {"half range", 0.5f, 10, -0.1f, 0.2f},
        {"tiny range still passes the middle, over the 0.001 s floor", 0.2f, 10, -0.0001f, 0.001f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PetjumpBar* bar = MakeBar(Kind::None);
        bar->Set(row.range, row.speed, 1, true, 0);
        // One frame finishes the appearance, so the leg's target and duration can be read in MOVE.
        Step(1, kDt);
        ASSERT_EQ(bar->GetState(), PetjumpBar::State::MOVE);
        EXPECT_NEAR(bar->XTo(), row.xTo, 1e-5f);
        EXPECT_NEAR(bar->LegDuration(), row.duration, 1e-4f);
        // Takes the row's bar away before the next row makes its own.
        bar->Remove();
    }
    PetjumpBar* bar = MakeBar(Kind::None);
    bar->Set(1, 10, 1, true, 0);
    Seconds(0.75f);  // the first leg ends on the play area's left end
    EXPECT_GT(bar->Direction(), 0);
    // The way back aims at the mirrored end, 0.5 - 0.15 = 0.35.
    EXPECT_NEAR(bar->XTo(), 0.35f, 1e-5f);
}

// Guards against losing time at a change of phase. With long frames the first leg ends 0.1 s into
// the third one; if the remaining 0.2 s were dropped, the bar would still stand at -0.35.
TEST_F(PetjumpBarTest, TheTimeAfterAnAppearanceOrALegsEndWithinAFrameCarriesOn) {
    // Speed 10 over the full range: 0.7 s to the left end, then 1.4 s back across. After 0.9 s
    // the bar is 0.2 s into the way back, in 54 frames or in three long ones.
    struct Row {
        const char* name;
        int frames;
        float dt;
    };
    for (const Row& row : {Row{"54 frames of 1/60 s", 54, kDt}, Row{"three frames of 0.3 s", 3, 0.3f}}) {
        SCOPED_TRACE(row.name);
        PetjumpBar* bar = MakeBar(Kind::None);
        bar->Set(1, 10, 1, true, 0);
        Step(row.frames, row.dt);
        EXPECT_GT(bar->Direction(), 0);
        // The way back covers 0.7 in 1.4 s, so 0.2 s of it gives 0.1: -0.35 + 0.1 = -0.25.
        EXPECT_NEAR(bar->BarObject()->LocalPosition().x, -0.25f, 1e-4f);
        bar->Remove();
    }
}

TEST_F(PetjumpBarTest, ChangingSpeedBarKeepsItsPlaceAndRunsFiveTimesFasterUnderThePet) {
    PetjumpBar* bar = MakeBar(Kind::ChangingSpeed);
    bar->Set(1, 2, 1, true, 0);
    Seconds(0.5f);
    const float before = bar->BarObject()->LocalPosition().x;
    Step(1, kDt);
    // One frame's movement at normal pace. It is signed and negative on the way left, which is why
    // the tolerance below uses its absolute value.
    const float normal = bar->BarObject()->LocalPosition().x - before;
    player->JumpTo(bar);
    player->SetState(PetjumpPlayer::State::BAR);
    // Read after the switch and before the next frame, so a jump of the bar during that frame
    // would end up in fast and break the ratio of five.
    const float atSwitch = bar->BarObject()->LocalPosition().x;
    Step(1, kDt);
    const float fast = bar->BarObject()->LocalPosition().x - atSwitch;
    EXPECT_NEAR(fast, 5 * normal, std::abs(normal) * 0.05f);
    // A fifth of the leg's duration is the same factor of five seen from the time side.
    EXPECT_NEAR(bar->AdjustedDuration(), 0.2f * bar->LegDuration(), 1e-5f);
}

// Shots are due at 0.6 s and 2.2 s. The samples at 0.55, 0.65, 2.05 and 2.25 s lie on both sides
// of each, and the one frame of appearance is too short to move any of them across. The third
// sample also proves that the first "Fire" state has ended.
TEST_F(PetjumpBarTest, CannonShootsAtPointSixThenEveryOnePointSix) {
    PetjumpBar* bar = MakeBar(Kind::Canon);
    bar->Set(1, 1, 1, true, 0);
    Step(1, kDt);  // appears
    auto firing = [&] { return bar->ObstacleAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Fire"); };
    Seconds(0.55f);
    EXPECT_FALSE(firing());
    Seconds(0.1f);
    EXPECT_TRUE(firing());
    Seconds(1.4f);
    EXPECT_FALSE(firing());
    Seconds(0.2f);
    EXPECT_TRUE(firing());
}

TEST_F(PetjumpBarTest, ElectricityFlipsAfterThreeSeconds) {
    PetjumpBar* bar = MakeBar(Kind::Electric);
    bar->Set(1, 1, 1, true, 0);
    Step(1, kDt);
    // Samples at 2.95 s and 3.05 s bracket the flip, with room for the extra frame above.
    Seconds(2.95f);
    EXPECT_FALSE(bar->ElectricityOn());
    Seconds(0.1f);
    EXPECT_TRUE(bar->ElectricityOn());
}

TEST_F(PetjumpBarTest, SpikesOfTheSixthSiblingRiseAtThreeSecondsAndHurtTheStandingPet) {
    PetjumpBar* bars[6];
    // All six share the holder, so the last one is the sixth sibling. The other five are only
    // there to give it that place, and stand one unit apart in height.
    for (int i = 0; i < 6; ++i) bars[i] = MakeBar(Kind::Spikes, {0, 5.0f + i, 0});
    PetjumpBar* bar = bars[5];
    for (PetjumpBar* b : bars) b->Set(1, 1, 1, true, 0);
    Step(1, kDt);
    eng::Animator* spikes = bar->GetComponent<eng::Animator>();
    Seconds(2.95f);
    EXPECT_FALSE(spikes->GetBool("SpikesUp"));
    Seconds(0.1f);
    EXPECT_TRUE(spikes->GetBool("SpikesUp"));
    // Raising and hurting are separate: the flag starts the clip, and the spikes count as open
    // only once the clip's event has come.
    EXPECT_FALSE(bar->SpikesOpen());
    Seconds(0.35f);  // the raising clip ends in OnSetSpikesOn
    EXPECT_TRUE(bar->SpikesOpen());
    // JumpTo names the bar the pet belongs to, and BAR makes it stand there. With the spikes
    // already open, a single frame is enough for the hit.
    player->JumpTo(bar);
    player->SetState(PetjumpPlayer::State::BAR);
    Step(1, kDt);
    EXPECT_EQ(player->GetState(), PetjumpPlayer::State::HIT);
}

TEST_F(PetjumpBarTest, FallingStepHoldsWithinTheRemainingPartEndsIncluded) {
    struct Row {
        const char* name;
        float dx;  // from the remaining part's right end
        bool holds;
    };
    // The right end itself still holds, so the comparison has to include equality; 0.01 beyond it
    // already fails.
    const Row rows[] = {{"inside", -0.05f, true}, {"on the end", 0, true}, {"beyond", 0.01f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PetjumpBar* bar = MakeBar(Kind::FallingStep);
        bar->Set(1, 1, 1, true, 0);
        Step(1, kDt);
        // Stops the bar so that the end read below is still in the same place when the pet is
        // tested against it.
        bar->Pause();
        // The after-detach ends are known before the drop: the right one ends the fixed part.
        eng::Transform* after = bar->GetTransform()->Find("BarObject/Root/EdgesAfterDetach/EdgeR");
        ASSERT_NE(after, nullptr);
        const float x = after->Position().x + row.dx;
        player->JumpTo(bar);
        player->PlayerObject()->SetPosition({x, 5, 0});
        EXPECT_EQ(bar->IsFallingStepSuccess(), row.holds);
        // From here the bar reports the end of the remaining part as its right edge, no longer the
        // one from before the detach.
        EXPECT_EQ(bar->EdgeR(), after);
        bar->Remove();
    }
}

TEST_F(PetjumpBarTest, BoxIsCaughtOnlyByThePetInTheAir) {
    PetjumpBar* bar = MakeBar(Kind::None, {0, 0, 0});
    SceneObject* boxGo = SceneObject::Create("Box");
    boxGo->AddComponent<eng::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    PetjumpBarBox* box = boxGo->AddComponent<PetjumpBarBox>();
    bar->Set(1, 1, 1, true, 0);
    bar->AddBox(box, {0, 0.05f, 0});
    // Puts the pet right on the box while it is not jumping, so the two overlap and only the pet's
    // state can prevent the catch.
    player->PlayerObject()->SetPosition({0, 0.05f, 0});
    Step(2, kDt);
    EXPECT_EQ(box->GetState(), PetjumpBarBox::State::ACTIVE);  // the pet stands: no catch
    PetInAir(bar, {0, 0.05f, 0});
    Step(1, kDt);
    EXPECT_EQ(box->GetState(), PetjumpBarBox::State::FLY);
    // Once caught, the box no longer belongs to the bar.
    EXPECT_EQ(bar->Box(), nullptr);
    Seconds(0.35f);
    EXPECT_EQ(box->GetState(), PetjumpBarBox::State::OFF);
    // The flight must leave the box on layer 0 when it is over.
    EXPECT_EQ(boxGo->Layer(), 0);
}

// The facing is static, shared by all bars whatever their kind, so fences and cannons take turns
// in one sequence. It may carry over from earlier tests, so the first facing is only required to
// be non-zero and each later one is compared with its predecessor.
TEST_F(PetjumpBarTest, ObstaclesFaceAlternatelyAcrossBarsAndRounds) {
    float last = 0;
    for (int i = 0; i < 4; ++i) {
        PetjumpBar* bar = MakeBar(i % 2 ? Kind::Canon : Kind::Fence);
        bar->Set(1, 1, 1, true, 0);
        const float facing = PetjumpBar::ObstacleDirection();
        ASSERT_NE(facing, 0);
        if (i > 0) {
            EXPECT_EQ(facing, -last);
        }
        const char* part = i % 2 ? "BarObject/Canon" : "BarObject/Fence";
        EXPECT_EQ(bar->GetTransform()->Find(part)->LocalScale().x, facing);
        last = facing;
    }
}

TEST_F(PetjumpBarTest, ShippedTemplatesCarryEveryChildAndEventHandler) {
    struct Row {
        Kind kind;
        std::vector<const char*> children;
    };
    // The order has to match the shipped list, because both are read with the same index. Names
    // are compared exactly, so "Eelectric" is spelled as the template has it. FallingStep lists
    // two edge holders, since its ends change when the step detaches.
    const Row rows[] = {
        {Kind::None, {"BarObject", "EdgeR", "EdgeL", "LandingPos", "SlotRoot"}},
        {Kind::ThinningBar, {"BarObject", "EdgeR", "EdgeL", "LandingPos"}},
        {Kind::Fence, {"BarObject", "EdgeR", "EdgeL", "LandingPos", "Fence"}},
        {Kind::Swing, {"BarObject", "EdgeR", "EdgeL", "LandingPos", "Swing"}},
        {Kind::Canon, {"BarObject", "EdgeR", "EdgeL", "LandingPos", "Canon"}},
        {Kind::ShakingBar, {"BarObject", "EdgeR", "EdgeL", "LandingPos"}},
        {Kind::ChangingSpeed, {"BarObject", "EdgeR", "EdgeL", "LandingPos"}},
        {Kind::Spikes, {"BarObject", "EdgeR", "EdgeL", "LandingPos", "Spikes"}},
        {Kind::Electric, {"BarObject", "EdgeR", "EdgeL", "LandingPos", "Eelectric"}},
        {Kind::FallingStep, {"BarObject", "Root", "EdgesBeforeDetach", "EdgesAfterDetach", "PivotBar", "PivotStep",
                             "LandingPos"}},
    };
    const auto templates = content::PetjumpBarTemplates();
    // Fatal on purpose: a longer list would read past the end of rows.
    ASSERT_EQ(templates.size(), 10u);
    EXPECT_EQ(templates.front().kind, Kind::None);
    for (size_t i = 0; i < templates.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(ToString(row.kind));
        EXPECT_EQ(templates[i].kind, row.kind);
        ASSERT_NE(templates[i].bar, nullptr);
        SceneObject* object = eng::Instantiate(*templates[i].bar, holder);
        PetjumpBar* bar = object->GetComponent<PetjumpBar>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->obstacleType, row.kind);
        for (const char* child : row.children) {
            bool found = false;
            // Assigns the comparison's result and returns it. The visit has to stop at the first
            // match, or the next object would overwrite found.
            object->Visit(true, [&](const SceneObject& o) { return found = o.Name() == child; });
            EXPECT_TRUE(found) << child;
        }
        // Every clip event of every animator in the bar reaches a handler.
        for (eng::Animator* a : object->GetComponentsInChildren<eng::Animator>(true)) {
            ASSERT_NE(a->RuntimeAnimatorController(), nullptr) << a->Owner()->Name();
            for (const auto& layer : a->RuntimeAnimatorController()->layers)
                for (const auto& state : layer.states)
                    for (const auto& e : state.events) {
                        // The bar's handlers are harmless off play: invoking them is the probe.
                        bool handled = false;
                        for (auto* b : a->Owner()->GetComponents<eng::GameBehaviour>())
                            handled = b->InvokeAnimationEvent(e.event) || handled;
                        EXPECT_TRUE(handled) << a->Owner()->Name() << " " << state.name << " " << e.event.functionName;
                    }
        }
        eng::Destroy(object);
    }
}

}  // namespace
