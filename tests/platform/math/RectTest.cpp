/*
 * Checks how Rect keeps its edges consistent when one of them is set, and which points and
 * rectangles count as inside. Rectangles with negative size are ignored by Contains and Overlaps
 * unless the extra flag is passed.
 */
#include <gtest/gtest.h>

#include "platform/math/Rect.h"

namespace eng {
namespace {

TEST(RectTest, EdgesAndSetters) {
    Rect r(1, 2, 10, 20);
    EXPECT_EQ(r.XMax(), 11.0f);
    EXPECT_EQ(r.YMax(), 22.0f);
    EXPECT_EQ(r.Center(), Vector2(6, 12));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 11, 22), r);
    // The left edge moves from 1 to 3, so the width shrinks from 10 to 8.
    r.SetXMin(3); // keeps xMax
    EXPECT_EQ(r, Rect(3, 2, 8, 20));
    r.SetYMax(30);
    EXPECT_EQ(r, Rect(3, 2, 8, 28));
    // Setting the centre keeps the size: x = 0 - 8 / 2 = -4 and y = 0 - 28 / 2 = -14.
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-4, -14, 8, 28));
    // Setting the minimum keeps the opposite corner at (4, 14), so it resizes rather than moves.
    r.SetMin({0, 0});
    EXPECT_EQ(r.Max(), Vector2(4, 14));
}

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
    const Rect r(0, 0, 10, 5);
    struct Row { Vector2 p; bool want; };
    // Leaving out the far edges means that a point on the border between two adjoining rectangles
    // belongs to one of them.
    const Row rows[] = {{{0, 0}, true}, {{5, 2}, true}, {{10, 2}, false}, {{5, 5}, false},
                        {{-0.01f, 2}, false}, {{9.99f, 4.99f}, true}};
    for (const Row& row : rows) EXPECT_EQ(r.Contains(row.p), row.want) << row.p.x << "," << row.p.y;

    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains({5, 2}));
    EXPECT_TRUE(inverted.Contains({5, 2}, true));
    EXPECT_TRUE(inverted.Contains({10, 5}, true));
    // In an inverted rectangle the included edge is still the one at its origin, (10, 5); the far
    // corner (0, 0) is outside.
    EXPECT_FALSE(inverted.Contains({0, 0}, true));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})); // touching edge
    EXPECT_FALSE(r.Overlaps({20, 20, 5, 5}));
    // This one spans 5 to 15 on both axes and shares 5 to 10 with r.
    const Rect inverted(15, 15, -10, -10);
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
}

} // namespace
} // namespace eng
