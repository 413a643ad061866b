/*
 * Runs a consent request as a chain of callbacks in which a step either hands over to the next one
 * or ends in Continue, which builds the result. A normal request goes from the information update
 * to loading the form, showing it and handling its dismissal; a forced request skips the update
 * and joins at loading. The caller's callback is moved along the chain instead of being stored in
 * the class, so requests share no state here. The error and shown flags travel as arguments, while
 * the granted flag is read from ConsentManager at the end.
 */
#include "sdk/foundation/consent/AdmobUMP.h"

#include <cctype>
#include <string>
#include <utility>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/consent/ConsentManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "platform/engine/text/Text.h"

namespace Quorvin::SDK::GDPR {
namespace {


}  // namespace

bool AdmobUMP::IsEnabled() { return FirebaseHelper::GetBool(kEnabledKey, false); }

eng::ConsentDebugSettings AdmobUMP::GetDebugSettings() {
    eng::ConsentDebugSettings settings;
    settings.geography = eng::DebugGeography::EEA;
    const std::string devices = FirebaseHelper::GetString(kDebugDevicesKey, "");
    // Splits at commas and keeps empty parts: "a, b" gives "a" and "b", while "a," gives "a" and
    // an empty id. For the last part comma is npos, so the length passed to substr exceeds what is
    // left and substr stops at the end of the text.
    size_t start = 0;
    while (true) {
        const size_t comma = devices.find(',', start);
        settings.testDeviceHashedIds.push_back(eng::Text::Trim(devices.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return settings;
}

void AdmobUMP::TryRequestGDPRConsent(bool isChild, ConsentResultAction callback) {
    eng::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = isChild;
    parameters.debugSettings = GetDebugSettings();
    eng::ConsentService& service = eng::Services::Consent();
    // The lambda holds the service by reference until the platform answers, so the service must
    // outlive the request. It is mutable because the callback is moved out of it, which makes it
    // good for a single call.
    service.RequestConsentInfoUpdate(parameters, [&service, callback = std::move(callback)](
                                                     std::optional<eng::ConsentError> error) mutable {
        OnConsentInfoUpdated(service, error, std::move(callback));
    });
}

void AdmobUMP::OnConsentInfoUpdated(eng::ConsentService& service, const std::optional<eng::ConsentError>& error,
                                    ConsentResultAction callback) {
    const eng::ConsentStatus status = service.Status();
    eng::Log::Info(eng::Format("GDPR::AdmobUMP.OnConsentInfoUpdated - OnConsentInfoUpdated, ConsentStatus: {0}",
                               eng::ToString(status)));
    // The error is tested before the status, so a failed update ends here even if the status reads
    // Required, and no form is loaded.
    if (error) {
        eng::Log::Error("GDPR::AdmobUMP.OnConsentInfoUpdated - consentError: " + error->message);
        Continue(service, true, false, std::move(callback));
        return;
    }
    if (status != eng::ConsentStatus::Required) {
        Continue(service, false, false, std::move(callback));
        return;
    }
    service.LoadConsentForm([&service, callback = std::move(callback)](std::shared_ptr<eng::ConsentForm> form,
                                                                       std::optional<eng::ConsentError> loadError) mutable {
        ShowFormAfterLoad(service, form, loadError, std::move(callback));
    });
}

void AdmobUMP::ShowFormAfterLoad(eng::ConsentService& service, const std::shared_ptr<eng::ConsentForm>& form,
                                 const std::optional<eng::ConsentError>& error, ConsentResultAction callback) {
    // A null form without an error counts as a failure too; the log then uses a fixed text because
    // there is no error message to read.
    if (error || !form) {
        eng::Log::Error("GDPR::AdmobUMP - " + (error ? error->message : std::string("no consent form")));
        Continue(service, true, false, std::move(callback));
        return;
    }
    // The platform owns the form while it is shown; keep it alive until it is dismissed.
    form->Show([&service, form, callback = std::move(callback)](std::optional<eng::ConsentError> dismissError) mutable {
        OnConsentFormDismissed(service, dismissError, true, std::move(callback));
    });
}

void AdmobUMP::OnConsentFormDismissed(eng::ConsentService& service, const std::optional<eng::ConsentError>& error,
                                      bool shown, ConsentResultAction callback) {
    if (!error) {
        Continue(service, false, shown, std::move(callback));
        return;
    }
    eng::Log::Error("GDPR::AdmobUMP.OnConsentFormDismissed - formError: " + error->message);
    // The shown flag goes out as false although the form was on screen, so in the result it means
    // an error-free dismissal and not just a display.
    Continue(service, true, false, std::move(callback));
}

void AdmobUMP::ForceRequestGDPRConsent(ConsentResultAction callback) {
    eng::ConsentService& service = eng::Services::Consent();
    // Both refusals below, not required and no form available, still go through Continue, so the
    // caller gets a result for them as well.
    if (service.Status() == eng::ConsentStatus::NotRequired) {
        eng::Log::Error("GDPR::AdmobUMP.ForceRequestGDPRConsent - Trying to force consent when not required");
        Continue(service, true, false, std::move(callback));
        return;
    }
    if (service.IsConsentFormAvailable()) {
        service.LoadConsentForm([&service, callback = std::move(callback)](
                                    std::shared_ptr<eng::ConsentForm> form, std::optional<eng::ConsentError> error) mutable {
            ShowFormAfterLoad(service, form, error, std::move(callback));
        });
        return;
    }
    eng::Log::Warning("GDPR::AdmobUMP.ForceRequestGDPRConsent - Consent form unavailable");
    Continue(service, true, false, std::move(callback));
}

bool AdmobUMP::IsConsentRequiredOrShown() {
    return eng::Services::Consent().Status() != eng::ConsentStatus::NotRequired;
}

void AdmobUMP::Continue(eng::ConsentService& service, bool hasError, bool shown, ConsentResultAction callback) {
    // The stored consent is read whatever the outcome, so an error does not imply a refusal: with
    // "1" stored by an earlier answer, a failed update reports granted and error both as true.
    const bool granted = ConsentManager::IsConsentGranted();
    eng::Log::Info(eng::Format("GDPR::AdmobUMP.Continue - ConsentStatus: {0}, hasError: {1}, ",
                               eng::ToString(service.Status()), hasError) +
                   eng::Format("ShowAttemptedNow: {0}, IsConsentGranted: {1}", shown, granted));
    MainThreadDispatcher::RunOnMainThread([shown, granted, hasError, callback = std::move(callback)] {
        // The registry belongs to the main thread, which is where this runs.
        const bool requiredOrShown = AdmobUMP::IsConsentRequiredOrShown();
        if (callback) callback(requiredOrShown, shown, granted, hasError);
    });
}

}  // namespace Quorvin::SDK::GDPR
