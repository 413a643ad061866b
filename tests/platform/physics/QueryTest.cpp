/*
 * Fires rays and overlap spheres into scenes of simple colliders and checks which are found, in
 * what order and at what distance. Many scenes are lined up on the z axis: BoxAt places unit boxes
 * there and Forward looks along it, so the expected distance is the box's z minus 0.5. Several
 * tests change a transform, collider or parent between two queries, mostly without a step, to show
 * that the next query already sees it. Layer names, the trigger setting and gravity are global
 * state, reached through LayerMask and Physics.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/spatial/CapsuleCollider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/PlaneCollider.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::Near;

namespace {

class QueryTest : public physics_test::PhysicsFixture {
protected:
    /// A unit box centred on the z axis at z, on a layer.
    BoxCollider* BoxAt(float z, int layer, const std::string& name) {
        auto* object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition({0, 0, z});
        return object->AddComponent<BoxCollider>();
    }
    static Ray Forward() { return Ray({0, 0, 0}, {0, 0, 1}); }
};

TEST_F(QueryTest, LayerMasksFilterRaycasts) {
    BoxAt(5, kGround, "Near");
    BoxAt(10, kObstacle, "Far");
    BoxAt(2, 2, "IgnoredByDefault");  // layer 2: Ignore Raycast
    struct Case {
        const char* name;
        int mask;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"ground only", LayerMask::GetMask("Ground"), "Near", 4.5f},
        {"obstacles only", LayerMask::GetMask("CharcterCollision"), "Far", 9.5f},
        {"both: the nearest", LayerMask::GetMask("Ground", "CharcterCollision"), "Near", 4.5f},
        {"default layers skip Ignore Raycast", Physics::DefaultRaycastLayers, "Near", 4.5f},
        {"all layers", Physics::AllLayers, "IgnoredByDefault", 1.5f},
        {"an empty mask", 0, nullptr, 0},
        {"an unknown layer name", LayerMask::GetMask("NoSuchLayer"), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = Physics::Raycast(Forward(), hit, 100, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        EXPECT_TRUE(Near(hit.point, {0, 0, c.distance}, 1e-4f));
        EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 1e-5f));
    }
    EXPECT_FALSE(Physics::Raycast(Forward(), 4.4f, LayerMask::GetMask("Ground"))) << "beyond the maximum distance";
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 4.6f, LayerMask::GetMask("Ground")));
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitWithItsDistance) {
    // The boxes are made out of distance order and one is a trigger, so the expected A, B, C needs
    // the query to sort and to merge solids with triggers.
    BoxAt(10, kGround, "C");
    BoxAt(3, kGround, "A");
    BoxCollider* trigger = BoxAt(6, kGround, "B");
    trigger->SetIsTrigger(true);
    BoxAt(20, kObstacle, "OtherLayer");

    std::vector<RaycastHit> hits = Physics::RaycastAll(Forward(), 100, LayerMask::GetMask("Ground"));
    ASSERT_EQ(hits.size(), 3u);
    const std::array<std::pair<const char*, float>, 3> expected{{{"A", 2.5f}, {"B", 5.5f}, {"C", 9.5f}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(hits[i].collider->Name(), expected[i].first);
        EXPECT_NEAR(hits[i].distance, expected[i].second, 1e-4);
        EXPECT_EQ(hits[i].transform->Owner(), hits[i].collider->Owner());
    }

    struct Case {
        const char* name;
        TriggerQuery mode;
        bool globalHitsTriggers;
        size_t expected;
    };
    // The mode passed to the query wins over the global setting, which counts for UseGlobal alone.
    // Of the three ground boxes B is the trigger, so a query that leaves triggers out finds 2.
    const Case cases[] = {
        {"global on", TriggerQuery::UseGlobal, true, 3},
        {"global off", TriggerQuery::UseGlobal, false, 2},
        {"ignore", TriggerQuery::Ignore, true, 2},
        {"collide", TriggerQuery::Collide, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        EXPECT_EQ(Physics::RaycastAll(Forward(), 100, LayerMask::GetMask("Ground"), c.mode).size(), c.expected);
    }
    // The setting outlives the loop, whose last case turned it off. The trigger B at 5.5 is needed
    // for the count of 2 below, as C at 9.5 is beyond the limit of 6.
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics::RaycastAll(Forward(), 6, LayerMask::GetMask("Ground")).size(), 2u) << "maximum distance";
}

TEST_F(QueryTest, RaycastNonAllocFillsAReusableBuffer) {
    for (int i = 1; i <= 5; ++i) BoxAt(3.0f * static_cast<float>(i), kGround, "Box" + std::to_string(i));
    // The vector's size is the capacity: the query fills existing elements and does not grow it.
    // With boxes at z = 3, 6, 9, 12 and 15 the first call keeps the three nearest.
    std::vector<RaycastHit> buffer(3);
    int n = Physics::RaycastNonAlloc(Forward(), buffer, 100, LayerMask::GetMask("Ground"));
    EXPECT_EQ(n, 3) << "a full buffer";
    EXPECT_EQ(buffer[0].collider->Name(), "Box1");
    EXPECT_EQ(buffer[2].collider->Name(), "Box3");
    buffer.resize(buffer.size() * 2);
    n = Physics::RaycastNonAlloc(Forward(), buffer, 100, LayerMask::GetMask("Ground"));
    EXPECT_EQ(n, 5);
    EXPECT_NEAR(buffer[4].distance, 14.5f, 1e-4);

    // Entries keep handles, so a destroyed collider reads as null afterwards.
    Destroy(buffer[0].collider->Owner());
    Step(1);
    EXPECT_EQ(buffer[0].collider.Get(), nullptr);
    n = Physics::RaycastNonAlloc(Forward(), buffer, 100, LayerMask::GetMask("Ground"));
    EXPECT_EQ(n, 4);
}

TEST_F(QueryTest, RaycastAllSortsByDistanceKeepingTiesInRegistrationOrder) {
    // Box i at z = 4 + 2 * (7i mod groups): out of order, equal distances where groups < count.
    // Some are triggers (the trigger tree) and some carry a body, so every source of candidates
    // is mixed; short and long lists take different sorts.
    struct Case {
        int count, groups;
    };
    // Worked for {3, 2}: 7i mod 2 is 0, 1, 0, so the boxes lie at z = 4, 6, 4 and the order is 0,
    // 2, 1 with distances 3.5, 3.5, 5.5. {17, 17} has no ties because 7 and 17 share no factor,
    // while {60, 1} puts all boxes at one distance and must return them as created.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 5}, {9, 4}, {16, 5}, {17, 6}, {17, 17}, {40, 13}, {60, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", groups " + std::to_string(c.groups));
        std::vector<SceneObject*> objects;
        std::vector<std::pair<float, int>> expected;  // distance, index
        for (int i = 0; i < c.count; ++i) {
            const float z = 4.0f + 2.0f * static_cast<float>(i * 7 % c.groups);
            BoxCollider* box = BoxAt(z, kGround, std::to_string(i));
            if (i % 3 == 1) box->SetIsTrigger(true);
            if (i % 5 == 2) box->Owner()->AddComponent<RigidBody>()->SetIsKinematic(true);
            objects.push_back(box->Owner());
            expected.emplace_back(z - 0.5f, i);
        }
        // The pairs were added in creation order, so a stable sort on the distance alone yields
        // the order required for ties. std::sort would leave the order of equal distances open.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<RaycastHit> hits = Physics::RaycastAll(Forward(), 1000, LayerMask::GetMask("Ground"));
        std::vector<RaycastHit> buffer(static_cast<size_t>(c.count));
        ASSERT_EQ(Physics::RaycastNonAlloc(Forward(), buffer, 1000, LayerMask::GetMask("Ground")), c.count);
        ASSERT_EQ(hits.size(), expected.size());
        for (size_t k = 0; k < hits.size(); ++k) {
            SCOPED_TRACE("hit " + std::to_string(k));
            EXPECT_EQ(hits[k].collider->Name(), std::to_string(expected[k].second));
            EXPECT_NEAR(hits[k].distance, expected[k].first, 1e-4);
            EXPECT_EQ(buffer[k].collider.Get(), hits[k].collider.Get());
        }
        // The engine is kept between cases, so leftover boxes would be hit in the next one.
        // DestroyNow is used because no step runs here.
        for (SceneObject* o : objects) DestroyNow(o);
    }
}

TEST_F(QueryTest, RaysHitEachShapeOnItsSurface) {
    struct Case {
        const char* name;
        Ray ray;
        float distance;  // < 0: no hit
        Vector3 normal;
    };
    auto* sphere = SceneObject::Create("Sphere");
    sphere->GetTransform()->SetPosition({0, 0, 10});
    sphere->AddComponent<SphereCollider>()->SetRadius(2);
    auto* capsule = SceneObject::Create("Capsule");
    capsule->GetTransform()->SetPosition({10, 0, 0});
    capsule->AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
    auto* box = SceneObject::Create("TurnedBox");
    box->GetTransform()->SetPositionAndRotation({-10, 0, 0}, Quaternion::Euler(0, 45, 0));
    box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* plane = SceneObject::Create("Plane");
    plane->GetTransform()->SetPosition({0, -10, 0});
    plane->AddComponent<PlaneCollider>();
    // Half the diagonal of a face with side 2, and so the distance from the turned box's centre to
    // its edge facing the origin. Half of it, 0.707, is the x and z part of the face normal.
    const float diag = std::sqrt(2.0f);
    // The turned box points an edge at the origin, so its ray runs at z = 0.2 to meet one face
    // clearly. The surface there is at x = -10 + 1.414 - 0.2 = -8.786, hence 10.2 - 1.414 = 8.786.
    // Rays that start inside the sphere or reach the plane from below find nothing, and at x = 8
    // the ray passes outside the plane's rectangle.
    const Case cases[] = {
        {"sphere front", Ray({0, 0, 0}, {0, 0, 1}), 8, {0, 0, -1}},
        {"sphere from inside", Ray({0, 0, 10}, {0, 0, 1}), -1, {}},
        {"capsule side", Ray({0, 0, 0}, {1, 0, 0}), 9.5f, {-1, 0, 0}},
        {"capsule cap", Ray({10, 10, 0}, {0, -1, 0}), 9, {0, 1, 0}},
        {"turned box face", Ray({0, 0, 0.2f}, {-1, 0, 0}), 10.2f - diag, {diag / 2, 0, diag / 2}},
        {"plane from above", Ray({3, 0, 3}, {0, -1, 0}), 10, {0, 1, 0}},
        {"plane from below", Ray({3, -20, 3}, {0, 1, 0}), -1, {}},
        {"plane outside its rectangle", Ray({8, 0, 0}, {0, -1, 0}), -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = Physics::Raycast(c.ray, hit, 100, Physics::AllLayers);
        ASSERT_EQ(found, c.distance >= 0);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        EXPECT_TRUE(Near(hit.normal, c.normal, 1e-3f));
    }
}

TEST_F(QueryTest, QueriesFollowMovedTransforms) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Slot", parent->GetTransform());
    child->AddComponent<BoxCollider>();
    child->GetTransform()->SetLocalPosition({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    parent->GetTransform()->SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4) << "an ancestor's move is seen at once";
    // The scale stretches the local offset as well as the box: the centre goes to 3 + 3 * 5 = 18
    // and half the depth to 1.5, which gives 16.5.
    parent->GetTransform()->SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 3 + 15 - 1.5f, 1e-3) << "and its scale";
    auto* other = SceneObject::Create("OtherParent");
    other->GetTransform()->SetPosition({0, 0, -100});
    child->GetTransform()->SetParent(other->GetTransform(), false);
    EXPECT_FALSE(Physics::Raycast(Forward(), hit)) << "and a new parent";
    child->SetActive(false);
    // This puts the child's place back in front of the ray at z = 5, so only its inactive state
    // can explain the miss.
    other->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_FALSE(Physics::Raycast(Forward(), hit)) << "an inactive collider is not hit";
}

TEST_F(QueryTest, QueriesSeeEveryChangeToTheStaticColliders) {
    // Many statics, so the queries go through the static trees.
    std::vector<BoxCollider*> row;
    // The row runs from z = 10 to 127 in steps of 3. The changes below take front boxes away one
    // after another, so the index that is hit moves up the row.
    for (int i = 0; i < 40; ++i) row.push_back(BoxAt(10 + 3.0f * static_cast<float>(i), kGround, "Row"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider.Get(), row[0]);

    row[0]->GetTransform()->SetPosition({0, 0, 200});
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider.Get(), row[1]) << "a moved static leaves its old place";
    EXPECT_EQ(Physics::RaycastAll(Forward(), 300).size(), 40u) << "and is found at its new one";

    row[1]->SetSize({1, 1, 5});
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 13 - 2.5f, 1e-4) << "a new size counts at once";

    row[1]->SetIsTrigger(true);
    // The same ray is cast with both trigger modes, since a collider that was only dropped from
    // the solids, and not found as a trigger, would pass the first check alone.
    ASSERT_TRUE(Physics::Raycast(Forward(), hit, 100, Physics::AllLayers, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider.Get(), row[2]) << "a static turned trigger is skipped by solid-only queries";
    ASSERT_TRUE(Physics::Raycast(Forward(), hit, 100, Physics::AllLayers, TriggerQuery::Collide));
    EXPECT_EQ(hit.collider.Get(), row[1]);

    row[2]->SetEnabled(false);
    DestroyNow(row[1]->Owner());
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider.Get(), row[3]) << "destroyed and disabled statics are not hit";

    auto* spot = SceneObject::Create("Spot");
    spot->GetTransform()->SetPosition({0, 0, 2});
    auto* added = spot->AddComponent<SphereCollider>();
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider.Get(), added) << "a new static is hit";

    auto* carrier = SceneObject::Create("Carrier");
    auto* rb = carrier->AddComponent<RigidBody>();
    rb->SetUseGravity(false);
    row[3]->GetTransform()->SetParent(carrier->GetTransform());
    EXPECT_EQ(row[3]->AttachedRigidBody(), rb);
    DestroyNow(spot);
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider.Get(), row[3]);
    EXPECT_EQ(hit.rigidbody.Get(), rb) << "a static moved under a body belongs to it";
    // Raised by 5, the box spans y = 4.5 to 5.5, clear of the ray, and row[4] at z = 22 is next.
    carrier->GetTransform()->SetPosition({0, 5, 0});
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.collider.Get(), row[4]) << "and moves with it";
}

TEST_F(QueryTest, HitsNameTheAttachedBody) {
    auto* root = SceneObject::Create("Creature");
    root->GetTransform()->SetPosition({0, 0, 5});
    auto* part = SceneObject::Create("Wing", root->GetTransform());
    auto* collider = part->AddComponent<BoxCollider>();
    EXPECT_EQ(collider->AttachedRigidBody(), nullptr);
    auto* rb = root->AddComponent<RigidBody>();
    EXPECT_EQ(collider->AttachedRigidBody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.rigidbody.Get(), rb);
    // With a body, the hit's transform is the body's and not that of the part that was struck; for
    // the bodiless boxes in the RaycastAll test it belongs to the collider's own object.
    EXPECT_EQ(hit.transform.Get(), root->GetTransform());

    // A pivot inserted between the part and its parent, with its own body, takes the part.
    auto* pivot = SceneObject::Create("ParentPivot", root->GetTransform());
    part->GetTransform()->SetParent(pivot->GetTransform());
    auto* pivotBody = pivot->AddComponent<RigidBody>();
    EXPECT_EQ(collider->AttachedRigidBody(), pivotBody);
    // Only the component is destroyed; the pivot object stays in between, and the part then
    // belongs to the next body up, the root's.
    DestroyNow(pivotBody);
    EXPECT_EQ(collider->AttachedRigidBody(), rb);
}

TEST_F(QueryTest, OverlapSphereFindsCollidersOnTheMask) {
    BoxAt(2, kObstacle, "Close");
    BoxAt(6, kObstacle, "Away");
    BoxAt(1, kGround, "OtherLayer");
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 3, LayerMask::GetMask("CharcterCollision"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Name(), "Close");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
}

TEST_F(QueryTest, BoxSizedFromRendererBounds) {
    auto* object = SceneObject::Create("Part");
    object->GetTransform()->SetPosition({1, 2, 3});
    object->GetTransform()->SetLocalScale({2, 2, 2});
    auto* box = object->AddComponent<BoxCollider>();
    // World bounds become local values by removing the position and dividing by the scale of 2:
    // the centre is (1, 3, 3) - (1, 2, 3) = (0, 1, 0), halved to (0, 0.5, 0), and the size (4, 2,
    // 6) becomes (2, 1, 3).
    ASSERT_TRUE(box->SetFromWorldBounds(Bounds({1, 3, 3}, {4, 2, 6})));
    EXPECT_TRUE(Near(box->Center(), {0, 0.5f, 0}, 1e-5f));
    EXPECT_TRUE(Near(box->Size(), {2, 1, 3}, 1e-5f));
    EXPECT_TRUE(Near(box->GetBounds().Size(), {4, 2, 6}, 1e-4f));

    // A zero scale cannot be divided out, so the call fails with a warning and leaves the size as
    // it was.
    object->GetTransform()->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(box->SetFromWorldBounds(Bounds({0, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "scale is zero"));
    EXPECT_TRUE(Near(box->Size(), {2, 1, 3}, 1e-5f));
}

TEST_F(QueryTest, NamedLayerTable) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), kGround);
    EXPECT_EQ(LayerMask::NameToLayer("ground"), -1) << "names are case-sensitive";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // One bit is set per known name: layer 0 gives 1 and layer 5 gives 32, so the mask is 33. The
    // unknown name adds nothing and does not fail the call.
    EXPECT_EQ(LayerMask::GetMask("Default", "UI", "Missing"), 1 | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Ground"}), 1 << kGround);

    EXPECT_TRUE(LayerMask::DefineLayer(31, "BonusCoins"));
    // Bit 31 is the sign bit of an int, so this mask is negative. The shift is done unsigned, and
    // a test for the layer has to compare bits rather than look for a value above zero.
    EXPECT_EQ(LayerMask::GetMask("BonusCoins"), static_cast<int>(1u << 31));
    EXPECT_TRUE(LayerMask(LayerMask::GetMask("BonusCoins")).Contains(31));
    EXPECT_FALSE(LayerMask::DefineLayer(5, "Menus")) << "built-in layers keep their names";
    EXPECT_FALSE(LayerMask::DefineLayer(12, "Ground")) << "a name belongs to one layer";
    EXPECT_FALSE(LayerMask::DefineLayer(40, "Far"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "already belongs to layer"));

    // Global state is changed first so that the reset has something to undo: it restores gravity,
    // the ignored pairs and the added names, while built-in names stay.
    Physics::SetGravity({0, -1, 0});
    Physics::IgnoreLayerCollision(3, 4);
    Physics::ResetForTests();
    EXPECT_EQ(LayerMask::NameToLayer("BonusCoins"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_TRUE(Near(Physics::Gravity(), {0, -9.81f, 0}, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
}

}  // namespace
