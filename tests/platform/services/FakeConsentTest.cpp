/*
 * Drives the consent fake through the update, load and show sequence and checks what each stage
 * reports. The fixture's Request helper nests the three callbacks and folds their results into one
 * Outcome, so a test can tell an update error from a later form error. The tests set the fake's
 * behaviour before the call, with a script or a direct setter, then read its status, its recorded
 * calls and the shared preferences. The last test switches the callbacks to a worker thread and
 * waits for them itself instead of using Request.
 */
#include "support/fakes/FakeConsent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/prefs/SharedPreferences.h"
#include "tests/platform/services/ServiceTest.h"

using eng::CallbackMode;
using eng::ConsentError;
using eng::ConsentScript;
using eng::ConsentService;
using eng::ConsentStatus;
using eng::FakeConsent;
using eng::SharedPreferences;

namespace {

/// What one full request reported: the update error, then the load or dismissal error.
struct Outcome {
    std::optional<ConsentError> update;
    bool formShown = false;
    std::optional<ConsentError> form;
};

class FakeConsentTest : public services_test::ServiceTest {
protected:
    /// Update, then (when required) load and show the form, as the consent flow does.
    Outcome Request(FakeConsent& consent) {
        Outcome out;
        eng::ConsentRequestParameters parameters;
        parameters.tagForUnderAgeOfConsent = true;
        // The nested lambdas capture the local out by reference and out is returned right after
        // this call. The helper therefore suits a fake that answers before the call returns; a
        // later callback would write to a dead local.
        consent.RequestConsentInfoUpdate(parameters, [&](std::optional<ConsentError> e) {
            out.update = e;
            // An update error, or any status other than Required, ends the flow here and leaves
            // formShown false and form empty.
            if (e || consent.Status() != ConsentStatus::Required) return;
            consent.LoadConsentForm([&](std::shared_ptr<eng::ConsentForm> form, std::optional<ConsentError> le) {
                // A null form is how a load failure arrives, so its error is stored without
                // setting formShown. An error from Show lands in the same field but with formShown
                // true, which tells the two apart.
                if (!form) {
                    out.form = le;
                    return;
                }
                form->Show([&](std::optional<ConsentError> de) {
                    out.formShown = true;
                    out.form = de;
                });
            });
        });
        return out;
    }
};

}  // namespace

TEST_F(FakeConsentTest, FormRequiredAndAnsweredYesOrNo) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // Both passes write the same preference key, so it is cleared to keep the "yes" string
        // from satisfying the "no" pass.
        SharedPreferences::ResetForTests();
        FakeConsent consent;
        consent.RequireForm(yes);
        Outcome out = Request(consent);
        EXPECT_FALSE(out.update);
        EXPECT_TRUE(out.formShown);
        EXPECT_FALSE(out.form);
        EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
        // The answer is stored as eleven characters, one per purpose: all 1 for yes, all 0 for no.
        EXPECT_EQ(SharedPreferences::GetString(ConsentService::kPurposeConsentsKey, ""),
                  yes ? "11111111111" : "00000000000");
        ASSERT_EQ(consent.Requests().size(), 1u);
        EXPECT_TRUE(consent.Requests()[0].tagForUnderAgeOfConsent);
        EXPECT_EQ(consent.FormShows(), 1);
    }
}

TEST_F(FakeConsentTest, ScriptedErrorsEndTheRequest) {
    struct Case {
        const char* name;
        ConsentScript script;
        bool updateFails;
        bool formShown;
        bool formFails;
    };
    // Left at its defaults: the update succeeds and the status does not become Required, so no
    // form is loaded.
    ConsentScript notRequired;
    ConsentScript updateError;
    updateError.updateError = ConsentError{2, "no network"};
    ConsentScript loadError;
    loadError.statusAfterUpdate = ConsentStatus::Required;
    loadError.loadError = ConsentError{3, "form load"};
    ConsentScript showError;
    showError.statusAfterUpdate = ConsentStatus::Required;
    showError.showError = ConsentError{4, "dismissal"};
    const Case cases[] = {
        {"NotRequired", notRequired, false, false, false},
        {"UpdateError", updateError, true, false, false},
        {"LoadError", loadError, false, false, true},
        {"ShowError", showError, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeConsent consent;
        consent.SetScript(c.script);
        Outcome out = Request(consent);
        EXPECT_EQ(out.update.has_value(), c.updateFails);
        EXPECT_EQ(out.formShown, c.formShown);
        EXPECT_EQ(out.form.has_value(), c.formFails);
        // None of the four endings may store purpose consents, not even the one where the form was
        // shown and then reported an error.
        EXPECT_FALSE(SharedPreferences::Contains(ConsentService::kPurposeConsentsKey));
    }
}

TEST_F(FakeConsentTest, FormAvailabilityFollowsTheStatusUnlessScripted) {
    FakeConsent consent;
    EXPECT_FALSE(consent.IsConsentFormAvailable());
    consent.SetStatus(ConsentStatus::Required);
    EXPECT_TRUE(consent.IsConsentFormAvailable());
    ConsentScript none;
    // The scripted value wins over the status, which is still Required from the step above.
    none.formAvailable = false;
    consent.SetScript(none);
    EXPECT_FALSE(consent.IsConsentFormAvailable());
    consent.Reset();
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
    EXPECT_EQ(consent.Resets(), 1);
}

TEST_F(FakeConsentTest, WorkerModeAnswersOnItsOwnThread) {
    FakeConsent consent;
    consent.Callbacks().SetMode(CallbackMode::Worker);
    std::thread::id on;
    consent.RequestConsentInfoUpdate({}, [&](std::optional<ConsentError>) { on = std::this_thread::get_id(); });
    // Waiting comes before reading the id, because the worker writes to this local. It also keeps
    // the local alive until the callback has run.
    consent.WaitIdle();
    // A default id means no thread, so this fails if the callback never ran; the next check alone
    // would pass in that case.
    EXPECT_NE(on, std::thread::id());
    EXPECT_NE(on, std::this_thread::get_id());
}
