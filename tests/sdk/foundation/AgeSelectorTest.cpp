/*
 * Checks the age picker, from its list of years or months to the moving row of views and the
 * button that confirms the choice. Most tests build a gate, show its picker and click the arrows,
 * then let frames pass while the position eases towards the selected index. The data tests call
 * the init methods directly and need no gate. An empty entry with value -1 stands for no choice
 * and keeps the button disabled until a real entry is selected.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/WallClock.h"
#include "sdk/foundation/consent/AgeSelector.h"
#include "tests/sdk/foundation/GateFixture.h"

namespace {

using AgeSelector = Quorvin::SDK::Components::Common::AgeSelector;
using GateManager = Quorvin::SDK::Components::Common::GateManager;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

class AgeSelectorTest : public gdpr_tests::GateFixture {
protected:
    // Pins the clock to June 2025 after the base set-up, since the year list is counted from the
    // current year. The expected labels would otherwise change every January.
    void SetUp() override {
        GateFixture::SetUp();
        eng::WallClock::Pin(eng::DateTime(2025, 6, 15, 12, 0, 0, eng::DateTimeKind::Utc).Ticks());
    }

    /// The picker of a gate made from content, shown and started.
    AgeSelector* ShowPicker(int visibleCount = 3) {
        gate = MakeGate();
        Step();
        age = gate->AgeGate.Get();
        AgeSelector* selector = GameUtils::DeepChild<AgeSelector>(age, "YearSelector");
        // Must be set before the object is activated and stepped, because the views are built from
        // it. There are two more views than visible entries: 3 gives 5 items and 1 gives 3.
        selector->visibleCount = visibleCount;
        age->SetActive(true);
        Step();
        return selector;
    }

    static std::string Label(const AgeSelector::SelectorData& item) { return item.text->Text(); }
    // Layer 1 carries the focus effect: 1 for the centred entry, 0 for its neighbours at rest.
    static float Weight(const AgeSelector::SelectorData& item) { return item.animator->GetLayerWeight(1); }

    GateManager* gate = nullptr;
    // Filled by ShowPicker, so clicks on children of this object need that call first.
    eng::SceneObject* age = nullptr;
};

// The years run from 2023 down to 1925, which is 99 entries, and the empty one makes 100. With the
// default position of 18 it sits at index 17, right after 2007, the year that lies 18 before 2025.
// Entries behind it move one place back, which puts 2006 at index 18.
TEST_F(AgeSelectorTest, NinetyNineYearsWithTheEmptyEntryEighteenYearsBack) {
    StartRemoteConfig({});
    AgeSelector* selector = ShowPicker();
    const auto& labels = selector->labels();
    ASSERT_EQ(labels.size(), 100u);
    EXPECT_EQ(labels.front(), "2023");
    EXPECT_EQ(selector->defaultIndex(), 17);
    EXPECT_EQ(labels[16], "2007");
    EXPECT_EQ(labels[17], "---");
    EXPECT_EQ(labels[18], "2006");
    EXPECT_EQ(labels.back(), "1925");
    EXPECT_EQ(selector->values()[17], -1);
    EXPECT_EQ(selector->values()[18], 2006);
    EXPECT_EQ(selector->selectedIndex(), 17);
}

// Within the accepted range the index is the setting less one: 2 gives 1 and 99 gives 98. The
// settings 0, 100 and 200 would land outside the 99 years and give index 0 instead.
TEST_F(AgeSelectorTest, EmptyEntryPlacement) {
    struct Row {
        const char* defaultAgePos;
        int defIx;
    };
    // Positions outside 0..999 read as the default 18, so the arithmetic on them cannot overflow.
    for (const Row& row : {Row{"0", 0}, Row{"1", 0}, Row{"200", 0}, Row{"2", 1}, Row{"99", 98}, Row{"100", 0},
                           Row{"-2147483648", 17}, Row{"2147483647", 17}, Row{"-1", 17}, Row{"1000", 17}}) {
        SCOPED_TRACE(row.defaultAgePos);
        // Clears the configuration of the previous row, so that each row is judged by its own
        // setting.
        Quorvin::SDK::FirebaseHelper::ResetForTests();
        StartRemoteConfig({{"DefaultAgePos", row.defaultAgePos}});
        auto* selector = eng::SceneObject::Create("Picker")->AddComponent<AgeSelector>();
        selector->InitYearData();
        EXPECT_EQ(selector->defaultIndex(), row.defIx);
        EXPECT_EQ(selector->labels()[static_cast<size_t>(row.defIx)], "---");
        EXPECT_EQ(selector->labels().size(), 100u);
    }
}

TEST_F(AgeSelectorTest, NextAndPrevWrapAroundAndPlayTheSound) {
    std::vector<std::string> sounds;
    AgeSelector::PlaySoundAction() = [&](const std::string& name) { sounds.push_back(name); };
    AgeSelector* selector = ShowPicker();
    // Starting at index 17, the first 17 clicks reach 0 and the eighteenth wraps to 99.
    for (int i = 0; i < 18; ++i) Click(age, "PrevButton");
    EXPECT_EQ(selector->selectedIndex(), 99);
    Click(age, "NextButton");
    EXPECT_EQ(selector->selectedIndex(), 0);
    EXPECT_EQ(sounds.size(), 19u);
    EXPECT_EQ(sounds.front(), "AgeChange");
}

// A chase step covers a quarter of the remaining gap, measured the short way round the ring. From
// 99.6 to 0 the gap is 0.4 through 100, so the step is 0.1. From 0.5 back to 99 it is -1.5, so the
// step is -0.375 and the result 0.125.
TEST_F(AgeSelectorTest, ChaseTakesTheShortWayRound) {
    const AgeSelector::ChaseStep forward = AgeSelector::Chase(99.6f, 0, 100, true);
    EXPECT_NEAR(forward.pos, 99.7f, 1e-4f) << "towards 100, not back towards 0";
    EXPECT_TRUE(forward.refresh);
    EXPECT_FALSE(forward.isLocated);

    const AgeSelector::ChaseStep backward = AgeSelector::Chase(0.5f, 99, 100, true);
    EXPECT_NEAR(backward.pos, 0.125f, 1e-4f);

    const AgeSelector::ChaseStep plain = AgeSelector::Chase(10.0f, 14, 100, true);
    EXPECT_FLOAT_EQ(plain.pos, 11.0f);

    // A gap of 0.001 counts as arrival: the position snaps to the target and one last refresh is
    // requested. If the picker was already located, as in the next case, the same gap changes
    // nothing and costs no refresh.
    const AgeSelector::ChaseStep arriving = AgeSelector::Chase(5.001f, 5, 100, false);
    EXPECT_FLOAT_EQ(arriving.pos, 5.0f);
    EXPECT_TRUE(arriving.isLocated);
    EXPECT_TRUE(arriving.refresh);

    const AgeSelector::ChaseStep resting = AgeSelector::Chase(5.001f, 5, 100, true);
    EXPECT_FLOAT_EQ(resting.pos, 5.001f);
    EXPECT_FALSE(resting.refresh);
}

TEST_F(AgeSelectorTest, ViewsFollowThePositionAndTheChoiceEnablesTheButton) {
    AgeSelector* selector = ShowPicker();
    ASSERT_EQ(selector->items().size(), 5u);
    std::vector<std::string> shown;
    for (const auto& item : selector->items()) shown.push_back(Label(item));
    // The five views cover the indexes 15 to 19, two on either side of the empty entry at 17.
    EXPECT_EQ(shown, (std::vector<std::string>{"2008", "2007", "---", "2006", "2005"}));
    // Three visible entries are spaced one item width apart.
    const float width = selector->items()[0].rect->GetRect().width;
    EXPECT_FLOAT_EQ(selector->items()[0].rect->AnchoredPosition().x, -2 * width);
    EXPECT_FLOAT_EQ(selector->items()[4].rect->AnchoredPosition().x, 2 * width);
    EXPECT_FLOAT_EQ(Weight(selector->items()[2]), 1.f);
    EXPECT_FLOAT_EQ(Weight(selector->items()[1]), 0.f);

    auto* agree = GameUtils::DeepChild<eng::Button>(age, "ContinueButton");
    eng::SceneObject* overlay = Child(age, "ContinueOverlay");
    auto* animator = selector->GetComponent<eng::Animator>();
    EXPECT_FALSE(agree->Interactable());
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(animator->GetBool("Disabled"));
    // Reading the value at the empty entry returns -1 and logs an error, so the log is checked
    // after this call.
    EXPECT_EQ(selector->GetSelectedValue(), -1);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Invalid value selected: ---"));

    Click(age, "NextButton");
    Click(age, "NextButton");
    // Easing needs many frames to close the gap of two entries. Only after the snap is the
    // position exactly 19.
    Step(60);
    EXPECT_FLOAT_EQ(selector->position(), 19.f);
    EXPECT_EQ(Label(selector->items()[2]), "2005");
    EXPECT_EQ(selector->GetSelectedValue(), 2005);
    EXPECT_TRUE(selector->IsValidResult());
    EXPECT_TRUE(agree->Interactable());
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(animator->GetBool("Disabled"));
    // The template child is gone; only the copies remain.
    EXPECT_EQ(selector->scroller->ChildCount(), 5);
}

// While no choice is made the overlay is active and takes the tap meant for the button. The step
// lets the animator enter the new state before it is read.
TEST_F(AgeSelectorTest, TapOnTheDisabledButtonHighlightsThePicker) {
    AgeSelector* selector = ShowPicker();
    auto* animator = selector->GetComponent<eng::Animator>();
    Click(age, "ContinueOverlay");
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Highlight"));
}

TEST_F(AgeSelectorTest, OneVisibleEntryStillFadesWithoutDividingByZero) {
    AgeSelector* selector = ShowPicker(1);
    ASSERT_EQ(selector->items().size(), 3u);
    EXPECT_FLOAT_EQ(Weight(selector->items()[1]), 1.f) << "the centred entry is in focus";
    EXPECT_FLOAT_EQ(Weight(selector->items()[0]), 0.f);
    // A zero divisor in the spacing would show up here as infinity or NaN.
    for (const auto& item : selector->items()) EXPECT_TRUE(std::isfinite(item.rect->AnchoredPosition().x));
    // One visible entry: the next one waits three item widths away.
    EXPECT_FLOAT_EQ(selector->items()[2].rect->AnchoredPosition().x, 3 * selector->items()[0].rect->GetRect().width);
}

// The year picker alone holds a valid choice after one click, yet the button stays disabled
// because the month picker still rests on its empty entry. The extra picker is attached after the
// first one has started, so it is consulted at the time of the choice.
TEST_F(AgeSelectorTest, ExtraPickerMustAlsoBeSet) {
    AgeSelector* selector = ShowPicker();
    eng::SceneObject* extraObject = eng::SceneObject::Create("MonthSelector");
    auto* extra = extraObject->AddComponent<AgeSelector>();
    extra->InitMonthData();
    selector->extraSelector = extra;
    Click(age, "NextButton");
    Step(60);
    EXPECT_FALSE(GameUtils::DeepChild<eng::Button>(age, "ContinueButton")->Interactable());
    EXPECT_FALSE(extra->IsValidResult());
}

// Months run backwards behind the empty entry, so the value at index i is 13 - i: index 1 is
// December with 12, index 12 is January with 1.
TEST_F(AgeSelectorTest, MonthEntries) {
    auto* selector = eng::SceneObject::Create("MonthPicker")->AddComponent<AgeSelector>();
    selector->InitMonthData();
    EXPECT_EQ(selector->labels(), (std::vector<std::string>{"---", "Dec", "Nov", "Oct", "Sep", "Aug", "Jul", "Jun",
                                                            "May", "Apr", "Mar", "Feb", "Jan"}));
    EXPECT_EQ(selector->values().front(), -1);
    EXPECT_EQ(selector->values()[1], 12);
    EXPECT_EQ(selector->values().back(), 1);
    EXPECT_EQ(selector->defaultIndex(), 0);
}

}  // namespace
