/*
 * Runs consent requests against a scripted consent service and checks the result handed back to
 * the caller. The parameterised test loads a script, may preset the status and the stored consent
 * string, then starts a normal or a forced request. The answer passes from a worker callback into
 * the main thread dispatcher and reaches the caller's function at the next step. The plain tests
 * after it cover the remote switch, the request parameters, the log lines and the status query.
 */
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/SharedPreferences.h"
#include "sdk/foundation/consent/AdmobUMP.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "tests/sdk/foundation/GateFixture.h"

using Quorvin::SDK::GDPR::AdmobUMP;

namespace {

struct Result {
    // Follows the consent status rather than the form: UpdateError expects true here although no
    // form was shown.
    bool requiredOrShown = false;
    // Stays false when the dismissal reports an error, even though DismissalError counts one form
    // show.
    bool shown = false;
    bool approved = false;
    bool error = false;
    bool operator==(const Result&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Result.
// Without it a failed comparison would print raw bytes instead of the four flags.
void PrintTo(const Result& r, std::ostream* os) {
    *os << "{requiredOrShown " << r.requiredOrShown << ", shown " << r.shown << ", approved " << r.approved
        << ", error " << r.error << "}";
}

// One row of the flow table. Designated initialisers must follow the order of these fields, so
// moving a field breaks the rows that name it. The defaults let a row give only what differs.
struct FlowCase {
    const char* name = "";
    bool forced = false;
    eng::ConsentScript script = {};
    // Applied after the script, as the status that holds before the request starts. The forced
    // cases depend on it, because a forced request is refused when the status is NotRequired.
    std::optional<eng::ConsentStatus> statusBefore = std::nullopt;
    std::optional<std::string> storedConsents = std::nullopt;
    Result expected = {};
    int formShows = 0;
    const char* errorLog = nullptr;
};

eng::ConsentScript Script(eng::ConsentStatus status, bool approves = true) {
    eng::ConsentScript s;
    s.statusAfterUpdate = status;
    s.answerApproves = approves;
    return s;
}

// The member pointer picks the stage that fails: update, load or show. The script is taken by
// value, so the caller's copy is untouched.
eng::ConsentScript WithError(eng::ConsentScript s, std::optional<eng::ConsentError> eng::ConsentScript::*field,
                             const char* message) {
    s.*field = eng::ConsentError{1, message};
    return s;
}

eng::ConsentScript NoForm() {
    eng::ConsentScript s;
    s.formAvailable = false;
    return s;
}

using S = eng::ConsentStatus;
using Script_ = eng::ConsentScript;

class ConsentFlowTest : public gdpr_tests::GateFixture, public testing::WithParamInterface<FlowCase> {};

TEST_P(ConsentFlowTest, OneResultOnTheMainThreadAtTheNextDrain) {
    const FlowCase& c = GetParam();
    consent->SetScript(c.script);
    if (c.statusBefore) consent->SetStatus(*c.statusBefore);
    if (c.storedConsents) eng::SharedPreferences::Edit().PutString("IABTCF_PurposeConsents", *c.storedConsents).Commit();
    // Worker callbacks finish away from the test thread, which gives the thread comparison below
    // its meaning.
    consent->Callbacks().SetMode(eng::CallbackMode::Worker);

    std::vector<Result> results;
    std::vector<std::thread::id> threads;
    auto record = [&](bool requiredOrShown, bool shown, bool approved, bool error) {
        results.push_back({requiredOrShown, shown, approved, error});
        threads.push_back(std::this_thread::get_id());
    };
    if (c.forced)
        AdmobUMP::ForceRequestGDPRConsent(record);
    else
        AdmobUMP::TryRequestGDPRConsent(false, record);

    // Waits until the worker side is done. Without this, the empty result list could just mean
    // that the service had not answered yet, and the pending count could be read too early.
    eng::Services::WaitIdle();
    EXPECT_TRUE(results.empty()) << "the result waits for the dispatcher";
    EXPECT_EQ(Quorvin::SDK::MainThreadDispatcher::PendingCount(), 1u);
    Step();
    // An ASSERT, because the lines below index the first element of both vectors.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.expected);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_EQ(consent->FormShows(), c.formShows);
    if (c.errorLog) {
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, c.errorLog)) << c.errorLog;
    }

    // Runs on past the first result so that a late second call of the callback would be caught.
    Settle();
    EXPECT_EQ(results.size(), 1u) << "exactly one result per request";
}

// Two rows show where approval comes from. NotRequiredReportsTheStoredConsent expects true from
// the stored "1" without any form, while ForcedWithForm starts from eleven ones and expects false
// because the user's answer in the form replaces them. Names become test name suffixes, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConsentFlowTest,
    testing::Values(
        FlowCase{.name = "NotRequired", .script = Script(S::NotRequired), .expected = {false, false, false, false}},
        FlowCase{.name = "NotRequiredReportsTheStoredConsent",
                 .script = Script(S::NotRequired),
                 .storedConsents = "1",
                 .expected = {false, false, true, false}},
        FlowCase{.name = "RequiredAndApproved",
                 .script = Script(S::Required, true),
                 .expected = {true, true, true, false},
                 .formShows = 1},
        FlowCase{.name = "RequiredAndRejected",
                 .script = Script(S::Required, false),
                 .expected = {true, true, false, false},
                 .formShows = 1},
        FlowCase{.name = "UpdateError",
                 .script = WithError(Script(S::Required), &Script_::updateError, "offline"),
                 .expected = {true, false, false, true},
                 .errorLog = "GDPR::AdmobUMP.OnConsentInfoUpdated - consentError: offline"},
        FlowCase{.name = "FormLoadError",
                 .script = WithError(Script(S::Required), &Script_::loadError, "no fill"),
                 .expected = {true, false, false, true},
                 .errorLog = "GDPR::AdmobUMP - no fill"},
        FlowCase{.name = "DismissalError",
                 .script = WithError(Script(S::Required), &Script_::showError, "closed badly"),
                 .expected = {true, false, false, true},
                 .formShows = 1,
                 .errorLog = "GDPR::AdmobUMP.OnConsentFormDismissed - formError: closed badly"},
        FlowCase{.name = "ForcedWhileNotRequired",
                 .forced = true,
                 .statusBefore = S::NotRequired,
                 .expected = {false, false, false, true},
                 .errorLog = "GDPR::AdmobUMP.ForceRequestGDPRConsent - Trying to force consent when not required"},
        FlowCase{.name = "ForcedWithoutForm",
                 .forced = true,
                 .script = NoForm(),
                 .statusBefore = S::Required,
                 .expected = {true, false, false, true}},
        FlowCase{.name = "ForcedWithForm",
                 .forced = true,
                 .script = Script(S::Obtained, false),
                 .statusBefore = S::Obtained,
                 .storedConsents = "11111111111",
                 .expected = {true, true, false, false},
                 .formShows = 1}),
    [](const auto& info) { return std::string(info.param.name); });

class AdmobUMPTest : public gdpr_tests::GateFixture {};

TEST_F(AdmobUMPTest, OffUnlessRemoteConfigurationSwitchesItOn) {
    EXPECT_FALSE(AdmobUMP::IsEnabled());
    StartRemoteConfig({{"AdmobUMPEnabled", "true"}});
    EXPECT_TRUE(AdmobUMP::IsEnabled());
}

// The setting is split at commas and each piece is trimmed, but empty pieces are kept: " 3FA2 ,
// B71C,," has three commas and so yields four ids, the last two empty. The null callback shows
// that a caller may ignore the result.
TEST_F(AdmobUMPTest, RequestTagsChildrenAndNamesTheTestDevices) {
    StartRemoteConfig({{"AdmobUMPDebugDevices", " 3FA2 , B71C,,"}});
    AdmobUMP::TryRequestGDPRConsent(true, nullptr);
    Settle();
    const std::vector<eng::ConsentRequestParameters> requests = consent->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const eng::ConsentRequestParameters& request = requests[0];
    EXPECT_TRUE(request.tagForUnderAgeOfConsent);
    EXPECT_EQ(request.debugSettings.geography, eng::DebugGeography::EEA);
    EXPECT_EQ(request.debugSettings.testDeviceHashedIds, (std::vector<std::string>{"3FA2", "B71C", "", ""}));
}

TEST_F(AdmobUMPTest, EmptyDeviceSettingGivesOneEmptyId) {
    EXPECT_EQ(AdmobUMP::GetDebugSettings().testDeviceHashedIds, std::vector<std::string>{""});
}

// The two lines catch the status at different moments: Required right after the update, then
// Obtained once the form has been answered. Flags are written as True and False.
TEST_F(AdmobUMPTest, FinishLogsTheStatusAndFlags) {
    eng::Log::SetLevel(eng::LogLevel::Info);
    consent->SetScript(Script(S::Required, true));
    AdmobUMP::TryRequestGDPRConsent(false, nullptr);
    Settle();
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info,
                                   "GDPR::AdmobUMP.OnConsentInfoUpdated - OnConsentInfoUpdated, ConsentStatus: Required"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "GDPR::AdmobUMP.Continue - ConsentStatus: Obtained, hasError: False, "
                                                        "ShowAttemptedNow: True, IsConsentGranted: True"));
}

// An unknown status counts as required, so a caller cannot take a missing answer for permission to
// skip consent.
TEST_F(AdmobUMPTest, RequiredOrShownFollowsThePlatformStatus) {
    consent->SetStatus(S::NotRequired);
    EXPECT_FALSE(AdmobUMP::IsConsentRequiredOrShown());
    consent->SetStatus(S::Unknown);
    EXPECT_TRUE(AdmobUMP::IsConsentRequiredOrShown());
}

}  // namespace
