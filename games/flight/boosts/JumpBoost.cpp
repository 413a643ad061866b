#include "games/flight/boosts/JumpBoost.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

void JumpBoost::OnCreate() {
    visualObject_ = Quorvin::SDK::Utilities::GameUtils::DeepChild(GetTransform(), "Object");
    if (!JumpStrength) JumpStrength = Quorvin::SDK::FirebaseHelper::GetFloat("JumpBoostStrength", 5);
}

eng::Vector3 JumpBoost::GetForce() const {
    const eng::Transform* t = visualObject_ ? visualObject_.Get() : GetTransform();
    return t->Forward() * JumpStrength.value_or(5);
}
