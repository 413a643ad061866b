/*
 * Checks the shape and the texture of the slingshot band. Band() builds a live component whose
 * line is drawn as one piece or as two halves after a step, while the static functions
 * ClampMiddle, LayOut, MeasureLength and ExtractRange are tested on plain data without a scene.
 * Both ways use the same posts at x = -1 and 1 and height 2, so the expected points agree. A live
 * band reads its line and its settings when its object becomes active, so they are set before
 * that.
 */
#include "games/flight/scene/LaunchMachineLine.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/renderers/LineRenderer.h"
#include "support/EngineFixture.h"

using eng::Vector3;

namespace {

class LaunchMachineLineTest : public testing_support::EngineFixture {
protected:
    // A band whose posts stand at x = -1 and 1, 2 units up; points in world space.
    LaunchMachineLine* Band(bool split = true) {
        eng::SceneObject* object = eng::SceneObject::Create("Slingshot");
        auto* l = object->AddComponent<eng::LineRenderer>();
        l->SetPositions({{-1, 2, 0}, {0, 2, 0}, {1, 2, 0}});
        // The object is switched off while the component is added, so that its set-up waits until
        // the fields below are filled in. On an active object it could run with no line and the
        // default split.
        object->SetActive(false);
        auto* band = object->AddComponent<LaunchMachineLine>();
        band->line = l;
        band->splitMiddle = split;
        // Without the bounce the points stay where the layout puts them, and the tests can compare
        // exact positions.
        band->bounceAmplitude = 0;
        object->SetActive(true);
        return band;
    }
    // The layout that Band() should arrive at, written out by hand. The function hides the type of
    // the same name, which is why the type is qualified here.
    static LaunchMachineLine::Layout Layout(int points, bool split, float wave = 0) {
        LaunchMachineLine::Layout layout;
        layout.xClamp = 1;
        layout.initPos = {0, 2, 0};
        layout.pointCount = points;
        layout.split = split;
        layout.wave = wave;
        return layout;
    }
};

TEST_F(LaunchMachineLineTest, SetUpTakesThePostsAndMakesTheCountFitTheSplit) {
    LaunchMachineLine* split = Band(true);
    // A split band needs an even number of points, so that each half gets the same number, 6 of
    // 12. A whole band needs an odd number, so that one point falls on the middle.
    EXPECT_EQ(split->pointCount, 12);
    EXPECT_EQ(split->InitPos(), Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(split->XClamp(), 1);
    LaunchMachineLine* whole = Band(false);
    EXPECT_EQ(whole->pointCount, 13);
}

TEST_F(LaunchMachineLineTest, SplitBandHasTwoMiddlePointsAndDrawsTwoHalves) {
    LaunchMachineLine* band = Band(true);
    Step(1);
    ASSERT_NE(band->LeftLine(), nullptr);
    ASSERT_NE(band->RightLine(), nullptr);
    // The original line is switched off once the halves exist; otherwise the band would be drawn
    // twice.
    EXPECT_FALSE(band->line->Enabled());
    EXPECT_EQ(band->LeftLine()->Owner()->Name(), "Line_Left");
    const auto& left = band->LeftLine()->Positions();
    const auto& right = band->RightLine()->Positions();
    ASSERT_EQ(left.size(), 6u);
    ASSERT_EQ(right.size(), 6u);
    // The halves end 0.15 to either side of the middle, which leaves a gap of 0.3. MiddleWorld
    // still reports the centre of that gap.
    EXPECT_NEAR(left[5].x, -0.15f, 1e-5f);
    EXPECT_NEAR(right[0].x, 0.15f, 1e-5f);
    EXPECT_EQ(left[0], Vector3(-1, 2, 0));
    EXPECT_EQ(right[5], Vector3(1, 2, 0));
    EXPECT_NEAR(Vector3::Distance(band->MiddleWorld(), {0, 2, 0}), 0, 1e-5f);
}

TEST_F(LaunchMachineLineTest, AWholeBandHasItsMiddlePointOnTheMiddle) {
    std::vector<Vector3> points;
    LaunchMachineLine::LayOut(Layout(13, false), {0, 2, -1}, points);
    ASSERT_EQ(points.size(), 13u);
    // Of 13 points, index 6 has six on each side. The middle has moved back to z = -1 while both
    // ends stay on the posts.
    EXPECT_EQ(points[6], Vector3(0, 2, -1));
    EXPECT_EQ(points[0], Vector3(-1, 2, 0));
    EXPECT_EQ(points[12], Vector3(1, 2, 0));
}

TEST_F(LaunchMachineLineTest, TheMiddleOnlyStretchesBackwardsAndDownwardsWithinThePosts) {
    const LaunchMachineLine::Layout layout = Layout(12, true);
    struct Case {
        const char* name;
        Vector3 follow, middle;
    };
    // Each axis is limited on its own: x to the posts at -1 and 1, y to at most the rest height 2,
    // z to at most the rest z 0. The first case is within all the limits and passes unchanged.
    const Case cases[] = {
        {"pulled back and down", {0.5f, 1, -3}, {0.5f, 1, -3}},
        {"in front of the rest stays at the rest z", {0, 2, 4}, {0, 2, 0}},
        {"above the rest stays at the rest height", {0, 5, -1}, {0, 2, -1}},
        {"far to the side stops at the post", {10, 2, -1}, {1, 2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LaunchMachineLine::ClampMiddle(layout, &c.follow), c.middle);
    }
    // With nothing to follow, the middle goes back to its rest position.
    EXPECT_EQ(LaunchMachineLine::ClampMiddle(layout, nullptr), Vector3(0, 2, 0));
}

TEST_F(LaunchMachineLineTest, TheWavePeaksHalfWayAlongEachHalf) {
    std::vector<Vector3> flat, waved;
    LaunchMachineLine::LayOut(Layout(13, false), {0, 2, 0}, flat);
    // The wave is 0.3 * 0.15 = 0.045 high. Index 3 is half way between the post at 0 and the
    // middle at 6, so it gets the full height, while the post and the middle don't move.
    LaunchMachineLine::LayOut(Layout(13, false, 0.3f * 0.15f), {0, 2, 0}, waved);
    EXPECT_NEAR(waved[3].y - flat[3].y, 0.045f, 1e-5f);  // u = 0.5
    EXPECT_NEAR(waved[6].y - flat[6].y, 0, 1e-6f);
    EXPECT_NEAR(waved[0].y - flat[0].y, 0, 1e-6f);
}

TEST_F(LaunchMachineLineTest, HalvesTileOnFromEachOther) {
    LaunchMachineLine* band = Band(true);
    band->tilesPerUnit = 2;
    eng::LineRenderer* r = band->line.Get();
    // The number of tiles is length times tiles per unit, 1.5 * 2 = 3, so the texture keeps its
    // scale when the band stretches.
    band->ApplyTiling(r, 1.5f, 0);
    eng::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(*block.GetFloat("_TilesX"), 3);
    EXPECT_FLOAT_EQ(*block.GetFloat("_UVShift"), 0);
    EXPECT_FLOAT_EQ(*block.GetFloat("_LineLength"), 1.5f);
    Step(1);
    band->RightLine()->GetPropertyBlock(block);
    const float leftLength = LaunchMachineLine::MeasureLength(band->LeftLine()->Positions());
    // The right half starts its texture where the left half ended, shifted by the tiles already
    // used. Without the shift the pattern would jump at the middle.
    EXPECT_NEAR(*block.GetFloat("_UVShift"), leftLength * 2, 1e-4f);
    band->ApplyTiling(r, 0, 0);
    r->GetPropertyBlock(block);
    // A band of no length keeps a tiny positive tile count instead of zero.
    EXPECT_FLOAT_EQ(*block.GetFloat("_TilesX"), 0.0001f);
}

TEST_F(LaunchMachineLineTest, RangesAndLengths) {
    const std::vector<Vector3> pts{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    EXPECT_FLOAT_EQ(LaunchMachineLine::MeasureLength(pts), 7);
    EXPECT_FLOAT_EQ(LaunchMachineLine::MeasureLength({pts[0]}), 0);
    // Arguments outside the list are pulled into it, and the result has at least one point here:
    // (1, 9) gives the last two, (2, 0) gives the last one and (-4, 0) the first.
    EXPECT_EQ(LaunchMachineLine::ExtractRange(pts, 1, 9).size(), 2u);
    EXPECT_EQ(LaunchMachineLine::ExtractRange(pts, 2, 0), std::vector<Vector3>{pts[2]});
    EXPECT_EQ(LaunchMachineLine::ExtractRange(pts, -4, 0), std::vector<Vector3>{pts[0]});
}

TEST_F(LaunchMachineLineTest, WithoutALineTheBandLogsAndNeverDraws) {
    eng::SceneObject* object = eng::SceneObject::Create("Broken");
    auto* band = object->AddComponent<LaunchMachineLine>();
    // Two steps give the set-up and the updates a chance to run. No half may have been made from
    // the missing line, and nothing may crash.
    Step(2);
    EXPECT_EQ(band->LeftLine(), nullptr);
}

}  // namespace
