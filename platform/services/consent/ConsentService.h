#pragma once
// The ad network's consent platform: an update of the consent information (which decides
// whether a consent form is required), loading and showing the form, and a reset. Its callbacks
// arrive on a thread of the platform. The form writes the user's answer as IAB TCF strings into
// Android's default shared preferences (eng::SharedPreferences).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

/// "Unknown", "NotRequired", "Required" or "Obtained".
const char* ToString(ConsentStatus status);

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    /// Hashed ids of test devices; the debug geography applies to them only.
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    /// Tags the user as under the age of consent.
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct ConsentError {
    int code = 0;
    std::string message;
};

/// Called with the error, or none on success; on the platform's thread.
using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    /// Shows the form; onDismissed runs on the platform's thread once the user closed it.
    virtual void Show(ConsentCallback onDismissed) = 0;
};

/// Called with the loaded form (none on error) and the error; on the platform's thread.
using ConsentFormCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)>;

class ConsentService {
public:
    /// Shared-preferences key of the TCF purpose consents ("1"/"0" per purpose, purpose 1 first).
    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";

    virtual ~ConsentService() = default;

    /// Updates the consent information; `done` runs on the platform's thread.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) = 0;
    /// The status from the last update (Unknown before any).
    virtual ConsentStatus Status() = 0;
    /// True when a consent form can be loaded.
    virtual bool IsConsentFormAvailable() = 0;
    /// Loads the consent form; `done` runs on the platform's thread.
    virtual void LoadConsentForm(ConsentFormCallback done) = 0;
    /// Forgets the consent information (status Unknown).
    virtual void Reset() = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}

    /// Writes a form's answer to the TCF purpose consents: eleven "1" or eleven "0".
    static void StorePurposeConsents(bool approved);
};

}  // namespace eng
