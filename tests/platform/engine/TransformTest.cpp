// A transform's world pose (kept between changes) follows every change of its own values, of an
// ancestor's and of its parent.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

using TransformTest = testing_support::EngineFixture;

/// The world matrix from the local values up the chain, computed afresh.
Matrix4x4 WorldOf(const Transform* t) {
    // Only local values are read here, never the kept world pose, so a stale pose cannot leak into
    // the expected one.
    const Matrix4x4 local = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    // The parent's matrix stands on the left, so a point goes through the local values first and
    // then up the chain. The recursion ends at a transform without a parent.
    return t->Parent() ? WorldOf(t->Parent()) * local : local;
}

// Multiplies rotations alone, without extracting them from the matrix, where an uneven scale such
// as the (2, 3, 4) below would distort the result.
Quaternion RotationOf(const Transform* t) {
    return t->Parent() ? RotationOf(t->Parent()) * t->LocalRotation() : t->LocalRotation();
}

// Compares all three world readings, the matrix, position and rotation, with values recomputed
// from the chain.
void ExpectPoseCurrent(const Transform* t) {
    const Matrix4x4 expected = WorldOf(t);
    const Matrix4x4 actual = t->LocalToWorldMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "matrix element " << i;
    const Vector3 p = expected.MultiplyPoint3x4(Vector3(0, 0, 0));
    EXPECT_NEAR((t->Position() - p).Magnitude(), 0, 1e-4);
    EXPECT_NEAR(Quaternion::Angle(t->Rotation(), RotationOf(t)), 0, 1e-3);
}

}  // namespace

TEST_F(TransformTest, WorldPoseFollowsEveryChange) {
    // One named change, applied to a freshly built hierarchy of which it may touch any transform.
    struct Case {
        const char* what;
        std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& other)> change;
    };
    const std::vector<Case> cases = {
        {"own position", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetLocalPosition({1, 2, 3}); }},
        {"own world rotation", [](Transform&, Transform&, Transform& leaf, Transform&) {
             leaf.SetRotation(Quaternion::Euler(0, 45, 10));
         }},
        {"grandparent position", [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalPosition({5, 0, 0}); }},
        {"grandparent rotation", [](Transform& root, Transform&, Transform&, Transform&) {
             root.SetLocalRotation(Quaternion::Euler(30, 0, 0));
         }},
        {"parent scale", [](Transform&, Transform& mid, Transform&, Transform&) { mid.SetLocalScale({2, 3, 4}); }},
        {"new parent keeping the world pose", [](Transform&, Transform&, Transform& leaf, Transform& other) {
             leaf.SetParent(&other, true);
         }},
        {"new parent keeping the local values", [](Transform&, Transform&, Transform& leaf, Transform& other) {
             leaf.SetParent(&other, false);
         }},
        {"no parent", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetParent(nullptr, false); }},
        {"former parent moves after a reparent", [](Transform&, Transform& mid, Transform& leaf, Transform& other) {
             leaf.SetParent(&other, false);
             (void)leaf.Position();
             // The leaf's pose was just read under its new parent. Moving the old parent must
             // leave it alone, while turning the new one must still reach it.
             mid.SetLocalPosition({-7, 1, 0});
             other.SetLocalRotation(Quaternion::Euler(0, 0, 90));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New objects for each case, so no change carries over into the next.
        Transform& root = *SceneObject::Create("Root")->GetTransform();
        Transform& mid = *SceneObject::Create("Mid")->GetTransform();
        Transform& leaf = *SceneObject::Create("Leaf")->GetTransform();
        Transform& other = *SceneObject::Create("Other")->GetTransform();
        root.SetLocalPosition({1, 1, 1});
        root.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        // The chain is Root, Mid, Leaf, and Other stands apart as the target for a new parent.
        // Parents are set without keeping the world pose, so the local values assigned afterwards
        // define the pose.
        mid.SetParent(&root, false);
        mid.SetLocalPosition({0, 2, 0});
        mid.SetLocalScale({2, 2, 2});
        leaf.SetParent(&mid, false);
        leaf.SetLocalPosition({0, 0, 1});
        other.SetLocalPosition({3, -2, 0});
        other.SetLocalRotation(Quaternion::Euler(10, 20, 30));
        for (const Transform* t : {&root, &mid, &leaf, &other}) ExpectPoseCurrent(t);  // read, so kept
        c.change(root, mid, leaf, other);
        // All four are checked again, as a change must not disturb transforms it does not concern
        // either.
        for (const Transform* t : {&root, &mid, &leaf, &other}) ExpectPoseCurrent(t);
        // The leaf goes first, because in some cases it hangs under Other and in others under Mid.
        // No parent is destroyed before its child.
        for (Transform* t : {&leaf, &mid, &root, &other}) DestroyNow(t->Owner());
    }
}
