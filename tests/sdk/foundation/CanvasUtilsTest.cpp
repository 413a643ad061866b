/*
 * Checks two separate helpers that look up nodes below a remembered canvas root. CanvasUtils and
 * GameUtils each keep their own static root, and GameUtils also keeps a map from names to nodes.
 * The tests build two small hierarchies, choose a root and then search, so the node that comes
 * back tells which root was in use.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/scene/GameUtilsCanvas.h"
#include "support/EngineFixture.h"

using eng::SceneObject;
using eng::Vector3;
using Quorvin::SDK::NullReferenceException;
using Quorvin::SDK::Utilities::CanvasUtils;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// Both canvases own a node named "Button", which makes a search in the wrong root visible. The one
// under FrontCanvas lies a level deeper, below Panel.
class CanvasUtilsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        front = SceneObject::Create("FrontCanvas");
        SceneObject* panel = SceneObject::Create("Panel", front->GetTransform());
        frontButton = SceneObject::Create("Button", panel->GetTransform());
        canvas = SceneObject::Create("Canvas");
        canvasButton = SceneObject::Create("Button", canvas->GetTransform());
    }
    SceneObject* front = nullptr;
    SceneObject* frontButton = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* canvasButton = nullptr;
};

TEST_F(CanvasUtilsTest, InitFallsBackToCanvasAndTheLastSetCanvasWins) {
    EXPECT_EQ(CanvasUtils::FindInCanvas("Button"), canvasButton->GetTransform());  // Init: "Canvas"
    CanvasUtils::SetCanvas("FrontCanvas");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "Initializing CanvasUtils"));
    EXPECT_EQ(CanvasUtils::GetCanvas(), front->GetTransform());
    EXPECT_EQ(CanvasUtils::FindInCanvas("Button"), frontButton->GetTransform());
    EXPECT_EQ(CanvasUtils::FindInCanvas("FrontCanvas"), front->GetTransform());  // the root itself
    EXPECT_EQ(CanvasUtils::FindInCanvas(""), nullptr);
    EXPECT_EQ(CanvasUtils::FindEntityInCanvas("Panel"), frontButton->GetTransform()->Parent()->Owner());
    // The entity lookup throws for a missing name, where FindInCanvas returns null.
    EXPECT_THROW(CanvasUtils::FindEntityInCanvas("Missing"), NullReferenceException);
}

TEST_F(CanvasUtilsTest, SetCanvasFindsOnlyActiveObjects) {
    CanvasUtils::SetCanvas("Canvas");
    // Hides the object before the lookup. The failed call logs an error and keeps the root chosen
    // earlier instead of clearing it.
    front->SetActive(false);
    CanvasUtils::SetCanvas("FrontCanvas");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "CanvasUtils Couldn't find object: FrontCanvas"));
    EXPECT_EQ(CanvasUtils::GetCanvas(), canvas->GetTransform());  // unchanged
}

// Once the chosen root is destroyed, the next access falls back to the name "Canvas", not to the
// name last set. With that gone too, the lookup logs an error and yields null, and searches return
// null instead of throwing.
TEST_F(CanvasUtilsTest, ADestroyedRootIsLookedUpAgain) {
    CanvasUtils::SetCanvas("FrontCanvas");
    eng::DestroyNow(front);
    EXPECT_EQ(CanvasUtils::GetCanvas(), canvas->GetTransform());
    eng::DestroyNow(canvas);
    EXPECT_EQ(CanvasUtils::GetCanvas(), nullptr);
    EXPECT_EQ(CanvasUtils::FindInCanvas("Button"), nullptr);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "CanvasUtils Couldn't find object: Canvas"));
}

TEST_F(CanvasUtilsTest, LossyScaleLeavesOutTheRootAndAbove) {
    SceneObject* above = SceneObject::Create("Above");
    above->GetTransform()->SetLocalScale(Vector3(7, 7, 7));
    // Reparenting comes before the local scale is set, so the value of 3 holds whatever the move
    // does to the scale.
    front->GetTransform()->SetParent(above->GetTransform());
    front->GetTransform()->SetLocalScale(Vector3(3, 3, 3));
    SceneObject* mid = SceneObject::Create("Mid", front->GetTransform());
    mid->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    SceneObject* leaf = SceneObject::Create("Leaf", mid->GetTransform());
    leaf->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 4));
    CanvasUtils::SetCanvas("FrontCanvas");
    // Only the leaf and Mid count: 0.5 * 2 = 1 and 4 * 2 = 8. The root's 3 and the 7 above it are
    // left out. With a root that is not an ancestor, both factors join in: 1 * 3 * 7 = 21 and 8 *
    // 21 = 168.
    EXPECT_EQ(CanvasUtils::LossyScaleInCanvas(leaf->GetTransform()), Vector3(1, 1, 8));
    // A node outside the root: every ancestor counts.
    EXPECT_EQ(CanvasUtils::LossyScaleBelow(leaf->GetTransform(), canvas->GetTransform()), Vector3(21, 21, 168));
}

// Setting the root of CanvasUtils leaves the one of GameUtils empty until its own first search,
// which picks "Canvas".
TEST_F(CanvasUtilsTest, GameUtilsCanvasIsIndependent) {
    CanvasUtils::SetCanvas("FrontCanvas");
    EXPECT_EQ(GameUtils::GetCanvas(), nullptr);  // not looked up by GetCanvas
    EXPECT_EQ(GameUtils::FindInCanvas("Button"), canvasButton->GetTransform());
    EXPECT_EQ(GameUtils::GetCanvas(), canvas->GetTransform());
    EXPECT_EQ(GameUtils::FindInCanvas("Nope"), nullptr);
    EXPECT_THROW(GameUtils::FindInCanvasGO("Nope"), NullReferenceException);
    EXPECT_EQ(GameUtils::FindInCanvasGO("Button"), canvasButton);
    canvas->GetTransform()->SetLocalScale(Vector3(5, 5, 5));
    canvasButton->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    EXPECT_EQ(GameUtils::LossyScaleInCanvas(canvasButton->GetTransform()), Vector3(2, 2, 2));

    canvas->SetActive(false);
    // Drops the root found above, so the init has to search again. As the canvas is now inactive
    // it finds nothing and throws.
    GameUtils::ResetCanvasForTests();
    EXPECT_THROW(GameUtils::FindInCanvasInit(), NullReferenceException);
}

// The two init calls add to one map, and the first node of a name wins. The trees hold six nodes,
// but the second "Button" is dropped, which leaves five. Inactive nodes are included, and the map
// is null before the first init and after the finalize call.
TEST_F(CanvasUtilsTest, CanvasItemsKeepTheFirstNodeOfAName) {
    EXPECT_EQ(GameUtils::CanvasItems(), nullptr);
    SceneObject* hidden = SceneObject::Create("Hidden", front->GetTransform());
    hidden->SetActive(false);
    GameUtils::InitCanvasItems(front->GetTransform());
    GameUtils::InitCanvasItems(canvas->GetTransform());
    const GameUtils::CanvasItemMap* items = GameUtils::CanvasItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->size(), 5u);  // FrontCanvas, Panel, Button, Hidden, Canvas
    EXPECT_EQ(items->at("Button").Get(), frontButton->GetTransform());
    EXPECT_EQ(items->at("Hidden").Get(), hidden->GetTransform());
    GameUtils::FindInCanvasFinalize();
    EXPECT_EQ(GameUtils::CanvasItems(), nullptr);
}

}  // namespace
