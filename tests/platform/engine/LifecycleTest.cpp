/*
 * Drives the engine frame by frame and compares the order in which scene objects and their
 * behaviours are called with an expected list. Small behaviours append to two shared vectors,
 * calls for named lifecycle callbacks and hookCalls for per-frame ids. The tests create objects,
 * usually clear the vector, then change state or step the engine and read what was added. Some
 * effects are expected at once, such as activation, while scene loads and deferred destruction are
 * expected only after a Step.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Outlives the individual tests, so its order is the order of callbacks across all recorders in
// one test.
std::vector<std::string> calls;

// Logs one line per callback as id, dot, name, so that a single list shows both which behaviour
// ran and when.
class Recorder : public GameBehaviour {
public:
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void OnCreate() override { calls.push_back(id + ".OnCreate"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Its text "boom" is what the test later looks for in the error log.
class Thrower : public GameBehaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The vector is global, so without this a test would start with the callbacks of the one
        // before it.
        calls.clear();
    }
};

TEST_F(LifecycleTest, BuiltSceneOnCreatesAndEnablesInCreationOrderBeforeAnyStart) {
    // The builder makes the child after its parent, so creation order and tree order agree here.
    SceneManager::RegisterScene("TestScene", [](Scene&) {
        auto* a = SceneObject::Create("A");
        a->AddComponent<Recorder>("a");
        auto* b = SceneObject::Create("B", a->GetTransform());
        b->AddComponent<Recorder>("b");
        // Nothing runs while the tree is being built.
        EXPECT_TRUE(calls.empty());
    });
    auto op = SceneManager::LoadSceneAsync("TestScene");
    ASSERT_TRUE(op);
    // Loading is not finished by the request itself; the single Step below completes it and also
    // runs the new objects' first frame.
    EXPECT_FALSE(op->IsDone());
    Step();
    EXPECT_TRUE(op->IsDone());
    // OnCreate and OnEnable come as a pair per behaviour, then each Start, then each Update. A
    // Start may therefore rely on OnCreate having run in the whole scene.
    std::vector<std::string> expected = {"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable",
                                         "a.Start", "b.Start",    "a.Update", "b.Update"};
    EXPECT_EQ(calls, expected);
    EXPECT_NE(SceneManager::GetSceneByName("TestScene"), nullptr);
}

TEST_F(LifecycleTest, ActivationOfAnAncestorRunsEnableAndDisableSynchronously) {
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent->GetTransform());
    auto* r = child->AddComponent<Recorder>("c");
    // Outside a scene or template build, AddComponent runs OnCreate and OnEnable before it
    // returns, with no Step needed.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnCreate", "c.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    // ActiveSelf is the object's own flag and stays true; ActiveInHierarchy also takes the
    // ancestors into account, so the inactive parent turns it false.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    calls.clear();
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
    calls.clear();
    // Disabling the behaviour itself gives the same OnDisable as deactivating an ancestor. The two
    // conditions are separate, and both must hold for it to be enabled again.
    r->SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    calls.clear();
    // Re-activating the parent while the behaviour is disabled calls nothing on it.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, OnCreateWaitsForFirstActivation) {
    auto* object = SceneObject::Create("X");
    // Must come before AddComponent: on an active object the component would get OnCreate and
    // OnEnable at once.
    object->SetActive(false);
    object->AddComponent<Recorder>("x");
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.OnCreate", "x.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefTurnsNull) {
    auto* object = SceneObject::Create("D");
    auto* child = SceneObject::Create("DC", object->GetTransform());
    auto* r = child->AddComponent<Recorder>("d");
    Ref<SceneObject> ref(object);
    // Points at a component on the child, to show that destroying the parent clears references
    // further down the tree too.
    Ref<Recorder> rref(r);
    // Gets Start and the first Update out of the way, so that the list checked at the end holds
    // only the calls of the destroying frame.
    Step();
    calls.clear();
    Destroy(object);
    // Destroy only queues the object. Until the flush, references stay valid and IsDestroying is
    // the way to tell that it is going.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(object->IsDestroying());
    EXPECT_EQ(SceneObject::Find("D"), object);  // still found until the flush
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_EQ(SceneObject::Find("D"), nullptr);
    // The queued object still got this frame's Update, then disable and destroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"d.Update", "d.OnDisable", "d.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    auto* object = SceneObject::Create("Later");
    Ref<SceneObject> ref(object);
    Destroy(object, 0.5f);
    // Twenty frames of 0.02 are 0.4 seconds, short of the 0.5 delay. Six more make 0.52, one frame
    // past the exact 25, which leaves room for float rounding in the summed time.
    Step(20, 0.02f);
    EXPECT_TRUE(ref);
    Step(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInOneUpdateDoesNotStopTheOthers) {
    // Created first, so its Update throws before the recorder's turn in the same frame.
    SceneObject::Create("T")->AddComponent<Thrower>();
    SceneObject::Create("R")->AddComponent<Recorder>("r");
    Step(2);
    // One Update per frame over two frames: the exception neither ends the pass nor stops later
    // frames.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, TemplateInstantiationHoldsCallbacksUntilTreeIsComplete) {
    Resources::RegisterTemplate("Tests/Pair", [](Transform* parent) {
        auto* root = SceneObject::Create("Root", parent);
        root->AddComponent<Recorder>("root");
        auto* kid = SceneObject::Create("Kid", root->GetTransform());
        kid->AddComponent<Recorder>("kid");
        // Unlike a plain AddComponent on an active object, callbacks wait here until the builder
        // has returned the root.
        EXPECT_TRUE(calls.empty());
        return root;
    });
    auto* parent = SceneObject::Create("Parent");
    // Template paths match without regard to case, and a backslash counts as a slash, so this
    // finds "Tests/Pair".
    SceneObject* root = Instantiate("tests\\PAIR", parent->GetTransform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTransform()->Parent(), parent->GetTransform());
    // No Step has run: the held callbacks are delivered before Instantiate returns, parent before
    // child.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.OnCreate", "root.OnEnable", "kid.OnCreate", "kid.OnEnable"}));
    // An unknown path gives null and an error that names the path, not an exception.
    EXPECT_EQ(Instantiate("Tests/Missing"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Tests/Missing"));
}

TEST_F(LifecycleTest, ComponentSearchCoversChildrenParentsAndInactive) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B", a->GetTransform());
    auto* c = SceneObject::Create("C", b->GetTransform());
    // Added before b's recorder on purpose: the searches below must follow the tree, not the order
    // in which components were added.
    auto* rc = c->AddComponent<Recorder>("c");
    auto* rb = b->AddComponent<Recorder>("b");
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), rb);
    // The upward search starts at the object itself, so c's own recorder is found before b's.
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), rc);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 2u);
    // Hides c as well, since c sits below b, so the default search from a has nothing left to
    // return.
    b->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), rb);
    // The path is relative to a and is followed through inactive objects, whereas the lookup by
    // name below skips c because its ancestor is inactive.
    EXPECT_EQ(a->GetTransform()->Find("B/C"), c->GetTransform());
    EXPECT_EQ(SceneObject::Find("C"), nullptr);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPosition) {
    auto* a = SceneObject::Create("A");
    a->GetTransform()->SetPosition(Vector3(10, 0, 0));
    a->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    auto* b = SceneObject::Create("B");
    b->GetTransform()->SetPosition(Vector3(12, 4, 0));
    // With true the world position is kept and the local one recomputed: x is (12 - 10) / 2 = 1
    // and y is (4 - 0) / 2 = 2.
    b->GetTransform()->SetParent(a->GetTransform(), true);
    EXPECT_NEAR(b->GetTransform()->Position().x, 12, 1e-4);
    EXPECT_NEAR(b->GetTransform()->LocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(b->GetTransform()->LocalPosition().y, 2, 1e-4);
    // With false the local values are kept instead, so local x 1 becomes world x 1 once there is
    // no parent.
    b->GetTransform()->SetParent(nullptr, false);
    EXPECT_NEAR(b->GetTransform()->Position().x, 1, 1e-4);
}

// Creates an object without naming a scene or parent, at a moment when the scene is still being
// loaded.
class SpawnsOnCreate : public GameBehaviour {
public:
    void OnCreate() override { SceneObject::Create("Spawned"); }
};

TEST_F(LifecycleTest, ObjectsMadeInOnCreateOfTheFirstSceneLandInIt) {
    SceneManager::RegisterScene("FirstScene", [](Scene&) { SceneObject::Create("Spawner")->AddComponent<SpawnsOnCreate>(); });
    SceneManager::LoadSceneAsync("FirstScene", SceneLoadMode::Single);
    Step();
    SceneObject* spawned = SceneObject::Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    // The spawned object must belong to the loading scene, which means that scene has to be in
    // place before its OnCreate calls run.
    EXPECT_EQ(spawned->GetScene(), SceneManager::GetSceneByName("FirstScene"));
    EXPECT_EQ(SceneManager::GetActiveScene(), spawned->GetScene());
}

TEST_F(LifecycleTest, SceneUnloadDestroysItsObjects) {
    SceneManager::RegisterScene("Unloadable", [](Scene&) { SceneObject::Create("U")->AddComponent<Recorder>("u"); });
    SceneManager::LoadSceneAsync("Unloadable");
    Step();
    ASSERT_NE(SceneObject::Find("U"), nullptr);
    auto op = SceneManager::UnloadSceneAsync("Unloadable");
    ASSERT_TRUE(op);
    // Unloading is also carried out in a Step; afterwards both the objects and the scene's name
    // are gone from lookup.
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneObject::Find("U"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Unloadable"), nullptr);
    // An unregistered name yields a null operation, so callers have to test the result before
    // using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("NotRegistered"), nullptr);
}

}  // namespace

namespace {

// Behaviours using one frame hook each, many enough that the engine drops and compacts the
// others from each hook's list: every used hook still runs every frame in creation order, also
// around behaviours destroyed at once inside their own hook or at the end of the frame.
std::vector<int> hookCalls;

class OnlyPhysics : public GameBehaviour {
public:
    int id = 0;
    void PhysicsUpdate() override { hookCalls.push_back(id); }
};
// With destroyNow set, the behaviour removes its own owner in the middle of the Update pass, while
// the engine is still going through the list.
class OnlyUpdate : public GameBehaviour {
public:
    int id = 0;
    bool destroyNow = false;
    void Update() override {
        // Logged before the destruction, so the last Update of a self-destroying behaviour still
        // shows up.
        hookCalls.push_back(id);
        if (destroyNow) DestroyNow(Owner());
    }
};
class OnlyAfter : public GameBehaviour {
public:
    int id = 0;
    void AfterUpdate() override { hookCalls.push_back(id); }
};

TEST_F(LifecycleTest, EachFrameHookRunsOnlyWhereUsedInCreationOrder) {
    std::vector<int> physics, update, after;
    std::vector<SceneObject*> objects;
    // The remainder by 3 picks the hook, giving 100 behaviours per hook with their ids
    // interleaved. The three vectors keep the expected ids in creation order.
    for (int i = 0; i < 300; ++i) {
        SceneObject* object = SceneObject::Create("B" + std::to_string(i));
        objects.push_back(object);
        switch (i % 3) {
            case 0: object->AddComponent<OnlyPhysics>()->id = i; physics.push_back(i); break;
            case 1: object->AddComponent<OnlyUpdate>()->id = i; update.push_back(i); break;
            case 2: object->AddComponent<OnlyAfter>()->id = i; after.push_back(i); break;
        }
    }
    auto frame = [&] {
        hookCalls.clear();
        engine->Step(0.02f);  // one fixed step a frame
        return hookCalls;
    };
    // Joins the lists in the order the engine runs its hooks within a frame: physics, update,
    // after. The first is taken by value because it is appended to.
    auto concat = [](std::vector<int> a, const std::vector<int>& b, const std::vector<int>& c) {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    };
    for (int f = 0; f < 3; ++f) EXPECT_EQ(frame(), concat(physics, update, after)) << "frame " << f;

    // One destroys itself inside its Update, one is destroyed at the frame's end, and a new
    // one comes last.
    objects[4]->GetComponent<OnlyUpdate>()->destroyNow = true;
    Destroy(objects[7]);
    SceneObject* late = SceneObject::Create("Late");
    late->AddComponent<OnlyUpdate>()->id = 1000;
    // Ids 4 and 7 still run in this frame, since one goes during its own call and the other at the
    // end. The late one already takes part, at the back.
    std::vector<int> withLate = update;
    withLate.push_back(1000);
    EXPECT_EQ(frame(), concat(physics, withLate, after));
    // Removes by value, not by index: the ids 4 and 7 leave the expected list and the rest keep
    // their order.
    std::erase(update, 4);
    std::erase(update, 7);
    update.push_back(1000);
    EXPECT_EQ(frame(), concat(physics, update, after));
    // A second frame shows that the order holds after the removals have settled.
    EXPECT_EQ(frame(), concat(physics, update, after));
}

}  // namespace

namespace {

// A behaviour switched off or back on by an earlier behaviour's Update is skipped, or called,
// in that same frame's Update pass.
class Switcher : public GameBehaviour {
public:
    std::function<void()> action;
    void Update() override {
        hookCalls.push_back(-1);
        if (action) action();
        // Each action is for one frame only; left in place it would run again on the next Update.
        action = nullptr;
    }
};

TEST_F(LifecycleTest, AnUpdateSwitchedOffOrOnEarlierInTheFrameFollowsAtOnce) {
    // Has to be created before the other behaviour, because updates run in creation order and the
    // switch must come first.
    auto* switcher = SceneObject::Create("Switcher")->AddComponent<Switcher>();
    auto* later = SceneObject::Create("Later")->AddComponent<OnlyUpdate>();
    later->id = 1;
    auto frame = [&](std::function<void()> action) {
        switcher->action = std::move(action);
        hookCalls.clear();
        engine->Step(0.02f);
        return hookCalls;
    };
    EXPECT_EQ(frame(nullptr), (std::vector<int>{-1, 1}));
    // The behaviour is disabled after the pass has begun but before its turn, so only the marker
    // is logged.
    EXPECT_EQ(frame([&] { later->SetEnabled(false); }), (std::vector<int>{-1}));
    // Enabling takes effect in the same way: its turn is still to come in this pass, so it runs
    // without waiting a frame.
    EXPECT_EQ(frame([&] { later->SetEnabled(true); }), (std::vector<int>{-1, 1}));
    EXPECT_EQ(frame([&] { later->Owner()->SetActive(false); }), (std::vector<int>{-1}));
    // With no action the owner stays inactive, so the skip lasts beyond the frame that caused it.
    EXPECT_EQ(frame(nullptr), (std::vector<int>{-1}));
    EXPECT_EQ(frame([&] { later->Owner()->SetActive(true); }), (std::vector<int>{-1, 1}));
}

}  // namespace
