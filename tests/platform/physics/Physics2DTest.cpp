/*
 * Builds small planar scenes and compares what colliders, overlap queries, bodies and trigger
 * events report with results worked out by hand. CircleAt makes the circles, while other shapes
 * and bodies are added to scene objects directly. The shape and filter tests ask straight after a
 * change, without stepping, so transforms, offsets and enabled flags have to count at once. Motion
 * and trigger events are read after FixedSteps, because they come about during a step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/physics/planar/BoxCollider2D.h"
#include "platform/physics/planar/CircleCollider2D.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/planar/Physics2D.h"
#include "platform/physics/planar/PolygonCollider2D.h"
#include "platform/physics/planar/RigidBody2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace eng;

namespace {

// Keeps trigger callbacks in the order they arrive, so a test can compare the whole history and
// notice a doubled or missing event.
class TriggerRecorder2D : public GameBehaviour {
public:
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D& other) override { events.push_back("enter " + other.Name()); }
    void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.Name()); }
};

class Physics2DTest : public physics_test::PhysicsFixture {
protected:
    CircleCollider2D* CircleAt(const Vector2& at, float radius, const std::string& name = "Circle") {
        auto* object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(Vector3(at.x, at.y, 0));
        auto* c = object->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        return c;
    }
};

TEST_F(Physics2DTest, RotatedBoxTouchesACircleByItsCorner) {
    auto* object = SceneObject::Create("Box");
    auto* box = object->AddComponent<BoxCollider2D>();  // 1 x 1
    // The circle's nearest point to the box is at x = 0.75 - 0.1 = 0.65, between the box's edge at
    // 0.5 and its turned corner at half the diagonal, 0.707. The angle alone therefore decides the
    // result.
    CircleCollider2D* circle = CircleAt({0.75f, 0}, 0.1f);
    struct Case {
        const char* name;
        float angle;
        bool touching;
    };
    const Case cases[] = {
        {"square on: edge at 0.5", 0, false},
        {"turned 45 degrees: corner at 0.707", 45, true},
        {"turned 90 degrees", 90, false},
        {"turned -45 degrees", -45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object->GetTransform()->SetRotation(Quaternion::Euler(0, 0, c.angle));
        EXPECT_EQ(box->IsTouching(*circle), c.touching);
        EXPECT_EQ(circle->IsTouching(*box), c.touching);
        EXPECT_EQ(Physics2D::IsTouching(*box, *circle), c.touching);
    }
    object->GetTransform()->SetRotation(Quaternion::Identity());
    // With the turn undone, the offset takes the right edge to 0.5 + 0.2 = 0.7, past the circle's
    // nearest point at 0.65.
    box->SetOffset({0.2f, 0});
    EXPECT_TRUE(box->IsTouching(*circle)) << "the offset moves the shape";
}

TEST_F(Physics2DTest, MirroredPolygonFollowsItsScale) {
    auto* fence = SceneObject::Create("Fence");
    fence->GetTransform()->SetPosition({2, 0, 0});
    auto* poly = fence->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    // Relative to the fence at x = 2 this circle is at (0.6, 0.2), inside the triangle because 0.6
    // + 0.2 is below 1. The left one is at (-0.6, 0.2), so negating the x scale must swap the two
    // answers.
    CircleCollider2D* right = CircleAt({2.6f, 0.2f}, 0.05f, "Right");
    CircleCollider2D* left = CircleAt({1.4f, 0.2f}, 0.05f, "Left");
    EXPECT_TRUE(poly->IsTouching(*right));
    EXPECT_FALSE(poly->IsTouching(*left));
    fence->GetTransform()->SetLocalScale({-1, 1, 1});
    EXPECT_FALSE(poly->IsTouching(*right));
    EXPECT_TRUE(poly->IsTouching(*left));
    // A mirrored parent mirrors the child too, and the polygon's winding does not matter.
    auto* parent = SceneObject::Create("Flip");
    parent->GetTransform()->SetLocalScale({-1, 1, 1});
    // The fence's own mirroring is taken off first; together with the parent's it would cancel
    // out, and the triangle would extend from x = -2 towards -1 instead of -3.
    fence->GetTransform()->SetLocalScale({1, 1, 1});
    fence->GetTransform()->SetParent(parent->GetTransform(), false);  // now at world x = -2
    poly->SetPoints({{0, 1}, {1, 0}, {0, 0}});
    EXPECT_TRUE(poly->OverlapPoint({-2.5f, 0.2f}));
    EXPECT_FALSE(poly->OverlapPoint({-1.5f, 0.2f}));
}

TEST_F(Physics2DTest, DisabledOrInactiveColliderNeverTouches) {
    CircleCollider2D* a = CircleAt({0, 0}, 1, "A");
    CircleCollider2D* b = CircleAt({0.5f, 0}, 1, "B");
    ASSERT_TRUE(a->IsTouching(*b));
    b->SetEnabled(false);
    EXPECT_FALSE(a->IsTouching(*b));
    EXPECT_FALSE(b->IsTouching(*a));
    std::vector<Collider2D*> results;
    EXPECT_EQ(a->OverlapCollider(OverlapFilter2D::NoFilter(), results), 0);
    EXPECT_EQ(b->OverlapCollider(OverlapFilter2D::NoFilter(), results), 0);
    b->SetEnabled(true);
    b->Owner()->SetActive(false);
    EXPECT_FALSE(a->IsTouching(*b));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), a);
    b->Owner()->SetActive(true);
    EXPECT_TRUE(a->IsTouching(*b));
    EXPECT_FALSE(a->IsTouching(*a)) << "not with itself";

    auto* object = SceneObject::Create("Empty");
    auto* empty = object->AddComponent<PolygonCollider2D>();
    EXPECT_FALSE(empty->IsTouching(*a)) << "a polygon without points has no shape";
}

TEST_F(Physics2DTest, OverlapColliderAppliesTheContactFilter) {
    LayerMask::DefineLayer(20, "BonusCoins");
    // Coin, SolidCoin and Obstacle all overlap the player, and differ as trigger on the layer,
    // solid on the layer and solid off it, so each table row yields a different set.
    CircleCollider2D* player = CircleAt({0, 0}, 0.5f, "Player");
    CircleCollider2D* coin = CircleAt({0.3f, 0}, 0.2f, "Coin");
    coin->Owner()->SetLayer(20);
    coin->SetIsTrigger(true);
    CircleCollider2D* solidCoin = CircleAt({-0.3f, 0}, 0.2f, "SolidCoin");
    solidCoin->Owner()->SetLayer(20);
    CircleAt({0, 0.3f}, 0.2f, "Obstacle");
    CircleCollider2D* farCoin = CircleAt({5, 0}, 0.2f, "FarCoin");
    farCoin->Owner()->SetLayer(20);
    farCoin->SetIsTrigger(true);

    struct Case {
        const char* name;
        bool useTriggers;
        bool useMask;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"coins, triggers included", true, true, {"Coin", "SolidCoin"}},
        {"coins, no triggers", false, true, {"SolidCoin"}},
        {"any layer, triggers included", true, false, {"Coin", "SolidCoin", "Obstacle"}},
        {"default filter", false, false, {"SolidCoin", "Obstacle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlapFilter2D filter;
        filter.useTriggers = c.useTriggers;
        if (c.useMask) filter.SetLayerMask(LayerMask::GetMask("BonusCoins"));
        // The vector starts with a stale entry; if the query appended instead, results[0] would be
        // the player and the name comparison would fail.
        std::vector<Collider2D*> results{player};  // cleared by the query
        int n = player->OverlapCollider(filter, results);
        // A wrong count stops the test here, because the loop below indexes results by the
        // expected size.
        ASSERT_EQ(n, static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(results[i]->Name(), c.expected[i]);
    }
    coin->SetEnabled(false);
    OverlapFilter2D filter = OverlapFilter2D::NoFilter();
    filter.SetLayerMask(LayerMask::GetMask("BonusCoins"));
    std::vector<Collider2D*> results;
    EXPECT_EQ(Physics2D::OverlapCollider(*player, filter, results), 1) << "a collected coin is switched off";
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 10, LayerMask::GetMask("BonusCoins")).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({5, 0.1f}, 0.05f), farCoin);
}

TEST_F(Physics2DTest, BallisticBodiesMoveEachFixedStep) {
    auto* step = SceneObject::Create("FallingStep");
    step->GetTransform()->SetPosition({1, 10, 0});
    auto* rb = step->AddComponent<RigidBody2D>();
    rb->SetGravityScale(0);
    FixedSteps(50);
    EXPECT_TRUE(physics_test::Near(step->GetTransform()->Position(), {1, 10, 0}, 0)) << "gravity scale 0 holds it";
    rb->SetGravityScale(1);
    rb->SetAngularVelocity(-60);
    FixedSteps(50);  // one second
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 1e-3);
    // The velocity is updated before the position, so step k falls k * 9.81 * 0.02 * 0.02 and 50
    // steps sum to 50 * 51 / 2 = 1275 such parts, about 5.003. The continuous formula gives 4.905,
    // which the tolerance of 0.01 would reject.
    EXPECT_NEAR(step->GetTransform()->Position().y, 10 - 9.81f * 0.02f * 0.02f * 51 * 50 / 2, 1e-2);
    EXPECT_NEAR(FloatMath::DeltaAngle(rb->Rotation(), -60), 0, 0.05) << "degrees per second, clockwise when negative";

    rb->SetBodyType(BodyType2D::Kinematic);
    rb->SetVelocity({2, 0});
    rb->SetAngularVelocity(0);
    // The height is read anew because the fall has already moved the body. At 2 units per second
    // for one second, x goes from 1 to 3.
    float y = step->GetTransform()->Position().y;
    FixedSteps(50);
    EXPECT_NEAR(step->GetTransform()->Position().y, y, 1e-4) << "no gravity on a kinematic body";
    EXPECT_NEAR(step->GetTransform()->Position().x, 3, 1e-3);
    rb->SetBodyType(BodyType2D::Static);
    EXPECT_EQ(rb->Velocity(), Vector2::Zero());
    FixedSteps(10);
    EXPECT_NEAR(step->GetTransform()->Position().x, 3, 1e-3);
}

TEST_F(Physics2DTest, TriggerEventsFromOverlapChanges) {
    CircleCollider2D* player = CircleAt({-3, 0}, 0.5f, "Player");
    player->Owner()->AddComponent<RigidBody2D>()->SetGravityScale(0);
    auto* playerRec = player->Owner()->AddComponent<TriggerRecorder2D>();
    auto* coinGo = SceneObject::Create("Coin");
    auto* coin = coinGo->AddComponent<BoxCollider2D>();
    coin->SetIsTrigger(true);
    auto* coinRec = coinGo->AddComponent<TriggerRecorder2D>();
    CircleAt({0, 3}, 0.5f, "Static");  // two colliders without a body raise nothing

    // At 0.2 units per step the player goes from x = -3 to 3. It overlaps the coin while |x| is
    // below 0.5 + 0.5 = 1, about ten steps in a row, yet one enter and one exit are expected.
    player->AttachedRigidBody()->SetVelocity({10, 0});
    FixedSteps(30);  // passes the coin in 0.6 s
    EXPECT_EQ(playerRec->events, (std::vector<std::string>{"enter Coin", "exit Coin"}));
    EXPECT_EQ(coinRec->events, (std::vector<std::string>{"enter Player", "exit Player"}));

    player->AttachedRigidBody()->SetVelocity({0, 0});
    // Standing still on the coin, the player gets its second enter in the next step, so the exit
    // after that comes from disabling the coin and not from moving away.
    player->GetTransform()->SetPosition({0, 0, 0});
    FixedSteps(1);
    coin->SetEnabled(false);
    FixedSteps(1);
    EXPECT_EQ(playerRec->events.back(), "exit Coin") << "disabling a collider ends its overlaps";
    EXPECT_EQ(playerRec->events.size(), 4u);
}

}  // namespace
