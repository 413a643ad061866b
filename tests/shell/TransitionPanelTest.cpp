/*
 * Checks the panel that covers the screen during a change: FadeIn raises the cover and runs a
 * callback once covered, and FadeOut takes the cover away again. Each test starts with a panel
 * built from its template and initialised, and with advert calls going to a recorder. The tests
 * then step the engine until the callback has run or the blocker is inactive. The cover must
 * outlast the callback until FadeOut is called, even when the animator that normally drives the
 * fades is damaged.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "shell/startup/AdOffers.h"
#include "shell/navigation/TransitionPanel.h"
#include "content/templates/shell/ShellPanels.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/EngineFixture.h"
#include "FlowFixture.h"

namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

class TransitionPanelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Installed before the panel exists, so the exact list of calls compared later also covers
        // what creating and initialising the panel might send.
        AdOffers::SetBackendForTests(&ads);
        root = eng::Instantiate(content::kTransitionPanelTemplate);
        ASSERT_NE(root, nullptr);
        panel = root->GetComponent<TransitionPanel>();
        panel->Init();
        Step();
    }
    // The blocker's own active flag stands for being covered, whatever the cover's current alpha
    // is.
    bool Covered() const { return panel->Blocker()->ActiveSelf(); }

    eng::SceneObject* root = nullptr;
    TransitionPanel* panel = nullptr;
    shell_tests::RecordingAds ads;
};

TEST_F(TransitionPanelTest, CoversRunsTheLatestCallbackAndUncovers) {
    EXPECT_EQ(TransitionPanel::Instance(), panel);
    EXPECT_TRUE(panel->IsOut());
    EXPECT_FALSE(Covered());
    std::vector<std::string> calls;
    panel->FadeIn([&] { calls.push_back("first"); }, false);
    // The second call arrives before the first has covered, so it replaces the waiting callback:
    // only "second" may run.
    panel->FadeIn([&] { calls.push_back("second"); }, false);
    EXPECT_TRUE(Covered());
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }, 120));
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // A further 60 frames would expose a callback that runs twice or a cover that lifts by itself.
    Step(60);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Covered());  // covered until the target asks to uncover
    EXPECT_FALSE(panel->IsOut());

    panel->FadeOut();
    ASSERT_TRUE(StepUntil([&] { return !Covered(); }, 120));
    EXPECT_TRUE(panel->IsOut());
    // No screen is named yet: the banner is withdrawn.
    EXPECT_EQ(ads.calls, std::vector<std::string>{"hide banner"});
}

TEST_F(TransitionPanelTest, FaceIsOneOfFiveAndItsFaceShows) {
    auto* animator = root->GetComponent<eng::Animator>();
    // The face is picked anew on each fade, so twenty rounds give a value outside 1 to 5 a fair
    // chance to appear.
    for (int i = 0; i < 20; ++i) {
        panel->FadeIn(nullptr, false);
        int face = animator->GetInteger("Face");
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 5);
        // The 40 frames let the fade reach the state that shows the face. Exactly one of the five
        // children may then be active, the one the animator's number names.
        Step(40);
        for (int f = 1; f <= 5; ++f)
            EXPECT_EQ(GameUtils::DeepChild(root, "Face" + std::to_string(f))->ActiveSelf(), f == face) << f;
        panel->FadeOut();
        Step(40);
    }
}

TEST_F(TransitionPanelTest, TheCaptionShowsOnlyOverAnAlmostOpaqueCover) {
    auto* cover = GameUtils::DeepChild<eng::CanvasGroup>(root, "Cover");
    auto* caption = GameUtils::DeepChild<eng::CanvasGroup>(root, "Caption");
    ASSERT_TRUE(cover && caption);
    bool covered = false;
    panel->FadeIn([&] { covered = true; }, false);
    // Keeps the highest caption alpha met while covering. It must end above 0, or a caption that
    // never shows would pass the other checks.
    float seen = 0;
    for (int i = 0; i < 40 && !covered; ++i) {
        Step(1, 1.0f / 60);
        // Below 0.7 the caption must be fully hidden: at a cover alpha of 0.5 it has to be 0,
        // while at 0.9 this loop asks nothing of it.
        if (cover->Alpha() < 0.7f) {
            EXPECT_FLOAT_EQ(caption->Alpha(), 0.0f) << "cover " << cover->Alpha();
        }
        seen = std::max(seen, caption->Alpha());
    }
    ASSERT_TRUE(covered);
    Step(2);
    EXPECT_FLOAT_EQ(caption->Alpha(), 1.0f);
    panel->FadeOut();
    // The same rule is followed on the way out, for 30 frames or half a second, so the caption has
    // to vanish before the cover gets thin.
    for (int i = 0; i < 30; ++i) {
        Step(1, 1.0f / 60);
        if (cover->Alpha() < 0.7f) {
            EXPECT_FLOAT_EQ(caption->Alpha(), 0.0f) << "cover " << cover->Alpha();
        }
    }
    EXPECT_GT(seen, 0.0f);
}

TEST_F(TransitionPanelTest, StaleFadeOutDoesNotUncoverTheNextChange) {
    panel->FadeOut();  // nothing to uncover
    Step(5);
    bool covered = false;
    panel->FadeIn([&] { covered = true; }, false);
    ASSERT_TRUE(StepUntil([&] { return covered; }, 120));
    // If the early FadeOut had been remembered, it would lift this cover within these frames.
    Step(60);
    EXPECT_TRUE(Covered());
}

// A panel whose animator is gone, has no controller (its file missing or unreadable) or one
// whose states never raise the fade events still covers, runs the callback and uncovers.
TEST_F(TransitionPanelTest, AMissingOrBrokenAnimatorStillCoversAndUncovers) {
    // Both triggers are declared, so the panel can set them, but the only state has no events and
    // no way out. The panel therefore never hears that a fade has finished.
    const nlohmann::json silent = nlohmann::json::parse(R"({
        "parameters": [{"name": "FadeIn", "type": "trigger"}, {"name": "FadeOut", "type": "trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]}]})");
    struct Case {
        const char* name;
        std::function<void(eng::Animator*)> damage;
    };
    const std::vector<Case> cases = {
        {"no animator", [](eng::Animator* a) { eng::Destroy(a); }},
        {"no controller", [](eng::Animator* a) { a->SetRuntimeAnimatorController(nullptr); }},
        {"no fade events", [&](eng::Animator* a) { a->SetRuntimeAnimatorController(eng::AnimatorController::FromJson(silent, "Silent")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* other = eng::Instantiate(content::kTransitionPanelTemplate);
        ASSERT_NE(other, nullptr);
        // The damage comes before Init, with a frame between them so that a destroyed animator is
        // really gone when the panel looks for it.
        c.damage(other->GetComponent<eng::Animator>());
        Step();
        // Taken from the new object rather than from Instance(), because the fixture's own panel
        // is alive as well.
        auto* damaged = other->GetComponent<TransitionPanel>();
        damaged->Init();
        bool covered = false;
        damaged->FadeIn([&] { covered = true; }, false);
        EXPECT_TRUE(damaged->Blocker()->ActiveSelf());
        // 180 frames instead of the 120 used for a healthy panel, since here the callback cannot
        // rely on an animation event.
        ASSERT_TRUE(StepUntil([&] { return covered; }, 60 * 3));
        damaged->FadeOut();
        ASSERT_TRUE(StepUntil([&] { return !damaged->Blocker()->ActiveSelf(); }, 60 * 3));
        // Removed before the next case, so damaged panels do not pile up beside each other.
        eng::Destroy(other);
        Step();
    }
}

}  // namespace
