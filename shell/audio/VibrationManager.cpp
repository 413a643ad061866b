#include "shell/audio/VibrationManager.h"

#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

void VibrationManager::Init() {
    isVibrationActiveRC_ = Quorvin::SDK::FirebaseHelper::GetInt(kVibrationsKey, 1) > 0;
    eng::Services::Haptics().Initialize();
}

bool VibrationManager::IsVibrationAvailable() { return eng::Services::Haptics().IsSupported() && isVibrationActiveRC_; }

bool VibrationManager::IsVibrationActive() {
    return IsVibrationAvailable() && eng::Preferences::GetInt(kVibrationsKey, 1) > 0;
}

void VibrationManager::SetVibrationActive(bool isActive) { eng::Preferences::SetInt(kVibrationsKey, isActive ? 1 : 0); }

bool VibrationManager::HapticTypeFromVibration(VibrationType vibration, eng::HapticType& out) {
    switch (vibration) {
        case VibrationType::None: return false;
        case VibrationType::Light: out = eng::HapticType::LightImpact; return true;
        case VibrationType::Medium: out = eng::HapticType::MediumImpact; return true;
        case VibrationType::Heavy: out = eng::HapticType::HeavyImpact; return true;
    }
    out = eng::HapticType::Warning;
    return true;
}

bool VibrationManager::PlayVibration(VibrationType vibration) {
    if (!IsVibrationActive()) return false;
    double now = eng::Time::GetTime();
    if (now - lastVibrationTime_ < kMinGapSeconds) return false;
    eng::HapticType haptic;
    if (!HapticTypeFromVibration(vibration, haptic)) return false;
    lastVibrationTime_ = now;
    eng::Services::Haptics().Play(haptic);
    return true;
}

void VibrationManager::ResetForTests() {
    isVibrationActiveRC_ = true;
    lastVibrationTime_ = 0;
}
