#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/localization/Localization.h"
#include "platform/ui/localization/LocalizedText.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/scene/GameUtilsAnimator.h"
#include "sdk/foundation/utilities/scene/GameUtilsAudio.h"
#include "sdk/foundation/utilities/scene/GameUtilsBounds.h"
#include "sdk/foundation/utilities/scene/GameUtilsLabel.h"
#include "sdk/foundation/components/LeanLocalizedPartialText.h"
#include "support/EngineFixture.h"

using eng::Bounds;
using eng::SceneObject;
using eng::Vector3;
using Quorvin::SDK::Components::LeanLocalizedPartialText;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

class BoxRenderer : public eng::Renderer {
public:
    // Reported as it stands, so a test sets the bounds directly and moving the node does not shift
    // them.
    Bounds box;
    Bounds GetBounds() const override { return box; }
};
// Has no behaviour of its own; its type is what the bounds helper is told to skip.
class Ignored : public eng::GameBehaviour {};

class PresentationTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Localization::Reset();
        // Greeting is the only key in both languages, so a lookup of "Missing" finds no
        // translation.
        eng::Localization::LoadJson(nlohmann::json{{"English", {{"Greeting", "Hello"}}},
                                                   {"German", {{"Greeting", "Hallo"}}}});
        eng::Localization::SetCurrentLanguage("English");
    }
    void TearDown() override {
        // The table and language are reached through static calls, so they are cleared here to
        // keep one test's language from leaking into the next.
        eng::Localization::Reset();
        EngineFixture::TearDown();
    }
    // Builds a label whose object also carries one localizing component: the partial kind, which
    // holds a prefix and suffix, or the plain kind. SetTranslatedText needs such a component
    // beside the label and throws without it.
    static eng::Label* MakeLabel(const char* name, bool partial) {
        SceneObject* object = SceneObject::Create(name);
        auto* label = object->AddComponent<eng::Label>();
        if (partial)
            object->AddComponent<LeanLocalizedPartialText>();
        else
            object->AddComponent<eng::LocalizedText>();
        return label;
    }
};

TEST_F(PresentationTest, PartialTextWrapsEveryTranslation) {
    eng::Label* label = MakeLabel("Title", true);
    // The suffix comes before the prefix in the argument list, after the optional fallback.
    // Swapping the last two would give "]Hello[".
    GameUtils::SetTranslatedText(label, "Greeting", std::nullopt, "]", "[");
    EXPECT_EQ(label->Text(), "[Hello]");
    // SetTranslatedText is not called again: the language change alone refreshes the label, and
    // the stored prefix and suffix are put around the new word.
    eng::Localization::SetCurrentLanguage("German");
    EXPECT_EQ(label->Text(), "[Hallo]");

    auto* partial = label->GetComponent<LeanLocalizedPartialText>();
    EXPECT_EQ(partial->nPrefix, "[");
    // Empty prefix and suffix leave the component's values alone.
    GameUtils::SetTranslatedText(label, "Greeting");
    EXPECT_EQ(partial->nSuffix, "]");
    // A one-sided call sets both.
    GameUtils::SetTranslatedText(label, "Greeting", std::nullopt, "!");
    // Passing only the suffix "!" also overwrites the earlier "[" with an empty prefix, so the
    // label reads "Hallo!" and not "[Hallo!".
    EXPECT_EQ(partial->nPrefix, "");
    EXPECT_EQ(label->Text(), "Hallo!");

    eng::Label* plain = MakeLabel("Plain", true);
    // On a component whose prefix and suffix were never set, leaving both out shows the bare
    // translation. The language is still German here.
    GameUtils::SetTranslatedText(plain, "Greeting");
    EXPECT_EQ(plain->Text(), "Hallo");
}

TEST_F(PresentationTest, TranslatedTextFallsBackAndNeedsALocalizedText) {
    eng::Label* label = MakeLabel("Label", false);
    // With neither a translation nor a fallback, the key itself becomes the text.
    GameUtils::SetTranslatedText(label, "Missing");
    EXPECT_EQ(label->Text(), "Missing");
    // The fallback takes the place of the key. The suffix has no effect because this object
    // carries the plain component, not the partial one.
    GameUtils::SetTranslatedText(label, "Missing", std::string("Fallback"), "ignored");
    EXPECT_EQ(label->Text(), "Fallback");
    // A translation that exists wins over the fallback.
    GameUtils::SetTranslatedText(label, "Greeting", std::string("Fallback"));
    EXPECT_EQ(label->Text(), "Hello");

    SceneObject* bare = SceneObject::Create("Bare");
    auto* bareLabel = bare->AddComponent<eng::Label>();
    bareLabel->SetText("kept");
    // The exception must come before the label is written, so a failed call leaves the old text in
    // place.
    EXPECT_THROW(GameUtils::SetTranslatedText(bareLabel, "Greeting"), Quorvin::SDK::MissingMemberException);
    EXPECT_EQ(bareLabel->Text(), "kept");
}

TEST_F(PresentationTest, HierarchyBoundsCombineActiveRenderedChildren) {
    SceneObject* root = SceneObject::Create("Root");
    // A position away from the origin lets the empty result be told apart from a default box at
    // zero.
    root->GetTransform()->SetPosition({1, 2, 3});
    SceneObject* hidden = SceneObject::Create("Hidden", root->GetTransform());
    hidden->AddComponent<BoxRenderer>()->box = Bounds({50, 0, 0}, {2, 2, 2});
    hidden->SetActive(false);
    // The only renderer sits on an inactive child: an empty box at the node.
    Bounds empty = GameUtils::GetHierarchyBounds(root->GetTransform());
    EXPECT_EQ(empty.center, Vector3(1, 2, 3));
    EXPECT_EQ(empty.Size(), Vector3::Zero());

    // Bounds takes a centre and a full size, so this box spans -1 to 1 on each axis.
    root->AddComponent<BoxRenderer>()->box = Bounds({0, 0, 0}, {2, 2, 2});
    SceneObject* a = SceneObject::Create("A", root->GetTransform());
    a->AddComponent<BoxRenderer>()->box = Bounds({5, 0, 0}, {2, 2, 2});
    // Placed far out on z, so a failed name filter would show as a minimum z of -41. The tagged
    // object below does the same on y for the type filter.
    SceneObject* prefixed = SceneObject::Create("FX_glow", root->GetTransform());
    prefixed->AddComponent<BoxRenderer>()->box = Bounds({0, 0, -40}, {2, 2, 2});
    SceneObject* tagged = SceneObject::Create("Tagged", root->GetTransform());
    tagged->AddComponent<Ignored>();
    tagged->AddComponent<BoxRenderer>()->box = Bounds({0, -40, 0}, {2, 2, 2});
    SceneObject* off = SceneObject::Create("Off", root->GetTransform());
    // Node and box lie at different heights: using the node gives a top of 10, using the disabled
    // renderer's box would give 91.
    off->GetTransform()->SetPosition({0, 10, 0});
    auto* offRenderer = off->AddComponent<BoxRenderer>();
    offRenderer->box = Bounds({0, 90, 0}, {2, 2, 2});
    offRenderer->SetEnabled(false);

    // The root gives -1 to 1 on each axis, A stretches x to 6 and Off lifts y to 10. FX_glow drops
    // out by its name prefix and Tagged by its Ignored component.
    Bounds box = GameUtils::GetHierarchyBounds(root->GetTransform(), {"FX_"}, {GameUtils::ComponentType<Ignored>()});
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.Max(), Vector3(6, 10, 1));  // the disabled renderer adds its node's position

    // Without filters Tagged pulls the minimum y to -41 and FX_glow the minimum z to -41, while x
    // stays at the root's -1.
    Bounds all = GameUtils::GetHierarchyBounds(root->GetTransform());
    EXPECT_EQ(all.Min(), Vector3(-1, -41, -41));

    // The start is never skipped, even when inactive.
    EXPECT_EQ(GameUtils::GetHierarchyBounds(hidden->GetTransform()).center, Vector3(50, 0, 0));
    EXPECT_THROW(GameUtils::GetHierarchyBounds(nullptr), Quorvin::SDK::NullReferenceException);
}

TEST_F(PresentationTest, ResetAllTriggersLeavesOtherParameters) {
    // The Open trigger leads from any state to the Open state and Idle is the default, so the
    // current state tells whether the trigger survived. Shown is a bool, there to prove that other
    // parameter types keep their values.
    const auto controller = eng::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"parameters": [{"name": "Open", "type": "trigger"}, {"name": "Shown", "type": "bool"},
                                                  {"name": "Close", "type": "trigger"}],
                                  "layers": [{"name": "Base Layer", "defaultState": "Idle",
                                    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Open", "length": 1}],
                                    "anyState": [{"to": "Open", "conditions": [{"parameter": "Open"}],
                                                  "canTransitionToSelf": false}]}]})"),
        "Popup");
    ASSERT_TRUE(controller);
    // Both animators share one controller, and the second shows that a reset clears only the given
    // animator's triggers.
    auto* reset = SceneObject::Create("Reset")->AddComponent<eng::Animator>();
    auto* kept = SceneObject::Create("Kept")->AddComponent<eng::Animator>();
    for (eng::Animator* animator : {reset, kept}) {
        animator->SetRuntimeAnimatorController(controller);
        animator->SetTrigger("Open");
        animator->SetBool("Shown", true);
    }
    GameUtils::ResetAllTriggers(reset);
    // States are compared after a frame has run, so a trigger that is still set has had its chance
    // to cause the transition.
    Step();
    EXPECT_EQ(reset->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_TRUE(reset->GetBool("Shown"));
    EXPECT_EQ(kept->GetCurrentAnimatorStateInfo(0).name, "Open");

    auto* bare = SceneObject::Create("Bare")->AddComponent<eng::Animator>();
    EXPECT_NO_THROW(GameUtils::ResetAllTriggers(bare));  // no controller: nothing to clear
}

TEST_F(PresentationTest, AudioPitchIsClampedIntoItsRange) {
    auto* source = SceneObject::Create("Voice")->AddComponent<eng::AudioSource>();
    // Each row holds the pitch asked for and the pitch expected. The range is 0.3 to 3 with both
    // ends included: 5 drops to 3, while 0 and -2 rise to 0.3.
    const std::pair<float, float> rows[] = {{5, 3}, {0, 0.3f}, {1.5f, 1.5f}, {-2, 0.3f}, {3, 3}, {0.3f, 0.3f}};
    for (auto [pitch, expected] : rows) {
        GameUtils::SetAudioPitch(source, pitch);
        EXPECT_FLOAT_EQ(source->Pitch(), expected) << pitch;
    }
}

}  // namespace
