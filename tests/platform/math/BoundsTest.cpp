/*
 * Checks axis-aligned boxes: growing, containment, overlap and ray hits. A box is built from its
 * centre and full size but stores half the size as extents, and its corners are centre minus and
 * plus extents. The surface belongs to the box in every query here, so touching counts.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"

namespace eng {
namespace {

TEST(BoundsTest, CornersAndEncapsulate) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 6));
    b.SetMinMax({-1, -1, -1}, {1, 3, 5});
    EXPECT_EQ(b.center, Vector3(0, 1, 2));
    EXPECT_EQ(b.Size(), Vector3(2, 4, 6));
    b.Encapsulate(Vector3(4, 0, 0));
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(4, 3, 5));
    // This box spans y from -11 to -9 and lies within the other two axes, so only the lower y
    // changes.
    b.Encapsulate(Bounds({0, -10, 0}, {2, 2, 2}));
    EXPECT_EQ(b.Min(), Vector3(-1, -11, -1));
    EXPECT_EQ(b.Max(), Vector3(4, 3, 5));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeTheSurface) {
    const Bounds b(Vector3::Zero(), {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))); // touching faces
    EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
    EXPECT_TRUE(b.Contains(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
    EXPECT_TRUE(b.Contains(b));  // the surface counts as inside
    // Each small box has extents of 0.6 and is shifted by 0.5, reaching 1.1 on one axis only.
    // Every axis must therefore be tested, in both directions.
    for (const Vector3& poke : {Vector3(0.5f, 0, 0), Vector3(0, -0.5f, 0), Vector3(0, 0, 0.5f)})
        EXPECT_FALSE(b.Contains(Bounds(poke, {1.2f, 1.2f, 1.2f}))) << poke.x << " " << poke.y << " " << poke.z;
}

TEST(BoundsTest, IntersectRay) {
    const Bounds b(Vector3::Zero(), {2, 2, 2});
    struct Row { Vector3 origin, direction; bool hit; float distance; };
    const Row rows[] = {
        {{0, 0, -5}, {0, 0, 1}, true, 4},
        {{0, 0, -5}, {0, 0, -1}, false, 0},   // pointing away
        {{0, 3, -5}, {0, 0, 1}, false, 0},    // parallel, outside the slab
        {{0, 1, -5}, {0, 0, 1}, true, 4},     // grazing the top face
        {{0, 0, 0}, {1, 0, 0}, true, 0},      // from inside
        {{-5, -5, 0}, {1, 1, 0}, true, 5.6568542f},
    };
    // The diagonal row enters at (-1, -1) after 4 units on each axis, so its distance is 4 *
    // sqrt(2), about 5.657: a real length, not a multiple of the given direction. A ray from
    // inside hits at 0.
    for (const Row& r : rows) {
        float d = -1;
        EXPECT_EQ(b.IntersectRay(Ray(r.origin, r.direction), d), r.hit) << r.origin.x << "," << r.origin.y;
        if (r.hit) {
            EXPECT_NEAR(d, r.distance, 1e-5f) << r.origin.x << "," << r.origin.y;
        }
    }
    // The constructor scales the direction to length 1, on which those distances rely.
    EXPECT_EQ(Ray({0, 0, 0}, {0, 0, 5}).direction, Vector3::Forward());
}

} // namespace
} // namespace eng
