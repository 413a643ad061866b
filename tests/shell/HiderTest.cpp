/*
 * Checks how a Hider fades an object in and out, and how a HideElementsController keeps marked
 * children switched off. A test builds scene objects, calls Show or Hide, then advances frames
 * with Step and reads the state and alpha they produced. Changes that need no time can be read
 * straight after the call, while fades, delays and destruction need frames first. The count of
 * enabled hiders is static, so it spans the hiders of a test.
 */
#include <gtest/gtest.h>

#include "shell/ui/HideElement.h"
#include "shell/ui/HideElementsController.h"
#include "shell/ui/Hider.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace {

// Not exact in binary, so tests using it step past a deadline instead of landing on it: a 0.2 s
// fade-out is checked at 0.25 s.
constexpr float kDt = 0.05f;

class HiderTest : public testing_support::EngineFixture {
protected:
    // The CanvasGroup gives the Hider something to write its alpha to; with neither a group nor a
    // sprite, alpha() stays 0. A second call overwrites group.
    Hider* MakeHider(const char* name = "Fade") {
        auto* object = eng::SceneObject::Create(name);
        group = object->AddComponent<eng::CanvasGroup>();
        return object->AddComponent<Hider>();
    }
    eng::CanvasGroup* group = nullptr;
};

TEST_F(HiderTest, ShowWithoutDelayOrFadeIsFullAtOnce) {
    Hider* hider = MakeHider();
    hider->FadeInDuration = 0;
    hider->Show(0);
    EXPECT_EQ(hider->state(), Hider::State::SHOW);
    EXPECT_FLOAT_EQ(hider->alpha(), 1.0f);
    EXPECT_TRUE(hider->IsShown());
}

TEST_F(HiderTest, DelayFadesTowardsZeroHoldsThenFadesIn) {
    // Durations and frame time exact in binary, so the state changes fall on known frames.
    constexpr float dt = 0.125f;
    Hider* hider = MakeHider();
    hider->FadeInDuration = 0.5f;
    hider->FadeOutDuration = 0.25f;
    hider->Show(0);
    Step(2, dt);
    EXPECT_FLOAT_EQ(hider->alpha(), 0.5f);  // half visible

    // Interrupts the fade-in half-way. The delay counts from this call, not from when alpha
    // reaches 0, so 1 + 1 + 5 + 1 frames of 0.125 s make up the 1 s.
    hider->Show(1);
    EXPECT_EQ(hider->state(), Hider::State::DELAY);
    Step(1, dt);
    EXPECT_FLOAT_EQ(hider->alpha(), 0.25f);  // towards 0 over min(0.25, 1) s
    Step(1, dt);
    EXPECT_FLOAT_EQ(hider->alpha(), 0.0f);
    Step(5, dt);  // 0.875 s: still holding
    EXPECT_EQ(hider->state(), Hider::State::DELAY);
    Step(1, dt);  // 1 s: the fade-in begins
    EXPECT_EQ(hider->state(), Hider::State::FADE_IN);
    // The frame that ended the delay adds nothing to the fade, so two more frames give 0.25 / 0.5
    // = 0.5.
    Step(2, dt);
    EXPECT_FLOAT_EQ(hider->alpha(), 0.5f);
    Step(2, dt);
    EXPECT_EQ(hider->state(), Hider::State::SHOW);
    EXPECT_FLOAT_EQ(hider->alpha(), 1.0f);
}

TEST_F(HiderTest, HideRemovesClonesWhenTheFadeOutEnds) {
    eng::Template tmpl;
    tmpl.build = [](eng::Transform* parent) { return eng::SceneObject::Create("Sparkle", parent); };
    Hider* hider = MakeHider();
    hider->FadeInDuration = 0;
    hider->Show(0);
    eng::SceneObject* clone = hider->MakeClone(tmpl, {1, 2, 3});
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTransform()->Parent(), hider->GetTransform());
    EXPECT_EQ(clone->GetTransform()->Position(), eng::Vector3(1, 2, 3));
    // The Ref can still be asked after the clone is destroyed, when the raw pointer must no longer
    // be used.
    eng::Ref<eng::SceneObject> ref = clone;

    // False as first argument fades instead of hiding at once, so the clones must stay until the
    // fade ends; true as second has them removed then.
    hider->Hide(false, true);
    EXPECT_EQ(hider->state(), Hider::State::FADE_OUT);
    Step(2, kDt);
    EXPECT_TRUE(ref.IsValid());
    EXPECT_EQ(hider->objectClones().size(), 1u);
    Step(3, kDt);  // past 0.2 s
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(hider->state(), Hider::State::HIDE);
    EXPECT_FALSE(hider->Owner()->ActiveSelf());
}

TEST_F(HiderTest, ScaledCloneSitsUnderARecordedScaler) {
    eng::Template tmpl;
    tmpl.build = [](eng::Transform* parent) { return eng::SceneObject::Create("Coin", parent); };
    Hider* hider = MakeHider();
    eng::Transform* coin = hider->MakeClone<eng::Transform>(tmpl, {4, 0, 0}, {2, 2, 2});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Parent()->Owner()->Name(), "HiderScaler");
    EXPECT_EQ(coin->Parent()->LocalScale(), eng::Vector3(2, 2, 2));
    EXPECT_EQ(coin->Position(), eng::Vector3(4, 0, 0));
    // The scaler is recorded along with the clone, so one scaled clone makes two entries and both
    // are dropped by the hide.
    EXPECT_EQ(hider->objectClones().size(), 2u);
    hider->Hide(true, true);
    Step();
    EXPECT_TRUE(hider->objectClones().empty());
}

TEST_F(HiderTest, AnyActiveCountsEnabledHidersWhateverTheirState) {
    Hider* a = MakeHider("A");
    Hider* b = MakeHider("B");
    EXPECT_EQ(Hider::HidersCount(), 2);
    a->FadeInDuration = 0;
    a->Show(0);
    b->Hide(true, false);
    EXPECT_EQ(Hider::HidersCount(), 1);
    EXPECT_TRUE(Hider::IsAnyActive());  // a is fully shown
    a->Hide(false, false);
    Step(2, kDt);
    EXPECT_TRUE(Hider::IsAnyActive());  // fading out
    Step(4, kDt);
    EXPECT_FALSE(Hider::IsAnyActive());

    b->Show(0);
    EXPECT_TRUE(Hider::IsAnyActive());
    eng::Destroy(b->Owner());  // destroyed while enabled
    // Destruction takes effect with the frame. It must lower the count as disabling does, or
    // IsAnyActive would stay true.
    Step();
    EXPECT_EQ(Hider::HidersCount(), 0);
}

TEST_F(HiderTest, SpriteRendererGivesTheMaximumAlpha) {
    auto* object = eng::SceneObject::Create("Sprite");
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    // The sprite's own alpha is the ceiling of the fade, so fully shown means 0.8 here, not 1, and
    // green keeps its value.
    sprite->SetColor({1, 0.5f, 0.25f, 0.8f});
    auto* hider = object->AddComponent<Hider>();
    hider->FadeInDuration = 0;
    hider->Show(0);
    EXPECT_FLOAT_EQ(hider->maxAlpha, 0.8f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.8f);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.5f);
}

TEST_F(HiderTest, WithoutGroupOrSpriteTheStatesStillRun) {
    auto* hider = eng::SceneObject::Create("Bare")->AddComponent<Hider>();
    hider->Show(0);
    Step(15, kDt);
    EXPECT_EQ(hider->state(), Hider::State::SHOW);
    EXPECT_FLOAT_EQ(hider->alpha(), 0.0f);
}

class HideElementsControllerTest : public testing_support::EngineFixture {};

TEST_F(HideElementsControllerTest, HideModeKeepsMarkedObjectsOff) {
    auto* root = eng::SceneObject::Create("Creature");
    auto* controller = root->AddComponent<HideElementsController>();
    auto* eyes = eng::SceneObject::Create("Eyes", root->GetTransform());
    eyes->AddComponent<HideElement>();
    auto* branch = eng::SceneObject::Create("Branch", root->GetTransform());
    auto* hat = eng::SceneObject::Create("Hat", branch->GetTransform());
    hat->AddComponent<HideElement>();
    // Hat is now inactive through its parent, which shows that the search for marked elements also
    // reaches inactive branches.
    branch->SetActive(false);
    auto* body = eng::SceneObject::Create("Body", root->GetTransform());

    controller->HideHiddenElements();
    EXPECT_TRUE(controller->IsHideMode());
    EXPECT_FALSE(eyes->ActiveSelf());
    EXPECT_FALSE(hat->ActiveSelf());
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(controller->hiddenObjects(), (std::vector<eng::SceneObject*>{eyes, hat}));
    EXPECT_EQ(eyes->GetComponent<HideElement>()->controller(), controller);

    // While hide mode is on the element holds its controller, and the activation is undone before
    // SetActive returns.
    eyes->SetActive(true);
    EXPECT_FALSE(eyes->ActiveSelf());
    EXPECT_TRUE(eng::Log::Contains("<<< Tried to activate object that should be hidden."));

    controller->ShowHiddenElements();
    EXPECT_FALSE(controller->IsHideMode());
    EXPECT_TRUE(eyes->ActiveSelf());
    EXPECT_TRUE(hat->ActiveSelf());
    EXPECT_EQ(eyes->GetComponent<HideElement>()->controller(), nullptr);
    EXPECT_TRUE(controller->hiddenObjects().empty());
    eyes->SetActive(false);
    eyes->SetActive(true);
    EXPECT_TRUE(eyes->ActiveSelf());
}

}  // namespace
