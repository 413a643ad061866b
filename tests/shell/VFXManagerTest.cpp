/*
 * Tests particle effects from their first show through reuse, eviction and clearing. Set-up
 * registers templates that differ in delay, scale, number of systems and whether they carry an
 * element; the manager creates instances from them by id, and stepping game time lets an element
 * hide itself. A hidden instance stays in the manager's list for a later show of the same id. The
 * handles the tests keep therefore tell three states apart: shown, hidden but reusable, and
 * destroyed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/audio/VFXElement.h"
#include "shell/audio/VFXManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "support/EngineFixture.h"

using eng::LogLevel;
using eng::Vector3;

namespace {

// Steps of a tenth of a second turn frame counts into times: 8 steps are 0.8 s. The tests stay at
// least one step away from a limit, so rounding in the summed time cannot flip a result.
constexpr float kDt = 0.1f;

// The ways in which the registered templates differ. The defaults describe a plain effect with an
// element, one system and no delay, so a test template names just the field it changes.
struct Burst {
    float delay = 0;
    bool element = true;
    int systems = 1;
    Vector3 scale{1, 1, 1};
};

/// A one-shot effect: each system emits for 0.5 s, its particles live 0.5 s.
void RegisterBurst(const std::string& id, Burst b) {
    // The settings are captured by value because the factory outlives this call; a reference to
    // the parameter would dangle by the time an effect is shown.
    eng::Resources::RegisterTemplate("VFX/" + id, [b](eng::Transform* parent) {
        auto* root = eng::SceneObject::Create("Template", parent);
        root->GetTransform()->SetLocalScale(b.scale);
        if (b.element) root->AddComponent<VFXElement>();
        for (int i = 0; i < b.systems; ++i) {
            // The systems sit on child objects, not on the root that carries the element, so the
            // element has to find them below itself.
            auto* child = eng::SceneObject::Create("Sparks", root->GetTransform());
            auto* ps = child->AddComponent<eng::ParticleSystem>();
            ps->SetLoop(false);
            ps->SetDuration(0.5f);
            ps->SetStartLifetime(0.5f);
            ps->SetEmissionCount(5);
            ps->SetStartDelay(b.delay);
            // The alpha of 0.5 differs from the alpha of 1 that ElementControls passes in, which
            // lets that test see whether the old alpha was kept.
            ps->SetStartColor({1, 0, 0, 0.5f});
        }
        return root;
    });
}

class VFXManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Must come first: it resets the statics and builds the engine that the registrations and
        // the manager below rely on.
        EngineFixture::SetUp();
        RegisterBurst("TestBurst", {});
        RegisterBurst("TestOther", {});
        RegisterBurst("TestDelayed", {.delay = 2});
        RegisterBurst("TestBare", {.element = false});
        RegisterBurst("TestEmpty", {.systems = 0});
        RegisterBurst("TestScaled", {.scale = {1.5f, 1.5f, 1.5f}});
        manager = eng::SceneObject::Create("VFXManager")->AddComponent<VFXManager>();
    }
    // Tests the handle before following it, so a destroyed element counts as not shown instead of
    // being dereferenced.
    static bool Shown(const eng::Ref<VFXElement>& e) { return e && e->Owner()->ActiveSelf(); }

    VFXManager* manager = nullptr;
};

TEST_F(VFXManagerTest, FirstStepsShowAnEffectThatHidesItselfWhenDone) {
    ASSERT_EQ(VFXManager::Instance(), manager);
    eng::Ref<VFXElement> e = manager->Show("TestBurst", {1, 2, 3});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Owner()->Name(), "TestBurst");
    EXPECT_EQ(e->GetTransform()->Parent(), manager->GetTransform());
    EXPECT_EQ(e->GetTransform()->Position(), Vector3(1, 2, 3));
    ASSERT_EQ(e->particleSystems().size(), 1u);
    EXPECT_TRUE(e->particleSystems()[0]->IsPlaying());
    // The effect lasts 1 s, 0.5 s of emission plus 0.5 s of particle life. At 0.8 s it is still
    // shown, and at 1.2 s it has hidden itself.
    Step(8, kDt);
    EXPECT_TRUE(Shown(e));
    Step(4, kDt);
    EXPECT_FALSE(Shown(e));
    EXPECT_TRUE(e.IsValid());  // hidden, kept for reuse
}

TEST_F(VFXManagerTest, APlayingInstanceIsNotReusedAFinishedOneIs) {
    auto first = manager->Show("TestBurst", {});
    Step(4, kDt);
    auto second = manager->Show("TestBurst", {});
    EXPECT_NE(first, second);
    // The first has now run 1.1 s and the second 0.7 s, so just the first is past its 1 s and
    // free.
    Step(7, kDt);  // the first is done, the second still plays
    ASSERT_FALSE(Shown(first));
    ASSERT_TRUE(Shown(second));
    auto third = manager->Show("TestBurst", {4, 0, 0});
    EXPECT_EQ(third, first);
    EXPECT_TRUE(Shown(third));
    // A reused instance starts over: its timer is back at zero, its systems play again and it
    // moves to the new position.
    EXPECT_FLOAT_EQ(third->timer(), 0.f);
    EXPECT_TRUE(third->particleSystems()[0]->IsPlaying());
    EXPECT_EQ(third->GetTransform()->Position(), Vector3(4, 0, 0));
    EXPECT_EQ(manager->effects().size(), 2u);

    auto other = manager->Show("TestOther", {});  // another id never takes a free instance of this one
    EXPECT_NE(other, second);
    EXPECT_EQ(manager->effects().size(), 3u);
}

TEST_F(VFXManagerTest, PastTheCapTheOldestIsDestroyedEvenWhilePlaying) {
    ASSERT_EQ(manager->maxEffects, 100);
    std::vector<eng::Ref<VFXElement>> shown;
    // No frame is stepped between the calls, so no instance finishes and none can be reused. The
    // 101st call goes over the cap of 100 and pushes out shown[0], which leaves shown[1] as the
    // oldest.
    for (int i = 0; i < 101; ++i) shown.push_back(manager->Show("TestBurst", {static_cast<float>(i), 0, 0}));
    EXPECT_EQ(manager->effects().size(), 100u);
    EXPECT_EQ(manager->effects().front(), shown[1]);
    EXPECT_EQ(manager->effects().back(), shown[100]);
    // Destruction is only marked here; the handle turns invalid once the next frame has run.
    EXPECT_TRUE(shown[0]->Owner()->IsDestroying());
    Step(1, kDt);
    EXPECT_FALSE(shown[0].IsValid());  // the caller's handle reads as gone
    EXPECT_TRUE(Shown(shown[1]));
}

TEST_F(VFXManagerTest, AStartDelayKeepsTheEffectShownUntilItHasPassed) {
    auto delayed = manager->Show("TestDelayed", {});
    Step(19, kDt);
    EXPECT_TRUE(Shown(delayed));
    // That makes 31 steps or 3.1 s in all, just past the 3 s the effect needs.
    Step(12, kDt);  // delay 2 s, emission 0.5 s, particles 0.5 s
    EXPECT_FALSE(Shown(delayed));

    auto stopped = manager->Show("TestDelayed", {});
    EXPECT_EQ(stopped, delayed);
    // Stop leaves the object shown while the delay runs. It is still there at 1.9 s and gone at
    // 2.1 s, without the further second that a playing effect would take.
    stopped->Stop();  // not playing, but its start delay has not passed
    Step(19, kDt);
    EXPECT_TRUE(Shown(stopped));
    Step(2, kDt);
    EXPECT_FALSE(Shown(stopped));
}

TEST_F(VFXManagerTest, ElementControls) {
    auto e = manager->Show("TestScaled", {});
    EXPECT_EQ(e->origScale(), Vector3(1.5f, 1.5f, 1.5f));
    e->SetScaleFactor(2);
    // The repeat shows that a factor applies to the original scale and does not build up: 1.5 * 2
    // is 3 both times, where compounding would give 6.
    e->SetScaleFactor(2);
    EXPECT_EQ(e->GetTransform()->LocalScale(), Vector3(3, 3, 3));

    // With true the system keeps its own alpha of 0.5 and takes the other channels; with false it
    // takes the whole color.
    e->SetStartColor({0, 1, 0, 1}, true);
    EXPECT_EQ(e->particleSystems()[0]->StartColor(), eng::Color(0, 1, 0, 0.5f));
    e->SetStartColor({0, 0, 1, 1}, false);
    EXPECT_EQ(e->particleSystems()[0]->StartColor(), eng::Color(0, 0, 1, 1));

    e->SetDelay(1.5f);
    EXPECT_FLOAT_EQ(e->particleSystems()[0]->StartDelay(), 1.5f);

    e->Hide();
    EXPECT_FALSE(Shown(e));
    // The element can be shown again directly, without going through the manager, and its systems
    // restart.
    e->Show({0, 5, 0});
    EXPECT_TRUE(Shown(e));
    EXPECT_EQ(e->GetTransform()->Position(), Vector3(0, 5, 0));
    EXPECT_TRUE(e->particleSystems()[0]->IsPlaying());
}

TEST_F(VFXManagerTest, ClearAllHidesEveryInstanceForReuse) {
    auto a = manager->Show("TestBurst", {});
    auto b = manager->Show("TestOther", {});
    manager->ClearAll();
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    // The instance was still playing when it was cleared, yet it is handed out again, so the list
    // stays at two.
    EXPECT_EQ(manager->Show("TestOther", {}), b);
    EXPECT_EQ(manager->effects().size(), 2u);
}

TEST_F(VFXManagerTest, TemplatesWithoutAnElementOrSystems) {
    // This template has no VFXElement, but showing it still yields one that has found the single
    // particle system.
    auto bare = manager->Show("TestBare", {});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->particleSystems().size(), 1u);
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Error, "VFX Element with no particle systems."));

    auto empty = manager->Show("TestEmpty", {});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "VFX Element with no particle systems."));
    // With no systems there is nothing to wait for, so the empty effect hides on the first step,
    // while the bare one is 0.1 s into its 1 s.
    Step(1, kDt);
    EXPECT_FALSE(Shown(empty));
    EXPECT_TRUE(Shown(bare));
}

TEST_F(VFXManagerTest, AMissingTemplateIsLoggedAndChangesNothing) {
    manager->Show("TestBurst", {});
    EXPECT_FALSE(manager->Show("Nope", {}));
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Cant find VFX Nope"));
    EXPECT_EQ(manager->effects().size(), 1u);
    // The overload without a position must leave the list alone as well.
    manager->Show("Nope");
    EXPECT_EQ(manager->effects().size(), 1u);
}

TEST_F(VFXManagerTest, AnEffectPlacedInASceneWorksWithoutThePool) {
    auto* object = eng::SceneObject::Create("HitVFX");
    auto* ps = eng::SceneObject::Create("P", object->GetTransform())->AddComponent<eng::ParticleSystem>();
    ps->SetLoop(false);
    ps->SetDuration(0.2f);
    ps->SetStartLifetime(0.2f);
    eng::Ref<VFXElement> e = object->AddComponent<VFXElement>();
    // Emission and particle life add up to 0.4 s, so the effect has played and hidden itself by
    // 0.6 s without any call to Show.
    Step(6, kDt);
    EXPECT_FALSE(Shown(e));
    e->Show();
    EXPECT_TRUE(ps->IsPlaying());
    Step(1, kDt);
    EXPECT_TRUE(Shown(e));
}

TEST_F(VFXManagerTest, ASecondManagerDestroysItself) {
    // The error is logged as soon as the component is added, but the duplicate is gone only after
    // a frame. The first manager stays the instance throughout.
    eng::Ref<VFXManager> second = eng::SceneObject::Create("VFXManager2")->AddComponent<VFXManager>();
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Duplicate VFXManager Objects"));
    Step(1, kDt);
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(VFXManager::Instance(), manager);
}

}  // namespace
