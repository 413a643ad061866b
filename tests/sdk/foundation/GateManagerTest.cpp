/*
 * Plays the consent gate from remote values and stored answers through to its completion, then
 * compares the recorded events, the stored preferences, the TCF string and the panels that
 * appeared. A showing follows one order: Configure fills the remote values and the consent script,
 * MakeGate builds the gate, Step runs a frame, and Play or ShowIfNeeded starts it. Completions are
 * counted in a fixture member, so a double or lost callback is visible. Two tables cover the GDPR
 * decision and the rule for showing at all. Single tests cover panel handling, links, renewed
 * consent and the seniority calculation.
 */
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/prefs/SharedPreferences.h"
#include "platform/engine/time/WallClock.h"
#include "sdk/foundation/consent/AgeSelector.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "tests/sdk/foundation/GateFixture.h"

namespace {

using GateManager = Quorvin::SDK::Components::Common::GateManager;
using AgeSelector = Quorvin::SDK::Components::Common::AgeSelector;
using Mode = GateManager::GateMode;
using Strings = std::vector<std::string>;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// The IAB TCF key holds one character per purpose, 1 for consent and 0 for none, so eleven ones
// mean that every listed purpose is granted.
constexpr const char* kTcf = "IABTCF_PurposeConsents";
constexpr const char* kEleven = "11111111111";

// Off leaves AdmobUMPEnabled out of the remote values; the other four switch the platform on and
// choose how its fake answers.
enum class Ump { Off, FormApproves, FormRejects, NotRequired, UpdateError };
enum class Eu { Waiting, No, Yes };
// Absent and False are different cases: outside the EU with the platform off, a missing GDPRAsEU
// still asks for consent, while "false" skips the question.
enum class AsEu { Absent, True, False };

// Gives nullopt for a missing key, so a test can tell "never written" from a stored 0, which means
// a rejection.
std::optional<int> StoredInt(const char* key) {
    if (!eng::Preferences::HasKey(key)) return std::nullopt;
    return eng::Preferences::GetInt(key, -99);
}

// The TCF string lives in SharedPreferences, a separate store from the Preferences that StoredInt
// reads. Nullopt means that nothing was written, which differs from a string of zeros.
std::optional<std::string> StoredConsents() {
    if (!eng::SharedPreferences::Contains(kTcf)) return std::nullopt;
    return eng::SharedPreferences::GetString(kTcf, "");
}

class GateTest : public gdpr_tests::GateFixture {
protected:
    /// Remote values and stored answers for a showing.
    void Configure(Mode mode, Ump ump, Eu eu, AsEu asEu, std::map<std::string, std::string> extra = {}) {
        // The mode travels as its enum number in text, as a remote value would. It replaces an
        // entry of the same name in extra, which is this function's own copy.
        extra["ShowGatePanelSetting"] = std::to_string(static_cast<int>(mode));
        if (ump != Ump::Off) extra["AdmobUMPEnabled"] = "true";
        if (asEu != AsEu::Absent) extra["GDPRAsEU"] = asEu == AsEu::True ? "true" : "false";
        StartRemoteConfig(extra);
        // Waiting writes nothing, so the gate finds no EU answer at all. The value is stored after
        // the frames that StartRemoteConfig runs.
        if (eu != Eu::Waiting) eng::Preferences::SetInt("AdIsEU", eu == Eu::Yes ? 1 : 0);
        eng::ConsentScript script;
        // Only NotRequired spares the player the form; in the error case the status stays Required
        // and the error below decides.
        script.statusAfterUpdate = ump == Ump::NotRequired ? eng::ConsentStatus::NotRequired : eng::ConsentStatus::Required;
        script.answerApproves = ump != Ump::FormRejects;
        if (ump == Ump::UpdateError) script.updateError = eng::ConsentError{2, "offline"};
        consent->SetScript(script);
        // Answers do not arrive inside the call that asks for them, so a test has to run Settle
        // before it can expect a result.
        consent->Callbacks().SetMode(eng::CallbackMode::Worker);
    }

    /// Shows the gate and answers each panel as it appears, like a player: the year 2000 on the
    /// age panel, the given answer on the GDPR panel, the box and continue on the privacy panel.
    void Play(GateManager* gate, bool gdprYes) {
        gate->ShowIfNeeded([this] { ++completions; });
        // A panel may stay active for several frames; remembering its name makes sure it is
        // answered and listed once.
        std::set<std::string> handled;
        // The limit of 30 rounds turns a gate that never completes into a failed count instead of
        // an endless loop.
        for (int frame = 0; frame < 30 && completions == 0; ++frame) {
            Settle(1);
            // Panels are visited in the order in which the gate can open them. Activity is checked
            // on reaching each one, so a panel opened by the previous answer can be handled in the
            // same round.
            for (eng::SceneObject* panel : {gate->AgeGate.Get(), gate->GDPRGate.Get(), gate->PrivacyGate.Get()}) {
                if (!panel->ActiveInHierarchy() || handled.contains(panel->Name())) continue;
                handled.insert(panel->Name());
                panelsShown.push_back(panel->Name());
                if (panel == gate->AgeGate.Get()) PickYear(panel, 2000);
                if (panel == gate->GDPRGate.Get()) Click(panel, gdprYes ? "YesButton" : "NoButton");
                if (panel == gate->PrivacyGate.Get()) {
                    // The box is hidden in button mode, where clicking it makes no sense. In
                    // checkbox mode it has to come before continue, which stays locked until the
                    // box is checked.
                    if (Child(panel, "AgreeToggle")->ActiveSelf()) Click(panel, "AgreeToggle");
                    Click(panel, "ContinueButton");
                }
            }
        }
    }

    void PickYear(eng::SceneObject* age, int year) {
        auto* selector = GameUtils::DeepChild<AgeSelector>(age, "YearSelector");
        // Moves on one entry per click until the selected value is the wanted year. The limit of
        // 100 clicks ends the loop if the year is not in the list.
        for (int i = 0; i < 100 && selector->values()[static_cast<size_t>(selector->selectedIndex())] != year; ++i)
            Click(age, "NextButton");
        Step();
        Click(age, "ContinueButton");
    }

    // The completion callbacks of the tests raise this count; Play also uses it to know when to
    // stop.
    int completions = 0;
    Strings panelsShown;
};

// One row of the decision table: the first fields set the scene and the last four are the exact
// expected outcome, with events and panels compared in order.
struct GateCase {
    const char* name;
    Mode mode;
    Ump ump;
    Eu eu;
    AsEu asEu;
    // In age mode this chooses whether SeniorAge is sent; in other modes it is written to
    // IsSeniorWhenNoAgeGate.
    bool senior;
    // Matters only in rows where the gate's own GDPR panel appears; the answer of the platform's
    // form comes from ump.
    bool gdprYes;
    Strings events;
    // Nullopt demands that the key is missing, not that it is 0. The same holds for consents.
    std::optional<int> gdprApproved;
    std::optional<std::string> consents;
    Strings panels;
};

class GateDecisionTest : public GateTest, public testing::WithParamInterface<GateCase> {};

TEST_P(GateDecisionTest, RecordsTheAnswersAndFinalises) {
    const GateCase& c = GetParam();
    std::map<std::string, std::string> extra;
    // Play picks the year 2000. With SeniorAge 13 and a current year of at least 2020, the cut-off
    // is 2020 - 13 - 1 = 2006 or later, so 2000 is a senior. Without the value the age defaults to
    // 999 and the same year is a child.
    if (c.mode == Mode::AgeYear && c.senior) extra["SeniorAge"] = "13";
    Configure(c.mode, c.ump, c.eu, c.asEu, extra);
    GateManager* gate = MakeGate();
    ASSERT_NE(gate, nullptr);
    // Has to follow MakeGate, because the flag belongs to the instance, and precede Play, which
    // decides by it.
    if (c.mode != Mode::AgeYear) gate->IsSeniorWhenNoAgeGate = c.senior;
    Step();

    Play(gate, c.gdprYes);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host->EventNames(), c.events);
    EXPECT_EQ(StoredInt("GDPRApproved"), c.gdprApproved);
    EXPECT_EQ(StoredConsents(), c.consents);
    EXPECT_EQ(panelsShown, c.panels);
    // With the platform on, the host shows its busy panel once and takes it away again, also after
    // an error. With it off, the panel is never touched.
    const std::vector<bool> busy = c.ump == Ump::Off ? std::vector<bool>{} : std::vector<bool>{true, false};
    EXPECT_EQ(host->busyPanel, busy);
    // Holds for rejections and errors too: it tells that the gate was passed, not that consent was
    // given.
    EXPECT_TRUE(GateManager::IsApprovedByUser());
    // The stored text is the mode's name and a colon with nothing after it, for example
    // "PrivacyButton:".
    EXPECT_EQ(eng::Preferences::GetString("GateApprovedParams", ""), ToString(c.mode) + ":");
    // Only the age mode stores a birth year, so only there is the age known afterwards.
    EXPECT_EQ(GateManager::IsAgeDetermined(), c.mode == Mode::AgeYear);
}

// The lists differ in the second event, which names the GDPR outcome. IsSenior comes last and is
// sent for seniors only, so the rows for children spell out their own lists without it.
const Strings kShowApprove{"GatePanelShow", "GDPRGateApproved", "GatePanelApprove", "IsSenior"};
const Strings kShowReject{"GatePanelShow", "GDPRGateRejected", "GatePanelApprove", "IsSenior"};
const Strings kShowSkip{"GatePanelShow", "GDPRGateSkipped", "GatePanelApprove", "IsSenior"};

// The TCF string shows who answered: the gate's own No writes "0", the form's rejection writes
// eleven zeros, and a child rejected without a panel leaves the key missing. A senior who is asked
// on the GDPR panel does not see the privacy panel as well; it appears when the question is
// skipped, and in age mode the age panel takes its place. An error of the platform records no GDPR
// outcome, yet the gate still completes. With the platform on and consent not required, a missing
// switch skips the question; with it off, the same missing switch asks.
INSTANTIATE_TEST_SUITE_P(
    Table, GateDecisionTest,
    testing::Values(
        GateCase{"ButtonWaitingSeniorAsks", Mode::PrivacyButton, Ump::Off, Eu::Waiting, AsEu::Absent, true, true,
                 kShowApprove, 1, kEleven, {"GDPRGate"}},
        GateCase{"OutsideEuWithoutSwitchStillAsks", Mode::PrivacyButton, Ump::Off, Eu::No, AsEu::Absent, true, false,
                 kShowReject, 0, "0", {"GDPRGate"}},
        GateCase{"OutsideEuSwitchOffSkipsToPrivacy", Mode::PrivacyButton, Ump::Off, Eu::No, AsEu::False, true, true,
                 kShowSkip, 1, kEleven, {"PrivacyGate"}},
        GateCase{"CheckboxOutsideEuSkipsToPrivacy", Mode::PrivacyCheckbox, Ump::Off, Eu::No, AsEu::False, true, true,
                 kShowSkip, 1, kEleven, {"PrivacyGate"}},
        GateCase{"OutsideEuChildSkipsEveryPanel", Mode::PrivacyButton, Ump::Off, Eu::No, AsEu::False, false, true,
                 {"GatePanelShow", "GDPRGateSkipped", "GatePanelApprove"}, 1, kEleven, {}},
        GateCase{"InsideEuAsks", Mode::PrivacyButton, Ump::Off, Eu::Yes, AsEu::False, true, true, kShowApprove, 1,
                 kEleven, {"GDPRGate"}},
        GateCase{"SwitchTreatsOutsideAsInside", Mode::PrivacyCheckbox, Ump::Off, Eu::No, AsEu::True, true, true,
                 kShowApprove, 1, kEleven, {"GDPRGate"}},
        GateCase{"WaitingChildIsRejectedWithoutPanel", Mode::PrivacyButton, Ump::Off, Eu::Waiting, AsEu::Absent, false,
                 true, {"GatePanelShow", "GDPRGateRejected", "GatePanelApprove"}, 0, std::nullopt, {}},
        GateCase{"AgeChildWaiting", Mode::AgeYear, Ump::Off, Eu::Waiting, AsEu::Absent, false, true,
                 {"GatePanelShow", "GatePanelYear", "GDPRGateRejected", "GatePanelApprove"}, 0, std::nullopt,
                 {"AgeGate"}},
        GateCase{"AgeSeniorWaiting", Mode::AgeYear, Ump::Off, Eu::Waiting, AsEu::Absent, true, true,
                 {"GatePanelShow", "GatePanelYear", "GDPRGateApproved", "GatePanelApprove", "IsSenior"}, 1, kEleven,
                 {"AgeGate", "GDPRGate"}},
        GateCase{"AgeSeniorOutsideEu", Mode::AgeYear, Ump::Off, Eu::No, AsEu::False, true, true,
                 {"GatePanelShow", "GatePanelYear", "GDPRGateSkipped", "GatePanelApprove", "IsSenior"}, 1, kEleven,
                 {"AgeGate"}},
        GateCase{"NoneModeOutsideEu", Mode::None, Ump::Off, Eu::No, AsEu::False, true, true, kShowSkip, 1, kEleven, {}},
        GateCase{"ConsentFormApproved", Mode::PrivacyButton, Ump::FormApproves, Eu::Waiting, AsEu::Absent, true, true,
                 kShowApprove, 1, kEleven, {}},
        GateCase{"ConsentFormRejected", Mode::PrivacyButton, Ump::FormRejects, Eu::Waiting, AsEu::Absent, true, true,
                 kShowReject, 0, "00000000000", {}},
        GateCase{"ConsentNotRequiredUsesTheAdvertDefault", Mode::PrivacyButton, Ump::NotRequired, Eu::No, AsEu::Absent,
                 true, true, kShowSkip, 1, kEleven, {"PrivacyGate"}},
        GateCase{"ConsentNotRequiredWithSwitchAsks", Mode::PrivacyButton, Ump::NotRequired, Eu::No, AsEu::True, true,
                 false, kShowReject, 0, "0", {"GDPRGate"}},
        GateCase{"ConsentErrorRecordsNothing", Mode::PrivacyButton, Ump::UpdateError, Eu::Waiting, AsEu::Absent, true,
                 true, {"GatePanelShow", "GatePanelApprove", "IsSenior"}, std::nullopt, std::nullopt, {}},
        GateCase{"AgeChildConsentForm", Mode::AgeYear, Ump::FormApproves, Eu::Waiting, AsEu::Absent, false, true,
                 {"GatePanelShow", "GatePanelYear", "GDPRGateApproved", "GatePanelApprove"}, 1, kEleven,
                 {"AgeGate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No SeniorAge is sent, so the default of 999 makes the year 2000 a child. The tag can be right
// only if the age panel is answered before the consent request goes out.
TEST_F(GateTest, ChildIsTaggedUnderAgeInTheConsentRequest) {
    Configure(Mode::AgeYear, Ump::FormApproves, Eu::Waiting, AsEu::Absent);
    GateManager* gate = MakeGate();
    Step();
    Play(gate, true);
    const std::vector<eng::ConsentRequestParameters> requests = consent->Requests();
    // Exactly one request is expected; the check also guards the index below.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].tagForUnderAgeOfConsent);
}

// Uses the senior path outside the EU, where every event of the age mode is sent and the GDPR
// question is skipped.
TEST_F(GateTest, EventParametersInTheirOrder) {
    // Set before the gate is shown, because the host's value ends up in the IsFirstRun parameter
    // of the events.
    host->firstRun = true;
    Configure(Mode::AgeYear, Ump::Off, Eu::No, AsEu::False, {{"SeniorAge", "13"}});
    GateManager* gate = MakeGate();
    Step();
    Play(gate, true);

    using P = Quorvin::SDK::Analytics::AnalyticsParams;
    ASSERT_NE(host->LastEvent("GatePanelShow"), nullptr);
    EXPECT_EQ(host->LastEvent("GatePanelShow")->parameters, (P{{"IsFirstRun", true}, {"Mode", std::string("AgeYear")}}));
    // GatePanelYear and GatePanelApprove carry the same set. The mode key is lower case here and
    // capitalised in GatePanelShow, and the comparison depends on that spelling.
    const P gateParams{{"IsFirstRun", true},
                       {"BirthYear", 2000},
                       {"mode", std::string("AgeYear")},
                       {"IsSenior", 1},
                       {"SeniorAge", 13}};
    ASSERT_NE(host->LastEvent("GatePanelYear"), nullptr);
    EXPECT_EQ(host->LastEvent("GatePanelYear")->parameters, gateParams);
    ASSERT_NE(host->LastEvent("GatePanelApprove"), nullptr);
    EXPECT_EQ(host->LastEvent("GatePanelApprove")->parameters, gateParams);
    ASSERT_NE(host->LastEvent("IsSenior"), nullptr);
    EXPECT_EQ(host->LastEvent("IsSenior")->parameters, (P{{"BirthYear", 2000}}));
    EXPECT_TRUE(host->LastEvent("GDPRGateSkipped")->parameters.empty());
    EXPECT_EQ(eng::Preferences::GetInt("BirthYear", -1), 2000);
    // Exact equality needs a clock that stands still between the gate's write and this read.
    EXPECT_EQ(GameUtils::GetPrefsDate("GateApproved", eng::DateTime()), eng::DateTime::UtcNow());
}

// Without an age gate there is no birth year, and -1 stands for that. The gate still counts the
// player as a senior, because the template leaves IsSeniorWhenNoAgeGate on.
TEST_F(GateTest, SeniorWithoutAgeGateReportsBirthYearMinusOne) {
    Configure(Mode::PrivacyButton, Ump::Off, Eu::Waiting, AsEu::Absent);
    GateManager* gate = MakeGate();
    Step();
    Play(gate, true);
    ASSERT_NE(host->LastEvent("IsSenior"), nullptr);
    EXPECT_EQ(host->LastEvent("IsSenior")->parameters, (Quorvin::SDK::Analytics::AnalyticsParams{{"BirthYear", -1}}));
}

// One row of the rule for showing the gate: the remote mode, a forced mode (None for no forcing),
// and what an earlier launch has stored.
struct NeedCase {
    const char* name;
    Mode remoteMode;
    Mode forced;
    bool approvedBefore;
    bool birthYearBefore;
    bool shows;
};

class GateNeedTest : public GateTest, public testing::WithParamInterface<NeedCase> {};

// The gate is not played to its end here; the first event, or its absence, is enough to tell
// whether it was shown.
TEST_P(GateNeedTest, ShowsOnlyWhenNeeded) {
    const NeedCase& c = GetParam();
    Configure(c.remoteMode, Ump::Off, Eu::No, AsEu::False);
    if (c.approvedBefore) GameUtils::SetPrefsDate("GateApproved", eng::DateTime::UtcNow());
    if (c.birthYearBefore) eng::Preferences::SetInt("BirthYear", 1990);
    GateManager* gate = MakeGate();
    // Replaces the template's value on this instance before ShowIfNeeded reads it.
    gate->DEBUG_GATE_PANEL = c.forced;
    Step();
    gate->ShowIfNeeded([this] { ++completions; });
    // Both outcomes are visible without another frame: the show event is sent, or the completion
    // runs, inside ShowIfNeeded.
    if (c.shows) {
        EXPECT_EQ(host->EventNames().front(), "GatePanelShow");
    } else {
        EXPECT_EQ(completions, 1) << "completion runs at once";
        EXPECT_TRUE(host->EventNames().empty());
    }
}

// An earlier approval is enough for the privacy modes. The age mode also needs a stored birth
// year, so an approval without one shows the gate again. A forced mode shows it even when both are
// stored.
INSTANTIATE_TEST_SUITE_P(
    Rules, GateNeedTest,
    testing::Values(NeedCase{"FirstLaunch", Mode::PrivacyCheckbox, Mode::None, false, false, true},
                    NeedCase{"ApprovedBefore", Mode::PrivacyCheckbox, Mode::None, true, false, false},
                    NeedCase{"AgeModeWithoutBirthYear", Mode::AgeYear, Mode::None, true, false, true},
                    NeedCase{"AgeModeWithBirthYear", Mode::AgeYear, Mode::None, true, true, false},
                    NeedCase{"ForcedModeAlwaysShows", Mode::PrivacyCheckbox, Mode::PrivacyButton, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTest, ModeFromRemoteOrDefault) {
    struct Row {
        const char* remote;
        Mode expected;
    };
    // The empty row leaves the key out. 0 and 1 are valid modes, while 7 and -1 lie outside the
    // range and fall back to AgeYear just like the missing value.
    for (const Row& row : {Row{"", Mode::AgeYear}, Row{"1", Mode::PrivacyButton}, Row{"0", Mode::None},
                           Row{"7", Mode::AgeYear}, Row{"-1", Mode::AgeYear}}) {
        SCOPED_TRACE(row.remote);
        // The helper outlives a single row; without the reset, the next row could still see the
        // values of the one before.
        Quorvin::SDK::FirebaseHelper::ResetForTests();
        std::map<std::string, std::string> values;
        if (*row.remote) values["ShowGatePanelSetting"] = row.remote;
        StartRemoteConfig(values);
        GateManager* gate = MakeGate();
        Step();
        gate->ShowIfNeeded({});
        EXPECT_EQ(gate->gateMode(), row.expected);
        // The old gate has to be gone and the statics cleared before the next row, or its new gate
        // would count as a second instance.
        eng::DestroyNow(gate->Owner());
        GateManager::ResetStatics();
    }
}

// Follows the box through checked, unchecked and checked again, to show that the lock on continue
// follows its current state.
TEST_F(GateTest, CheckboxGatesTheContinueButton) {
    Configure(Mode::PrivacyCheckbox, Ump::Off, Eu::No, AsEu::False);
    GateManager* gate = MakeGate();
    Step();
    gate->ShowIfNeeded([this] { ++completions; });
    eng::SceneObject* privacy = gate->PrivacyGate.Get();
    // No frame is needed: the platform is off and the GDPR question is skipped, so the privacy
    // panel opens inside ShowIfNeeded.
    ASSERT_TRUE(privacy->ActiveInHierarchy());
    auto* cont = Child(privacy, "ContinueButton")->GetComponent<eng::Button>();
    eng::SceneObject* mark = Child(privacy, "Checkmark");
    EXPECT_TRUE(Child(privacy, "AgreeToggle")->ActiveSelf());
    EXPECT_FALSE(cont->Interactable());
    EXPECT_FALSE(mark->ActiveSelf());

    Click(privacy, "ContinueButton");
    EXPECT_EQ(completions, 0) << "continue does nothing until the box is checked";
    Click(privacy, "AgreeToggle");
    EXPECT_TRUE(cont->Interactable());
    EXPECT_TRUE(mark->ActiveSelf());
    // Unchecking has to lock the button again, not just clear the mark.
    Click(privacy, "AgreeToggle");
    EXPECT_FALSE(cont->Interactable());
    EXPECT_FALSE(mark->ActiveSelf());
    Click(privacy, "AgreeToggle");
    Click(privacy, "ContinueButton");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(privacy->ActiveSelf());
}

// Without a box to check, continue has to be usable from the start, or the player could not leave
// the panel.
TEST_F(GateTest, ButtonModeHidesTheAgreeBox) {
    Configure(Mode::PrivacyButton, Ump::Off, Eu::No, AsEu::False);
    GateManager* gate = MakeGate();
    Step();
    gate->ShowIfNeeded({});
    EXPECT_FALSE(Child(gate->PrivacyGate.Get(), "AgreeToggle")->ActiveSelf());
    EXPECT_TRUE(Child(gate->PrivacyGate.Get(), "ContinueButton")->GetComponent<eng::Button>()->Interactable());
}

// The year selector starts on an entry without a year. Approving it must store no birth year, send
// no GatePanelYear and leave the panel open.
TEST_F(GateTest, ApprovingTheEmptyEntryIsIgnored) {
    Configure(Mode::AgeYear, Ump::Off, Eu::Waiting, AsEu::Absent);
    GateManager* gate = MakeGate();
    Step();
    gate->ShowIfNeeded([this] { ++completions; });
    Step(2);
    gate->OnAgeApproved();  // the agree button is disabled; call its handler directly
    EXPECT_FALSE(GateManager::IsAgeDetermined());
    EXPECT_EQ(host->EventNames(), Strings{"GatePanelShow"});
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(gate->AgeGate->ActiveSelf());
}

// The gate marks itself finalised before it calls back. A GDPR answer given from inside the
// callback is therefore dropped: the stored 1 stays and no rejection event follows.
TEST_F(GateTest, MarkedFinalisedBeforeCompletionRuns) {
    Configure(Mode::PrivacyButton, Ump::Off, Eu::Waiting, AsEu::Absent);
    GateManager* gate = MakeGate();
    Step();
    bool finalizedInside = false;
    gate->ShowIfNeeded([&] {
        ++completions;
        finalizedInside = gate->IsFinalized();
        gate->SetGDPRStatus(false);  // a panel event raised from inside the completion
    });
    // The completion runs inside this click, so the results can be checked without a Step.
    Click(gate->GDPRGate.Get(), "YesButton");
    EXPECT_TRUE(finalizedInside);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(StoredInt("GDPRApproved"), 1);
    EXPECT_EQ(host->EventNames(), kShowApprove);
}

// Calls the handlers directly, since the closed panels no longer take clicks. None of them may add
// an event, change the stored answer or complete again.
TEST_F(GateTest, PanelButtonsDoNothingOnceFinalised) {
    Configure(Mode::PrivacyButton, Ump::Off, Eu::No, AsEu::False);
    GateManager* gate = MakeGate();
    Step();
    Play(gate, true);
    ASSERT_EQ(completions, 1);
    const size_t events = host->analyticsEvents.size();
    gate->SetGDPRStatus(false);
    gate->OnPrivacyPanelApproved();
    gate->OnAgeApproved();
    EXPECT_EQ(host->analyticsEvents.size(), events);
    EXPECT_EQ(StoredInt("GDPRApproved"), 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(GateTest, PolicyLinksOpenInTheInAppBrowser) {
    GateManager* gate = MakeGate();
    Step();
    // 1 opens the privacy policy and 2 the terms; 7 shows that another number leads to the rewards
    // policy.
    gate->OpenPolicy(1);
    gate->OpenPolicy(2);
    gate->OpenPolicy(7);
    Click(gate->PrivacyGate.Get(), "TermsButton");  // inactive panel: not pressable
    gate->PrivacyGate->SetActive(true);
    Click(gate->PrivacyGate.Get(), "PrivacyPolicyButton");
    const auto opened = browser->OpenedLinks();
    // Three direct calls and one click on the active panel; the click on the inactive panel adds
    // no entry.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0].url, gate->PrivacyPolicyLink);
    EXPECT_EQ(opened[1].url, gate->TermsLink);
    EXPECT_EQ(opened[2].url, gate->RewardsPolicyLink);
    EXPECT_EQ(opened[3].url, gate->PrivacyPolicyLink);
    for (const auto& link : opened) {
        EXPECT_TRUE(link.inApp);
        EXPECT_EQ(link.pageTitle, gate->PageTitle);
    }
}

// A second gate may exist, but it does not take over Instance; the conflict is only logged.
TEST_F(GateTest, SecondGateLogsAndTheFirstStays) {
    GateManager* first = MakeGate();
    GateManager* second = MakeGate();
    Step();
    EXPECT_EQ(GateManager::Instance(), first);
    EXPECT_NE(first, second);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Multiple GatePanel instances!: GatePanel"));
}

// The alert depends on DEBUG_GATE_PANEL. The template sets it to None, while a component added by
// hand keeps the class default and raises the alert as soon as it is added.
TEST_F(GateTest, ForcedModeRaisesTheDeveloperAlertAndShippedContentDoesNot) {
    Strings alerts;
    GateManager::ShowDevAlertAction() = [&](const std::string& alert) { alerts.push_back(alert); };
    GateManager* shipped = MakeGate();
    EXPECT_EQ(shipped->DEBUG_GATE_PANEL, Mode::None);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(shipped->IsReady());
    // A gate left with its class default forces the age mode.
    eng::SceneObject::Create("DevGate")->AddComponent<GateManager>();
    EXPECT_EQ(alerts, Strings{"DEBUG_GATE_PANEL"});
}

// Switches the panels on by hand, so Hide is tested with all three active, a state that a normal
// showing does not reach.
TEST_F(GateTest, HideDeactivatesEveryPanel) {
    GateManager* gate = MakeGate();
    Step();
    for (auto* panel : {gate->AgeGate.Get(), gate->GDPRGate.Get(), gate->PrivacyGate.Get()}) panel->SetActive(true);
    gate->Hide();
    for (auto* panel : {gate->AgeGate.Get(), gate->GDPRGate.Get(), gate->PrivacyGate.Get()})
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
}

// Nothing is configured, so the platform is off. The task ends within StartTask, before a frame
// runs, and sends no request.
TEST_F(GateTest, ReconsentEndsAtOnceWhenThePlatformIsOff) {
    GateManager* gate = MakeGate();
    Step();
    eng::TaskHandle task = gate->StartTask(gate->WaitForGDPRReconsent());
    EXPECT_FALSE(engine->IsTaskRunning(task.id));
    EXPECT_TRUE(consent->Requests().empty());
}

TEST_F(GateTest, ReconsentWaitsForTheFormAndRecordsItsAnswer) {
    Configure(Mode::PrivacyButton, Ump::FormRejects, Eu::Waiting, AsEu::Absent);
    GateManager* gate = MakeGate();
    Step();
    // Has to follow Configure, which sets the worker mode. Held answers stay with the fake until
    // they are released, which keeps the task waiting.
    consent->Callbacks().SetMode(eng::CallbackMode::Held);
    eng::TaskHandle task = gate->StartTask(gate->WaitForGDPRReconsent());
    Step(3);
    EXPECT_TRUE(engine->IsTaskRunning(task.id));
    while (consent->Callbacks().HeldCount() > 0) consent->Callbacks().ReleaseHeld();
    // The loop above repeats because releasing one answer can bring up the next. These frames then
    // hand the result to the main thread and let the task finish.
    Settle();
    EXPECT_FALSE(engine->IsTaskRunning(task.id));
    EXPECT_EQ(StoredInt("GDPRApproved"), 0);
    // Renewed consent sends only the GDPR outcome; the show and approve events belong to a full
    // showing.
    EXPECT_EQ(host->EventNames(), Strings{"GDPRGateRejected"});
}

// Unlike a first showing, where NotRequired records an approval, renewed consent leaves the stored
// answer alone when there is no form.
TEST_F(GateTest, ReconsentWithoutAFormRecordsNothing) {
    Configure(Mode::PrivacyButton, Ump::NotRequired, Eu::Waiting, AsEu::Absent);
    GateManager* gate = MakeGate();
    Step();
    eng::TaskHandle task = gate->StartTask(gate->WaitForGDPRReconsent());
    Settle();
    EXPECT_FALSE(engine->IsTaskRunning(task.id));
    EXPECT_FALSE(StoredInt("GDPRApproved").has_value());
}

TEST_F(GateTest, ForcedFormFromTheSettingsRecordsTheNewAnswer) {
    GateManager* gate = MakeGate();
    Step();
    eng::ConsentScript script;
    script.answerApproves = false;
    consent->SetScript(script);
    // Consent was already given once; the forced form must appear all the same and replace the
    // earlier answer.
    consent->SetStatus(eng::ConsentStatus::Obtained);
    int callbacks = 0;
    gate->ForceShowAdmobGDPRPanel([&] { ++callbacks; });
    Settle();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(StoredInt("GDPRApproved"), 0);

    // Now the form cannot be shown. The callback still runs, so the caller is not left waiting,
    // but the event list keeps its single entry.
    consent->SetStatus(eng::ConsentStatus::NotRequired);
    gate->ForceShowAdmobGDPRPanel([&] { ++callbacks; });
    Settle();
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(host->EventNames(), Strings{"GDPRGateRejected"}) << "an error records nothing";
}

// ---- seniority and signals ----

class SeniorityTest : public GateTest {
protected:
    // Noon in the middle of June keeps the year the same in every time zone.
    void At(int year) { eng::WallClock::Pin(eng::DateTime(year, 6, 15, 12, 0, 0, eng::DateTimeKind::Utc).Ticks()); }
};

TEST_F(SeniorityTest, SeniorByBirthYear) {
    At(2025);
    StartRemoteConfig({{"SeniorAge", "13"}});
    GateManager* gate = MakeGate();
    // 2025 - 13 - 1 = 2011. The extra year is needed because only the birth year is known: someone
    // born in 2012 may still be 12 in June 2025.
    EXPECT_EQ(GateManager::GetYoungestSeniorYear(), 2011);
    struct Row {
        int year;
        bool senior;
    };
    // 2011 and 2012 are the two sides of the limit; 1950 and 2024 lie far from it.
    for (const Row& row : {Row{2011, true}, Row{2012, false}, Row{1950, true}, Row{2024, false}}) {
        EXPECT_EQ(gate->IsSenior(row.year), row.senior) << row.year;
        // The overload without an argument reads the stored year, so it has to agree with the one
        // that is given the year.
        eng::Preferences::SetInt("BirthYear", row.year);
        EXPECT_EQ(gate->IsSenior(), row.senior) << row.year;
        EXPECT_EQ(gate->IsChild(), !row.senior) << row.year;
        EXPECT_EQ(gate->IsCoppaChild(), !row.senior) << row.year;
    }
}

// With 999 the limit falls in the year 1025, so even 1900 counts as a child. The value -1 skips
// the calculation and returns the flag for players without an age gate.
TEST_F(SeniorityTest, DefaultSeniorAgeMakesEveryStoredYearAChild) {
    At(2025);
    StartRemoteConfig({});
    GateManager* gate = MakeGate();
    EXPECT_EQ(GateManager::GetSeniorAge(), 999);
    EXPECT_FALSE(gate->IsSenior(1900));
    EXPECT_TRUE(gate->IsSenior(-1)) << "no age gate: IsSeniorWhenNoAgeGate";
    gate->IsSeniorWhenNoAgeGate = false;
    EXPECT_FALSE(gate->IsSenior());
}

// A negative age would move the limit into the future and make everyone a senior; it is replaced
// by the default instead.
TEST_F(SeniorityTest, NegativeSeniorAgeMeans999) {
    StartRemoteConfig({{"SeniorAge", "-5"}});
    EXPECT_EQ(GateManager::GetSeniorAge(), 999);
}

TEST_F(SeniorityTest, SeniorAgeIsReadOncePerProcess) {
    StartRemoteConfig({});
    EXPECT_EQ(GateManager::GetSeniorAge(), 999);
    // Resets only the remote helper. GateManager keeps the age it read first, so the new 13 has no
    // effect.
    Quorvin::SDK::FirebaseHelper::ResetForTests();
    StartRemoteConfig({{"SeniorAge", "13"}});
    EXPECT_EQ(GateManager::GetSeniorAge(), 999);
}

// The floor keeps a device clock that is set too far back from shifting the age limit.
TEST_F(SeniorityTest, CurrentYearNeverBelow2020) {
    At(2019);
    EXPECT_EQ(GateManager::GetCurrentYear(), 2020);
    At(2031);
    EXPECT_EQ(GateManager::GetCurrentYear(), 2031);
}

// "0" turns off only the COPPA answer; the player is still a child for IsChild. Without the value
// both give the same result.
TEST_F(SeniorityTest, CoppaSwitch) {
    StartRemoteConfig({{"CoppaChild", "0"}});
    GateManager* gate = MakeGate();
    gate->IsSeniorWhenNoAgeGate = false;
    EXPECT_TRUE(gate->IsChild());
    EXPECT_FALSE(gate->IsCoppaChild());
}

TEST_F(SeniorityTest, StoredSignals) {
    EXPECT_FALSE(GateManager::IsApprovedByUser());
    EXPECT_FALSE(GateManager::ReadyForAnalytics());
    EXPECT_FALSE(GateManager::IsAgeDetermined());
    EXPECT_FALSE(GateManager::IsGDPRPersonalizationApproved());
    // Only an approval counts: the key exists now, but 2 is not taken as a yes.
    eng::Preferences::SetInt("GDPRApproved", 2);
    EXPECT_FALSE(GateManager::IsGDPRPersonalizationApproved());
    GateManager::SetGDPRPersonalizationApproved(true, false, true);
    EXPECT_TRUE(GateManager::IsGDPRPersonalizationApproved());
    EXPECT_FALSE(StoredConsents().has_value()) << "the TCF string is written only when asked";
    // The date of approval is what a passed gate leaves behind; with it stored, both signals below
    // turn true.
    GameUtils::SetPrefsDate("GateApproved", eng::DateTime::UtcNow());
    EXPECT_TRUE(GateManager::IsApprovedByUser());
    EXPECT_TRUE(GateManager::ReadyForAnalytics());
    // No birth year is stored in this test, so the age mode still needs its gate although the
    // approval date exists.
    EXPECT_TRUE(GateManager::IsAgeGateRequired(Mode::AgeYear));
    EXPECT_FALSE(GateManager::IsAgeGateRequired(Mode::PrivacyCheckbox));
}

}  // namespace
