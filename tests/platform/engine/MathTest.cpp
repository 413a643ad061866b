/*
 * Pins down how Math::Round treats halves, with and without a digit count, for both midpoint
 * rules. A table feeds the two overloads, and separate checks cover the default rule, negative
 * zero and digit counts out of range.
 */
#include "platform/engine/text/Math.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/text/Exceptions.h"

using eng::Math;
using eng::MidpointRounding;

namespace {

TEST(MathRound, MidpointRules) {
    struct Row {
        double value;
        int digits;  // -1: no digits argument
        MidpointRounding mode;
        double expected;
    } rows[] = {
        {2.5, -1, MidpointRounding::ToEven, 2},
        {3.5, -1, MidpointRounding::ToEven, 4},
        {-2.5, -1, MidpointRounding::ToEven, -2},
        {0.5, -1, MidpointRounding::ToEven, 0},
        {2.5, -1, MidpointRounding::AwayFromZero, 3},
        {-2.5, -1, MidpointRounding::AwayFromZero, -3},
        {2.4999, -1, MidpointRounding::AwayFromZero, 2},
        {1.55, 1, MidpointRounding::AwayFromZero, 1.6},
        {1.45, 1, MidpointRounding::ToEven, 1.4},
        {2.675, 2, MidpointRounding::AwayFromZero, 2.68},  // scaling rounds to exactly 267.5
        {2.135, 2, MidpointRounding::AwayFromZero, 2.13},  // scaling gives 213.49999999999997
        {1.1000000238418579, 1, MidpointRounding::AwayFromZero, 1.1},
        {12.35, 0, MidpointRounding::AwayFromZero, 12},
        {-0.25, 1, MidpointRounding::ToEven, -0.2},
        {1e17 + 0.0, 2, MidpointRounding::AwayFromZero, 1e17},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.value << " digits " << r.digits);
        // A digit count of -1 in the table picks the overload without digits; it is never passed
        // on.
        double got = r.digits < 0 ? Math::Round(r.value, r.mode) : Math::Round(r.value, r.digits, r.mode);
        // Compared exactly, as the result hangs on the last bits of the scaled value.
        EXPECT_EQ(got, r.expected);
    }
    // Without a mode, halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    EXPECT_EQ(Math::Round(2.5), 2);
    EXPECT_EQ(Math::Round(3.5), 4);
    // Negative zero equals zero in a comparison, so the sign bit is tested instead.
    EXPECT_TRUE(std::signbit(Math::Round(-0.4)));
    EXPECT_THROW(Math::Round(1.0, 16), eng::ArgumentOutOfRangeException);
    EXPECT_THROW(Math::Round(1.0, -1), eng::ArgumentOutOfRangeException);
}

}  // namespace
