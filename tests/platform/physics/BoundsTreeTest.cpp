// The tree of static boxes behind ray and box queries: every box a ray meets is found (rays
// along the axes, with zero components of either sign, from inside a box or on its face,
// finite and endless), far boxes are left out, and the same holds after a refit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/spatial/BoundsTree.h"
#include "support/Lcg.h"

using eng::Bounds;
using eng::BoundsTree;
using eng::Ray;
using eng::Vector3;
using testing_support::Lcg;

namespace {

// Boxes on a coarse grid, so that rays along the axes run through faces and edges exactly.
std::vector<Bounds> RandomBoxes(Lcg& rng, int count) {
    std::vector<Bounds> boxes;
    auto grid = [&](float lo, float hi) { return std::floor(rng.In(lo, hi)); };
    for (int i = 0; i < count; ++i)
        boxes.emplace_back(Vector3(grid(-30, 30), grid(-10, 10), grid(-30, 30)),
                           Vector3(grid(1, 6), grid(1, 6), grid(1, 6)));
    return boxes;
}

struct RayCase {
    const char* name;
    Vector3 direction;  // zero: a random one
    bool fromFace;      // the origin on a face of a box, else a grid point or inside a box
};

void ExpectRaysFindTheirBoxes(const BoundsTree& tree, const std::vector<Bounds>& boxes, Lcg& rng) {
    const RayCase cases[] = {
        {"down", {0, -1, 0}, false},
        {"up", {0, 1, 0}, false},
        {"along -x", {-1, 0, 0}, false},
        {"along +z from a face", {0, 0, 1}, true},
        {"down from a face", {0, -1, 0}, true},
        {"negative zero components", {-0.0f, -1, -0.0f}, true},
        {"in a plane", {1, 0, -1}, false},
        {"any direction", {0, 0, 0}, false},
        {"any direction from a face", {0, 0, 0}, true},
    };
    const float distances[] = {0.5f, 7, 1000, std::numeric_limits<float>::infinity()};
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int q = 0; q < 40; ++q) {
            const Bounds& near = boxes[static_cast<size_t>(rng.Next() * static_cast<float>(boxes.size() - 1))];
            Vector3 origin(std::floor(rng.In(-30, 30)), std::floor(rng.In(-12, 12)), std::floor(rng.In(-30, 30)));
            if (q % 3 == 0) origin = near.center;
            if (c.fromFace) origin = Vector3(near.Min().x, near.center.y, near.Max().z);
            Vector3 direction = c.direction;
            if (direction == Vector3::Zero()) direction = Vector3(rng.In(-1, 1), rng.In(-1, 1), rng.In(-1, 1));
            const Ray ray(origin, direction);
            for (float maxDistance : distances) {
                std::vector<int> found;
                tree.AlongRay(ray, maxDistance, found);
                const std::set<int> unique(found.begin(), found.end());
                EXPECT_EQ(unique.size(), found.size()) << "an item found twice";
                for (size_t i = 0; i < boxes.size(); ++i) {
                    float enter;
                    const bool meets = boxes[i].IntersectRay(ray, enter) && enter <= maxDistance;
                    if (meets) {
                        EXPECT_TRUE(unique.count(static_cast<int>(i))) << "query " << q << " box " << i;
                    }
                    // Boxes grown by far more than the padding that the ray misses are left out.
                    float grownEnter;
                    Bounds grown = boxes[i];
                    grown.extents += Vector3(0.5f, 0.5f, 0.5f);
                    if (!grown.IntersectRay(ray, grownEnter) || grownEnter > maxDistance + 0.5f) {
                        EXPECT_FALSE(unique.count(static_cast<int>(i))) << "query " << q << " far box " << i;
                    }
                }
            }
        }
    }
}

TEST(BoundsTreeTest, RaysFindEveryBoxTheyMeetAndLeaveFarOnesOut) {
    Lcg rng(11);
    for (int count : {1, 3, 4, 5, 37, 300}) {
        SCOPED_TRACE("boxes " + std::to_string(count));
        std::vector<Bounds> boxes = RandomBoxes(rng, count);
        BoundsTree tree;
        tree.Build(boxes);
        ExpectRaysFindTheirBoxes(tree, boxes, rng);

        // Moved boxes in the same tree.
        for (Bounds& b : boxes) b.center += Vector3(std::floor(rng.In(-4, 4)), 0, std::floor(rng.In(-4, 4)));
        tree.Refit(boxes);
        ExpectRaysFindTheirBoxes(tree, boxes, rng);
    }
    BoundsTree empty;
    std::vector<int> found;
    empty.AlongRay(Ray({0, 0, 0}, {0, 0, 1}), 10, found);
    EXPECT_TRUE(found.empty());
}

TEST(BoundsTreeTest, BoxQueriesFindEveryMeetingBoxAscending) {
    Lcg rng(11);
    std::vector<Bounds> boxes = RandomBoxes(rng, 200);
    BoundsTree tree;
    tree.Build(boxes);
    for (int q = 0; q < 100; ++q) {
        const Bounds query(Vector3(rng.In(-30, 30), rng.In(-10, 10), rng.In(-30, 30)),
                           Vector3(rng.In(0, 8), rng.In(0, 8), rng.In(0, 8)));
        std::vector<int> found;
        tree.Overlapping(query, found);
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        const std::set<int> unique(found.begin(), found.end());
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].Intersects(query)) {
                EXPECT_TRUE(unique.count(static_cast<int>(i))) << "query " << q << " box " << i;
            }
    }
}

}  // namespace
