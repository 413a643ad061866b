#pragma once
// Desktop consent platform. Whether a form is required, and how the form is answered (the
// desktop has no form to click), come from ServiceSettings: by default no form is required.
// Every callback runs on a background thread, like the real platform's. A loaded form belongs to
// the service that loaded it: show it before that service is replaced (Services::Reset).
#include <mutex>

#include "platform/services/consent/ConsentService.h"
#include "platform/services/async/Worker.h"

namespace eng {

class DesktopConsent final : public ConsentService {
public:
    DesktopConsent();

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) override;
    ConsentStatus Status() override;
    bool IsConsentFormAvailable() override;
    void LoadConsentForm(ConsentFormCallback done) override;
    void Reset() override;
    void WaitIdle() override;

private:
    class Form;

    std::mutex mutex_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool answered_ = false;
    Worker worker_;
};

}  // namespace eng
