/*
 * Gates haptic requests behind device support, the remote switch, the player's switch and a
 * minimum gap, in that order. Init caches the remote switch, while the player's switch is read
 * from preferences on each check, so a change applies to the next request. Both use the same key
 * text in separate stores.
 */
#include "shell/audio/VibrationManager.h"

#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "platform/engine/core/RunState.h"
VibrationManager::Statics& VibrationManager::S() { return eng::RunState<Statics>(); }


void VibrationManager::Init() {
    S().isVibrationActiveRC_ = Quorvin::SDK::FirebaseHelper::GetInt(kVibrationsKey, 1) > 0;
    eng::Services::Haptics().Initialize();
}

bool VibrationManager::IsVibrationAvailable() { return eng::Services::Haptics().IsSupported() && S().isVibrationActiveRC_; }

bool VibrationManager::IsVibrationActive() {
    return IsVibrationAvailable() && eng::Preferences::GetInt(kVibrationsKey, 1) > 0;
}

void VibrationManager::SetVibrationActive(bool isActive) { eng::Preferences::SetInt(kVibrationsKey, isActive ? 1 : 0); }

// For None, out is left untouched, so callers must test the result before using it.
bool VibrationManager::HapticTypeFromVibration(VibrationType vibration, eng::HapticType& out) {
    switch (vibration) {
        case VibrationType::None: return false;
        case VibrationType::Light: out = eng::HapticType::LightImpact; return true;
        case VibrationType::Medium: out = eng::HapticType::MediumImpact; return true;
        case VibrationType::Heavy: out = eng::HapticType::HeavyImpact; return true;
    }
    // Reached only by a value outside the enum, such as an integer cast to it.
    out = eng::HapticType::Warning;
    return true;
}

bool VibrationManager::PlayVibration(VibrationType vibration) {
    if (!IsVibrationActive()) return false;
    double now = eng::Time::GetTime();
    // With the last vibration at 10.0, a request at 10.3 is refused and one at 10.5 passes.
    // Refused requests do not restart the gap.
    if (now - S().lastVibrationTime_ < kMinGapSeconds) return false;
    eng::HapticType haptic;
    if (!HapticTypeFromVibration(vibration, haptic)) return false;
    // Recorded only after the type is accepted, so a None request does not use up the gap.
    S().lastVibrationTime_ = now;
    eng::Services::Haptics().Play(haptic);
    return true;
}

