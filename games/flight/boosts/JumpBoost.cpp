/*
 * Gives a push along a facing direction, scaled by a strength that all jump boosts share for the
 * run.
 */
#include "games/flight/boosts/JumpBoost.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"
JumpBoost::Statics& JumpBoost::S() { return eng::RunState<Statics>(); }


void JumpBoost::OnCreate() {
    visualObject_ = Quorvin::SDK::Utilities::GameUtils::DeepChild(GetTransform(), "Object");
    // Once the shared strength is set, later boosts skip the remote read.
    if (!S().JumpStrength) S().JumpStrength = Quorvin::SDK::FirebaseHelper::GetFloat("JumpBoostStrength", 5);
}

eng::Vector3 JumpBoost::GetForce() const {
    // Without the child, the boost's own facing is used.
    const eng::Transform* t = visualObject_ ? visualObject_.Get() : GetTransform();
    return t->Forward() * S().JumpStrength.value_or(5);
}
