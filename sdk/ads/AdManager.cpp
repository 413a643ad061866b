/*
 * Keeps static references to one ad manager and to the host adapter on its object, and works out
 * the player's EU status. Awake fills both references, and the static accessors only read them, so
 * they answer with nothing before it runs. The EU status combines a stored preference with a
 * remote flag.
 */
#include "sdk/ads/AdManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "sdk/foundation/Exceptions.h"
#include "sdk/foundation/FirebaseHelper.h"
#include "sdk/foundation/ObjectUtils.h"

namespace Quorvin::SDK {

AdManager* AdManager::Instance() { return instance_.Get(); }

bool AdManager::Exists() { return instance_.IsValid(); }

Ads::ApplicationHelperBase* AdManager::Helper() { return helper_.Get(); }

void AdManager::Awake() {
    AdManager* live = instance_.Get();
    if (live && live != this)
        throw InvalidOperationException("Multiple AdManager objects found in: " + gameObject()->name());
    instance_ = this;
    Ads::ApplicationHelperBase* host =
        Utilities::ObjectUtils::ThrowIfNull(gameObject()->GetComponent<Ads::ApplicationHelperBase>());
    // Stored before Initialize runs, so Helper() already answers during that call.
    helper_ = host;
    host->Initialize();
}

AdManager::EUStat AdManager::GetUserEUStatus() const {
    if (!eng::PlayerPrefs::HasKey(AD_IS_EU_KEY)) return EUStat::Waiting;
    // A stored 0 with the remote flag true still gives Yes. The remote flag alone cannot end
    // Waiting, because the key is tested first.
    if (eng::PlayerPrefs::GetInt(AD_IS_EU_KEY, 0) == 1 || FirebaseHelper::GetBool("GDPRAsEU", false))
        return EUStat::Yes;
    return EUStat::No;
}

bool AdManager::IsNonEuPrivacyConsentRequired() { return FirebaseHelper::GetBool("GDPRAsEU", false); }

void AdManager::ResetForTests() {
    instance_.Reset();
    helper_.Reset();
}

std::string ToString(AdManager::EUStat status) {
    switch (status) {
        case AdManager::EUStat::Waiting: return "Waiting";
        case AdManager::EUStat::No: return "No";
        case AdManager::EUStat::Yes: return "Yes";
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace Quorvin::SDK
