/*
 * Checks helpers for finding components below a node, for null checks, for destroying objects and
 * for switching canvas groups. The search tests build small trees in which the source itself also
 * matches, to show that only descendants are returned and that the order comes from the tree. The
 * destruction tests compare what is visible at once with what is visible after a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/components/ComponentFindExtensions.h"
#include "sdk/foundation/utilities/scene/GameUtilsCanvasGroup.h"
#include "sdk/foundation/utilities/scene/GameUtilsLifetime.h"
#include "sdk/foundation/components/ObjectUtils.h"
#include "support/EngineFixture.h"

using eng::SceneObject;
using eng::Transform;
namespace Find = Quorvin::SDK::Extensions::ComponentFindExtensions;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace host {
// Lives in a named namespace so that the null check can show that its message gives the class name
// without the namespace.
class ApplicationHelper : public eng::GameBehaviour {};
}  // namespace host

namespace {

class Probe : public eng::GameBehaviour {};
// No test attaches this component, so searches for it exercise the miss.
class Other : public eng::GameBehaviour {};

class ComponentExtensionsTest : public testing_support::EngineFixture {};

// Source "Target" (named like a target) / A / Target ; B (Probe) ; Target (Probe)
TEST_F(ComponentExtensionsTest, SearchesCoverDescendantsOnlyInPreOrder) {
    SceneObject* src = SceneObject::Create("Target");
    Probe* source = src->AddComponent<Probe>();
    SceneObject* a = SceneObject::Create("A", src->GetTransform());
    SceneObject* innerTarget = SceneObject::Create("Target", a->GetTransform());
    SceneObject* b = SceneObject::Create("B", src->GetTransform());
    Probe* bProbe = b->AddComponent<Probe>();
    SceneObject* lastTarget = SceneObject::Create("Target", src->GetTransform());
    Probe* lastProbe = lastTarget->AddComponent<Probe>();

    // The source bears the name too but is skipped. Going depth first, the Target inside A is met
    // before the one placed directly under the source.
    EXPECT_EQ(Find::FindNamedTransform(source, {"Target"}), innerTarget->GetTransform());
    // The result follows the tree, not the order of the names: B stands between the two Targets
    // although it is named last.
    EXPECT_EQ(Find::FindNamedTransforms(source, {"Target", "B"}),
              (std::vector<Transform*>{innerTarget->GetTransform(), b->GetTransform(), lastTarget->GetTransform()}));
    EXPECT_EQ(Find::FindNamedTransform(source, {"Nope"}), nullptr);
    // The first named descendant that carries the component, skipping those without.
    EXPECT_EQ(Find::FindChild<Probe>(source, {"Target"}), lastProbe);
    EXPECT_EQ(Find::FindChild<Other>(source, {"Target", "B"}), nullptr);
    // The Target inside A carries no Probe and drops out, so two of the three named nodes remain.
    EXPECT_EQ(Find::FindChildren<Probe>(source, {"B", "Target"}), (std::vector<Probe*>{bProbe, lastProbe}));
    // Passes a vector, where the calls above use a braced list.
    const std::vector<std::string> names{"B"};
    EXPECT_EQ(Find::FindChildren<Probe>(source, names), (std::vector<Probe*>{bProbe}));
    EXPECT_EQ(Find::FindRectTransform(source, "B"), nullptr);  // a plain node is not a rectangle
    auto* rect = SceneObject::Create("Panel", a->GetTransform())->AddComponent<eng::RectTransform>();
    SceneObject::Create("Panel", src->GetTransform());
    EXPECT_EQ(Find::FindRectTransform(source, "Panel"), rect);
    EXPECT_TRUE(Find::Has<Probe>(bProbe));
    EXPECT_FALSE(Find::Has<Other>(bProbe));
}

// The first match is the first node in the tree with either tag, so A is returned although "Gem"
// is listed first. Naming "Coin" twice does not list A twice, and the source is left out despite
// its own tag.
TEST_F(ComponentExtensionsTest, TaggedSearchesListEachNodeOnce) {
    SceneObject* src = SceneObject::Create("Src");
    src->SetTag("Coin");
    Probe* source = src->AddComponent<Probe>();
    SceneObject* a = SceneObject::Create("A", src->GetTransform());
    a->SetTag("Coin");
    SceneObject* b = SceneObject::Create("B", a->GetTransform());
    b->SetTag("Gem");
    EXPECT_EQ(Find::FindTaggedTransform(source, {"Gem", "Coin"}), a->GetTransform());
    EXPECT_EQ(Find::FindTaggedTransforms(source, {"Coin", "Gem", "Coin"}),
              (std::vector<Transform*>{a->GetTransform(), b->GetTransform()}));
    EXPECT_EQ(Find::FindTaggedTransform(source, {"None"}), nullptr);
}

// A null pointer has no object to ask for its class, so the name in the message comes from the
// declared pointer type. That is why the pointer to the base class reports GameBehaviour. A
// pointer that is not null is returned unchanged, which lets the check wrap an expression.
TEST_F(ComponentExtensionsTest, ThrowIfNullNamesTheDeclaredType) {
    host::ApplicationHelper* missing = nullptr;
    try {
        Quorvin::SDK::Utilities::ObjectUtils::ThrowIfNull(missing);
        // Reached only if nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Quorvin::SDK::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "expected entry not to be null: type=ApplicationHelper");
    }
    SceneObject* object = SceneObject::Create("Host");
    auto* helper = object->AddComponent<host::ApplicationHelper>();
    EXPECT_EQ(Quorvin::SDK::Utilities::ObjectUtils::ThrowIfNull(helper), helper);
    eng::GameBehaviour* asBase = nullptr;
    try {
        Quorvin::SDK::Utilities::ObjectUtils::ThrowIfNull(asBase);
    } catch (const Quorvin::SDK::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "expected entry not to be null: type=GameBehaviour");
    }
}

// Destruction takes effect in two stages. The new name appears at once, so a search for "Coin" in
// the same frame no longer matches this object, and IsDestroyed already reports true. The
// reference turns empty only after the next step.
TEST_F(ComponentExtensionsTest, SafeDestroyRenamesAtOnce) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* coin = SceneObject::Create("Coin", parent->GetTransform());
    eng::Ref<SceneObject> ref(coin);
    EXPECT_FALSE(GameUtils::IsDestroyed(ref));
    GameUtils::SafeDestroy(coin);
    EXPECT_EQ(coin->Name(), "Coin!Old");
    EXPECT_TRUE(GameUtils::IsDestroyed(ref));
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);  // still in the hierarchy this frame
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(GameUtils::IsDestroyed(ref));
    // A null pointer counts as destroyed as well, so callers need no separate null check.
    EXPECT_TRUE(GameUtils::IsDestroyed(nullptr));
}

// The child count is zero before any frame has passed, unlike after SafeDestroy, where the parent
// still counts the child. Code that refills the parent in the same frame can rely on that. The
// objects themselves are checked after the step.
TEST_F(ComponentExtensionsTest, DestroyAllChildrenEmptiesTheParentImmediately) {
    SceneObject* parent = SceneObject::Create("Parent");
    eng::Ref<SceneObject> first(SceneObject::Create("One", parent->GetTransform()));
    eng::Ref<SceneObject> second(SceneObject::Create("Two", parent->GetTransform()));
    SceneObject::Create("Grandchild", second->GetTransform());
    GameUtils::DestroyAllChildren(parent->GetTransform());
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
}

TEST_F(ComponentExtensionsTest, CanvasGroupSwitches) {
    SceneObject* object = SceneObject::Create("Panel");
    auto* group = object->AddComponent<eng::CanvasGroup>();
    auto* src = SceneObject::Create("Src")->AddComponent<eng::CanvasGroup>();

    // Switches all three properties off first, so the next call can show that EnableAlpha changes
    // the alpha and leaves input blocked.
    GameUtils::Enable(group, false);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());

    GameUtils::EnableAlpha(group, true);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());

    GameUtils::EnableBy(group, src);  // src blocks input by default
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_TRUE(group->Interactable());
    // This flag is all that changes on the source between the two EnableBy calls, so it decides
    // the outcome: with it off, the group gets alpha 0 and takes no input.
    src->SetBlocksRaycasts(false);
    GameUtils::EnableBy(group, src);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
}

}  // namespace
