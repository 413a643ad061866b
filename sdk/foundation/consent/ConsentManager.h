#pragma once
// The TCF purpose consents in Android's default shared preferences (eng::SharedPreferences):
// whether consent to purpose 1 was granted, and the answer of the system's own GDPR panel.
// Safe on any thread (the store locks); errors are reported through the host adapter and
// swallowed.
#include "platform/engine/prefs/KeyValueStore.h"

namespace Quorvin::SDK::GDPR {

class ConsentManager {
public:
    /// Key of the TCF purpose consents: one "1" or "0" per purpose, purpose 1 first.
    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
    /// Written when the own panel approved: consent to all eleven purposes.
    static constexpr const char* kAllPurposesApproved = "11111111111";
    /// Written when the own panel rejected.
    static constexpr const char* kRejected = "0";

    /// True when the stored purpose consents are not empty and begin with "1"; an error reads
    /// as not granted.
    static bool IsConsentGranted();
    /// Stores eleven ones (approved) or "0" and commits synchronously.
    static void SetConsent(bool isApproved);
    /// The store standing in for the application's default shared preferences.
    static eng::KeyValueStore& GetAndroidPrefsObj();
};

}  // namespace Quorvin::SDK::GDPR
