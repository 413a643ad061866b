/*
 * Checks a pool that hands out scene components and takes them back. GetElem receives a condition
 * and a creation function: it hands out a ready item that fits, or else makes a new one. FreeElem
 * moves an occupied item back to ready or destroys it, and ready items can be marked and destroyed
 * in a second step. The tests follow items through these stages by comparing pointers and counts.
 */
#include "games/common/MergeObjectsPool.h"

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

class PoolItem : public eng::Behaviour {
public:
    // The conditions match on this value; items of equal kind are interchangeable to the pool.
    int kind = 0;
};

class MergeObjectsPoolTest : public testing_support::EngineFixture {
protected:
    /// A creation function that makes items of a kind and counts its calls.
    MergeObjectsPool<PoolItem>::Creator Maker(int kind) {
        // The function holds the fixture's `this` to reach the counter, so it must not be called
        // after the test has ended.
        return [this, kind] {
            ++made;
            auto* item = eng::SceneObject::Create("Item" + std::to_string(kind))->AddComponent<PoolItem>();
            item->kind = kind;
            return item;
        };
    }
    static MergeObjectsPool<PoolItem>::Condition OfKind(int kind) {
        return [kind](PoolItem* item) { return item->kind == kind; };
    }
    // Rises only when a Maker function runs, so an unchanged value shows that an item was reused.
    int made = 0;
};

TEST_F(MergeObjectsPoolTest, HandsOutReusesAndCreatesWhenNothingMatches) {
    MergeObjectsPool<PoolItem> pool("MergeRoot");
    PoolItem* a = pool.GetElem(OfKind(1), Maker(1));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Owner()->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), pool.Root()->GetTransform());
    // False keeps the object for reuse; true would destroy it.
    EXPECT_TRUE(pool.FreeElem(a, false));
    EXPECT_FALSE(a->Owner()->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Parent(), pool.Root()->GetTransform());
    EXPECT_EQ(pool.GeReadyCount(), 1);

    PoolItem* other = pool.GetElem(OfKind(2), Maker(2));
    EXPECT_NE(other, a) << "a ready item of another kind is not handed out";
    EXPECT_EQ(made, 2);
    // `a` is ready and of kind 1, so the creation function is not called and the counter stays at
    // 2.
    EXPECT_EQ(pool.GetElem(OfKind(1), Maker(1)), a);
    EXPECT_TRUE(a->Owner()->ActiveSelf());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.GetOccupiedCount(), 2);
    EXPECT_EQ(pool.GetOccupiedCount(OfKind(2)), 1);
    EXPECT_EQ(pool.GeReadyCount(), 0);
}

TEST_F(MergeObjectsPoolTest, FreeingAnItemNotHandedOutThrowsAndChangesNothing) {
    MergeObjectsPool<PoolItem> pool("MergeRoot");
    PoolItem* a = pool.GetElem(OfKind(1), Maker(1));
    pool.FreeElem(a, false);
    // A plain try block is used because the message is checked too. FAIL() leaves the test by
    // returning, so the handler below does not catch it.
    try {
        pool.FreeElem(a, false);
        FAIL() << "second free did not throw";
    } catch (const eng::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "The item is not from the pool");
    }
    auto* stranger = eng::SceneObject::Create("Stranger")->AddComponent<PoolItem>();
    EXPECT_THROW(pool.FreeElem(stranger, false), eng::ArgumentException);
    // Still one: the rejected second free did not enter `a` twice.
    EXPECT_EQ(pool.GeReadyCount(), 1);
    EXPECT_EQ(pool.GetOccupiedCount(), 0);
}

TEST_F(MergeObjectsPoolTest, RetiredItemsAreNotHandedOutAndAreDestroyedOnRequest) {
    MergeObjectsPool<PoolItem> pool("MergeRoot");
    PoolItem* a = pool.GetElem(OfKind(1), Maker(1));
    PoolItem* b = pool.GetElem(OfKind(1), Maker(1));
    PoolItem* busy = pool.GetElem(OfKind(1), Maker(1));
    pool.FreeElem(a, false);
    pool.FreeElem(b, false);
    eng::Ref<PoolItem> aRef(a), busyRef(busy);

    // Three items of this kind exist, but `busy` is occupied, so only `a` and `b` are marked.
    EXPECT_EQ(pool.MarkElementsForDestroy(OfKind(1)), 2);
    EXPECT_EQ(pool.GeReadyCount(), 0);
    EXPECT_TRUE(aRef) << "marked items stay alive until DestroyElements";
    PoolItem* fresh = pool.GetElem(OfKind(1), Maker(1));
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(pool.DestroyElements(), 2);
    Step();
    EXPECT_FALSE(aRef);
    EXPECT_TRUE(busyRef) << "occupied items are never retired";
    // `busy` and `fresh` are both occupied, so no ready item is left to mark.
    EXPECT_EQ(pool.MarkElementsForDestroy(OfKind(1)), 0);
    EXPECT_EQ(pool.DestroyElements(), 0);
}

TEST_F(MergeObjectsPoolTest, FreeForeverDestroysTheObject) {
    MergeObjectsPool<PoolItem> pool("MergeRoot");
    eng::Ref<PoolItem> a(pool.GetElem(OfKind(1), Maker(1)));
    pool.FreeElem(a.Get(), true);
    Step();
    EXPECT_FALSE(a);
    // The item is neither ready nor occupied: both counts are zero or more, so a sum of 0 means
    // each is 0.
    EXPECT_EQ(pool.GeReadyCount() + pool.GetOccupiedCount(), 0);
}

TEST_F(MergeObjectsPoolTest, PrefillAndNoRoot) {
    // Prefilling calls the creation function 100 times and files the items as ready, not as handed
    // out.
    MergeObjectsPool<PoolItem> prefilled(Maker(3), 100, "BonusLevelCoins");
    EXPECT_EQ(prefilled.GeReadyCount(), 100);
    EXPECT_EQ(prefilled.GetOccupiedCount(), 0);
    EXPECT_EQ(prefilled.Root()->Name(), "BonusLevelCoins");

    int calls = 0;
    // The creation function is called for each of the 3 requested items even though it gives null,
    // and no null is stored. The written return type is needed because a bare nullptr would give
    // the lambda the type nullptr_t.
    MergeObjectsPool<PoolItem> skipped([&calls]() -> PoolItem* { ++calls; return nullptr; }, 3, "");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(skipped.GeReadyCount(), 0);

    MergeObjectsPool<PoolItem> rootless("");
    EXPECT_EQ(rootless.Root(), nullptr);
    auto* holder = eng::SceneObject::Create("Holder");
    // The item starts under a parent of its own, so any reparenting by the pool would be visible
    // after the free.
    PoolItem* item = rootless.GetElem(OfKind(1), [&] {
        return eng::SceneObject::Create("Child", holder->GetTransform())->AddComponent<PoolItem>();
    });
    rootless.FreeElem(item, false);
    EXPECT_EQ(item->GetTransform()->Parent(), holder->GetTransform()) << "a pool without root reparents nothing";
}

TEST_F(MergeObjectsPoolTest, CreationThatAnswersNoneAddsNothing) {
    MergeObjectsPool<PoolItem> pool("MergeRoot");
    EXPECT_EQ(pool.GetElem(OfKind(1), [] { return static_cast<PoolItem*>(nullptr); }), nullptr);
    EXPECT_EQ(pool.GetOccupiedCount(), 0);
}

TEST_F(MergeObjectsPoolTest, ItemDestroyedByOthersIsDroppedNotHandedOut) {
    MergeObjectsPool<PoolItem> pool("MergeRoot");
    PoolItem* a = pool.GetElem(OfKind(1), Maker(1));
    PoolItem* b = pool.GetElem(OfKind(1), Maker(1));
    pool.FreeElem(a, false);
    // The whole scene object is destroyed without telling the pool, once for a ready item and once
    // for an occupied one, so both lists hold a dying entry.
    eng::Destroy(a->Owner());  // as a scene unload would
    eng::Destroy(b->Owner());
    EXPECT_NE(pool.GetElem(OfKind(1), Maker(1)), a) << "an item being destroyed is not handed out";
    Step();
    EXPECT_EQ(pool.GeReadyCount(), 0);
    // `a` and `b` have both been dropped; the one left is the item created by the GetElem call
    // above.
    EXPECT_EQ(pool.GetOccupiedCount(), 1);
}

TEST_F(MergeObjectsPoolTest, LogsWhenFinalised) {
    // Info messages are enabled before the pool exists, and the inner block ends its life before
    // the log is read.
    eng::Log::SetLevel(eng::LogLevel::Info);
    { MergeObjectsPool<PoolItem> pool("MergeRoot"); }
    EXPECT_TRUE(eng::Log::Contains("Destroyed"));
}

}  // namespace
