/*
 * Exercises name lookup in an object tree, delayed callbacks, searches across loaded scenes and
 * the on-demand singleton. The tests build small SceneObject trees, call the helpers and step
 * frames by hand before they look at delayed actions, scene loads or a destroyed object.
 * EntityUtils::GetDeepChild and GameUtils::DeepChild run side by side on one tree, so that the
 * point where they differ stays fixed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/SceneManager.h"
#include "sdk/foundation/dispatch/EntityUtils.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/components/SceneUtils.h"
#include "sdk/foundation/components/SingletonComponent.h"
#include "support/EngineFixture.h"

using eng::SceneObject;
using eng::Transform;
namespace EntityUtils = Quorvin::SDK::Utilities::EntityUtils;
namespace SceneUtils = Quorvin::SDK::Utilities::SceneUtils;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

class Holder : public eng::GameBehaviour {};
class Tag : public eng::GameBehaviour {};

class Tracker : public Quorvin::SDK::Components::Common::SingletonComponent<Tracker> {};

class EntityUtilsTest : public testing_support::EngineFixture {};

TEST_F(EntityUtilsTest, GetDeepChildNeverMatchesTheEmptyName) {
    SceneObject* unnamed = SceneObject::Create("");
    SceneObject* child = SceneObject::Create("Child", unnamed->GetTransform());
    SceneObject* twin = SceneObject::Create("Twin", unnamed->GetTransform());
    // Two objects are named "Twin": one directly under the root and this one a level deeper, under
    // "Child". Both lookups must return this one, because the search finishes the subtree of
    // "Child" before it moves on to the next sibling. A search level by level would return the
    // other.
    SceneObject* deepTwin = SceneObject::Create("Twin", child->GetTransform());
    struct Row {
        const char* name;
        SceneObject* entity;  // EntityUtils.GetDeepChild
        SceneObject* game;    // GameUtils.DeepChild, for comparison
    };
    // The root itself has the empty name. DeepChild therefore matches it for "", while
    // GetDeepChild treats "" as matching nothing. The other names must give equal results in both.
    const Row rows[] = {
        {"", nullptr, unnamed},
        {"Twin", deepTwin, deepTwin},
        {"Child", child, child},
        {"Nope", nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EntityUtils::GetDeepChild(unnamed, row.name), row.entity);
        EXPECT_EQ(GameUtils::DeepChild(unnamed, row.name), row.game);
    }
    (void)twin;
    // The starting object takes part in the search, so it can be its own result. A null start
    // gives null.
    EXPECT_EQ(EntityUtils::GetDeepChild(child, "Child"), child);
    EXPECT_EQ(EntityUtils::GetDeepChild(static_cast<SceneObject*>(nullptr), "Child"), nullptr);
    Tag* tag = deepTwin->AddComponent<Tag>();
    EXPECT_EQ(EntityUtils::GetDeepChild<Tag>(unnamed, "Twin"), tag);
    // "Child" exists but carries no Tag, so the typed lookup gives null just as it does for a name
    // that is not found.
    EXPECT_EQ(EntityUtils::GetDeepChild<Tag>(unnamed->GetTransform(), "Child"), nullptr);
    EXPECT_EQ(EntityUtils::GetDeepChild<Tag>(unnamed, "Nope"), nullptr);
}

TEST_F(EntityUtilsTest, DelayedActionRunsLaterAndDiesWithItsOwner) {
    Holder* owner = SceneObject::Create("Holder")->AddComponent<Holder>();
    int zero = 0, half = 0, dropped = 0;
    // A zero delay still waits for a frame. The call hands back the owner it was given.
    EXPECT_EQ(EntityUtils::DelayedActionInvoke(owner, [&] { ++zero; }, 0.0f), owner);
    EntityUtils::DelayedActionInvoke(owner, [&] { ++half; }, 0.5f);
    EXPECT_EQ(zero, 0);  // never inside the call
    Step(1, 0.1f);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(half, 0);
    // This brings the elapsed time to 0.4 s, short of the 0.5 s delay; two more steps bring it to
    // 0.6 s. The exact 0.5 s mark is not checked, since summed float steps may land on either side
    // of it.
    Step(3, 0.1f);
    EXPECT_EQ(half, 0);
    Step(2, 0.1f);
    EXPECT_EQ(half, 1);
    // Further frames show that both actions ran once and do not repeat.
    Step(5, 0.1f);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(half, 1);

    EntityUtils::DelayedActionInvoke(owner, [&] { ++dropped; }, 0.2f);
    // The owner is switched off before the 0.2 s are up. Ten steps cover a full second, so a count
    // of zero means the action was dropped and not just late.
    owner->Owner()->SetActive(false);
    Step(10, 0.1f);
    EXPECT_EQ(dropped, 0);
}

class SceneUtilsTest : public testing_support::EngineFixture {};

TEST_F(SceneUtilsTest, RootObjectsAndComponentsAcrossScenesInSceneOrder) {
    // This scene holds two Tags, one on an inactive child, and the next scene holds one. That is
    // why the searches below expect 2 without inactive objects and 3 with them.
    eng::SceneManager::RegisterScene("SceneUtilsOne", [](eng::Scene&) {
        SceneObject* root = SceneObject::Create("Shared");
        root->AddComponent<Tag>();
        SceneObject* hidden = SceneObject::Create("Hidden", root->GetTransform());
        hidden->AddComponent<Tag>();
        hidden->SetActive(false);
    });
    eng::SceneManager::RegisterScene("SceneUtilsTwo", [](eng::Scene&) {
        SceneObject::Create("Other");
        SceneObject::Create("Shared")->AddComponent<Tag>();
    });
    eng::SceneManager::LoadSceneAsync("SceneUtilsOne");
    // The first load is stepped through before the second is requested, which fixes the scene
    // order the results are compared with.
    Step();
    eng::SceneManager::LoadSceneAsync("SceneUtilsTwo");
    Step();
    eng::Scene* one = eng::SceneManager::GetSceneByName("SceneUtilsOne");
    eng::Scene* two = eng::SceneManager::GetSceneByName("SceneUtilsTwo");
    ASSERT_TRUE(one && two);

    auto shared = SceneUtils::FindRootObjectsAllScenes("Shared");
    std::vector<SceneObject*> found = shared.ToList();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->GetScene(), one);
    EXPECT_EQ(found[1]->GetScene(), two);
    EXPECT_EQ(shared.ToList(), found);  // a second walk starts afresh

    EXPECT_EQ(SceneUtils::FindByTypeAllScenes<Tag>(false).ToList().size(), 2u);
    // Passing true includes inactive objects. A parent comes before its child, and the first scene
    // before the second: Shared, Hidden, Shared.
    auto tags = SceneUtils::FindByTypeAllScenes<Tag>(true).ToList();
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[1]->Owner()->Name(), "Hidden");
    EXPECT_EQ(tags[2]->Owner()->GetScene(), two);

    // The lookups without "AllScenes" search the active scene, so switching it decides which
    // "Shared" is found. "Hidden" fails on two counts: it is in the other scene and it is not a
    // root.
    eng::SceneManager::SetActiveScene(two);
    EXPECT_EQ(SceneUtils::FindRootObject("Shared"), found[1]);
    EXPECT_EQ(SceneUtils::FindRootObjects("Other").ToList().size(), 1u);
    EXPECT_EQ(SceneUtils::FindRootObject("Hidden"), nullptr);
}

TEST_F(SceneUtilsTest, SingletonIsMadeOnDemandAndRefusesADuplicate) {
    Tracker* first = Tracker::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->Name(), "Tracker");
    EXPECT_EQ(Tracker::FindOrGenerateInstance(), first);
    EXPECT_TRUE(eng::Log::Contains("Tracker: WakingUp [Tracker]"));

    SceneObject* dup = SceneObject::Create("Second");
    dup->AddComponent<Tracker>();  // its creation step raises; the engine logs the error
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Tracker: static instance already exist [Second]"));
    EXPECT_EQ(Tracker::Instance(), first);

    // The reference turns false once its object is destroyed, so the test can see the loss without
    // touching a dead pointer. The next Instance call must then build a new tracker.
    eng::Ref<Tracker> firstRef(first);
    eng::Destroy(first->Owner());
    Step();
    EXPECT_FALSE(firstRef);
    eng::Ref<Tracker> again(Tracker::Instance());
    EXPECT_TRUE(again);
    EXPECT_NE(again, firstRef);
}

}  // namespace
