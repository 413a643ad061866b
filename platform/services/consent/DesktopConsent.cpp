/*
 * Plays the consent flow with answers taken from the settings. An update sets the status, a load
 * hands out a form if that status allows one, and showing the form stores the answer and moves the
 * status to Obtained. Callers and worker tasks share status_ and answered_ under mutex_, which is
 * released before a callback runs, so a callback may call the service again.
 */
#include "platform/services/consent/DesktopConsent.h"

#include "platform/engine/core/Log.h"
#include "platform/services/registry/ServiceSettings.h"

namespace eng {

class DesktopConsent::Form final : public ConsentForm {
public:
    Form(DesktopConsent& owner, bool approves) : owner_(owner), approves_(approves) {}

    void Show(ConsentCallback onDismissed) override {
        // Locals are captured instead of this, so the form may be released before the task runs;
        // the owner must still be alive.
        DesktopConsent& owner = owner_;
        bool approves = approves_;
        owner.worker_.Post([&owner, approves, onDismissed = std::move(onDismissed)] {
            Log::Info(std::string("Consent form answered: ") + (approves ? "consent" : "no consent"));
            // Stored before the status changes and the callback runs, so both imply that the
            // answer is already written.
            StorePurposeConsents(approves);
            {
                std::lock_guard lock(owner.mutex_);
                owner.answered_ = true;
                owner.status_ = ConsentStatus::Obtained;
            }
            if (onDismissed) onDismissed(std::nullopt);
        });
    }

private:
    DesktopConsent& owner_;
    bool approves_;
};

DesktopConsent::DesktopConsent() : worker_("Consent") {}

void DesktopConsent::RequestConsentInfoUpdate(const ConsentRequestParameters&, ConsentCallback done) {
    // Read at the time of the call; a later change of the setting does not affect a queued update.
    bool required = ServiceSettings::Current().consentRequired;
    worker_.Post([this, required, done = std::move(done)] {
        {
            std::lock_guard lock(mutex_);
            status_ = !required ? ConsentStatus::NotRequired
                                : (answered_ ? ConsentStatus::Obtained : ConsentStatus::Required);
        }
        if (done) done(std::nullopt);
    });
}

ConsentStatus DesktopConsent::Status() {
    std::lock_guard lock(mutex_);
    return status_;
}

bool DesktopConsent::IsConsentFormAvailable() {
    std::lock_guard lock(mutex_);
    return status_ == ConsentStatus::Required || status_ == ConsentStatus::Obtained;
}

void DesktopConsent::LoadConsentForm(ConsentFormCallback done) {
    bool approves = ServiceSettings::Current().consentFormApproves;
    worker_.Post([this, approves, done = std::move(done)] {
        // Checked when the task runs, not when the load was requested.
        bool available = IsConsentFormAvailable();
        if (!done) return;
        if (!available) {
            done(nullptr, ConsentError{1, "No consent form is available"});
            return;
        }
        done(std::make_shared<Form>(*this, approves), std::nullopt);
    });
}

void DesktopConsent::Reset() {
    std::lock_guard lock(mutex_);
    status_ = ConsentStatus::Unknown;
    // Without this, the next update that requires consent would report Obtained instead of
    // Required.
    answered_ = false;
}

void DesktopConsent::WaitIdle() { worker_.WaitIdle(); }

}  // namespace eng
