/*
 * Checks keyframe curves: evaluation between keys, behaviour outside them, editing, and loading
 * from JSON or a resource. Each segment is a cubic Hermite curve built from two neighbouring keys,
 * using the out tangent of the first and the in tangent of the second. Times outside the keys are
 * first brought back into range by the wrap modes. Expected values are worked out by hand, so a
 * change in the formula shows up as a wrong number.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/AnimationCurve.h"

using eng::AnimationCurve;
using eng::Keyframe;
using eng::WrapMode;

namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsFromTangents) {
    // Worked by hand: dt = 2, m0 = 2 * 2, m1 = -1 * 2, value = h00*0 + h10*4 + h01*1 + h11*(-2).
    AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)});
    struct Row {
        float time;
        float want;
    };
    // At time 0.5 the segment is a quarter done: h10 = 0.140625, h01 = 0.15625 and h11 =
    // -0.046875, so 0.5625 + 0.15625 + 0.09375 = 0.8125.
    const Row rows[] = {{0.f, 0.f}, {0.5f, 0.8125f}, {1.f, 1.25f}, {1.5f, 1.3125f}, {2.f, 1.f}};
    for (const Row& r : rows) EXPECT_NEAR(curve.Evaluate(r.time), r.want, 1e-6f) << "time " << r.time;
}

TEST(AnimationCurveTest, PicksTheSegmentOfTheTimeAmongSeveralKeys) {
    // Keys given out of order are sorted.
    AnimationCurve curve({Keyframe(2, 0), Keyframe(0, 0), Keyframe(1, 1)});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve[1].time, 1.f);
    // Flat tangents: h01(0.5) = 0.5 on both sides of the peak.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.f), 1.f, 1e-6f);
    // A quarter into the falling segment h01 is 3 * 0.0625 - 2 * 0.015625 = 0.15625, which is
    // taken off the peak of 1.
    EXPECT_NEAR(curve.Evaluate(1.25f), 1.f - 0.15625f, 1e-6f);
}

TEST(AnimationCurveTest, FactoriesAndSmallCurves) {
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 1, 2).Evaluate(0.25f), 0.5f, 1e-6f);
    // The slope is (-1 - 3) / (3 - 1) = -2, so 1.5 after the start the value is 3 - 3 = 0.
    EXPECT_NEAR(AnimationCurve::Linear(1, 3, 3, -1).Evaluate(2.5f), 0.f, 1e-6f);
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 5, 7).Evaluate(3), 7.f);
    // A curve without keys gives 0, and one with a single key gives that key's value at any time.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0.f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(1, 4)}).Evaluate(-10), 4.f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent would turn the Hermite sum into infinity or NaN, so such a segment is a
    // step: it holds 1 and jumps to 5 exactly at the next key.
    AnimationCurve curve({Keyframe(0, 1, 0, inf), Keyframe(1, 5)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 5.f);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    // Without a wrap mode set, the end values are held.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 1.f);

    curve.SetPreWrapMode(WrapMode::Loop);
    curve.SetPostWrapMode(WrapMode::Loop);
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-6f);

    curve.SetPostWrapMode(WrapMode::PingPong);
    // PingPong runs back after the last key: 1.25 mirrors to 2 - 1.25 = 0.75. After a full round
    // of 2 it runs forwards again, so 2.25 gives 0.25.
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(2.25f), 0.25f, 1e-6f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesDuplicateTimes) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Keyframe(1, 1)), 0);
    // The returned index is the place after sorting. Adding time 0 moves the earlier key to index
    // 1, so indexes held by a caller can go stale.
    EXPECT_EQ(curve.AddKey(Keyframe(0, 0)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(2, 0)), 2);
    // A taken time returns -1 and keeps the old key, whose value is still 1 below.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 9)), -1);
    EXPECT_FLOAT_EQ(curve[1].value, 1.f);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.Length(), 2);
}

TEST(AnimationCurveTest, ReadsJsonAndReportsMalformedData) {
    AnimationCurve curve;
    std::string error;
    // This is the hand-worked curve of the first test, with the unused tangents left out. The more
    // specific preWrapMode decides the mode before the first key, and mode names are read in
    // either case.
    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({
        "keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 2, "value": 1, "inTangent": -1}],
        "wrapMode": "Loop", "preWrapMode": "clamp"})"),
                                         curve, &error))
        << error;
    EXPECT_NEAR(curve.Evaluate(1.f), 1.25f, 1e-6f);
    EXPECT_EQ(curve.PreWrapMode(), WrapMode::Clamp);
    EXPECT_EQ(curve.PostWrapMode(), WrapMode::Loop);

    struct Row {
        const char* json;
        const char* message;
    };
    const Row rows[] = {
        {R"([1, 2])", "object"},
        {R"({"keys": 3})", "keys"},
        {R"({"keys": [{"time": 0}]})", "key 0"},
        {R"({"keys": [{"time": "0", "value": 1}]})", "key 0"},
        {R"({"keys": [], "postWrapMode": "bounce"})", "postWrapMode"},
    };
    for (const Row& r : rows) {
        // Starts with a recognisable constant 3, so a failed read that had already changed the
        // curve would be noticed.
        AnimationCurve untouched = AnimationCurve::Constant(0, 1, 3);
        // Cleared for each row, or a message left from the row before could satisfy the search.
        error.clear();
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(r.json), untouched, &error)) << r.json;
        EXPECT_NE(error.find(r.message), std::string::npos) << r.json << ": " << error;
        EXPECT_FLOAT_EQ(untouched.Evaluate(0.5f), 3.f) << r.json;
    }
}

TEST(AnimationCurveTest, LoadsFromAResourcePath) {
    // Capture has to be on before the failing load, because the error is looked up in the log
    // afterwards.
    eng::Log::SetCapture(true);
    auto text = std::make_shared<eng::TextAsset>();
    text->text = R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})";
    eng::Resources::Register("Curves/Jump", text);
    // Registered with capitals and loaded without, so the path lookup ignores case.
    EXPECT_NEAR(AnimationCurve::Load("curves/jump").Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(AnimationCurve::Load("Curves/Missing").Length(), 0);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Curves/Missing"));
    // The registry and the log are shared by the whole process and must be emptied for the tests
    // that follow.
    eng::Resources::Clear();
    eng::Log::Reset();
}

}  // namespace
