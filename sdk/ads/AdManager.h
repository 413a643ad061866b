#pragma once
// The SDK's advertising manager: one behaviour on the application root, reached through
// Instance(). On creation it takes the host adapter from its own object (Helper(), the way every
// SDK service reaches the game) and has it build its flow-to-format map. It is also the host of
// the SDK foundation's frame-stepped tasks, so it must exist before the application root starts.
// Main thread.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "sdk/ads/ApplicationHelperBase.h"

namespace Quorvin::SDK {

class AdManager : public eng::MonoBehaviour {
public:
    /// Whether the player counts as being in the EU for consent purposes.
    enum class EUStat : int {
        Waiting = 0,
        No = 1,
        Yes = 2,
    };

    /// Preference key of the EU check's answer (1 or 0; absent until a check succeeded).
    static constexpr const char* AD_IS_EU_KEY = "AdIsEU";

    /// The live manager, or none.
    static AdManager* Instance();
    /// A live manager exists.
    static bool Exists();
    /// The host adapter taken from the manager's object at its creation, or none.
    static Ads::ApplicationHelperBase* Helper();

    /// Becomes the instance and takes the host adapter. A second live manager raises
    /// InvalidOperationException "Multiple AdManager objects found in: <object>"; a missing host
    /// adapter raises NullReferenceException.
    void Awake() override;

    /// A full-screen advert is on screen.
    bool IsPlayingAd() const { return isPlayingAd_; }
    /// Set by the show pipeline while a full-screen advert is on screen.
    void SetPlayingAd(bool playing) { isPlayingAd_ = playing; }

    /// Waiting while "AdIsEU" is absent; Yes when it is 1 or remote "GDPRAsEU" (default false)
    /// is true; No otherwise.
    EUStat GetUserEUStatus() const;
    /// Remote "GDPRAsEU" (default false): players outside the EU are treated as inside.
    static bool IsNonEuPrivacyConsentRequired();

    /// Forgets the instance and the host adapter.
    static void ResetForTests();

private:
    inline static eng::Ref<AdManager> instance_;
    inline static eng::Ref<Ads::ApplicationHelperBase> helper_;
    bool isPlayingAd_ = false;
};

/// "Waiting", "No" or "Yes"; the decimal value for a number that is no member.
std::string ToString(AdManager::EUStat status);

}  // namespace Quorvin::SDK
