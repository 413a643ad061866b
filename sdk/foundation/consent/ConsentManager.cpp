/*
 * Reads and writes one shared-preferences string that holds the purpose consents. SetConsent
 * commits the value that IsConsentGranted later reads, and both report a caught store exception
 * through GDPRHost.
 */
#include "sdk/foundation/consent/ConsentManager.h"

#include <exception>
#include <string>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/prefs/SharedPreferences.h"
#include "sdk/foundation/consent/GDPRHost.h"

namespace Quorvin::SDK::GDPR {

bool ConsentManager::IsConsentGranted() {
    std::string text;
    try {
        text = eng::SharedPreferences::GetString(kPurposeConsentsKey, "");
    } catch (const std::exception& e) {
        GDPRHost::LogException("ConsentManager.IsConsentGranted error", e);
        text.clear();
    }
    // The emptiness test comes first because there may be no character to look at. Later purposes
    // do not count: "10000000000" is granted, "01111111111" is not.
    const bool granted = !text.empty() && text[0] == '1';
    // The value in parentheses comes from eng::Preferences under the same key; it is only logged
    // and does not affect the result.
    eng::Log::Info(eng::Format("GDPR::ConsentManager - granted: {0}, {1} value: '{2}' ({3})", granted,
                               kPurposeConsentsKey, text, eng::Preferences::GetString(kPurposeConsentsKey, "")));
    return granted;
}

void ConsentManager::SetConsent(bool isApproved) {
    const char* value = isApproved ? kAllPurposesApproved : kRejected;
    try {
        eng::SharedPreferences::Edit().PutString(kPurposeConsentsKey, value).Commit();
        eng::Log::Info(eng::Format("GDPR::ConsentManager - {0} set to: '{1}' ({2})", kPurposeConsentsKey, value,
                                   isApproved));
    } catch (const std::exception& e) {
        GDPRHost::LogException("ConsentManager.SetConsent error", e);
    }
}

eng::KeyValueStore& ConsentManager::GetAndroidPrefsObj() { return eng::SharedPreferences::Store(); }

}  // namespace Quorvin::SDK::GDPR
