/*
 * Checks what a crash turns a vehicle into, and how boosts and crash effects are tied to the game
 * manager. CanonGameCrashable::Crash gives the visible pieces bodies under new pivots, and
 * Bodies() lists them until FinishCrash. Some pieces also get an ActivateVFXOnCollision with an id
 * from the manager's effects list, so a test that wants effects has to make the game and fill the
 * list before it calls Crash.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/flight/body/ActivateVFXOnCollision.h"
#include "games/flight/boosts/Boost.h"
#include "games/flight/body/CanonGameCrashable.h"
#include "games/flight/body/EffectsSO.h"
#include "platform/engine/random/Random.h"
#include "platform/physics/spatial/PlaneCollider.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "tests/games/flight/FlightFixture.h"

using eng::SceneObject;
using eng::Vector3;
using flight_tests::FlightFixture;

namespace {

class FlightCrashTest : public FlightFixture {
protected:
    // The mesh and its renderer are what make this a visible piece for Crash. It gets no collider,
    // so a test can add one and see whether it is kept. The position is local to the parent.
    static SceneObject* Piece(const std::string& name, eng::Transform* parent, const Vector3& at) {
        SceneObject* object = SceneObject::Create(name, parent);
        object->GetTransform()->SetLocalPosition(at);
        object->AddComponent<eng::MeshFilter>()->SetMesh(eng::PrimitiveType::Cube);
        object->AddComponent<eng::MeshRenderer>();
        return object;
    }
    // A vehicle of two cube pieces, a particle-only child and a bounds marker.
    SceneObject* Vehicle(const Vector3& at) {
        SceneObject* root = SceneObject::Create("Vehicle");
        root->GetTransform()->SetPosition(at);
        Piece("Body", root->GetTransform(), {0, 0, 0});
        Piece("Wheel", root->GetTransform(), {1, -0.2f, 0})->AddComponent<eng::BoxCollider>();
        SceneObject::Create("Sparks", root->GetTransform())->AddComponent<eng::ParticleSystem>();
        SceneObject::Create("CanonGameBounds", root->GetTransform());
        return root;
    }
};

TEST_F(FlightCrashTest, CrashGivesEveryVisiblePieceABodyUnderAPivotInItsPlace) {
    SceneObject* vehicle = Vehicle({0, 3, 0});
    auto* crashable = vehicle->AddComponent<CanonGameCrashable>();
    // Taken before the crash, to be compared with what the piece carries afterwards.
    eng::Collider* ownCollider = SceneObject::Find("Wheel")->GetComponent<eng::Collider>();
    const Vector3 wheelAt = SceneObject::Find("Wheel")->GetTransform()->Position();
    crashable->Crash();
    ASSERT_NE(crashable->Bodies(), nullptr);
    // Body and Wheel. Sparks has a particle system but no mesh, and the bounds marker has neither.
    EXPECT_EQ(crashable->Bodies()->size(), 2u);
    eng::Transform* wheel = SceneObject::Find("Wheel")->GetTransform();
    ASSERT_NE(wheel->Parent(), nullptr);
    EXPECT_EQ(wheel->Parent()->Owner()->Name(), "ParentPivot");
    EXPECT_EQ(wheel->Parent()->Parent(), vehicle->GetTransform());
    // The new pivot slips in between vehicle and wheel without moving the wheel in the world: it
    // stays at (1, 2.8, 0).
    EXPECT_NEAR(Vector3::Distance(wheel->Position(), wheelAt), 0, 1e-5f);
    // A piece that has a collider keeps it, while Body, which had none, is given a box.
    EXPECT_EQ(wheel->Owner()->GetComponent<eng::Collider>(), ownCollider);
    EXPECT_NE(SceneObject::Find("Body")->GetComponent<eng::BoxCollider>(), nullptr);
    EXPECT_EQ(SceneObject::Find("Sparks")->GetTransform()->Parent(), vehicle->GetTransform());
    // The marker is looked up after a step, as destroyed objects may last until the end of the
    // frame.
    Step(1);
    EXPECT_EQ(SceneObject::Find("CanonGameBounds"), nullptr);
    crashable->FinishCrash();
    EXPECT_EQ(crashable->Bodies(), nullptr);
}

TEST_F(FlightCrashTest, DebrisSettlesOnThePlaneGroundAndNoPieceEndsBelowIt) {
    SceneObject* ground = SceneObject::Create("Ground");
    ground->SetLayer(content::kGroundLayer);
    ground->AddComponent<eng::PlaneCollider>();
    SceneObject* vehicle = Vehicle({0, 2, 0});
    // The centres run from -1 to 1 in steps of 0.4, closer than a unit cube is wide, so the pieces
    // start out overlapping and have to push each other apart on the way down.
    for (int i = 0; i < 6; ++i) Piece("Part" + std::to_string(i), vehicle->GetTransform(), {0.4f * i - 1, 0.5f, 0});
    auto* crashable = vehicle->AddComponent<CanonGameCrashable>();
    crashable->Crash();
    Step(300, 0.02f);
    for (const eng::Ref<eng::RigidBody>& body : *crashable->Bodies()) {
        ASSERT_TRUE(body);
        // Tests the body's position, not its lowest corner, with 0.05 allowed for sinking in.
        EXPECT_GT(body->Position().y, -0.05f) << body->Owner()->Name();
    }
}

TEST_F(FlightCrashTest, AboutFortyPercentOfThePiecesGetAnEffectDrawnFromTheList) {
    CanonGameManager* game = MakeGame();
    game->crashableEffects = std::make_shared<EffectsSO>();
    game->crashableEffects->effects = {"A", "B", "C"};
    // A fixed seed makes the draw, and so the counts below, the same in every run.
    eng::Random::InitState(7);
    SceneObject* vehicle = SceneObject::Create("Vehicle");
    for (int i = 0; i < 400; ++i) Piece("P", vehicle->GetTransform(), {0, 0, static_cast<float>(i)});
    vehicle->AddComponent<CanonGameCrashable>()->Crash();
    int with = 0;
    std::vector<int> perId(3);
    for (ActivateVFXOnCollision* vfx : vehicle->GetComponentsInChildren<ActivateVFXOnCollision>(true)) {
        ++with;
        ASSERT_EQ(vfx->VfxResourceName.size(), 1u);
        // The ids are single letters, so 'A' counts in place 0 and 'C' in place 2.
        ++perId[static_cast<size_t>(vfx->VfxResourceName[0] - 'A')];
    }
    // Accepts roughly 132 to 188 of the 400 pieces. An even split of 160 would give each id about
    // 53, so the bound of 20 mainly catches an id that is hardly drawn.
    EXPECT_NEAR(with / 400.0, 0.4, 0.07);
    for (int n : perId) EXPECT_GT(n, 20);
}

TEST_F(FlightCrashTest, ABoostEnabledWithoutAFlightGameRegistersNowhere) {
    auto* boost = SceneObject::Create("Boost")->AddComponent<Boost>();
    // Enables the boost once more while there is no game. A game made later does not pick it up; a
    // boost has to be enabled after the game exists, and disabling it takes it out again.
    boost->Owner()->SetActive(false);
    boost->Owner()->SetActive(true);
    CanonGameManager* game = MakeGame();
    auto* second = SceneObject::Create("Boost2")->AddComponent<Boost>();
    EXPECT_EQ(game->BoostsInWorld.count(second), 1u);
    EXPECT_EQ(game->BoostsInWorld.count(boost), 0u);
    second->Owner()->SetActive(false);
    EXPECT_TRUE(game->BoostsInWorld.empty());
}

TEST_F(FlightCrashTest, RandomCrashEffectIsNoneWithoutEffects) {
    CanonGameManager* game = MakeGame();
    EXPECT_FALSE(game->GetRandomCrashableEffect());
    game->crashableEffects = std::make_shared<EffectsSO>();
    // A list without entries counts as no effect, just like a missing list, so nothing is drawn
    // from an empty range.
    EXPECT_FALSE(game->GetRandomCrashableEffect());
    game->crashableEffects->effects = {"Only"};
    EXPECT_EQ(game->GetRandomCrashableEffect(), "Only");
}

}  // namespace
