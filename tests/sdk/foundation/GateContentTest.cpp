/*
 * Checks the shipped consent gate as content: that the child objects and references the code
 * relies on exist, and that a first launch works from the first tap to the stored result. The
 * first test inspects the freshly made gate and confirms that its panels stay hidden. The second
 * shows the gate, taps its buttons through the input queue and then reads the preferences. Frames
 * are stepped between the actions, because input and scrolling are handled by the running engine.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/InputQueue.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/consent/AgeSelector.h"
#include "tests/sdk/foundation/GateFixture.h"

namespace {

using AgeSelector = Quorvin::SDK::Components::Common::AgeSelector;
using GateManager = Quorvin::SDK::Components::Common::GateManager;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

class GateContentTest : public gdpr_tests::GateFixture {
protected:
    /// A finger press and release on the middle of the object's rect, one frame each.
    void Tap(eng::SceneObject* object) {
        // A failed ASSERT leaves only this helper, so the calling test goes on after it.
        ASSERT_NE(object, nullptr);
        // The cast requires a UI object, whose transform is a RectTransform. Corners 0 and 2 lie
        // diagonally opposite, so their average is the centre.
        const auto corners = static_cast<eng::RectTransform*>(object->GetTransform())->GetWorldCorners();
        const float x = (corners[0].x + corners[2].x) * 0.5f;
        const float y = (corners[0].y + corners[2].y) * 0.5f;
        auto& input = engine->GetSystem<eng::InputQueue>();
        // The event names a point and not the object, so whatever lies on top there receives it.
        // That is how an overlay can take a tap aimed at the button beneath.
        input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, x, y});
        Step();
        input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, x, y});
        Step();
    }
};

TEST_F(GateContentTest, EveryNamedChildIsThere) {
    GateManager* gate = MakeGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->DEBUG_GATE_PANEL, GateManager::GateMode::None) << "the shipped gate forces nothing";
    EXPECT_EQ(gate->DefaultGateSetting, GateManager::GateMode::AgeYear);
    EXPECT_TRUE(gate->IsSeniorWhenNoAgeGate);
    for (const std::string* text : {&gate->PrivacyPolicyLink, &gate->TermsLink, &gate->RewardsPolicyLink, &gate->PageTitle})
        EXPECT_FALSE(text->empty());

    eng::SceneObject* privacy = gate->PrivacyGate.Get();
    eng::SceneObject* age = gate->AgeGate.Get();
    eng::SceneObject* gdpr = gate->GDPRGate.Get();
    ASSERT_TRUE(privacy && age && gdpr);
    EXPECT_EQ(privacy->Name(), "PrivacyGate");
    EXPECT_EQ(age->Name(), "AgeGate");
    EXPECT_EQ(gdpr->Name(), "GDPRGate");
    for (const char* name : {"ContinueButton", "AgreeToggle", "PrivacyPolicyButton", "TermsButton"})
        EXPECT_NE(Child(privacy, name)->GetComponent<eng::Button>(), nullptr) << name;
    EXPECT_NE(Child(Child(privacy, "AgreeToggle"), "Checkmark"), nullptr);
    for (const char* name : {"YesButton", "NoButton", "PrivacyPolicyButton"})
        EXPECT_NE(Child(gdpr, name)->GetComponent<eng::Button>(), nullptr) << name;
    EXPECT_NE(Child(age, "MessageYear"), nullptr);
    // Hidden in the shipped content; showing the age gate by year turns it on, as the next test
    // confirms.
    EXPECT_FALSE(Child(age, "MessageYear")->ActiveSelf());
    auto* selector = GameUtils::DeepChild<AgeSelector>(age, "YearSelector");
    ASSERT_NE(selector, nullptr);
    // Compared with the exact component on the named child, since a reference to some other button
    // would pass a mere null check.
    EXPECT_EQ(selector->agreeButton.Get(), Child(age, "ContinueButton")->GetComponent<eng::Button>());
    EXPECT_EQ(selector->agreeOverlayButton.Get(), Child(age, "ContinueOverlay")->GetComponent<eng::Button>());
    ASSERT_NE(selector->scroller.Get(), nullptr);
    EXPECT_NE(Child(selector->scroller->Owner(), "Item"), nullptr);
    EXPECT_NE(selector->itemTemplate, nullptr);
    for (const char* name : {"NextButton", "PrevButton"}) EXPECT_NE(Child(selector->Owner(), name), nullptr);

    Step();
    // With no call to ShowIfNeeded, all three panels must still be hidden after a frame has run.
    for (eng::SceneObject* panel : {privacy, age, gdpr}) EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Error, "")) << "the animators and templates load cleanly";
}

TEST_F(GateContentTest, FreshLaunchAgeGateStoresTheBirthYearAndTheApproval) {
    // A first launch means that no approval is stored; one left behind would make the rest of the
    // test meaningless.
    ASSERT_FALSE(eng::Preferences::HasKey("GateApproved"));
    GateManager* gate = MakeGate();
    Step();
    // A counter instead of a flag, so a callback that ran twice would be caught.
    int completions = 0;
    gate->ShowIfNeeded([&] { ++completions; });
    Step(2);
    eng::SceneObject* age = gate->AgeGate.Get();
    ASSERT_TRUE(age->ActiveInHierarchy());
    EXPECT_TRUE(Child(age, "MessageYear")->ActiveSelf());

    Tap(Child(age, "ContinueButton"));  // no year yet: the overlay takes the tap
    EXPECT_FALSE(eng::Preferences::HasKey("BirthYear"));

    Tap(Child(age, "NextButton"));
    Tap(Child(age, "NextButton"));
    // Gives the scroller time to settle before the selected year is read.
    Step(30);
    auto* selector = GameUtils::DeepChild<AgeSelector>(age, "YearSelector");
    // Read from the selector, so the test holds for whatever years it offers. The index must not
    // be negative here, as the cast would turn it into a huge position.
    const int year = selector->values()[static_cast<size_t>(selector->selectedIndex())];
    ASSERT_GT(year, 1900);

    Tap(Child(age, "ContinueButton"));
    // The default of -1 cannot equal a year, so a value that was never stored fails the check.
    EXPECT_EQ(eng::Preferences::GetInt("BirthYear", -1), year);
    EXPECT_TRUE(eng::Preferences::HasKey("GateApproved"));
    // The stored text is the name of the gate mode and a colon, with nothing after it in this
    // flow.
    EXPECT_EQ(eng::Preferences::GetString("GateApprovedParams", ""), "AgeYear:");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(GateManager::IsApprovedByUser());
    EXPECT_TRUE(GateManager::IsAgeDetermined());
}

}  // namespace
