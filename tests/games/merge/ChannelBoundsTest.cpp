// The box of an assembled part: local, world and rotated forms for a moved, turned, scaled part.
#include <gtest/gtest.h>

#include "games/merge/elements/ChannelBounds.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

class ChannelBoundsTest : public testing_support::EngineFixture {};

void ExpectBox(const eng::Bounds& box, eng::Vector3 center, eng::Vector3 extents) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.center[i], center[i], 1e-4f) << "centre " << i;
        EXPECT_NEAR(box.extents[i], extents[i], 1e-4f) << "extents " << i;
    }
}

TEST_F(ChannelBoundsTest, BoxesOfAMovedTurnedAndScaledPart) {
    eng::SceneObject* object = eng::SceneObject::Create("Wings");
    object->GetTransform()->SetPosition({1, 2, 3});
    object->GetTransform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
    object->GetTransform()->SetLocalScale({2, 2, 2});
    auto* part = object->AddComponent<ChannelBounds>();
    part->size = {1, 2, 4};
    part->pivot = {0, 1, 0};

    SCOPED_TRACE("half-sizes are size x world scale / 2");
    ExpectBox(part->LocalBounds(), {0, 0, 0}, {1, 2, 4});
    ExpectBox(part->Bounds(), {1, 3, 3}, {1, 2, 4});
    ExpectBox(part->RotatedBounds(), {1, 3, 3}, {1, 2, 4});
    // Turned a quarter about Y, the box's x and z swap.
    ExpectBox(part->GetCalculatedBounds(eng::Quaternion::Identity()), {1, 3, 3}, {4, 2, 1});
    // Turned back first, as the collider fitter does: the unturned box.
    ExpectBox(part->GetCalculatedBounds(eng::Quaternion::Inverse(object->GetTransform()->Rotation())), {1, 3, 3}, {1, 2, 4});

    part->size = {0, 0, 0};
    ExpectBox(part->Bounds(), eng::Vector3(1, 2, 3) + object->GetTransform()->Rotation() * part->pivot, {0, 0, 0});
}

}  // namespace
