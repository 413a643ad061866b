// The tree of moving boxes behind the pairs of bodies: queries against a brute-force search
// while boxes move, leave and arrive, the fattened leaf that spares small moves a reinsertion,
// and the balance that keeps it shallow.
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/physics/spatial/DynamicBoundsTree.h"
#include "support/Lcg.h"

using eng::Bounds;
using eng::DynamicBoundsTree;
using eng::Vector3;
using testing_support::Lcg;

namespace {

Bounds RandomBox(Lcg& rng) {
    return Bounds(Vector3(rng.In(-50, 50), rng.In(-5, 20), rng.In(-50, 50)),
                  Vector3(rng.In(0.1f, 3), rng.In(0.1f, 3), rng.In(0.1f, 3)));
}

std::set<int> Found(const DynamicBoundsTree& tree, const Bounds& box) {
    std::set<int> items;
    tree.Query(box, [&](int proxy) { items.insert(tree.Item(proxy)); });
    return items;
}

TEST(DynamicBoundsTreeTest, QueriesFindEveryMeetingBoxWhileBoxesMoveLeaveAndArrive) {
    Lcg rng(7);
    DynamicBoundsTree tree;
    std::map<int, std::pair<int, Bounds>> live;  // item -> proxy, current box
    int nextItem = 0;
    auto add = [&] {
        const Bounds box = RandomBox(rng);
        live[nextItem] = {tree.Insert(box, nextItem), box};
        ++nextItem;
    };
    for (int i = 0; i < 300; ++i) add();
    for (int round = 0; round < 40; ++round) {
        for (auto& [item, entry] : live) {
            if (rng.Next() < 0.5f) continue;
            // Small drifts mostly, now and then a jump across the field.
            const float reach = rng.Next() < 0.1f ? 40.f : 0.3f;
            const Vector3 move(rng.In(-reach, reach), rng.In(-reach, reach), rng.In(-reach, reach));
            entry.second.center += move;
            tree.Move(entry.first, entry.second, move);
        }
        for (int k = 0; k < 10 && !live.empty(); ++k) {
            auto it = live.begin();
            std::advance(it, static_cast<long>(rng.Next() * static_cast<float>(live.size() - 1)));
            tree.Remove(it->second.first);
            live.erase(it);
        }
        for (int k = 0; k < 10; ++k) add();
        ASSERT_EQ(tree.Count(), static_cast<int>(live.size()));
        for (int q = 0; q < 20; ++q) {
            const Bounds query = RandomBox(rng);
            const std::set<int> found = Found(tree, query);
            for (const auto& [item, entry] : live) {
                if (entry.second.Intersects(query)) {
                    EXPECT_TRUE(found.count(item)) << "round " << round << " item " << item;
                }
            }
            for (int item : found) EXPECT_TRUE(live.count(item)) << "a removed item " << item << " was found";
        }
    }
    // Balanced: far from the depth of a list.
    EXPECT_LE(tree.Height(), 2 * static_cast<int>(std::log2(static_cast<double>(tree.Count()))) + 2);
}

TEST(DynamicBoundsTreeTest, SmallMovesKeepTheLeafAndMovesOutOfItReinsert) {
    DynamicBoundsTree tree;
    Bounds box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    const int proxy = tree.Insert(box, 5);
    tree.Insert(Bounds(Vector3(10, 0, 0), Vector3(1, 1, 1)), 6);
    box.center.x += DynamicBoundsTree::kMargin / 2;
    EXPECT_FALSE(tree.Move(proxy, box, Vector3(DynamicBoundsTree::kMargin / 2, 0, 0)));
    box.center.x += 3;
    EXPECT_TRUE(tree.Move(proxy, box, Vector3(3, 0, 0)));
    EXPECT_EQ(tree.Item(proxy), 5);
    EXPECT_EQ(Found(tree, Bounds(box.center, Vector3(0.1f, 0.1f, 0.1f))), std::set<int>{5});
    // The leaf stretched ahead of the motion: a further move of the same size keeps it.
    box.center.x += 3;
    EXPECT_FALSE(tree.Move(proxy, box, Vector3(3, 0, 0)));
    EXPECT_EQ(Found(tree, Bounds(box.center, Vector3(0.1f, 0.1f, 0.1f))), std::set<int>{5});
}

TEST(DynamicBoundsTreeTest, RemovedProxiesAreHandedOutAgainAndAnEmptyTreeFindsNothing) {
    DynamicBoundsTree tree;
    EXPECT_EQ(tree.Height(), -1);
    const Bounds box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    EXPECT_TRUE(Found(tree, box).empty());
    const int a = tree.Insert(box, 1);
    const int b = tree.Insert(box, 2);
    tree.Remove(a);
    tree.Remove(b);
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_TRUE(Found(tree, box).empty());
    const int c = tree.Insert(box, 3);
    EXPECT_EQ(Found(tree, box), std::set<int>{3});
    EXPECT_EQ(tree.Item(c), 3);
}

}  // namespace
