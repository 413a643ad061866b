/*
 * Gives a fixed forward push with a shared strength, and answers a touch with an animation trigger
 * and a sound.
 */
#include "games/flight/boosts/SpeedBoost.h"

#include "platform/anim/Animator.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "shell/audio/AudioManager.h"
#include "platform/engine/core/RunState.h"
SpeedBoost::Statics& SpeedBoost::S() { return eng::RunState<Statics>(); }


void SpeedBoost::OnCreate() {
    if (!S().strength) S().strength = Quorvin::SDK::FirebaseHelper::GetFloat("SpeedBoostStrength", 30);
}

void SpeedBoost::Collect() {
    if (auto* anim = GetComponent<eng::Animator>()) anim->SetTrigger("Collect");
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CanonGameSpeedBoost", 0);
}

// The direction ignores the boost's own rotation; the default strength gives 30 * 40 = 1200.
eng::Vector3 SpeedBoost::GetForce() const { return eng::Vector3::Forward() * (S().strength.value_or(30) * 40); }
