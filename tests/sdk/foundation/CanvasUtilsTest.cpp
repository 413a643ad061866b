#include <string>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Log.h"
#include "sdk/foundation/CanvasUtils.h"
#include "sdk/foundation/Exceptions.h"
#include "sdk/foundation/GameUtilsCanvas.h"
#include "support/EngineFixture.h"

using eng::SceneObject;
using eng::Vector3;
using Quorvin::SDK::NullReferenceException;
using Quorvin::SDK::Utilities::CanvasUtils;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

class CanvasUtilsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        front = SceneObject::Create("FrontCanvas");
        SceneObject* panel = SceneObject::Create("Panel", front->transform());
        frontButton = SceneObject::Create("Button", panel->transform());
        canvas = SceneObject::Create("Canvas");
        canvasButton = SceneObject::Create("Button", canvas->transform());
    }
    SceneObject* front = nullptr;
    SceneObject* frontButton = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* canvasButton = nullptr;
};

TEST_F(CanvasUtilsTest, InitFallsBackToCanvasAndTheLastSetCanvasWins) {
    EXPECT_EQ(CanvasUtils::FindInCanvas("Button"), canvasButton->transform());  // Init: "Canvas"
    CanvasUtils::SetCanvas("FrontCanvas");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "Initializing CanvasUtils"));
    EXPECT_EQ(CanvasUtils::GetCanvas(), front->transform());
    EXPECT_EQ(CanvasUtils::FindInCanvas("Button"), frontButton->transform());
    EXPECT_EQ(CanvasUtils::FindInCanvas("FrontCanvas"), front->transform());  // the root itself
    EXPECT_EQ(CanvasUtils::FindInCanvas(""), nullptr);
    EXPECT_EQ(CanvasUtils::FindEntityInCanvas("Panel"), frontButton->transform()->parent()->gameObject());
    EXPECT_THROW(CanvasUtils::FindEntityInCanvas("Missing"), NullReferenceException);
}

TEST_F(CanvasUtilsTest, SetCanvasFindsOnlyActiveObjects) {
    CanvasUtils::SetCanvas("Canvas");
    front->SetActive(false);
    CanvasUtils::SetCanvas("FrontCanvas");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "CanvasUtils Couldn't find object: FrontCanvas"));
    EXPECT_EQ(CanvasUtils::GetCanvas(), canvas->transform());  // unchanged
}

TEST_F(CanvasUtilsTest, ADestroyedRootIsLookedUpAgain) {
    CanvasUtils::SetCanvas("FrontCanvas");
    eng::DestroyNow(front);
    EXPECT_EQ(CanvasUtils::GetCanvas(), canvas->transform());
    eng::DestroyNow(canvas);
    EXPECT_EQ(CanvasUtils::GetCanvas(), nullptr);
    EXPECT_EQ(CanvasUtils::FindInCanvas("Button"), nullptr);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "CanvasUtils Couldn't find object: Canvas"));
}

TEST_F(CanvasUtilsTest, LossyScaleLeavesOutTheRootAndAbove) {
    SceneObject* above = SceneObject::Create("Above");
    above->transform()->SetLocalScale(Vector3(7, 7, 7));
    front->transform()->SetParent(above->transform());
    front->transform()->SetLocalScale(Vector3(3, 3, 3));
    SceneObject* mid = SceneObject::Create("Mid", front->transform());
    mid->transform()->SetLocalScale(Vector3(2, 2, 2));
    SceneObject* leaf = SceneObject::Create("Leaf", mid->transform());
    leaf->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 4));
    CanvasUtils::SetCanvas("FrontCanvas");
    EXPECT_EQ(CanvasUtils::LossyScaleInCanvas(leaf->transform()), Vector3(1, 1, 8));
    // A node outside the root: every ancestor counts.
    EXPECT_EQ(CanvasUtils::LossyScaleBelow(leaf->transform(), canvas->transform()), Vector3(21, 21, 168));
}

TEST_F(CanvasUtilsTest, GameUtilsCanvasIsIndependent) {
    CanvasUtils::SetCanvas("FrontCanvas");
    EXPECT_EQ(GameUtils::GetCanvas(), nullptr);  // not looked up by GetCanvas
    EXPECT_EQ(GameUtils::FindInCanvas("Button"), canvasButton->transform());
    EXPECT_EQ(GameUtils::GetCanvas(), canvas->transform());
    EXPECT_EQ(GameUtils::FindInCanvas("Nope"), nullptr);
    EXPECT_THROW(GameUtils::FindInCanvasGO("Nope"), NullReferenceException);
    EXPECT_EQ(GameUtils::FindInCanvasGO("Button"), canvasButton);
    canvas->transform()->SetLocalScale(Vector3(5, 5, 5));
    canvasButton->transform()->SetLocalScale(Vector3(2, 2, 2));
    EXPECT_EQ(GameUtils::LossyScaleInCanvas(canvasButton->transform()), Vector3(2, 2, 2));

    canvas->SetActive(false);
    GameUtils::ResetCanvasForTests();
    EXPECT_THROW(GameUtils::FindInCanvasInit(), NullReferenceException);
}

TEST_F(CanvasUtilsTest, CanvasItemsKeepTheFirstNodeOfAName) {
    EXPECT_EQ(GameUtils::CanvasItems(), nullptr);
    SceneObject* hidden = SceneObject::Create("Hidden", front->transform());
    hidden->SetActive(false);
    GameUtils::InitCanvasItems(front->transform());
    GameUtils::InitCanvasItems(canvas->transform());
    const GameUtils::CanvasItemMap* items = GameUtils::CanvasItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->size(), 5u);  // FrontCanvas, Panel, Button, Hidden, Canvas
    EXPECT_EQ(items->at("Button").Get(), frontButton->transform());
    EXPECT_EQ(items->at("Hidden").Get(), hidden->transform());
    GameUtils::FindInCanvasFinalize();
    EXPECT_EQ(GameUtils::CanvasItems(), nullptr);
}

}  // namespace
