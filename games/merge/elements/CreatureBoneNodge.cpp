/*
 * Looks up the BoneChain on the "Socket_Head" descendant once, at creation, and passes later
 * pushes to it as forces; a model without that socket or chain leaves the reference empty and
 * pushes do nothing.
 */
#include "games/merge/elements/CreatureBoneNodge.h"

#include "games/common/BoneChain.h"
#include "platform/engine/scene/SceneObject.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

BoneChain* CreatureBoneNodge::bone() const { return bone_.Get(); }

void CreatureBoneNodge::OnCreate() {
    if (eng::Transform* head = GameUtils::DeepChild(GetTransform(), "Socket_Head"))
        bone_ = head->Owner()->GetComponent<BoneChain>();
}

void CreatureBoneNodge::MakeNodge(const eng::Vector3& nodgeVec) {
    if (BoneChain* b = bone_.Get()) b->AddForce(nodgeVec);
}
