/*
 * Checks the shared static generator and the separate SystemRandom objects for repeatability,
 * bounds and the number of draws they consume. Exact values are not written down: a sequence is
 * compared with a second run from the same seed, or with a twin generator. The shared generator is
 * global state, so the fixture resets it on both sides of each test, and the draw counter shows
 * which calls advance it.
 */
#include "platform/engine/random/Random.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/random/SystemRandom.h"

using eng::Random;
using eng::SystemRandom;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Reset(); }
    void TearDown() override { Random::Reset(); }
};

TEST_F(RandomTest, SeedRepeatsTheSequence) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Value());
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Value(), first[static_cast<size_t>(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::Value(), first[0]);
    EXPECT_EQ(Random::Seed(), 43u);
}

TEST_F(RandomTest, ResetRestartsTheDefaultSequence) {
    float a = Random::Value();
    // An integer range with differing bounds costs one draw, as Value does, which makes the count
    // 2.
    Random::Range(0, 10);
    EXPECT_EQ(Random::DrawCount(), 2u);
    Random::Reset();
    EXPECT_EQ(Random::DrawCount(), 0u);
    EXPECT_EQ(Random::Value(), a);
}

TEST_F(RandomTest, RangesAndBounds) {
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);  // the upper end is excluded
        ints.insert(v);
        float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // With swapped bounds the first argument is still the included one and the second the
        // excluded one: Range(7, 3) gives 4 to 7, while Range(3, 7) gives 3 to 6.
        int reversed = Random::Range(7, 3);
        ASSERT_GT(reversed, 3);
        ASSERT_LE(reversed, 7);
    }
    // The values 3, 4, 5 and 6 must all have turned up in the 2000 rounds.
    EXPECT_EQ(ints.size(), 4u);
    uint64_t before = Random::DrawCount();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(Random::DrawCount(), before + 1);  // only the float range drew
    // The width of this range is 4294967295, which does not fit in a signed 32-bit integer.
    EXPECT_GE(Random::Range(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST_F(RandomTest, SystemRandomIsRepeatableAndInRange) {
    SystemRandom a(12345);
    // Both generators must get the same calls in the same order, because a call on one side alone
    // would shift its sequence and break every later comparison.
    SystemRandom b(12345);
    for (int i = 0; i < 100; ++i) {
        int32_t x = a.Next();
        ASSERT_EQ(x, b.Next());
        ASSERT_GE(x, 0);
        ASSERT_LT(x, INT32_MAX);
        int32_t y = a.Next(10);
        ASSERT_EQ(y, b.Next(10));
        ASSERT_GE(y, 0);
        ASSERT_LT(y, 10);
        int32_t z = a.Next(-5, 5);
        ASSERT_EQ(z, b.Next(-5, 5));
        ASSERT_GE(z, -5);
        ASSERT_LT(z, 5);
        int32_t wide = a.Next(INT32_MIN, INT32_MAX);
        ASSERT_EQ(wide, b.Next(INT32_MIN, INT32_MAX));
        ASSERT_LT(wide, INT32_MAX);
        double d = a.NextDouble();
        ASSERT_EQ(d, b.NextDouble());
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // An empty range is accepted and yields its lower bound; a negative maximum or a minimum above
    // the maximum throws.
    EXPECT_EQ(a.Next(4, 4), 4);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_THROW(a.Next(-1), eng::ArgumentOutOfRangeException);
    EXPECT_THROW(a.Next(5, 4), eng::ArgumentOutOfRangeException);
    // Extreme seeds are accepted.
    SystemRandom(INT32_MIN).Next();
    SystemRandom(INT32_MAX).Next();
}

TEST_F(RandomTest, FreshGeneratorsRepeatUnderASeedWithoutMovingTheShared) {
    Random::InitState(7);
    int32_t first = SystemRandom().Next();
    int32_t second = SystemRandom().Next();
    EXPECT_NE(first, second);
    EXPECT_EQ(Random::DrawCount(), 0u);
    // Seeding again also restarts what unseeded generators start from, so the first and second one
    // created after it repeat the earlier pair in order.
    Random::InitState(7);
    EXPECT_EQ(SystemRandom().Next(), first);
    EXPECT_EQ(SystemRandom().Next(), second);
}

}  // namespace
