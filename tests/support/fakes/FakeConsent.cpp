/*
 * Plays the consent flow of update, form load, form display and answer from a script that the test
 * sets. Each step copies the script under the mutex and delivers its result through the callback
 * runner, so a script changed in between applies from the next step on. The status moves when the
 * result is delivered, not when the step is requested. Counters and recorded requests let the test
 * check which steps were taken.
 */
#include "support/fakes/FakeConsent.h"

namespace eng {

// Keeps a plain reference to the fake that made it, so a form must not be shown after that fake is
// destroyed.
class FakeConsent::Form final : public ConsentForm {
public:
    explicit Form(FakeConsent& owner) : owner_(owner) {}
    void Show(ConsentCallback onDismissed) override { owner_.OnShown(std::move(onDismissed)); }

private:
    FakeConsent& owner_;
};

FakeConsent::FakeConsent() : callbacks_("FakeConsent") {}

void FakeConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) {
    ConsentScript script;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(parameters);
        script = script_;
    }
    callbacks_.Run([this, script, done = std::move(done)] {
        // A failed update leaves the status as it was. The lock ends with this block, before done
        // runs, so done may call Status() or load a form without deadlocking.
        if (!script.updateError) {
            std::lock_guard lock(mutex_);
            status_ = script.statusAfterUpdate;
        }
        if (done) done(script.updateError);
    });
}

ConsentStatus FakeConsent::Status() {
    std::lock_guard lock(mutex_);
    return status_;
}

bool FakeConsent::IsConsentFormAvailable() {
    std::lock_guard lock(mutex_);
    // A scripted value wins over the status: false hides the form even while consent is Required.
    if (script_.formAvailable) return *script_.formAvailable;
    return status_ == ConsentStatus::Required || status_ == ConsentStatus::Obtained;
}

void FakeConsent::LoadConsentForm(ConsentFormCallback done) {
    std::optional<ConsentError> error;
    {
        std::lock_guard lock(mutex_);
        ++loads_;
        error = script_.loadError;
    }
    callbacks_.Run([this, error, done = std::move(done)] {
        // With no callback there is nobody to receive the form, so none is made, though the load
        // was still counted.
        if (!done) return;
        if (error) {
            done(nullptr, error);
        } else {
            done(std::make_shared<Form>(*this), std::nullopt);
        }
    });
}

void FakeConsent::OnShown(ConsentCallback onDismissed) {
    ConsentScript script;
    {
        std::lock_guard lock(mutex_);
        ++shows_;
        script = script_;
    }
    callbacks_.Run([this, script, onDismissed = std::move(onDismissed)] {
        if (!script.showError) {
            // The answer is stored before the status changes, so code that sees Obtained from this
            // step finds the purpose consents already written.
            StorePurposeConsents(script.answerApproves);
            std::lock_guard lock(mutex_);
            status_ = ConsentStatus::Obtained;
        }
        if (onDismissed) onDismissed(script.showError);
    });
}

// The script and the counters survive a reset, so the next update reports the same scripted result
// again.
void FakeConsent::Reset() {
    std::lock_guard lock(mutex_);
    ++resets_;
    status_ = ConsentStatus::Unknown;
}

void FakeConsent::SetScript(ConsentScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

// Replaces the whole script, which also clears scripted errors and any form availability override.
// The current status stays until the next update is delivered.
void FakeConsent::RequireForm(bool answerApproves) {
    ConsentScript script;
    script.statusAfterUpdate = ConsentStatus::Required;
    script.answerApproves = answerApproves;
    SetScript(script);
}

void FakeConsent::SetStatus(ConsentStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

std::vector<ConsentRequestParameters> FakeConsent::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int FakeConsent::FormLoads() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

int FakeConsent::FormShows() const {
    std::lock_guard lock(mutex_);
    return shows_;
}

int FakeConsent::Resets() const {
    std::lock_guard lock(mutex_);
    return resets_;
}

}  // namespace eng
