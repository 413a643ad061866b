#pragma once
// The ad network's consent platform flow: update the consent information, load and show the
// consent form when it is required (or when forced), then report one result through a
// ConsentResultAction. The steps run on whatever thread the platform answers on; the result is
// always posted to the main-thread dispatcher and runs during its next drain, exactly once per
// request.
#include <functional>
#include <memory>
#include <optional>

#include "platform/services/consent/ConsentService.h"

namespace Quorvin::SDK::GDPR {

/// The result of a consent request: the platform's status is anything but not-required; the
/// form was shown in this request and dismissed without an error; consent to TCF purpose 1 is
/// granted; the request ended with an error (or a forced form was not available).
using ConsentResultAction =
    std::function<void(bool isConsentRequiredOrShown, bool wasConsentShowAttemptedNow, bool isApproved, bool isError)>;

class AdmobUMP {
public:
    /// Remote key of the switch that puts the consent platform in use.
    static constexpr const char* kEnabledKey = "AdmobUMPEnabled";
    /// Remote key of the comma-separated hashed ids of test devices.
    static constexpr const char* kDebugDevicesKey = "AdmobUMPDebugDevices";

    /// The remote bool "AdmobUMPEnabled" (default false).
    static bool IsEnabled();
    /// Updates the consent information (tagging the user as under age when isChild) and shows
    /// the form when the status is required; the callback runs later on the main thread.
    static void TryRequestGDPRConsent(bool isChild, ConsentResultAction callback);
    /// Shows the form with the status the platform already has, to change an earlier answer;
    /// not-required or no form available end with an error. Main thread.
    static void ForceRequestGDPRConsent(ConsentResultAction callback);
    /// The platform's status is anything but not-required. Main thread.
    static bool IsConsentRequiredOrShown();
    /// Test devices from remote "AdmobUMPDebugDevices" split at "," and trimmed (an empty
    /// setting gives one empty id); the debug geography is the EEA.
    static eng::ConsentDebugSettings GetDebugSettings();

    /// Update step: logs the status; an error finishes with an error, a status other than
    /// required finishes without showing, otherwise the form is loaded.
    static void OnConsentInfoUpdated(eng::ConsentService& service, const std::optional<eng::ConsentError>& error,
                                     ConsentResultAction callback);
    /// Show step: a load error finishes with an error, otherwise the form is shown.
    static void ShowFormAfterLoad(eng::ConsentService& service, const std::shared_ptr<eng::ConsentForm>& form,
                                  const std::optional<eng::ConsentError>& error, ConsentResultAction callback);
    /// Dismissal step: finishes with the shown flag, or with an error (shown false).
    static void OnConsentFormDismissed(eng::ConsentService& service, const std::optional<eng::ConsentError>& error,
                                       bool shown, ConsentResultAction callback);
    /// Finish: reads the granted flag, logs, and posts the callback to the main thread, where
    /// the status is read again.
    static void Continue(eng::ConsentService& service, bool hasError, bool shown, ConsentResultAction callback);
};

}  // namespace Quorvin::SDK::GDPR
