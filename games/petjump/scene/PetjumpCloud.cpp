/*
 * Gives the cloud a random look, speed and starting phase whenever it is enabled.
 */
#include "games/petjump/scene/PetjumpCloud.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/random/Random.h"

void PetjumpCloud::OnCreate() { animator = GetComponent<eng::Animator>(); }

void PetjumpCloud::OnEnable() {
    eng::Animator* a = animator.Get();
    if (!a) return;
    // The integer upper bound is excluded, so 5 gives shapes 1 to 4.
    a->SetTrigger("Shape" + std::to_string(eng::Random::Range(1, 5)));
    a->SetSpeed(eng::Random::Range(0.5f, 1.0f));
    a->Play("PetjumpCloudMove", 1, eng::Random::Value());
}
