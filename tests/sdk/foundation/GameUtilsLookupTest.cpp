/*
 * Checks the lookups that find scene objects by name, tag, component, ancestor or path. The
 * fixture builds a small tree for each test, and the tests compare results with the pointers kept
 * from it, or with path texts where a table of expectations reads better. Search order follows the
 * order in which siblings were created, so changing the tree changes many expectations.
 * CachedDeepChild remembers answers between calls, so in its tests the order of creating, looking
 * up and destroying objects is the very thing being checked.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/EngineFixture.h"

using eng::SceneObject;
using eng::Transform;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// It has no behaviour of its own and serves only as a component type that the searches can look
// for.
class Marker : public eng::GameBehaviour {};

// Panel
//   A
//     X        <- depth-first match for "X"
//   X
//   Hidden (inactive)
//     Deep
//   B
//     Leaf
class LookupTest : public testing_support::EngineFixture {
protected:
    // The base SetUp runs first, before any object is created. Creation order matters: A comes
    // before the direct X, so a depth-first search meets A's X first, and B comes last, so Leaf
    // ends a full walk.
    void SetUp() override {
        EngineFixture::SetUp();
        panel = SceneObject::Create("Panel");
        a = SceneObject::Create("A", panel->GetTransform());
        deepX = SceneObject::Create("X", a->GetTransform());
        directX = SceneObject::Create("X", panel->GetTransform());
        hidden = SceneObject::Create("Hidden", panel->GetTransform());
        deep = SceneObject::Create("Deep", hidden->GetTransform());
        // Deep is not switched off itself; it only sits below an inactive parent, which lets the
        // tests show that such branches are still searched.
        hidden->SetActive(false);
        b = SceneObject::Create("B", panel->GetTransform());
        leaf = SceneObject::Create("Leaf", b->GetTransform());
    }
    // Gives a miss a text of its own so that tables can expect it. The const_cast is needed
    // because the path helper is called with a non-const Transform.
    static std::string PathOf(const Transform* t) { return t ? GameUtils::GetTransformPathName(const_cast<Transform*>(t)) : "<none>"; }

    SceneObject *panel, *a, *deepX, *directX, *hidden, *deep, *b, *leaf;
};

TEST_F(LookupTest, DeepChildSearchOrder) {
    struct Row {
        const char* name;
        const char* expected;
    };
    const Row rows[] = {
        {"Panel", "Panel"},           // the start is tested first
        {"X", "Panel>A>X"},           // a deeper match in an earlier branch wins
        {"Deep", "Panel>Hidden>Deep"},  // inactive objects are searched
        {"Leaf", "Panel>B>Leaf"},
        {"", "<none>"},
        {"Nope", "<none>"},
        {"leaf", "<none>"},  // exact, case-sensitive
        {"Leaf ", "<none>"},
    };
    // Each row runs through the Transform form, the SceneObject form and FindDeepChild, which must
    // all agree.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PathOf(GameUtils::DeepChild(panel->GetTransform(), row.name)), row.expected);
        SceneObject* object = GameUtils::DeepChild(panel, row.name);
        EXPECT_EQ(PathOf(object ? object->GetTransform() : nullptr), row.expected);
        EXPECT_EQ(PathOf(GameUtils::FindDeepChild(panel->GetTransform(), row.name, false)), row.expected);
    }
}

TEST_F(LookupTest, MissingChildErrorNamesChildAndStart) {
    struct Row {
        const char* name;
        const char* message;
    };
    const Row rows[] = {
        {"Nope", "Missing child 'Nope' in 'Panel'"},
        {"", "Missing child '' in 'Panel'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // With the last argument true, a miss raises instead of returning null, and the
            // message quotes the name as given, even when it is empty.
            GameUtils::DeepChild(panel, row.name, true);
            ADD_FAILURE() << "no error";
        } catch (const Quorvin::SDK::Exception& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
        EXPECT_THROW(GameUtils::DeepChild(panel->GetTransform(), row.name, true), Quorvin::SDK::Exception);
    }
    // The flag must make no difference when the child exists.
    EXPECT_NO_THROW(GameUtils::DeepChild(panel, "Leaf", true));
}

TEST_F(LookupTest, EmptyNameFindsOnlyAnEmptyNamedStartAndNeverInTwoArgumentForm) {
    SceneObject* unnamed = SceneObject::Create("");
    // This second unnamed object would also match, so the checks below show that DeepChild settles
    // on the start.
    SceneObject::Create("", unnamed->GetTransform());
    EXPECT_EQ(GameUtils::DeepChild(unnamed, ""), unnamed);
    EXPECT_EQ(GameUtils::DeepChild(unnamed, "", true), unnamed);
    // The two-argument form refuses an empty name outright, though the start's own name is equal
    // to it.
    EXPECT_EQ(GameUtils::FindDeepChild(unnamed->GetTransform(), ""), nullptr);
    EXPECT_EQ(GameUtils::FindDeepChild(unnamed->GetTransform(), "Panel"), nullptr);
    EXPECT_EQ(GameUtils::FindDeepChild(panel->GetTransform(), "Panel"), panel->GetTransform());
    EXPECT_EQ(GameUtils::FindDeepChildRec(panel->GetTransform(), "X"), deepX->GetTransform());
}

TEST_F(LookupTest, ComponentFormFailsWhenObjectLacksComponent) {
    Marker* marker = leaf->AddComponent<Marker>();
    EXPECT_EQ(GameUtils::DeepChild<Marker>(panel, "Leaf"), marker);
    EXPECT_EQ(GameUtils::DeepChild<Marker>(panel->GetTransform(), "Leaf", true), marker);
    // B exists but has no Marker, and the caller gets the same null as for a name that is not
    // there.
    EXPECT_EQ(GameUtils::DeepChild<Marker>(panel, "B"), nullptr);
    EXPECT_EQ(GameUtils::DeepChild<Marker>(panel, "Nope"), nullptr);
    try {
        GameUtils::DeepChild<Marker>(panel, "B", true);
        ADD_FAILURE() << "no error";
    } catch (const Quorvin::SDK::Exception& e) {
        // The message speaks of a missing child even though only the component is absent, so the
        // two cases cannot be told apart by their text.
        EXPECT_STREQ(e.what(), "Missing child 'B' in 'Panel'");
    }
    EXPECT_THROW(GameUtils::DeepChild<Marker>(panel, "Nope", true), Quorvin::SDK::Exception);
}

TEST_F(LookupTest, NoneStartRaisesNullReference) {
    // The casts choose the overload, since a bare nullptr would fit both pointer types. A null
    // start raises even without asking for failure on a miss.
    EXPECT_THROW(GameUtils::DeepChild(static_cast<SceneObject*>(nullptr), "A"), Quorvin::SDK::NullReferenceException);
    EXPECT_THROW(GameUtils::DeepChild(static_cast<Transform*>(nullptr), "A"), Quorvin::SDK::NullReferenceException);
    EXPECT_THROW(GameUtils::DeepChild<Marker>(static_cast<SceneObject*>(nullptr), "A"),
                 Quorvin::SDK::NullReferenceException);
}

TEST_F(LookupTest, CachedDeepChildNeverHandsOutADestroyedObject) {
    // This first call stores the entry that the later calls must answer from.
    SceneObject* found = GameUtils::CachedDeepChild(panel, "Leaf");
    ASSERT_EQ(found, leaf);
    eng::Destroy(leaf);
    Step();
    // A new object of the same name is not searched for: the cached entry answers, as none.
    SceneObject::Create("Leaf", panel->GetTransform());
    EXPECT_EQ(GameUtils::CachedDeepChild(panel, "Leaf"), nullptr);
    // Asking for failure does not help either: the stored entry is used before the flag could
    // matter, so null comes back and nothing is raised.
    EXPECT_EQ(GameUtils::CachedDeepChild(panel, "Leaf", true), nullptr);
}

TEST_F(LookupTest, CachedDeepChildKeepsNoneButCachesNothingWhenItRaises) {
    // Later sizes are compared with this count rather than with zero, so the test does not depend
    // on what the cache already holds.
    const size_t before = GameUtils::DeepChildCacheSize();
    EXPECT_THROW(GameUtils::CachedDeepChild(panel, "Later", true), Quorvin::SDK::Exception);
    EXPECT_EQ(GameUtils::DeepChildCacheSize(), before);
    SceneObject* later = SceneObject::Create("Later", b->GetTransform());
    // This succeeds only because the failed call above stored nothing; a remembered miss would
    // hide the new object.
    EXPECT_EQ(GameUtils::CachedDeepChild(panel, "Later", true), later);

    // Without the flag a miss is stored, so the object created next stays unseen by later calls
    // with the same start and name.
    EXPECT_EQ(GameUtils::CachedDeepChild(panel, "Absent"), nullptr);
    SceneObject::Create("Absent", panel->GetTransform());
    // failIfMissing is not part of the key: the cached none answers without raising.
    EXPECT_EQ(GameUtils::CachedDeepChild(panel, "Absent", true), nullptr);
    // Each start object has its own entries.
    EXPECT_EQ(GameUtils::CachedDeepChild(b, "Later"), later);
}

TEST_F(LookupTest, CacheEntryOfADestroyedStartIsNotReusedByANewObject) {
    SceneObject* start = SceneObject::Create("Start");
    SceneObject::Create("Child", start->GetTransform());
    ASSERT_NE(GameUtils::CachedDeepChild(start, "Child"), nullptr);
    eng::Destroy(start);
    Step();
    SceneObject* next = SceneObject::Create("Start");
    // The new start has the same name as the destroyed one but no child yet. A result here would
    // have to come from the old entry.
    EXPECT_EQ(GameUtils::CachedDeepChild(next, "Child"), nullptr);
    SceneObject* child = SceneObject::Create("Child", next->GetTransform());
    SceneObject* other = SceneObject::Create("Other");
    SceneObject::Create("Child", other->GetTransform());
    // Both starts now have a child called "Child", and the lookup under one must not return the
    // other's.
    EXPECT_NE(GameUtils::CachedDeepChild(other, "Child"), child);
}

TEST_F(LookupTest, ListAndTagSearches) {
    // Only direct children are considered: the X below A is passed over although it comes first in
    // depth-first order, and Leaf, a grandchild, is not found.
    EXPECT_EQ(GameUtils::FindChildByName(panel->GetTransform(), "X"), directX->GetTransform());
    EXPECT_EQ(GameUtils::FindChildByName(panel->GetTransform(), "Leaf"), nullptr);

    auto xs = GameUtils::FindDeepChildren(panel->GetTransform(), "X");
    ASSERT_EQ(xs.size(), 2u);
    // Matches come in depth-first order, so the X below A precedes the direct one.
    EXPECT_EQ(xs[0], deepX->GetTransform());
    EXPECT_EQ(xs[1], directX->GetTransform());
    EXPECT_TRUE(GameUtils::FindDeepChildren(panel->GetTransform(), "").empty());
    EXPECT_EQ(GameUtils::FindDeepChildren(panel->GetTransform(), "Panel").front(), panel->GetTransform());

    directX->SetTag("Coin");
    deep->SetTag("Coin");
    EXPECT_EQ(GameUtils::FindDeepChildWithTag(panel->GetTransform(), "Coin"), directX->GetTransform());
    EXPECT_EQ(GameUtils::FindDeepChildWithTag(panel->GetTransform(), ""), nullptr);
    // None of the tests' objects has this tag set by hand; it is what a new object carries, so the
    // start itself matches first.
    EXPECT_EQ(GameUtils::FindDeepChildWithTag(panel->GetTransform(), "Untagged"), panel->GetTransform());
    auto coins = GameUtils::FindDeepChildrenWithTag(panel->GetTransform(), "Coin");
    EXPECT_EQ(coins, (std::vector<Transform*>{directX->GetTransform(), deep->GetTransform()}));
    auto all = GameUtils::FindDeepChildrenWithTag(panel->GetTransform(), "*");
    // "*" matches whatever the tag, so all eight objects of the tree are listed, inactive ones
    // included. The assert guards the front and back reads below.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all.front(), panel->GetTransform());
    EXPECT_EQ(all.back(), leaf->GetTransform());
    EXPECT_TRUE(GameUtils::FindDeepChildrenWithTag(panel->GetTransform(), "").empty());
}

TEST_F(LookupTest, ComponentListsAndParents) {
    Marker* m1 = panel->AddComponent<Marker>();
    Marker* m2 = deep->AddComponent<Marker>();
    Marker* m3 = leaf->AddComponent<Marker>();
    // The start's own component is included, and so is the one on Deep in the inactive branch.
    EXPECT_EQ(GameUtils::DeepChildren<Marker>(panel->GetTransform()), (std::vector<Marker*>{m1, m2, m3}));
    EXPECT_EQ(GameUtils::FindDeepChildren<Marker>(b->GetTransform()), (std::vector<Marker*>{m3}));

    EXPECT_EQ(GameUtils::FindParent(leaf->GetTransform(), "Panel"), panel->GetTransform());
    // The upward search tests the start before its parents. A is not found from Leaf because it
    // lies on another branch, not above it.
    EXPECT_EQ(GameUtils::FindParent(leaf->GetTransform(), "Leaf"), leaf->GetTransform());
    EXPECT_EQ(GameUtils::FindParent(leaf->GetTransform(), "A"), nullptr);

    EXPECT_EQ(GameUtils::FindParentComponent<Marker>(leaf->GetTransform()), m3);
    // Passing false skips the start, so the search leaves Leaf's own Marker, finds none on B and
    // ends at Panel's.
    EXPECT_EQ(GameUtils::FindParentComponent<Marker>(leaf->GetTransform(), false), m1);
    EXPECT_EQ(GameUtils::FindParentComponent<Marker>(deepX->GetTransform()), m1);
    EXPECT_EQ(GameUtils::FindParentComponent<Marker>(panel->GetTransform(), false), nullptr);
}

TEST_F(LookupTest, PathsAndCleanNames) {
    SceneObject* r = SceneObject::Create("R");
    SceneObject* ra = SceneObject::Create("A", r->GetTransform());
    SceneObject* rb = SceneObject::Create("B", ra->GetTransform());
    SceneObject* rc = SceneObject::Create("C", rb->GetTransform());
    // ObjectPath leaves out the topmost object, while GetTransformPathName keeps it. A root has
    // nothing else to show, so ObjectPath then gives its own name.
    EXPECT_EQ(GameUtils::ObjectPath(rc), "A>B>C");
    EXPECT_EQ(GameUtils::GetTransformPathName(rc->GetTransform()), "R>A>B>C");
    EXPECT_EQ(GameUtils::ObjectPath(ra), "A");
    EXPECT_EQ(GameUtils::ObjectPath(r), "R");
    EXPECT_EQ(GameUtils::GetTransformPathName(r->GetTransform()), "R");

    // The name is cut at the first "(" and trimmed: "A (1) (2)" becomes "A", and "(x)" leaves
    // nothing.
    const std::pair<const char*, const char*> names[] = {
        {"Coin (1)", "Coin"}, {"  Coin  ", "Coin"}, {"Coin", "Coin"}, {"(x)", ""}, {"A (1) (2)", "A"}, {"", ""},
    };
    for (auto [in, out] : names) EXPECT_EQ(GameUtils::CleanObjName(in), out) << in;
}

TEST_F(LookupTest, RootObjectsOfTheActiveScene) {
    SceneObject* second = SceneObject::Create("Panel");
    // Of two roots with the same name the earlier one wins. A is not found because it has a
    // parent.
    EXPECT_EQ(GameUtils::FindRootObject("Panel"), panel);
    EXPECT_EQ(GameUtils::FindRootObject("A"), nullptr);
    auto roots = GameUtils::FindRootObjects("Panel");
    EXPECT_EQ(roots.ToList(), (std::vector<SceneObject*>{panel, second}));
    // Each walk starts afresh and sees the current root list.
    SceneObject* third = SceneObject::Create("Panel");
    EXPECT_EQ(roots.ToList(), (std::vector<SceneObject*>{panel, second, third}));
    EXPECT_TRUE(GameUtils::FindRootObjects("None").ToList().empty());
}

}  // namespace
