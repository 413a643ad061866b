/*
 * Walks the desktop consent service through its states: unknown at first, required or not after an
 * update, and obtained once a required form has been shown. Answers arrive through callbacks, the
 * update's on another thread, so the helpers block on a promise until the callback has run. The
 * user's choice ends up in the shared preferences as a string of ones or zeros.
 */
#include "platform/services/consent/DesktopConsent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "platform/engine/prefs/SharedPreferences.h"
#include "tests/platform/services/ServiceTest.h"

using eng::ConsentError;
using eng::ConsentService;
using eng::ConsentStatus;
using eng::DesktopConsent;
using eng::Services;
using eng::SharedPreferences;
using DesktopConsentTest = services_test::ServiceTest;

namespace {

/// Runs the update and returns its error; records the thread it answered on.
std::optional<ConsentError> Update(DesktopConsent& consent, std::thread::id* on = nullptr) {
    // The callback refers to this local promise, so the function must wait for it before
    // returning. A callback that never came would hang the test, and a second one would make
    // set_value throw.
    std::promise<std::optional<ConsentError>> done;
    consent.RequestConsentInfoUpdate({}, [&](std::optional<ConsentError> e) {
        if (on) *on = std::this_thread::get_id();
        done.set_value(e);
    });
    return done.get_future().get();
}

/// Loads and shows the form; returns the load error, or the dismissal error.
std::optional<ConsentError> LoadAndShow(DesktopConsent& consent) {
    std::promise<std::optional<ConsentError>> done;
    consent.LoadConsentForm([&](std::shared_ptr<eng::ConsentForm> form, std::optional<ConsentError> e) {
        // Without a form no dismissal can follow, so the load error has to end the wait here.
        if (!form) {
            done.set_value(e);
            return;
        }
        form->Show([&](std::optional<ConsentError> dismissed) { done.set_value(dismissed); });
    });
    return done.get_future().get();
}

}  // namespace

TEST_F(DesktopConsentTest, NotRequiredByDefaultAndAnswersOnAnotherThread) {
    DesktopConsent consent;
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
    std::thread::id on;
    EXPECT_FALSE(Update(consent, &on));
    EXPECT_NE(on, std::this_thread::get_id());
    EXPECT_EQ(consent.Status(), ConsentStatus::NotRequired);
    EXPECT_FALSE(consent.IsConsentFormAvailable());
    // No form is on offer when consent is not required: the load itself fails and no answer is
    // stored.
    auto error = LoadAndShow(consent);
    ASSERT_TRUE(error);
    EXPECT_FALSE(SharedPreferences::Contains(ConsentService::kPurposeConsentsKey));
}

TEST_F(DesktopConsentTest, RequiredFormWritesTheAnswerAsTcfStrings) {
    struct Case {
        bool approves;
        const char* stored;
    };
    // A refusal is stored as zeros of the same length as an approval, not as a missing key, so it
    // can be told from no answer.
    for (const Case c : {Case{true, "11111111111"}, Case{false, "00000000000"}}) {
        Services::Settings().consentRequired = true;
        Services::Settings().consentFormApproves = c.approves;
        DesktopConsent consent;
        EXPECT_FALSE(Update(consent));
        EXPECT_EQ(consent.Status(), ConsentStatus::Required);
        EXPECT_TRUE(consent.IsConsentFormAvailable());
        EXPECT_FALSE(LoadAndShow(consent));
        EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
        EXPECT_EQ(SharedPreferences::GetString(ConsentService::kPurposeConsentsKey, ""), c.stored);
        EXPECT_FALSE(Update(consent));
        EXPECT_EQ(consent.Status(), ConsentStatus::Obtained) << "an answered form is not required again";
        consent.Reset();
        EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
    }
}
