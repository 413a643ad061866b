#pragma once
// Test consent platform. A script decides what the next updates report (status, error) and how
// a form loads and is answered; answers go through Callbacks(). A shown form that is answered
// writes the TCF purpose consents (eleven "1" for yes, eleven "0" for no) and sets the status to
// Obtained, as the real form does.
#include <mutex>
#include <optional>
#include <vector>

#include "platform/services/async/CallbackRunner.h"
#include "platform/services/consent/ConsentService.h"

namespace eng {

struct ConsentScript {
    /// Status after a successful update.
    ConsentStatus statusAfterUpdate = ConsentStatus::NotRequired;
    std::optional<ConsentError> updateError;
    /// none: a form is available while the status is Required or Obtained.
    std::optional<bool> formAvailable;
    std::optional<ConsentError> loadError;
    std::optional<ConsentError> showError;
    /// The user's answer in the form.
    bool answerApproves = true;
};

class FakeConsent final : public ConsentService {
public:
    FakeConsent();

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) override;
    ConsentStatus Status() override;
    bool IsConsentFormAvailable() override;
    void LoadConsentForm(ConsentFormCallback done) override;
    void Reset() override;
    void WaitIdle() override { callbacks_.WaitIdle(); }

    void SetScript(ConsentScript script);
    /// Shortcut: updates report Required and the form is answered yes or no.
    void RequireForm(bool answerApproves);
    /// Sets the status directly (as if an earlier update had reported it).
    void SetStatus(ConsentStatus status);
    /// How answers are delivered (Immediate by default).
    CallbackRunner& Callbacks() { return callbacks_; }

    std::vector<ConsentRequestParameters> Requests() const;
    int FormLoads() const;
    int FormShows() const;
    int Resets() const;

private:
    class Form;
    void OnShown(ConsentCallback onDismissed);

    mutable std::mutex mutex_;
    ConsentScript script_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::vector<ConsentRequestParameters> requests_;
    int loads_ = 0;
    int shows_ = 0;
    int resets_ = 0;
    CallbackRunner callbacks_;
};

}  // namespace eng
